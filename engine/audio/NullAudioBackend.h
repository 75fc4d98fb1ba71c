#pragma once
// The back end of headless runs and tests: plays nothing, but records every voice it was asked to
// start and keeps time with the world's real clock, so a voice ends when its clip would have.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  struct Played {
    VoiceId voice = kNoVoice;
    std::string clip;
    float volume = 0;
    float pitch = 1;
    bool loop = false;
    std::uint64_t startFrame = 0;
  };

  VoiceId Start(const AudioClip& clip, const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  const char* Name() const override { return "null"; }

  // Every start, in order.
  const std::vector<Played>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  // The voice's volume now (0 once it is over).
  float VolumeOf(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;
  std::size_t PlayingCount() const;

 private:
  struct Voice {
    double length = 0;  // seconds at its pitch
    bool loop = false;
    bool paused = false;
    bool stopped = false;
    float volume = 0;
    double played = 0;  // seconds heard up to lastTime
    double lastTime = 0;
  };

  double Elapsed(const Voice& voice) const;
  bool Sounding(const Voice& voice) const;
  const Voice* Find(VoiceId voice) const;

  std::vector<Played> played_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
