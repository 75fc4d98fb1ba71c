#pragma once
// The economy and progression screens as player data and the window openers reach them: each
// call finds the window's own component, made on first use by the window manager.
#include "game/ports/EconomyScreens.h"

namespace game {

class EconomyScreensPort : public NullEconomyScreens {
 public:
  // Registers the windows' makers with the openers and installs this port.
  static void Install();

  void FoodSetTab(int tab) override;
  void UpgradeSetWork(WorkPlace& work) override;
  void FunctionInfoSetWork(WorkPlace& work) override;
  void ShopShowUI(bool keepScroll, int item) override;
  void ShopJump(int tab, int item) override;
  void EventPassShowUI() override;
  void PurchaseConfirmSetAsset(const Entity_Shop::Param& row,
                               std::function<void()> confirm) override;
};

}  // namespace game
