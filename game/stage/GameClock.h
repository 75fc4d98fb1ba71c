#pragma once
// TEMPORARY STUB (not committed)
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/stage/WorkPlace.h"
namespace game {
class GameClock {
 public:
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;
  struct Ambience {};
  GameClock(engine::Component& host, const WorkPlaceList& works, Ambience ambience = {}) : host_(host), works_(works) { (void)ambience; }
  void ApplyOfflineProgress() {}
  void StopTimeFlow() {}
  bool IsTimeFlowRunning() const { return false; }
  std::pair<int, int> NextPushEvent() const { return {-1, 25}; }
  void RefreshDayWorkCount() {}
  void ScheduleLocalPushes() {}
 private:
  engine::Component& host_;
  const WorkPlaceList& works_;
};
}
