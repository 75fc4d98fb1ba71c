#pragma once
// Slides its object between where it was made (the origin) and a target, in local space: MoveOn
// slides it in after its delay, MoveOn(false) back out, where it may hide. The HUD's speed-boost
// ad button comes and goes this way.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class MoveTargetPos : public engine::Component {
 public:
  // Authored.
  engine::Vec3 targetPos{0.0f};
  bool onEnableMove = false;
  int speed = 8;
  bool hideAtOrigin = false;
  bool smooth = false;
  float delay = 0.0f;  // seconds before sliding in

  // Only on an active object, and only when on is not the state it has.
  void MoveOn(bool on);
  void MoveOnToggle() { MoveOn(!isOn_); }
  void SetOriginPos(const engine::Vec3& origin) { originPos_ = origin; }
  // The target becomes the object's world position with that axis (0 x, 1 y, 2 z) set to value.
  void SetTargetPosAxis(int axis, float value);

  bool isOn() const { return isOn_; }
  const engine::Vec3& originPos() const { return originPos_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Move(bool in);

  engine::Vec3 originPos_{0.0f};
  bool isOn_ = false;
  std::optional<engine::Wait> delayWait_;
};

}  // namespace game
