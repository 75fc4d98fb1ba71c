#pragma once
// Owned furniture grouped by the room slot its type goes in.
#include "game/data/PlayerStore.h"

namespace game {

class FurnitureRules : public virtual PlayerStore {
 public:
  // Type 1 to 6 -> slot 0, 1, 2, 3, 2, 4 (types 3 and 5 share slot 2); any other type -1.
  static int GetFurnitureListIndex(int furnitureType);
  // The slot's list (slot 0 to 4); an empty list for any other slot.
  const FurnitureList& GetFurnitureList(int slot) const;

 protected:
  FurnitureRules() = default;  // a part of DataManager only
};

}  // namespace game
