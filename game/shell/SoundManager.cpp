#include "game/shell/SoundManager.h"

#include "engine/core/World.h"

namespace game {
namespace {

engine::Routine PlayLater(SoundManager& sounds, SoundManager::Clip clip, float delay) {
  co_await engine::Wait::Seconds(delay);
  sounds.PlayClip(clip, 0);
}

}  // namespace

SoundManager& SoundManager::Instance() {
  return engine::FindOrCreate<SoundManager>("SoundManager");
}

void SoundManager::PlayClip(Clip clip, float delay) {
  if (delay != 0) {
    StartRoutine(PlayLater(*this, clip, delay));
    return;
  }
  // Nothing drains the list headless; keep only the latest clips.
  constexpr std::size_t kKeep = 32;
  if (played_.size() >= kKeep) played_.erase(played_.begin());
  played_.push_back(clip);
}

}  // namespace game
