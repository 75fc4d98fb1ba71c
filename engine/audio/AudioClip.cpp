/*
 * Builds clips from float or 16-bit samples. The constructor settles the channel count and rate
 * before anything divides by them, so the frame count and length are defined for an empty clip
 * too.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {
namespace {

// The counter is atomic, so clips built on different threads still draw different ids.
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      id_(NextClipId()) {
  // A stereo clip holds whole frames only.
  if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name,
                                                std::span<const std::int16_t> samples, int channels,
                                                int sampleRate) {
  std::vector<float> converted(samples.size());
  // -32768 becomes exactly -1, while 32767 stays just under 1.
  for (std::size_t i = 0; i < samples.size(); ++i) converted[i] = samples[i] / 32768.0f;
  return std::make_shared<AudioClip>(std::move(name), std::move(converted), channels, sampleRate);
}

double AudioClip::length() const {
  return static_cast<double>(frameCount()) / static_cast<double>(sampleRate_);
}

}  // namespace engine
