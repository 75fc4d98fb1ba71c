#pragma once
// What the rules work out from the record, the sheets and the stage and keep while the game runs.
// None of it is saved: the load rebuilds the groupings, and each value's own rule recomputes the
// rest. One place, so nobody mistakes one of them for part of the player's record.
#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "game/data/BigNumber.h"
#include "game/data/GameData.h"
#include "game/data/records/GridCell.h"

namespace game {

class WorkPlace;

struct DerivedValues {
  static constexpr std::size_t kRecipeCategories = 3;
  static constexpr std::size_t kEquipKinds = 3;
  static constexpr std::size_t kFurnitureSlots = 5;

  // ---- groupings of the loaded record: the same objects as in its lists ----
  // Recipes by food category, equipment by item kind (each list sorted), owned furniture by room
  // slot.
  std::array<RecipeList, kRecipeCategories> recipesByCategory;
  std::array<EquipList, kEquipKinds> equipsByKind;
  std::array<FurnitureList, kFurnitureSlots> furnitureBySlot;

  // ---- currency ----
  // The amount of the latest successful energy change: the label of the energy just collected.
  BigNumber lastEnergyGain;

  // ---- workplaces ----
  // The highest workplace index built; the next one is the one the build menu offers.
  int highestWorkIndex = 0;
  // The cells of the current map level that can take a workplace.
  std::vector<GridCell> buildCells;
  // Some cell of buildCells is still empty.
  bool hasFreeCell = false;
  // Rest workplaces that stored a batch while no cat was there, in that order. Stage objects:
  // the stage empties the list when it drops its workplaces.
  std::vector<WorkPlace*> restWorks;

  // ---- production and offline income ----
  // Entity_Ability index to the sum of its granted values, in percent.
  std::map<int, float> abilityValues;
  // The cap of the minutes that count while the player is away.
  int maxOfflineMinutes = 0;
  // Mean price of one food per category, for the material last used; zero until computed.
  std::array<BigNumber, 3> averageFoodPrice;
  // Cycle seconds of the kitchens, by food category; zero until computed.
  std::array<int, 3> cookCycleSeconds{0, 0, 0};

  // ---- collection book and special order ----
  // Book row index to one mark per member: obtained since the book was last closed.
  std::map<int, std::vector<bool>> collectionNew;
};

}  // namespace game
