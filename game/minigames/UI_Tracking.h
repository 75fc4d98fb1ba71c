#pragma once
// The photo mission (window 18): while it is open the stage camera follows one cat and a label
// shows the gold a photo pays; the shutter takes the photo, ends the mission and pays it once.
// Closed without a photo, the camera lets the cat go and the mission stays on offer.
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UI_Tracking : public UIWindow {
 public:
  static constexpr const char* kRewardKey = "tracking_reward";  // {0}: the gold
  static constexpr const char* kHintKey = "tracking_hint";
  // The amount stands beside the gold picture, so it goes without the money mark.
  static constexpr int kBareAmount = 0;

  UI_Tracking() = default;
  UI_Tracking(const UI_Tracking& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  // The shutter button.
  void Take();

  engine::Node* rewardLabel() const;
  engine::Node* shutterButton() const;

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();
  static void ReleaseCamera();

  bool wired_ = false;
};

}  // namespace game
