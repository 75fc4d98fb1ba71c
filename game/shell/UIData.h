#pragma once
// The record of one registered window, and the window layers and open effects.
#include <string>

#include "engine/core/Node.h"
#include "game/shell/UIId.h"

namespace game {

enum class UILayer : int {
  None = 0,
  Main = 1,  // sent the back request instead of being closed; leaves the blur alone
  Screen = 11,
  Screen2 = 12,
  Popup = 21,  // above 20: shows the black backdrop
  Popup2 = 22,
};

enum class UIOpenEffect : int {
  Scale = 0,   // pops in with the window tween
  Scale1 = 1,  // behaves as Scale
  Scale2 = 2,  // behaves as Scale
  None = 3,    // shown at once
};

struct UIData {
  UIId id = UIId::None;
  UIOpenEffect openEffect = UIOpenEffect::Scale;
  engine::Handle<engine::Node> root;
  engine::Handle<engine::Node> receiver;
  UILayer layer = UILayer::None;
  std::string openMessage;
  std::string closeMessage;
  bool isOpen = false;
  bool blurOnOpen = true;
};

}  // namespace game
