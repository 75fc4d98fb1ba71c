#pragma once
// Slides its object's local position toward a target at a steady speed, every frame; the HUD's
// food-bar icons move this way when they shift along the bar.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class MoveTargetPos_Update : public engine::Component {
 public:
  int speed = 20;  // units per second

  void SetTargetPos(const engine::Vec3& target) { targetPos_ = target; }
  engine::Vec3 GetTargetPos() const { return targetPos_; }

 protected:
  void Update() override;

 private:
  engine::Vec3 targetPos_{0.0f};
};

}  // namespace game
