#pragma once
// The town's visitors besides the bird: the frog that sits on a free field cell in the rain while
// an ad could pay its reward, the ghost house's ghost that shows at night with a charge, and the
// balloon with its mouse. The stage director owns one and forwards to it; its routines run on the
// host.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/GridCell.h"
#include "game/stage/WorkPlace.h"

namespace engine {
class Node;
class Resources;
}  // namespace engine

namespace game {

class Balloon;
class TileField;

class Visitors {
 public:
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;

  static constexpr std::string_view kFrogTemplate = "stage/frog";
  static constexpr std::string_view kBalloonTemplate = "stage/balloon";
  static constexpr std::string_view kMouseTemplate = "stage/balloon_mouse";
  static constexpr int kAdTries = 5;

  Visitors(engine::Component& host, const WorkPlaceList& works, const TileField& field);
  ~Visitors();
  Visitors(const Visitors&) = delete;
  Visitors& operator=(const Visitors&) = delete;

  // Takes the frog template and makes the hidden balloon with its mouse; a missing template is
  // logged and that visitor stays away.
  void LoadTemplates(engine::Resources& resources);

  // ---- the frog ----
  void SpawnFrog();
  void SpawnFrogOff();
  bool IsSpawnFrogArea(GridCell cell) const;
  engine::Node* GetFrogTrans() const { return frog_.Get(); }
  GridCell GetFrogArea() const { return frogCell_; }
  bool IsFrogShown() const;

  // ---- the ghost house ----
  // At nightfall (charging the house when asked) or daybreak.
  void UpdateGhostHouse(bool night, bool charge);
  bool IsPossibleGhostIncome(bool isNight) const;
  void ShowOffGhost(WorkPlace& work);
  // Pays the ghost's energy and sends it off; false (nothing paid) when it cannot be collected.
  bool CollectGhost(bool isNight);

  // ---- the balloon ----
  void ShowBalloon();
  Balloon* balloon() const { return balloon_.Get(); }
  // The mouse jumps down over a field cell, or stays in the basket.
  void MouseRun(engine::Node& mouse);

 private:
  engine::Routine FrogRoutine();
  WorkPlace* GhostHouse() const;
  bool IsTaken(GridCell cell) const;

  engine::Component& host_;
  const WorkPlaceList& works_;
  const TileField& field_;
  engine::Node* frogTemplate_ = nullptr;
  engine::Handle<engine::Node> frog_;
  GridCell frogCell_{};
  engine::RoutineHandle frogRoutine_;
  engine::Handle<Balloon> balloon_;
};

}  // namespace game
