#pragma once
// Turning helpers of the stage's walkers and fliers: the rotation that looks along a direction
// (its forward axis is +z, up stays up) and a turn toward one by a fraction.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

// The rotation looking along direction; none (the identity) for a zero or non-finite direction.
inline engine::Quat LookRotation(const engine::Vec3& direction) {
  const float length = glm::length(direction);
  if (!(length > 1e-6f) || !std::isfinite(length)) return engine::QuatIdentity();
  const engine::Vec3 forward = direction / length;
  const engine::Vec3 up = std::abs(forward.y) > 0.999f ? engine::Vec3(0.0f, 0.0f, 1.0f)
                                                       : engine::Vec3(0.0f, 1.0f, 0.0f);
  return glm::quatLookAtLH(forward, up);
}

inline engine::Vec3 Horizontal(engine::Vec3 v) {
  v.y = 0.0f;
  return v;
}

// The normalised blend from the present rotation toward the one looking along direction.
inline void TurnToward(engine::Transform& self, const engine::Vec3& direction, float fraction) {
  if (!(glm::length(direction) > 1e-6f)) return;
  const engine::Quat from = self.rotation();
  engine::Quat to = LookRotation(direction);
  if (glm::dot(from, to) < 0.0f) to = -to;
  self.SetRotation(glm::normalize(glm::lerp(from, to, std::clamp(fraction, 0.0f, 1.0f))));
}

}  // namespace game
