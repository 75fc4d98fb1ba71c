/*
 * Plays clips from one program-wide table through an audio source held by each component. SetBank
 * fills the table by name and ClearBank empties it; a clip is looked up at the moment it sounds,
 * so a new bank also reaches managers that already exist and delays already running. Source finds
 * or makes the audio source on first need, so playing does not depend on Awake having run.
 */
#include "game/shell/SoundManager.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace game {
namespace {

// In the order of the Clip enum, whose value is the index: GetMoney is 2 and takes "coin_pickup".
// A new clip needs its enum entry, its name here at the same place and a higher kClipCount.
constexpr std::array<std::string_view, SoundManager::kClipCount> kClipNames = {
    "button_tap",  "popup_open",   "coin_pickup", "purchase_chime", "shooting_star", "show_pop",
    "alarm_chime", "build_placed", "meteor_fall", "impact_thud",    "cat_eat",       "upgrade",
};

SoundManager::Clips& CurrentClips() {
  static SoundManager::Clips clips;
  return clips;
}

const std::shared_ptr<const engine::AudioClip>& ClipOf(SoundManager::Clip clip) {
  return CurrentClips()[static_cast<std::size_t>(clip)];
}

// Holds a handle, not a pointer, because the source may be gone when the wait ends; the sound is
// then dropped.
engine::Routine PlayLater(engine::Handle<engine::AudioSource> source, SoundManager::Clip clip,
                          float delay) {
  co_await engine::Wait::Seconds(delay);
  const auto& sound = ClipOf(clip);
  if (sound && source) source->PlayOneShot(sound);
}

}  // namespace

std::string_view SoundManager::ClipName(Clip clip) {
  return kClipNames[static_cast<std::size_t>(clip)];
}

void SoundManager::SetBank(const engine::SoundBank& bank) {
  Clips& clips = CurrentClips();
  for (std::size_t i = 0; i < kClipCount; ++i) clips[i] = bank.Get(kClipNames[i]);
}

void SoundManager::ClearBank() { CurrentClips() = {}; }

SoundManager& SoundManager::Instance() {
  return engine::FindOrCreate<SoundManager>("SoundManager");
}

void SoundManager::Awake() {
  engine::AudioSource& source = Source();
  source.SetIgnoreListenerVolume(true);
  source.SetVolume(engine::PlayerPrefs::Instance().GetFloat(kVolumeKey, 1.0f));
}

engine::AudioSource& SoundManager::Source() {
  if (engine::AudioSource* source = source_.Get()) return *source;
  // Its own node's source; one made by Instance gets a fresh one.
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) source = &node().AddComponent<engine::AudioSource>();
  source_ = engine::Handle<engine::AudioSource>(source);
  return *source;
}

// Changes the source alone; the stored volume that Awake reads is not written here.
void SoundManager::SetVolume(float volume) { Source().SetVolume(volume); }

float SoundManager::Volume() const {
  const engine::AudioSource* source = source_.Get();
  return source ? source->volume() : 1.0f;
}

void SoundManager::PlayClip(Clip clip, float delay) {
  engine::AudioSource& source = Source();
  if (delay != 0) {
    StartRoutine(PlayLater(&source, clip, delay));
    return;
  }
  const auto& sound = ClipOf(clip);
  // A missing clip returns before the source is touched, so whatever it is playing goes on.
  if (!sound) return;
  source.SetClip(sound);
  source.Play();
}

}  // namespace game
