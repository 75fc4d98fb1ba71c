#pragma once
// Turns saved workplaces into workplaces on the stage and keeps them going: the model on its cell
// with its flag, carrier, item holder, effect, marker and sound; the once-a-second timer of the
// workplaces that work without a cat; where ingredient workplaces deliver; the level number drawn
// on each flag; the upgrade effect. The stage director owns one and hands it its workplace list.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/UnitData.h"
#include "game/stage/WorkPlace.h"

namespace game {

class WorkplaceRuntime {
 public:
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;
  // Places the saved cat of a loaded workplace; the stage director makes cats.
  using PlaceSavedCat = std::function<void(const std::shared_ptr<UnitData>& cat, WorkPlace& work)>;

  // The flag picture's side in pixels, and the flag camera's half height.
  static constexpr int kFlagPictureSize = 128;
  static constexpr float kFlagCameraSize = 5.0f;
  // Ingredient banners swing at this fraction of their natural pace.
  static constexpr float kSwaySpeed = 0.3f;
  static constexpr float kBannerSwayDegrees = 14.0f;
  // The carrier's carrying clip plays at this speed.
  static constexpr float kCarrySpeed = 0.3f;

  // Routines (the unmanned timers) run on host; works is the stage's list, appended to.
  WorkplaceRuntime(engine::Component& host, WorkPlaceList& works, PlaceSavedCat placeSavedCat);
  WorkplaceRuntime(const WorkplaceRuntime&) = delete;
  WorkplaceRuntime& operator=(const WorkplaceRuntime&) = delete;

  // The workplace of saved record `index`, appended to works; none (logged) on bad data.
  WorkPlace* LoadWork(int index, bool isNew);
  // A copy of the workplace's template under parent (the scene's top level when none); each
  // template is loaded once. None, logged, when the game data has no template for it.
  engine::Node* LoadWorkPrefab(int workIndex, engine::Node* parent);
  // Every ingredient workplace delivers to the nearest manned kitchen, boards of one kind spread
  // over different kitchens while there are enough; with no manned kitchen nothing changes.
  void RefreshTargetWork();
  // Draws the workplace's level onto its flag; nothing when it has no flag.
  void SetFlagRender(WorkPlace& work);
  // Plays the upgrade effect at the workplace.
  void ShowUpgradeWorkEf(WorkPlace& work);

  // The timer of a workplace that works without a cat; none when it has no timer.
  engine::RoutineHandle UnmannedTimer(const WorkPlace& work) const;
  engine::Node* flagCamera() const { return flagCamera_.Get(); }
  engine::Node* upgradeEffect() const { return upgradeEffect_.Get(); }

 private:
  void AddFlag(WorkPlace& work);
  void AddCarrier(WorkPlace& work);
  // The flag camera, made on first use; none (logged) without its template.
  engine::Node* FlagCamera();

  engine::Component& host_;
  WorkPlaceList& works_;
  PlaceSavedCat placeSavedCat_;
  std::map<int, engine::Handle<engine::Node>> workTemplates_;
  std::map<const WorkPlace*, engine::RoutineHandle> timers_;
  engine::Handle<engine::Node> flagCamera_;
  engine::Handle<engine::Node> upgradeEffect_;
};

}  // namespace game
