#pragma once
// The stage as the player-data rules see it, without its scene: the lists of cats and workplaces,
// answered through the stage port. For tests and benchmarks of the rules, which must not build a
// whole town to check a sum.
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/ports/Ports.h"
#include "game/ports/StageQuery.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"

namespace game::testing {

class StandInStage : public StageQuery {
 public:
  using CatUnitList = std::vector<std::unique_ptr<CatUnit>>;
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;

  // A fresh stand-in, put in the stage port until the ports are reset.
  static StandInStage& Install() {
    auto stage = std::make_shared<StandInStage>();
    Ports::SetStage(stage);
    return *stage;
  }

  CatUnitList& GetUnits() { return units_; }
  WorkPlaceList& GetWorkAll() { return works_; }
  WorkPlace* GetWork(int workIndex) const {
    for (const auto& work : works_) {
      if (work->data && work->data->workIndex == workIndex) return work.get();
    }
    return nullptr;
  }
  // The workplace of saved record i: its record and sheet row, no scene objects.
  WorkPlace* LoadWork(int index, bool /*isNew*/) {
    auto record = DataManager::Instance().Work().GetWorkDataAt(index);
    const auto* row =
        record ? AssetManager::Instance().Find<Entity_Work>(record->workIndex) : nullptr;
    if (!row) return nullptr;
    auto work = std::make_unique<WorkPlace>();
    work->data = std::move(record);
    work->asset = row;
    works_.push_back(std::move(work));
    return works_.back().get();
  }

  std::vector<const WorkPlace*> Works() const override {
    std::vector<const WorkPlace*> works;
    for (const auto& work : works_) works.push_back(work.get());
    return works;
  }
  const WorkPlace* FindWork(int workIndex) const override { return GetWork(workIndex); }
  int CookWorkCount() const override {
    int count = 0;
    for (const auto& work : works_)
      count += work->asset && work->asset->type == WorkType::Cooking ? 1 : 0;
    return count;
  }
  bool IsShopOpenOnStage() const override { return false; }

 private:
  CatUnitList units_;
  WorkPlaceList works_;
};

}  // namespace game::testing
