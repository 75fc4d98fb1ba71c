/*
 * Each late update closes part of the gap to the target's position plus the offset.
 */
#include "game/stage/motion/FollowTargetLateUpdate.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void FollowTargetLateUpdate::LateUpdate() {
  const engine::Node* target = target_.Get();
  if (!target) return;
  // At speed 3 a 0.02 s frame covers 0.06 of the gap; the upper clamp prevents overshooting on
  // long frames.
  const float f = std::clamp(engine::Time::deltaTime() * static_cast<float>(speed_), 0.0f, 1.0f);
  engine::Transform& own = transform();
  const engine::Vec3 at = own.position();
  own.SetPosition(at + (target->transform().position() + offset_ - at) * f);
}

}  // namespace game
