/*
 * Turns play calls into voices of the current back end and keeps their ids: one main voice and a
 * list of one-shots. A voice gets its volume, pitch and pause state when it starts; later volume
 * and pause changes reach it through ApplyVolume and ApplyPause. OnEnable enters the source in a
 * shared list, through which the listener and the device reach it, and OnDisable or the destructor
 * takes it out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::vector<AudioSource*>& LiveSources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// NaN and out-of-range values from game code land inside the range.
float Clamped(float value, float low, float high) {
  if (!(value >= low)) return low;
  return std::min(value, high);
}

}  // namespace

// Voice ids stay behind: with a shared id, stopping the copy would silence the original. The copy
// joins the live list through its own OnEnable.
AudioSource::AudioSource(const AudioSource& other) : Component(other), settings_(other.settings_) {}

AudioSource::~AudioSource() {
  Stop();
  std::erase(LiveSources(), this);
}

const std::vector<AudioSource*>& AudioSource::allSources() { return LiveSources(); }

void AudioSource::StopAllSources() {
  // Stop leaves the list itself unchanged, so the loop stays valid.
  for (AudioSource* source : LiveSources()) source->Stop();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again returns here, so it plays on without a break. One-shots go on even
  // when the clip changes.
  if (clip == settings_.clip) return;
  AudioDevice::backend().Stop(voice_);
  voice_ = kNoVoice;
  playing_.reset();
  delayed_ = false;
  settings_.clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  settings_.volume = Clamped(volume, 0, 1);
  ApplyVolume();
}

void AudioSource::SetPitch(float pitch) { settings_.pitch = Clamped(pitch, kMinPitch, kMaxPitch); }

void AudioSource::SetMute(bool mute) {
  settings_.mute = mute;
  ApplyVolume();
}

void AudioSource::Play() {
  delayed_ = false;
  StartClip();
}

void AudioSource::PlayDelayed(double seconds) {
  // Written as a negation so that NaN also plays at once.
  if (!(seconds > 0)) {
    Play();
    return;
  }
  if (!isActiveAndEnabled()) {
    LogWarning(DebugName(), ": cannot play while disabled");
    return;
  }
  AudioDevice::backend().Stop(voice_);
  voice_ = kNoVoice;
  playing_.reset();
  paused_ = false;
  delayed_ = true;
  // Game time: at 10 s with a delay of 1.5, Update starts the clip in the first frame at or after
  // 11.5.
  startAt_ = node().scene().world().clock().time() + seconds;
}

void AudioSource::StartClip() {
  AudioBackend& backend = AudioDevice::backend();
  backend.Stop(voice_);
  voice_ = kNoVoice;
  playing_.reset();
  // Must be cleared before StartVoice, which reads it through HeldPaused; otherwise a source
  // paused earlier would start its new voice silent.
  paused_ = false;
  if (!settings_.clip) return;
  if (!isActiveAndEnabled()) {
    LogWarning(DebugName(), ": cannot play while disabled");
    return;
  }
  playing_ = settings_.clip;
  voice_ = StartVoice(*playing_, 1, settings_.loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    LogWarning(DebugName(), ": cannot play while disabled");
    return;
  }
  DropFinishedOneShots();
  const float scale = Clamped(volumeScale, 0, 1);
  const VoiceId voice = StartVoice(*clip, scale, false);
  // The scale is kept so that ApplyVolume can work out this shot's volume again, and the clip so
  // that it outlives its voice.
  if (voice != kNoVoice) oneShots_.push_back({voice, scale, std::move(clip)});
}

VoiceId AudioSource::StartVoice(const AudioClip& clip, float scale, bool loop) {
  VoiceStart start;
  start.volume = FinalVolume(scale);
  start.pitch = settings_.pitch;
  start.loop = loop;
  start.paused = HeldPaused();
  return AudioDevice::backend().Start(clip, start);
}

void AudioSource::Stop() {
  AudioBackend& backend = AudioDevice::backend();
  // Voices are stopped before the clip references are dropped, because the back end needs a clip
  // for as long as its voice exists.
  backend.Stop(voice_);
  for (const OneShot& shot : oneShots_) backend.Stop(shot.voice);
  voice_ = kNoVoice;
  playing_.reset();
  oneShots_.clear();
  paused_ = false;
  delayed_ = false;
}

void AudioSource::Pause() {
  paused_ = true;
  ApplyPause();
}

void AudioSource::UnPause() {
  paused_ = false;
  ApplyPause();
}

bool AudioSource::isPlaying() const {
  if (delayed_) return true;
  // Only the source's own pause counts here. Under the listener's pause this stays true, since a
  // paused voice is still playing to the back end.
  return !paused_ && voice_ != kNoVoice && AudioDevice::backend().IsPlaying(voice_);
}

void AudioSource::Update() {
  // The slack keeps rounding in the clock from putting the start off by a frame.
  if (delayed_ && node().scene().world().clock().time() >= startAt_ - 1e-9) {
    delayed_ = false;
    StartClip();
  }
  DropFinishedOneShots();
}

void AudioSource::OnEnable() {
  auto& sources = LiveSources();
  // The search keeps a source from being listed twice, which would apply every listener change to
  // it twice.
  if (std::find(sources.begin(), sources.end(), this) == sources.end()) sources.push_back(this);
  if (settings_.playOnAwake && settings_.clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  std::erase(LiveSources(), this);
}

// Volume 0.5, scale 0.5 and listener 0.8 give 0.2. Mute gives 0 but leaves the voice running, so
// unmuting brings the sound back further along.
float AudioSource::FinalVolume(float scale) const {
  if (settings_.mute) return 0;
  const float listener = settings_.ignoreListenerVolume ? 1.0f : AudioListener::volume();
  return settings_.volume * scale * listener;
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
  settings_.ignoreListenerVolume = ignore;
  ApplyVolume();
}

bool AudioSource::HeldPaused() const { return paused_ || AudioListener::pause(); }

void AudioSource::ApplyVolume() {
  AudioBackend& backend = AudioDevice::backend();
  if (voice_ != kNoVoice) backend.SetVolume(voice_, FinalVolume(1));
  for (const OneShot& shot : oneShots_) backend.SetVolume(shot.voice, FinalVolume(shot.scale));
}

void AudioSource::ApplyPause() {
  AudioBackend& backend = AudioDevice::backend();
  const bool held = HeldPaused();
  if (voice_ != kNoVoice) backend.SetPaused(voice_, held);
  for (const OneShot& shot : oneShots_) backend.SetPaused(shot.voice, held);
}

void AudioSource::DropFinishedOneShots() {
  if (oneShots_.empty()) return;
  AudioBackend& backend = AudioDevice::backend();
  // Shots held by a pause still count as playing, so they stay in the list and can resume.
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

}  // namespace engine
