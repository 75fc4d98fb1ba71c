/*
 * Computes the swing from game time at each update and applies it to the stored rest pose, not to
 * the last pose, so rounding errors never add up.
 */
#include "game/stage/SwayMotion.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {

float SwayMotion::AngleAt(float time) const {
  constexpr float kTwoPi = 6.28318530718f;
  const float phase = time * speed_ * kBaseFrequency + timeOffset_;
  // Only the fraction of the phase reaches the sine, which keeps its argument small: phase 3.25
  // counts as 0.25, the full angle.
  return angle_ * std::sin(kTwoPi * (phase - std::floor(phase)));
}

SwayMotion& SwayMotion::Attach(engine::Node& node, float speed, float timeOffset, float angle,
                               const engine::Vec3& axis) {
  SwayMotion* sway = node.GetComponent<SwayMotion>();
  if (!sway) sway = &node.AddComponent<SwayMotion>();
  sway->SetSpeed(speed);
  sway->SetTimeOffset(timeOffset);
  sway->SetAngle(angle);
  sway->SetAxis(axis);
  return *sway;
}

void SwayMotion::Awake() {
  rest_ = transform().localRotation();
  hasRest_ = true;
}

void SwayMotion::Update() {
  if (!hasRest_) Awake();
  const float length = glm::length(axis_);
  // A zero axis has no direction to divide into.
  if (!(length > 0.0f)) return;
  const float radians = glm::radians(AngleAt(engine::Time::time()));
  transform().SetLocalRotation(rest_ * glm::angleAxis(radians, axis_ / length));
}

}  // namespace game
