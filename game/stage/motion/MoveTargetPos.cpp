/*
 * Each slide is one routine: MoveOn notes the wanted side in isOn_, drops the running slide and
 * starts Move, which steps the local position frame by frame and finally sets the exact goal.
 * Awake records the origin before OnEnable puts the object back on it, in the off state.
 */
#include "game/stage/motion/MoveTargetPos.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace game {
namespace {

// "There" within a hundred-thousandth of a unit, so an eased slide that only closes in still ends.
bool There(const engine::Vec3& a, const engine::Vec3& b) {
  const engine::Vec3 gap = a - b;
  // Compares squared lengths, so no root is needed: 1e-10 is 1e-5 squared.
  return glm::dot(gap, gap) < 1e-10f;
}

}  // namespace

void MoveTargetPos::Awake() {
  originPos_ = transform().localPosition();
  if (delay > 0.0f) delayWait_ = engine::Wait::Seconds(delay);
}

void MoveTargetPos::OnEnable() {
  isOn_ = false;
  transform().SetLocalPosition(originPos_);
  if (onEnableMove) MoveOn(true);
}

void MoveTargetPos::MoveOn(bool on) {
  if (!node().activeInHierarchy() || on == isOn_) return;
  isOn_ = on;
  // Its only routine is the running slide.
  StopAllRoutines();
  StartRoutine(Move(on));
}

void MoveTargetPos::SetTargetPosAxis(int axis, float value) {
  if (axis < 0 || axis > 2) {
    engine::LogWarning(DebugName(), ": no axis ", axis, " (0 x, 1 y, 2 z); the target stays");
    return;
  }
  targetPos = transform().position();
  targetPos[axis] = value;
}

engine::Routine MoveTargetPos::Move(bool in) {
  if (in && delayWait_) {
    co_await *delayWait_;
  } else {
    co_await engine::Wait::NextFrame();
  }
  engine::Transform& own = transform();
  for (;;) {
    // Read again at each step, so a target or origin changed during the slide is followed.
    const engine::Vec3 goal = in ? targetPos : originPos_;
    if (There(own.localPosition(), goal) || isOn_ != in) {
      own.SetLocalPosition(goal);
      break;
    }
    const float dt = engine::Time::deltaTime();
    const float s = static_cast<float>(speed);
    const engine::Vec3 at = own.localPosition();
    // Smooth covers a share of the remaining gap: speed 8 over 0.05 s moves 0.4 of it. The clamp
    // stops a long frame (0.2 s gives 1.6) from overshooting the goal.
    own.SetLocalPosition(smooth ? at + (goal - at) * std::clamp(dt * s, 0.0f, 1.0f)
                                : engine::MoveTowards(at, goal, dt * s));
    co_await engine::Wait::NextFrame();
  }
  if (!in && hideAtOrigin) node().SetActive(false);
}

}  // namespace game
