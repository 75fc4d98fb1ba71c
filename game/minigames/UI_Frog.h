#pragma once
// The frog's window (window 17): the energy the frog gives for a rewarded ad. The amount is
// worked out afresh when the window opens, when the ad is offered and when it pays. The frog is
// paid once, after the ad's reward, and then leaves; an ad refused, failed or missing pays
// nothing and the frog stays to be tapped again.
#include <memory>

#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UI_Frog : public UIWindow {
 public:
  static constexpr const char* kTitleKey = "frog_title";
  static constexpr const char* kInfoKey = "frog_info";
  static constexpr const char* kButtonKey = "frog_button";
  static constexpr const char* kAdOfferKey = "frog_ad_offer";
  static constexpr int kParticles = 25;
  static constexpr int kEnergy = 2;  // the energy money type
  // The amount stands beside the energy picture, so it goes without the money mark.
  static constexpr int kBareAmount = 0;

  UI_Frog() = default;
  UI_Frog(const UI_Frog& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;
  // The watch-ad button.
  void GetRewrad();

  engine::Node* amountLabel() const;
  engine::Node* rewardButton() const;

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();
  // Pays the offer once: offer is the ad request's token.
  static void PayReward(const std::shared_ptr<bool>& offer);

  bool wired_ = false;
  // The last ad request's token; a new request retires the one before.
  std::shared_ptr<bool> offer_ = std::make_shared<bool>(false);
};

}  // namespace game
