#pragma once
// Keeps a HUD widget over a point of the town: each frame the point goes through the main camera
// into HUD units (origin at the screen's centre) and becomes the node's local position, so the
// node's parent must sit at the HUD's origin. Pooled copies carry it along.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class HudWorldPin : public engine::Component {
 public:
  void SetTarget(const engine::Vec3& world);
  void ClearTarget() { target_.reset(); }
  const std::optional<engine::Vec3>& target() const { return target_; }
  // Added to the placed point, in HUD units (a bubble floats above what it speaks of).
  engine::Vec3 offset{0.0f};
  // Above 0: the pinned widget's half width, kept inside the screen's sides (a bubble over a
  // workplace near the edge is read whole).
  float keepInsideHalfWidth = 0.0f;

  // Moves the node now; also every frame while it is live.
  void Follow();

 protected:
  void LateUpdate() override { Follow(); }

 private:
  std::optional<engine::Vec3> target_;
};

}  // namespace game
