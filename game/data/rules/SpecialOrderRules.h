#pragma once
// The special order of the order stand: one food of a learned recipe wanted 3 to 6 times, paid
// with seconds of average gold income once delivered, then replaced by a new order. The order
// is specialOrder: [0] the food index, [1] the target, [2] the count delivered (0, 0: none).
#include <array>
#include <vector>

#include "game/data/BigNumber.h"
#include "game/data/PlayerStore.h"
#include "services/masked/Masked.h"

namespace game {

class CurrencyRules;
class FoodRules;
class OfflineRules;
class ProductionRules;
class QuestRules;

class SpecialOrderRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  SpecialOrderRules(PlayerStore& store, CurrencyRules& currency, FoodRules& food,
                    OfflineRules& offline, ProductionRules& production, QuestRules& quest);
  SpecialOrderRules(const SpecialOrderRules&) = delete;
  SpecialOrderRules& operator=(const SpecialOrderRules&) = delete;

  using SpecialOrder = std::array<services::MaskedInt, 3>;

  // The live order.
  const SpecialOrder& GetSpecialOrder() const;
  // Draws a new order when there is none or the current one is delivered.
  void CheckSpecialOrder();
  // Draws a new order from the learned foods of the built kitchens and saves it.
  void RefreshSpecialOrder();
  // Counts a collected food toward the order; true (and saved) when it is the ordered food.
  bool AddSpecialOrderCount(int foodIndex);
  // The gold a delivered order pays.
  BigNumber CalculateSpecialOrderReward();
  // Pays the order's gold and counts the quest, once per delivered order.
  void PaySpecialOrderReward();

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  FoodRules& food_;
  OfflineRules& offline_;
  ProductionRules& production_;
  QuestRules& quest_;

  // The foods an order may ask for: the learned ones of the built kitchens' categories.
  std::vector<int> SpecialOrderCandidates();
};

}  // namespace game
