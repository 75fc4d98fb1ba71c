#pragma once
// The floor patch of a cat room where a piece of furniture may stand, around its object's world
// position; the room editor asks whether a point falls on it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class FurnitureArea : public engine::Component {
 public:
  float minX = -0.1f;
  float maxX = 0.1f;
  float minY = -0.05f;
  float maxY = 0.05f;

  // Bounds included.
  bool IsInside(const engine::Vec3& point) const;
};

}  // namespace game
