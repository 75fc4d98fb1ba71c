#pragma once
// A player made of taps: it follows the pointing paw, sells the dishes in the bar, builds when the
// build button lights, places what it builds, buys recipes and upgrades when it can, answers
// popups with yes and closes what it has no use for. Every action is a touch on the screen.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {
class UI_Stage;
}  // namespace game

namespace app::testing {

class ScriptedPlayer {
 public:
  // frame steps the game by one frame, as the program's loop does.
  explicit ScriptedPlayer(std::function<void()> frame) : frame_(std::move(frame)) {}

  // One look at the screen and at most one tap (two frames); false when there was nothing to do.
  bool Act();

  int taps() const { return taps_; }
  // Taps on what the pointing paw showed.
  int guidedTaps() const { return guidedTaps_; }
  // What the last tap was for, for the test's messages.
  const std::string& lastAction() const { return lastAction_; }

  // A touch at a screen pixel, held for one frame; the frames are the world's.
  void TapPixel(engine::Vec2 pixel, const std::string& what);
  // The centre of the widget on node, as last laid out; false when it has none.
  bool TapWidget(engine::Node& node, const std::string& what);

 private:
  bool TapGuide(game::UI_Stage& hud);
  bool HandleWindow();
  bool SellFood(game::UI_Stage& hud);
  bool Build(game::UI_Stage& hud);
  bool Upgrade(game::UI_Stage& hud);
  void Frame() { frame_(); }

  std::function<void()> frame_;
  engine::InputInjector inject_{engine::Input::Instance()};
  static constexpr int kGuideTapsBeforeIgnoring = 6;
  static constexpr int kGuideIgnoredLooks = 240;

  int taps_ = 0;
  int guidedTaps_ = 0;
  const engine::Node* lastGuideTarget_ = nullptr;
  int sameGuideTaps_ = 0;
  int ignoreGuideLooks_ = 0;
  std::string lastAction_;
};

}  // namespace app::testing
