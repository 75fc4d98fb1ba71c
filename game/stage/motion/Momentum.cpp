/*
 * Turns the object by the cross product of its parent's last and current local positions; a parent
 * at rest gives zero, hence no turn.
 */
#include "game/stage/motion/Momentum.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {

void Momentum::Update() {
  const engine::Node* parent = node().parent();
  if (!parent) return;
  const engine::Vec3 now = parent->transform().localPosition();
  const engine::Vec3 v = glm::cross(lastParentPos_, now);
  transform().Rotate(v * (engine::Time::deltaTime() * kSwingFactor));
  lastParentPos_ = now;
}

}  // namespace game
