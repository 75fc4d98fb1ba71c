#pragma once
// Workplace records: looking them up, building a new one and the recipe its building teaches,
// build and level-raise prices, moving, the workplaces unlocked by purchases and rewards, the
// highest built workplace that gates the build menu, the map level and the buildable cells.
#include <memory>
#include <vector>

#include "game/data/BigNumber.h"
#include "game/data/PlayerStore.h"
#include "game/data/records/GridCell.h"
#include "game/data/sheets/Entity_Food.h"
#include "game/data/sheets/Entity_Work.h"

namespace game {

class CurrencyRules;
class ProductionRules;
class QuestRules;
class ShopRules;

class WorkPlace;

// What building one more workplace of a row costs, the level it starts at and how many of its
// kind stand already.
struct WorkBuildCost {
  BigNumber cost;
  int startLevel = 1;
  int sameKindCount = 0;
};

class WorkRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  WorkRules(PlayerStore& store, CurrencyRules& currency, ProductionRules& production,
            QuestRules& quest, ShopRules& shop);
  WorkRules(const WorkRules&) = delete;
  WorkRules& operator=(const WorkRules&) = delete;

  // The first row with that index, or none.
  const Entity_Work::Param* GetWorkAsset(int assetIndex) const;
  // Every built workplace, in build order.
  const WorkList& GetWorkDataList() const;
  // The record at that position, or none past the end.
  std::shared_ptr<WorkData> GetWorkDataAt(int position) const;
  // The first record of that workplace index, or none.
  std::shared_ptr<WorkData> GetWorkData(int assetIndex) const;
  // The first record standing on the cell, or none.
  std::shared_ptr<WorkData> GetWorkDataAtTile(GridCell cell) const;

  // Adds a workplace of the row at the level on the cell, teaches its first recipe and counts
  // the build. Checks no cost, unlock or cell: the caller has. Saves the works at once (which
  // writes nothing before the record is loaded).
  std::shared_ptr<WorkData> AddWorkData(const Entity_Work::Param& asset, int level, GridCell cell);

  // The row's own price: cost x 10^costDigit.
  static BigNumber GetWorkBaseCost(const Entity_Work::Param& row);
  // The price of one more of the row; sameKind (none: the built ones of that index) are the
  // copies already standing. A second and third copy cost more and start at the highest level.
  WorkBuildCost GetWorkBuildCost(const Entity_Work::Param& asset,
                                 const WorkList* sameKind = nullptr);
  // The rows of the second and third kitchen, looked up once.
  const Entity_Work::Param* GetJuiceAsset();
  const Entity_Work::Param* GetFryAsset();

  // The price of raising the row by one level from this level.
  BigNumber GetWorkUpgradeCost(const Entity_Work::Param& row, int level);
  // Raises the workplace 1, 10 or 100 levels, as many as the gold comfortably allows; false
  // (and the shortage message) when even one level cannot be paid.
  bool UpgradeWork(WorkPlace& work, bool queueSave);
  // Puts the workplace's record on the cell (the caller has checked it) and queues the save.
  bool MoveWork(WorkPlace& work, GridCell cell);

  // Unlocks a workplace bought or won, once; saves the list when asked.
  void UnlockWork(int workIndex, bool save);
  bool IsWorkUnlocked(int workIndex) const;
  void SaveUnlockedWorks();
  // Recomputes DerivedValues::highestWorkIndex from the built workplaces other than facilities.
  void CheckHighestWorkIndex();

  int GetMapLevel() const;
  // Extends the map by one level and saves it.
  void AddMapLevel();
  void SetBuildCells(std::vector<GridCell> cells);
  const std::vector<GridCell>& GetBuildCells() const;
  // Recomputes hasFreeCell: whether some build cell holds no workplace.
  void CheckFreeCell();

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  ProductionRules& production_;
  QuestRules& quest_;
  ShopRules& shop_;

  // The food a new workplace of this row learns, or none.
  const Entity_Food::Param* FoodLearnedByBuilding(const Entity_Work::Param& asset) const;
  void LearnBuiltRecipe(const Entity_Work::Param& asset);

  const Entity_Work::Param* juiceRow_ = nullptr;
  const Entity_Work::Param* fryRow_ = nullptr;
};

}  // namespace game
