/*
 * Each frame turns the surface toward level, clamps its tilt and then spins the first child. Child
 * and parent are looked up once on waking, so later changes to the hierarchy go unnoticed.
 */
#include "game/stage/motion/LiquidMotion.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace game {

void LiquidMotion::Awake() {
  spinning_ = node().ChildCount() > 0 ? node().GetChild(0) : nullptr;
  parent_ = node().parent();
}

void LiquidMotion::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& own = transform();
  const engine::Node* parent = parent_.Get();
  // The inverse cancels the direct parent's local rotation; tilt from further up is not counted.
  const engine::Quat level =
      parent ? glm::inverse(parent->transform().localRotation()) : engine::QuatIdentity();
  own.SetLocalRotation(
      engine::RotateTowards(own.localRotation(), level, static_cast<float>(returnSpeed) * dt));
  const float limit = static_cast<float>(tiltLimit);
  // Angles come back in 0..360: those past 180 lean the other way.
  const auto clampTilt = [limit](float angle) {
    // With a limit of 25, 40 becomes 25, 300 becomes 335, and 350 (a lean of -10) stays.
    return angle > 180.0f ? std::clamp(angle, 360.0f - limit, 360.0f)
                          : std::clamp(angle, 0.0f, limit);
  };
  engine::Vec3 euler = own.localEulerAngles();
  euler.x = clampTilt(euler.x);
  euler.z = clampTilt(euler.z);
  own.SetLocalEulerAngles(euler);

  if (engine::Node* spinning = spinning_.Get()) {
    spinning->transform().Rotate({0.0f, static_cast<float>(spinSpeed) * dt, 0.0f});
  }
}

}  // namespace game
