#pragma once
// A hanging part that swings as its holder moves: each frame it turns by the cross product of
// where the holder was and where it is now.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Momentum : public engine::Component {
 public:
  // How hard the part answers the holder's motion (degrees per unit squared per second).
  static constexpr float kSwingFactor = -10000.0f;

 protected:
  void Update() override;

 private:
  engine::Vec3 lastParentPos_{0.0f};
};

}  // namespace game
