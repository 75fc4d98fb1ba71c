#pragma once
// The offline-earnings popup (window 20): the gold and energy the town made while the game was
// closed, the minutes away against their cap, and two ways to take them: as they are, or
// multiplied after a rewarded ad. Whatever way, they are paid once.
#include <memory>

#include "engine/core/Routine.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UI_OfflineGold : public UIWindow {
 public:
  static constexpr const char* kTitleKey = "offline_title";
  static constexpr const char* kMinutesKey = "offline_minutes";
  static constexpr const char* kAwayKey = "offline_away";
  static constexpr const char* kSeparatorKey = "offline_separator";
  static constexpr const char* kCollectKey = "offline_collect";
  static constexpr const char* kAdButtonKey = "offline_ad_button";
  static constexpr const char* kAdButtonFormatKey = "offline_ad_format";
  static constexpr const char* kAdTitleKey = "offline_ad_title";
  static constexpr const char* kAdMessageKey = "offline_ad_message";
  // The ad button's faces while no ad is ready and once one is.
  static constexpr const char* kAdReadySprite = "btn_green";
  static constexpr const char* kAdWaitingSprite = "btn_grey";

  UI_OfflineGold() = default;
  UI_OfflineGold(const UI_OfflineGold& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;
  void ShowUI();
  // The plain collect button.
  void GetGold();
  // The ad button: with an ad ready, offers it; its reward collects the amounts multiplied.
  void GetGold_Ads();

  // The share of the cap the minutes away fill; a cap of 0 shows a full bar.
  static float TimeShare(int minutes, int maxMinutes);

  engine::Node* adButton() const;
  engine::Node* collectButton() const;

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();
  engine::Routine ShowAdsButton();
  // Pays what waits (multiplied after an ad), clears it in the same save, hides the HUD's
  // announcement and closes every window, once per offer: offer is the opening's token.
  static void Collect(bool ad, const std::shared_ptr<bool>& offer);

  bool wired_ = false;
  // True while this opening's amounts are still to be paid; every opening has its own.
  std::shared_ptr<bool> offer_ = std::make_shared<bool>(false);
};

}  // namespace game
