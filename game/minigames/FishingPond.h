#pragma once
// The fishing game's little pond, built from primitives: a round pool in a grassy bank, the
// bobber with its hook line, splashes and ripples, the catch on show above the water, and the
// pond fish. Only the extra camera sees it (its own layer).
#include "engine/core/Node.h"

namespace game {

class FishingPond {
 public:
  // The pond's children by position.
  static constexpr int kBobber = 0;
  static constexpr int kCastSplash = 1;
  static constexpr int kRipple = 2;
  static constexpr int kWater = 3;
  static constexpr int kCatchSplash = 4;
  static constexpr int kCatchDisplay = 5;
  static constexpr int kLine = 6;
  static constexpr int kScatterSplash = 7;
  // Where the line leaves the rod: near the viewer, above the bank.
  static constexpr float kRodTip[3] = {-0.9f, 0.55f, 0.9f};

  static engine::Node& MakePond(int layer);
  // A fish under the pond, facing +z; its first child is its mouth.
  static engine::Node& MakeFish(engine::Node& pond, int layer);
  static void SetLayerInTree(engine::Node& node, int layer);
};

}  // namespace game
