#pragma once
// Workplace records: building a new one, and the recipe its building teaches.
#include <memory>

#include "game/data/PlayerStore.h"
#include "game/data/records/GridCell.h"
#include "game/data/sheets/Entity_Food.h"
#include "game/data/sheets/Entity_Work.h"

namespace game {

class WorkRules : public virtual PlayerStore {
 public:
  // Adds a workplace of the row at the level on the cell, teaches its first recipe and counts
  // the build. Checks no cost, unlock or cell: the caller has. Saves the works at once (which
  // writes nothing before the record is loaded).
  std::shared_ptr<WorkData> AddWorkData(const Entity_Work::Param& asset, int level, GridCell cell);

 protected:
  WorkRules() = default;  // a part of DataManager only

 private:
  // The food a new workplace of this row learns, or none.
  const Entity_Food::Param* FoodLearnedByBuilding(const Entity_Work::Param& asset) const;
  void LearnBuiltRecipe(const Entity_Work::Param& asset);
};

}  // namespace game
