#pragma once
// The special-order panel (window 13): which food the order stand wants, how many of it came
// in out of how many, and the gold it pays. Delivering and paying belong to the player data.
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UI_SpecialOrder : public UIWindow {
 public:
  static constexpr const char* kTitleKey = "food_order_title";
  static constexpr const char* kRequestKey = "food_order_request";
  static constexpr const char* kCountKey = "food_order_count";
  static constexpr const char* kRewardKey = "food_order_reward";

  UI_SpecialOrder() = default;
  UI_SpecialOrder(const UI_SpecialOrder& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;

  // The fraction of the order delivered; an order without a target shows an empty bar.
  static float Progress(int delivered, int target);

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();
  bool wired_ = false;
};

}  // namespace game
