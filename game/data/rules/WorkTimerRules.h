#pragma once
// Workplace cycles while the game runs: whether a cycle of completeTime seconds has completed
// and what it booked, the per-workplace counter, the kitchens' speed boost, the rest
// workplaces waiting for a cat and the energy a rest pays.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/BigNumber.h"
#include "game/data/PlayerStore.h"
#include "game/data/records/WorkData.h"
#include "game/data/sheets/Entity_Work.h"

namespace game {

class CurrencyRules;
class FoodRules;
class ProductionRules;

class WorkPlace;

class WorkTimerRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  WorkTimerRules(PlayerStore& store, CurrencyRules& currency, FoodRules& food,
                 ProductionRules& production);
  WorkTimerRules(const WorkTimerRules&) = delete;
  WorkTimerRules& operator=(const WorkTimerRules&) = delete;

  // Books a completed cycle by workplace type (a kitchen's food action, a rest batch, a timer
  // count) and moves the cycle start; false when no whole cycle completed or it cannot book.
  bool UpdateWorkTime(WorkPlace& work);
  // Changes the workplace's counter within its limits (a daily-use workplace re-arms a waiting
  // use instead); not saved here.
  bool AddWorkCount(WorkPlace& work, int delta);

  // Starts the kitchens' speed boost for that many seconds from now, saved.
  void SetDoubleSpeedTime(int seconds);
  // Whole seconds the boost still runs; negative once it has ended.
  int GetDoubleSpeedRemainSeconds() const;
  void SaveSpeedBoostEnd();

  // Queues a rest workplace without a cat that holds a batch, once.
  void AddRestWork(WorkPlace& work);
  // The rest workplace waiting longest, or none.
  WorkPlace* GetFirstRestWork() const;
  void RemoveRestWork(WorkPlace& work);
  bool IsRestWorkWaiting(const WorkPlace& work) const;
  // The energy of the batches the rest workplace holds.
  BigNumber GetRestEnergy(const WorkPlace& work);
  // Shows the energy pickup at the point; collecting it pays the workplace's batches.
  bool AddEnergyByRest(WorkPlace& work, const engine::Vec3& position);

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  FoodRules& food_;
  ProductionRules& production_;

  // The food a finished cooking cycle puts on the counter, made at madeTicks.
  void RunFoodAction(WorkPlace& work, std::int64_t madeTicks);
  BigNumber RestEnergy(const Entity_Work::Param& row, const WorkData& record);
};

}  // namespace game
