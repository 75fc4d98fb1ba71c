/*
 * Start fills the spots and launches an endless routine that places the jar and steps index_ round
 * 0, 1, 2, 0. The spots are relative to the jar's parent.
 */
#include "game/stage/motion/JarEffect.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "game/shell/GameManager.h"

namespace game {

void JarEffect::Start() {
  spots_ = {engine::Vec3(0.0f, 0.3f, 0.0f), engine::Vec3(-0.128f, 0.26f, 0.27f),
            engine::Vec3(0.2f, 0.26f, 0.266f)};
  StartRoutine(Hop());
}

engine::Routine JarEffect::Hop() {
  for (;;) {
    transform().SetLocalPosition(spots_[static_cast<std::size_t>(index_)]);
    index_ = (index_ + 1) % kSpots;
    co_await GameManager::wait0_5;
  }
}

}  // namespace game
