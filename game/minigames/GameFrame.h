#pragma once
// The frame both mini-games draw around the extra camera's view: cream borders with a darker
// inner edge. The middle stays open, since the interface is drawn over the world.
#include "engine/core/Node.h"

namespace game {

class GameFrame {
 public:
  // The view: 0.66 of the 1080 x 1920 screen each way, centred.
  static constexpr float kViewWidth = 1080.0f * 0.66f;
  static constexpr float kViewHeight = 1920.0f * 0.66f;
  static constexpr float kBorder = 34.0f;

  static void Build(engine::Node& root);
};

}  // namespace game
