/*
 * Start sets the speed of each clip the Animation has, and each enabling starts one endless
 * routine that picks a clip, plays it and waits.
 */
#include "game/stage/motion/SwanUIMotion.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Node.h"
#include "game/shell/GameManager.h"
#include "services/random/Random.h"

namespace game {

void SwanUIMotion::Start() {
  auto* animation = GetComponent<engine::Animation>();
  if (!animation) return;
  for (std::size_t i = 0; i < kClipNames.size(); ++i) {
    if (engine::AnimationState* state = animation->GetState(kClipNames[i])) {
      state->speed = kClipSpeeds[i];
    }
  }
}

void SwanUIMotion::OnEnable() {
  StopAllRoutines();
  StartRoutine(Swim());
}

void SwanUIMotion::OnDisable() { StopAllRoutines(); }

engine::Routine SwanUIMotion::Swim() {
  for (;;) {
    // At 0 the loop only waits, so a later nonzero value sets the swan going.
    if (lastClip != 0) {
      int n = services::Random::Current().Range(1, 6);
      // A repeat moves on one clip instead of drawing again: after clip 3 a drawn 3 plays 4, and a
      // repeated 5 wraps to 1.
      if (n == lastClip) n = n == 5 ? 1 : n + 1;
      lastClip = n;
      if (auto* animation = GetComponent<engine::Animation>()) {
        animation->Play(kClipNames[static_cast<std::size_t>(n - 1)]);
      }
    }
    if (lastClip == 4) {
      co_await GameManager::wait2;
    } else {
      co_await GameManager::wait1;
    }
  }
}

}  // namespace game
