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

class SpecialOrderRules : public virtual PlayerStore {
 public:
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

 protected:
  SpecialOrderRules() = default;  // a part of DataManager only

 private:
  // The foods an order may ask for: the learned ones of the built kitchens' categories.
  std::vector<int> SpecialOrderCandidates();

  // Set when the live order has been paid; a new draw clears it.
  bool orderPaid_ = false;
};

}  // namespace game
