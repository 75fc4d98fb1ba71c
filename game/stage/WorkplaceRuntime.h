#pragma once
// TEMPORARY STUB (not committed)
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/data/AssetManager.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/WorkPlace.h"
namespace game {
class WorkplaceRuntime {
 public:
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;
  using PlaceSavedCat = std::function<void(const std::shared_ptr<UnitData>& cat, WorkPlace& work)>;
  WorkplaceRuntime(engine::Component& host, WorkPlaceList& works, PlaceSavedCat placeSavedCat) : host_(host), works_(works), place_(std::move(placeSavedCat)) {}
  WorkPlace* LoadWork(int index, bool) {
    auto data = DataManager::Instance().Work().GetWorkDataAt(index);
    if (!data) return nullptr;
    auto work = std::make_unique<WorkPlace>();
    work->data = data;
    work->asset = AssetManager::Instance().Find<Entity_Work>(data->workIndex);
    if (!work->asset) return nullptr;
    work->root = LoadWorkPrefab(data->workIndex, nullptr);
    if (work->root.Get()) work->root.Get()->transform().SetPosition(FieldGrid::CellToWorld(data->tile));
    works_.push_back(std::move(work));
    WorkPlace* w = works_.back().get();
    if (w->asset->needUnit == 1) {
      for (auto& u : DataManager::Instance().Data().units) if (u->workId == data->id) { place_(u, *w); break; }
    }
    return w;
  }
  engine::Node* LoadWorkPrefab(int workIndex, engine::Node* parent) {
    auto& r = engine::World::Current().resources();
    auto path = stage_art::WorkTemplatePath(workIndex);
    if (!r.Has(path)) return nullptr;
    return r.Instantiate(path, parent);
  }
  void RefreshTargetWork() {}
  void SetFlagRender(WorkPlace&) {}
  void ShowUpgradeWorkEf(WorkPlace&) {}
 private:
  engine::Component& host_;
  WorkPlaceList& works_;
  PlaceSavedCat place_;
};
}
