#pragma once
// Eases its object toward another object (plus an offset) after everything has moved for the
// frame, so the follower never lags a frame behind.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace game {

class FollowTargetLateUpdate : public engine::Component {
 public:
  void SetTarget(engine::Node* target) { target_ = target; }
  void SetOffset(const engine::Vec3& offset) { offset_ = offset; }
  void SetSpeed(int speed) { speed_ = speed; }
  engine::Node* target() const { return target_.Get(); }
  const engine::Vec3& offset() const { return offset_; }
  int speed() const { return speed_; }

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<engine::Node> target_;
  engine::Vec3 offset_{0.0f};
  int speed_ = 3;
};

}  // namespace game
