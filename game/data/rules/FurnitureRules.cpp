#include "game/data/rules/FurnitureRules.h"

#include <array>

#include "engine/core/Log.h"

namespace game {

int FurnitureRules::GetFurnitureListIndex(int furnitureType) {
  static constexpr std::array<int, 6> kSlotOfType{0, 1, 2, 3, 2, 4};
  if (furnitureType < 1 || furnitureType > 6) return -1;
  return kSlotOfType[static_cast<std::size_t>(furnitureType - 1)];
}

const FurnitureList& FurnitureRules::GetFurnitureList(int slot) const {
  static const FurnitureList kNone;
  if (slot < 0 || slot >= static_cast<int>(kFurnitureSlots)) {
    engine::LogWarning("Furniture slot ", slot, " does not exist (0 to 4)");
    return kNone;
  }
  return furnitureBySlot[static_cast<std::size_t>(slot)];
}

}  // namespace game
