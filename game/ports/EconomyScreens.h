#pragma once
// What player data and the window openers ask of the economy and progression screens.
#include <functional>

#include "game/data/sheets/Entity_Shop.h"

namespace game {

class WorkPlace;

class EconomyScreens {
 public:
  virtual ~EconomyScreens() = default;
  // Rebuilds the open shop window's current tab.
  virtual void ShopShowUI(bool refresh, int tab) = 0;
  virtual void ShopJump(int tab, int item) = 0;
  // The open event window shows whether the premium pass is owned, which has just changed.
  virtual void EventPassShowUI() = 0;
  virtual void FoodSetTab(int tab) = 0;
  virtual void UpgradeSetWork(WorkPlace& work) = 0;
  virtual void FunctionInfoSetWork(WorkPlace& work) = 0;
  // The confirm button runs confirm once, then closes the confirmation.
  virtual void PurchaseConfirmSetAsset(const Entity_Shop::Param& row,
                                       std::function<void()> confirm) = 0;
};

// No economy screens: the calls do nothing.
class NullEconomyScreens : public EconomyScreens {
 public:
  void ShopShowUI(bool /*refresh*/, int /*tab*/) override {}
  void ShopJump(int /*tab*/, int /*item*/) override {}
  void EventPassShowUI() override {}
  void FoodSetTab(int /*tab*/) override {}
  void UpgradeSetWork(WorkPlace& /*work*/) override {}
  void FunctionInfoSetWork(WorkPlace& /*work*/) override {}
  void PurchaseConfirmSetAsset(const Entity_Shop::Param& /*row*/,
                               std::function<void()> /*confirm*/) override {}
};

}  // namespace game
