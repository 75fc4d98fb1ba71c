#include "game/data/rules/FurnitureRules.h"

#include <array>

#include "engine/core/Log.h"
#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("FurnitureRules", operation); }

}  // namespace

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

bool FurnitureRules::AddFurniture(const Entity_Furniture::Param* /*row*/, bool /*save*/,
                                  int /*count*/) {
  NotBuilt("AddFurniture");
  return false;
}

bool FurnitureRules::ReturnFurniture(const Entity_Furniture::Param* /*row*/) {
  NotBuilt("ReturnFurniture");
  return false;
}

bool FurnitureRules::TakeFurniture(int /*slot*/, FurnitureData& /*furniture*/, bool /*save*/) {
  NotBuilt("TakeFurniture");
  return false;
}

int FurnitureRules::AddNewFish(int /*fishIndex*/, bool /*toMail*/) {
  NotBuilt("AddNewFish");
  return -1;
}

bool FurnitureRules::RemoveFishAt(int /*position*/) {
  NotBuilt("RemoveFishAt");
  return false;
}

BigNumber FurnitureRules::GetFishSellPrice(const Entity_Fish::Param& /*row*/) {
  NotBuilt("GetFishSellPrice");
  return {};
}

bool FurnitureRules::SellFish(int /*position*/, const Entity_Fish::Param* /*row*/) {
  NotBuilt("SellFish");
  return false;
}

void FurnitureRules::RefillCraneBalls() { NotBuilt("RefillCraneBalls"); }

bool FurnitureRules::RemoveBallAt(int /*position*/) {
  NotBuilt("RemoveBallAt");
  return false;
}

bool FurnitureRules::CheckCollection(int /*itemType*/, int /*itemIndex*/, int /*unused*/) {
  NotBuilt("CheckCollection");
  return false;
}

const CollectionMap& FurnitureRules::GetCollection() const {
  NotBuilt("GetCollection");
  static const CollectionMap kNone;
  return kNone;
}

bool FurnitureRules::IsCollectionNew(int /*row*/, int /*position*/) const {
  NotBuilt("IsCollectionNew");
  return false;
}

bool FurnitureRules::IsCollectionRowAllNew(int /*row*/) const {
  NotBuilt("IsCollectionRowAllNew");
  return false;
}

void FurnitureRules::ClearCollectionNew() { NotBuilt("ClearCollectionNew"); }

std::vector<int> FurnitureRules::ParseIntList(std::string_view /*text*/) {
  NotBuilt("ParseIntList");
  return {};
}

}  // namespace game
