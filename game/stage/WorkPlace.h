#pragma once
// A built workplace on the stage: its saved record, its sheet row and its scene objects.
#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/WorkData.h"
#include "game/data/sheets/Entity_Work.h"

namespace game {

class CatUnit;

class WorkPlace {
 public:
  std::shared_ptr<WorkData> data;
  const Entity_Work::Param* asset = nullptr;
  int hitCount = 0;
  int batchCount = 0;
  // Its worker, or the cat resting there now; none otherwise.
  CatUnit* unit = nullptr;
  engine::Handle<engine::Node> root;
  // Set when a cooking cycle completed; the cooking action runs and clears it.
  std::function<void()> onComplete;
  engine::RoutineHandle shrinkRoutine;
};

}  // namespace game
