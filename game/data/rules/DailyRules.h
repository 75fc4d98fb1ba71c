#pragma once
// What lives for one calendar day: the three prizes of the daily reward card and the three
// furniture articles the shop offers today.
#include "game/data/PlayerStore.h"

namespace game {

class DailyRules : public virtual PlayerStore {
 public:
  // Draws the card's three prizes by per-mille probability and saves them.
  void ResetDailyReward();
  // Draws three different furniture articles of the daily offer and saves them.
  void RefreshDailyFurniture();

 protected:
  DailyRules() = default;  // a part of DataManager only
};

}  // namespace game
