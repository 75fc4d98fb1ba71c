#pragma once
// Plays voices through SDL2_mixer channels on the default audio device.
//
// Each clip is converted once per pitch into the device's format (44.1 kHz, 16-bit stereo),
// resampled by linear interpolation: a pitch is a playback rate, so the resampled copy is the
// sound at that pitch. Copies are cached by clip and pitch (rounded to 1/200), so a UI blip at a
// few pitches costs a few small buffers and no work in the audio thread.
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kVoices = 32;

  // Opens the device SDL picks (SDL_AUDIODRIVER chooses the driver); none, with the reason in
  // error, when it cannot. Only one can be open at a time.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId Start(const AudioClip& clip, const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  const char* Name() const override { return name_.c_str(); }

  std::size_t CachedChunkCount() const { return cache_.size(); }
  // The clip as the device plays it at a playback rate: 16-bit stereo frames at kSampleRate.
  static std::vector<std::int16_t> Convert(const AudioClip& clip, double pitch);

 private:
  struct Converted {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  using CacheKey = std::pair<std::uint64_t, int>;

  explicit SdlAudioBackend(std::string name);
  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
  void DropIdleChunks();
  int ChannelOf(VoiceId voice) const;

  std::string name_;
  std::map<CacheKey, Converted> cache_;
  std::vector<VoiceId> owners_ = std::vector<VoiceId>(kVoices, kNoVoice);
  VoiceId next_ = 1;
};

}  // namespace engine
