#pragma once
// Keeps a HUD widget over a point of the town: after every frame's updates it projects the
// followed point through a camera and places the widget there in interface units, showing its
// children while the point is strictly inside the view and hiding them when it leaves.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/stage/motion/UIFollowTargetBase.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class UIFollowTarget : public UIFollowTargetBase {
 public:
  // A town object to follow; none: targetPos stays as set.
  engine::Handle<engine::Node> target;
  engine::Vec3 targetPos{0.0f};
  engine::Vec3 offset{0.0f};
  // The camera the point is seen through; the main camera when none is set.
  engine::Handle<engine::Camera> cam;
  bool isVisible = false;
  // Grow from nothing each time the visibility is set.
  bool popIn = false;

  UIFollowTarget() = default;
  UIFollowTarget(const UIFollowTarget& other);

  engine::Transform& trans() const { return transform(); }

  void SetTargetPos(const engine::Vec3& position) { targetPos = position + offset; }
  void SetVisible(bool visible);

 protected:
  void OnEnable() override;
  void Start() override { HideChildren(); }
  void LateUpdate() override;

 private:
  void HideChildren();
  engine::Routine PopIn();

  engine::RoutineHandle popInRoutine_;
};

}  // namespace game
