/*
 * Start launches one endless routine that alternates a wait with a cross-fade to a random clip,
 * and that ends for good once it finds the AnimationSpeed gone.
 */
#include "game/stage/motion/RandomMotion.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/shell/GameManager.h"
#include "game/stage/motion/AnimationSpeed.h"

namespace game {

void RandomMotion::Start() {
  if (!GetComponent<AnimationSpeed>()) {
    engine::LogWarning(DebugName(), ": no AnimationSpeed beside it; the prop stays still");
    return;
  }
  StartRoutine(Fidget());
}

engine::Routine RandomMotion::Fidget() {
  for (;;) {
    // Re-fetched each time round: the clip player may be taken off while this waits.
    AnimationSpeed* player = GetComponent<AnimationSpeed>();
    if (!player) co_return;
    const int count = static_cast<int>(player->clipSpeeds.size());
    if (GameManager::Instance().GetRandom(5) == 2) {
      co_await GameManager::wait6;
    } else {
      co_await GameManager::wait3;
    }
    // The pointer taken before the wait may be stale by now.
    player = GetComponent<AnimationSpeed>();
    if (!player) co_return;
    // The clip already playing is not excluded from the draw.
    player->AnimCrossFade(GameManager::Instance().GetRandom(count), 1.0f);
  }
}

}  // namespace game
