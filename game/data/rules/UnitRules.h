#pragma once
// Cats and their equipment.
#include "game/data/PlayerStore.h"

namespace game {

class UnitRules : public virtual PlayerStore {
 public:
  // Sorts each equipment kind list by level x 99999 + pieces, largest first.
  void SortEquipDictionary();

 protected:
  UnitRules() = default;  // a part of DataManager only
};

}  // namespace game
