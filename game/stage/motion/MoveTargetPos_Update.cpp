/*
 * Moves the local position by at most speed times the frame time, and leaves the transform
 * untouched once it equals the target exactly.
 */
#include "game/stage/motion/MoveTargetPos_Update.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void MoveTargetPos_Update::Update() {
  engine::Transform& own = transform();
  if (own.localPosition() == targetPos_) return;
  own.SetLocalPosition(engine::MoveTowards(own.localPosition(), targetPos_,
                                           engine::Time::deltaTime() * static_cast<float>(speed)));
}

}  // namespace game
