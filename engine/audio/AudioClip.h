#pragma once
// A sound held in memory: interleaved PCM frames, mono or stereo, as floats in -1..1.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  // channels is 1 or 2 (anything else is taken as 1); samples are interleaved frames.
  AudioClip(std::string name, std::vector<float> samples, int channels = 1,
            int sampleRate = kDefaultSampleRate);
  // 16-bit samples, converted to floats once.
  static std::shared_ptr<AudioClip> FromInt16(std::string name,
                                              std::span<const std::int16_t> samples,
                                              int channels = 1,
                                              int sampleRate = kDefaultSampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  const std::vector<float>& samples() const { return samples_; }
  double length() const;
  // Differs for every clip ever made, so back ends can key caches by it safely.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int sampleRate_;
  std::uint64_t id_;
};

}  // namespace engine
