#pragma once
// Plays clips from a node: its main clip (Play, PlayDelayed, Pause, Stop, loop) and any number
// of one-shots over it. Everything it plays stops when it is disabled, its node is deactivated or
// destroyed. Volume and mute take effect at once; pitch and loop from the next start.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.0f;

  AudioSource() = default;
  // A copy has the settings of the original and plays nothing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // Sources that are enabled on an active node.
  static const std::vector<AudioSource*>& allSources();

  const std::shared_ptr<const AudioClip>& clip() const { return settings_.clip; }
  // A new clip stops the old one.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return settings_.volume; }
  void SetVolume(float volume);
  float pitch() const { return settings_.pitch; }
  void SetPitch(float pitch);
  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop) { settings_.loop = loop; }
  bool mute() const { return settings_.mute; }
  void SetMute(bool mute);
  // Set: the listener's volume does not scale this source (its own volume alone counts); its
  // pause still holds it.
  bool ignoreListenerVolume() const { return settings_.ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool ignore);
  // Set: the clip starts each time the source goes live (its node shown, the source enabled).
  bool playOnAwake() const { return settings_.playOnAwake; }
  void SetPlayOnAwake(bool play) { settings_.playOnAwake = play; }

  // The clip from its start (again, if it was playing).
  void Play();
  // The clip once this many seconds of game time have passed (a frame's Update checks).
  void PlayDelayed(double seconds);
  // The clip once over whatever plays, at volume times volumeScale and the source's pitch.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // Silences the clip, its one-shots and a delayed start.
  void Stop();
  void Pause();
  void UnPause();
  // The clip is sounding, or waits for its delayed start; false while paused.
  bool isPlaying() const;

 protected:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Stop(); }

 private:
  friend class AudioDevice;
  friend class AudioListener;

  struct Settings {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool ignoreListenerVolume = false;
    bool playOnAwake = false;
  };
  struct OneShot {
    VoiceId voice = kNoVoice;
    float scale = 1;
    std::shared_ptr<const AudioClip> clip;
  };

  static void StopAllSources();
  void StartClip();
  VoiceId StartVoice(const AudioClip& clip, float scale, bool loop);
  float FinalVolume(float scale) const;
  bool HeldPaused() const;
  void ApplyVolume();
  void ApplyPause();
  void DropFinishedOneShots();

  Settings settings_;
  // What the main voice plays; a clip set since then waits for the next Play.
  std::shared_ptr<const AudioClip> playing_;
  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
  bool delayed_ = false;
  double startAt_ = 0;
};

}  // namespace engine
