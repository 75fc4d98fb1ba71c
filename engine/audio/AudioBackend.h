#pragma once
// Where sources send their sounds: a mixer that plays clips on voices. Volumes given here are
// final (the source's volume times the listener's); a voice's pitch is fixed when it starts.
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = std::int64_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceStart {
  float volume = 1;
  // Playback rate: 2 is an octave up and twice as fast.
  float pitch = 1;
  bool loop = false;
  bool paused = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // A new voice, or kNoVoice when the clip is empty or every voice is busy. The clip must outlive
  // the voice (sources hold their clips).
  virtual VoiceId Start(const AudioClip& clip, const VoiceStart& start) = 0;
  // Unknown or finished voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Started and not yet finished or stopped; a paused voice is still playing.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // For log lines: "SDL_mixer (pulseaudio)", "null".
  virtual const char* Name() const = 0;
};

}  // namespace engine
