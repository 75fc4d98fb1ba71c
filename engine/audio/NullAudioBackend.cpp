/*
 * Makes no sound but keeps time for its voices as a device would. There is no update step: whether
 * a voice still sounds is worked out from the clock when asked. Start also adds each sound to a
 * record that stays after its voice has gone.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Real time, as a sound card would keep it; game time may be scaled or stopped.
double Now() { return World::HasCurrent() ? World::Current().clock().unscaledTime() : 0.0; }

std::uint64_t Frame() { return World::HasCurrent() ? World::Current().clock().frameCount() : 0; }

}  // namespace

VoiceId NullAudioBackend::Start(const AudioClip& clip, const VoiceStart& start) {
  if (clip.frameCount() == 0) return kNoVoice;
  // Voices that ran out are cleared only here, so until the next start they stay in the map and
  // the queries must test Sounding as well as Find.
  std::erase_if(voices_, [this](const auto& entry) { return !Sounding(entry.second); });
  const VoiceId id = next_++;
  Voice voice;
  // A 2 s clip at pitch 2 lasts 1 s. The floor keeps a zero or negative pitch from giving an
  // infinite or negative length.
  voice.length = clip.length() / std::max(start.pitch, 1e-3f);
  voice.loop = start.loop;
  voice.paused = start.paused;
  voice.volume = start.volume;
  voice.lastTime = Now();
  voices_[id] = voice;
  played_.push_back({id, clip.name(), start.volume, start.pitch, start.loop, Frame()});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  Voice& voice = it->second;
  // The time so far is stored before the flag changes, because Elapsed depends on the flag. Paused
  // after 0.4 s and resumed 3 s later, a voice still has 0.4 s played, and the new lastTime leaves
  // the gap out.
  voice.played = Elapsed(voice);
  voice.lastTime = Now();
  voice.paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && Sounding(*voice);
}

float NullAudioBackend::VolumeOf(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && Sounding(*voice) ? voice->volume : 0.0f;
}

bool NullAudioBackend::IsPaused(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && Sounding(*voice) && voice->paused;
}

std::size_t NullAudioBackend::PlayingCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(),
                    [this](const auto& entry) { return Sounding(entry.second); }));
}

double NullAudioBackend::Elapsed(const Voice& voice) const {
  if (voice.paused) return voice.played;
  // A clock that went back, as when no world is current and Now gives 0, adds nothing instead of
  // taking played time away.
  return voice.played + std::max(0.0, Now() - voice.lastTime);
}

bool NullAudioBackend::Sounding(const Voice& voice) const {
  // A little slack keeps a clip of n frames from ending one frame late through rounding.
  return voice.loop || Elapsed(voice) < voice.length - 1e-9;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
