/*
 * Turns elapsed device time into booked work. UpdateWorkTime compares a workplace's cycle start
 * with the clock, books what its type calls for and moves the start on; a cycle it cannot book
 * leaves the start where it was, so the time stays due. Kitchens only get a completion callback
 * there, and the food is made when that callback runs. Rest workplaces gather batches and wait in
 * a shared queue of plain pointers until a cat is found, and their energy is paid when the player
 * collects the pickup.
 */
#include "game/data/rules/WorkTimerRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/FoodRules.h"
#include "game/data/rules/ProductionRules.h"
#include "game/ports/Ports.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

// One ad grants this much boost; an end further ahead did not come from a grant.
constexpr double kLongestSpeedBoostSeconds = 300;

// Counters are computed in 64 bits and brought back through here, so a sum or negation past the
// int range stops at its limit instead of overflowing.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

WorkTimerRules::WorkTimerRules(PlayerStore& store, CurrencyRules& currency, FoodRules& food,
                               ProductionRules& production)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      food_(food),
      production_(production) {}

// Whole cycles are booked and the remainder carries over: 25 s after the start of a 10 s cycle,
// two cycles are complete, the start moves 20 s and 5 s already count towards the third.
bool WorkTimerRules::UpdateWorkTime(WorkPlace& work) {
  if (!work.data || !work.asset) {
    engine::LogError("UpdateWorkTime: the workplace has no record or no sheet row");
    return false;
  }
  WorkData& record = *work.data;
  const Entity_Work::Param& row = *work.asset;
  const int completeTime = row.completeTime;
  if (completeTime <= 0) {
    engine::LogDebug("Workplace ", row.index.Get(), " has a cycle of ", completeTime,
                     " s and never completes one");
    return false;
  }

  const services::DateTime now = services::DeviceClock::Current().Now();
  double cycle = completeTime;
  // The boost shortens kitchen cycles alone: with a factor of 0.5, a 10 s cycle completes after 5
  // s. The whole elapsed time is divided by the cycle length in force at this check.
  if (row.type == WorkType::Cooking) {
    const double boostLeft = (data_.speedBoostEnd - now).TotalSeconds();
    if (boostLeft > kLongestSpeedBoostSeconds) {
      // A clock set back while the boost ran; the boost ends here (not saved).
      data_.speedBoostEnd = now;
    } else if (boostLeft > 0) {
      cycle *= InitConstants::Instance().SpeedBoostTimeFactor();
      // A factor of zero would make the division below meaningless.
      if (!(cycle > 0)) return false;
    }
  }

  const double cycles = std::floor((now - record.lastTime).TotalSeconds() / cycle);
  // Also covers a start that lies ahead of the clock, which gives a negative count.
  if (!(cycles >= 1)) return false;
  constexpr int kMostCycles = std::numeric_limits<int>::max();
  // Limits the count before the cast, as converting a double beyond the int range is undefined.
  // The new start uses the unlimited count, so it still catches up in full.
  const int completed = cycles >= kMostCycles ? kMostCycles : static_cast<int>(cycles);
  const services::DateTime nextStart = record.lastTime.AddSeconds(cycle * cycles);

  switch (row.type.Get()) {
    case WorkType::Cooking:
      // With no cat the start stays put, so the waiting time counts as soon as one works here.
      if (!work.unit) return false;
      // However many cycles passed, one food action is set, stamped with the end of the last whole
      // cycle.
      work.onComplete = [this, &work, madeTicks = nextStart.Ticks()] {
        RunFoodAction(work, madeTicks);
      };
      break;
    case WorkType::Ingredient:
      if (!work.unit) return false;
      break;
    case WorkType::Rest:
      AddRestWork(work);
      // One batch however long the workplace waited.
      record.count = ClampToInt(static_cast<std::int64_t>(record.count) + 1);
      break;
    case WorkType::Timer: {
      // Read before AddWorkCount changes it, so the jar's display is refreshed only when the jar
      // was empty until now.
      const int oldCount = record.count;
      // A refused count leaves the cycle start alone and skips the display calls; a row without a
      // maximum keeps no count but still notifies the display.
      if (row.maxValue > 0 && !AddWorkCount(work, completed)) return false;
      StageHud& hud = Ports::Hud();
      switch (row.index.Get()) {
        case FixedWork::FreeTreasure:
          hud.CheckFreeTreasure(true);
          break;
        case FixedWork::BoluJar:
          if (oldCount == 0) hud.CheckJar();
          break;
        case FixedWork::Fishing:
          hud.CheckFishing(true);
          break;
        case FixedWork::Balloon:
          Ports::Effects().ShowBalloon();
          break;
        case FixedWork::ClawMachine:
          hud.CheckCrane(true);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }

  record.lastTime = nextStart;
  store_.QueueSave(SavedValue::Works);
  return true;
}

// Runs later than the cycle check, so the cat may have left and is checked again. Material is read
// at this moment too, and a true result from AddNewFood shows the critical effect.
void WorkTimerRules::RunFoodAction(WorkPlace& work, std::int64_t madeTicks) {
  if (!work.unit || !work.data) {
    engine::LogWarning("A cooking cycle ended with no cat at its workplace; no food made");
    return;
  }
  const int workIndex = work.data->workIndex;
  const BigNumber material = production_.GetMaterialAmountAll(workIndex);
  const int category = FoodRules::GetFoodCategoryByWork(workIndex);
  if (food_.AddNewFood(*work.unit, category, material, madeTicks, true)) {
    Ports::Effects().CriticalFood(work);
  }
  store_.QueueSave(SavedValue::CounterFoods);
}

// For ordinary workplaces a change below zero is refused whole, while one above the maximum is
// cut: from 3 with a maximum of 6, +5 gives 6 and -4 changes nothing.
bool WorkTimerRules::AddWorkCount(WorkPlace& work, int delta) {
  if (!work.data || !work.asset) {
    engine::LogError("AddWorkCount: the workplace has no record or no sheet row");
    return false;
  }
  WorkData& record = *work.data;
  if (work.asset->dailyCount != 0) {
    // Daily uses are refilled by the day change; a cycle only re-arms a use set aside.
    if (record.count >= 0) return false;
    record.count = ClampToInt(-static_cast<std::int64_t>(record.count));
    return true;
  }
  const std::int64_t next = static_cast<std::int64_t>(record.count) + delta;
  if (next < 0) return false;
  record.count = ClampToInt(std::min<std::int64_t>(next, work.asset->maxValue));
  return true;
}

// Replaces the end of a running boost instead of extending it. More than 300 seconds would be cut
// off at the next kitchen check, which takes such an end for a clock change.
void WorkTimerRules::SetDoubleSpeedTime(int seconds) {
  data_.speedBoostEnd = services::DeviceClock::Current().Now().AddSeconds(seconds);
  SaveSpeedBoostEnd();
}

int WorkTimerRules::GetDoubleSpeedRemainSeconds() const {
  const services::TimeSpan left = data_.speedBoostEnd - services::DeviceClock::Current().Now();
  // Division drops the fraction, so 1.9 s left reads as 1.
  return ClampToInt(left.Ticks() / services::TimeSpan::TicksPerSecond);
}

void WorkTimerRules::SaveSpeedBoostEnd() { store_.Save(SavedValue::SpeedBoostEnd); }

// The queue keeps arrival order and holds the address, so a workplace must be removed from it
// before it is destroyed.
void WorkTimerRules::AddRestWork(WorkPlace& work) {
  if (work.unit || IsRestWorkWaiting(work)) return;
  derived_.restWorks.push_back(&work);
}

// Leaves the workplace in the queue; the caller removes it with RemoveRestWork once it is taken.
WorkPlace* WorkTimerRules::GetFirstRestWork() const {
  return derived_.restWorks.empty() ? nullptr : derived_.restWorks.front();
}

void WorkTimerRules::RemoveRestWork(WorkPlace& work) {
  derived_.restWorks.erase(std::remove(derived_.restWorks.begin(), derived_.restWorks.end(), &work),
                           derived_.restWorks.end());
}

bool WorkTimerRules::IsRestWorkWaiting(const WorkPlace& work) const {
  return std::find(derived_.restWorks.begin(), derived_.restWorks.end(), &work) !=
         derived_.restWorks.end();
}

BigNumber WorkTimerRules::GetRestEnergy(const WorkPlace& work) {
  if (!work.data || !work.asset) return BigNumber();
  return RestEnergy(*work.asset, *work.data);
}

// Each batch pays the energy of the current level, so three batches pay three times that and none
// pays zero.
BigNumber WorkTimerRules::RestEnergy(const Entity_Work::Param& row, const WorkData& record) {
  return production_.GetWorkEnergyValue(row, record.level, true) *
         static_cast<float>(record.count.Get());
}

bool WorkTimerRules::AddEnergyByRest(WorkPlace& work, const engine::Vec3& position) {
  if (!work.data || !work.asset) {
    engine::LogError("AddEnergyByRest: the workplace has no record or no sheet row");
    return false;
  }
  // The pickup may outlive the stage's workplace object, and the record it was made for (a cloud
  // import); it holds the record and the row, and pays nothing once the record is replaced.
  Ports::Hud().ShowEnergyIcon(
      position, [this, generation = store_.Generation(), record = work.data, row = work.asset] {
        if (generation.expired()) return;
        // Worked out on collection, so batches added while the pickup was showing are included. It
        // must come before the count is cleared, which also makes a second pickup for the same
        // batches pay zero.
        const BigNumber amount = RestEnergy(*row, *record);
        record->count = 0;
        store_.QueueSave(SavedValue::Works);
        currency_.AddEnergy(amount);
      });
  return true;
}

}  // namespace game
