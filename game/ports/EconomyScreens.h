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
  virtual void ShopShowUI(bool /*refresh*/, int /*tab*/) {}
  virtual void ShopJump(int /*tab*/, int /*item*/) {}
  virtual void FoodSetTab(int /*tab*/) {}
  virtual void UpgradeSetWork(WorkPlace& /*work*/) {}
  virtual void FunctionInfoSetWork(WorkPlace& /*work*/) {}
  // The confirm button runs confirm once, then closes the confirmation.
  virtual void PurchaseConfirmSetAsset(const Entity_Shop::Param& /*row*/,
                                       std::function<void()> /*confirm*/) {}
};

}  // namespace game
