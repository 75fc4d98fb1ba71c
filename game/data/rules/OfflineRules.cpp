/*
 * Converts a workplace's elapsed cycles into counter foods, waiting gold or energy and timer
 * counts, and prices several payouts from the town's current income per second.
 * CalculateOfflineWork adds to the waiting amounts in the player record without saving them; the
 * Save methods write them, and ClaimOffline pays them through CurrencyRules. The average-income
 * methods read the workplaces on the stage, so payouts built on them follow the present town.
 * UpdateAbilityAll must have run first, because the minute cap and the ability factors come from
 * it.
 */
#include "game/data/rules/OfflineRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/Formulas.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/FoodRules.h"
#include "game/data/rules/ProductionRules.h"
#include "game/data/rules/QuestRules.h"
#include "game/data/rules/WorkRules.h"
#include "game/data/rules/WorkTimerRules.h"
#include "game/ports/Ports.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

// Foods the counter holds; offline cooking stops filling it there.
constexpr int kCounterSize = 8;

// Valid categories are 0 to 2. Check before indexing the per-category arrays, since casting -1 to
// std::size_t gives a huge index.
bool IsCategory(int category) { return category >= 0 && category < 3; }

}  // namespace

OfflineRules::OfflineRules(PlayerStore& store, CurrencyRules& currency, FoodRules& food,
                           ProductionRules& production, QuestRules& quest,
                           WorkTimerRules& workTimer, WorkRules& work)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      food_(food),
      production_(production),
      quest_(quest),
      workTimer_(workTimer),
      work_(work) {}

// ---- minutes away -----------------------------------------------------------------------------

services::DateTime OfflineRules::GetOfflineStart(services::DateTime now) const {
  const services::DateTime left =
      data_.nextTickTime.AddSeconds(-InitConstants::Instance().TickSeconds());
  // The tick time can lie ahead of now, for example after the device clock was set back; min then
  // yields an empty absence instead of a negative one.
  return std::min(left, now);
}

int OfflineRules::GetOfflineMinutes() const { return data_.offlineMinutes; }

void OfflineRules::AddOfflineMinutes(int minutes) {
  // Added in 64 bits, so two large ints cannot overflow before the clamp. A negative argument
  // lowers the count, but not below 0. The offline cap is not applied here.
  const std::int64_t sum = std::int64_t{data_.offlineMinutes} + minutes;
  data_.offlineMinutes =
      static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void OfflineRules::FillOfflineMinutes() { data_.offlineMinutes = derived_.maxOfflineMinutes; }

bool OfflineRules::IsOfflineCapReached() const {
  // The cap lives with the abilities (UpdateAbilityAll).
  return data_.offlineMinutes >= derived_.maxOfflineMinutes;
}

void OfflineRules::SaveOfflineMinutes() { store_.Save(SavedValue::OfflineMinutes); }

void OfflineRules::ResetOfflineMinutes() {
  data_.offlineMinutes = 0;
  store_.Save(SavedValue::OfflineMinutes);
}

// ---- earnings waiting to be claimed -----------------------------------------------------------

BigNumber OfflineRules::GetOfflineGold() const { return data_.offlineGold; }

BigNumber OfflineRules::GetOfflineEnergy() const { return data_.offlineEnergy; }

void OfflineRules::AddOfflineGold(BigNumber amount) {
  data_.offlineGold = data_.offlineGold + amount;
}

void OfflineRules::AddOfflineEnergy(BigNumber amount) {
  data_.offlineEnergy = data_.offlineEnergy + amount;
}

void OfflineRules::SaveOfflineGold() { store_.Save(SavedValue::OfflineGold); }

void OfflineRules::SaveOfflineEnergy() { store_.Save(SavedValue::OfflineEnergy); }

// waiting refers to the field in the player record itself, so value must name that same field. pay
// receives the multiplied amount and returns whether it was accepted.
template <typename Pay>
void OfflineRules::ClaimOffline(BigNumber& waiting, SavedValue value, bool ad, Pay&& pay) {
  if (!waiting.IsPositive()) return;
  const float factor =
      ad ? static_cast<float>(InitConstants::Instance().OfflineAdMultiplier()) : 1.0f;
  const BigNumber kept = waiting;
  // Queued first, so the payment's own save writes the emptied amount in the same transaction:
  // a crash can neither pay twice nor lose the amount.
  waiting.SetZero();
  store_.QueueSave(value);
  if (!pay(kept * factor)) {
    engine::LogWarning("Offline earnings: the payment of ", kept, " was refused; it keeps waiting");
    // Restores the amount without the ad factor: with 100 waiting and a multiplier of 2, pay is
    // offered 200, and a refusal leaves 100 to claim later.
    waiting = kept;
  }
  store_.Save(value);
}

void OfflineRules::ClaimOfflineGold(bool ad) {
  ClaimOffline(data_.offlineGold, SavedValue::OfflineGold, ad,
               [this](const BigNumber& amount) { return currency_.AddGold(amount); });
}

void OfflineRules::ClaimOfflineEnergy(bool ad) {
  ClaimOffline(data_.offlineEnergy, SavedValue::OfflineEnergy, ad,
               [this](const BigNumber& amount) { return currency_.AddEnergy(amount); });
}

// Cooking and rest earn for whole cycles up to productionEnd, while the cycle start advances up to
// now. With 60-second cycles, productionEnd 600 seconds after the start and now 1,830 seconds
// after it, 10 cycles earn but the start moves 30 cycles, or 1,800 seconds. The 30-second
// remainder carries over, and the stretch after productionEnd cannot be booked by a later call.
bool OfflineRules::CalculateOfflineWork(WorkPlace& work, int counterCount,
                                        services::DateTime productionEnd, services::DateTime now,
                                        bool capReached) {
  if (!work.asset || !work.data) return false;
  const int seconds = work.asset->completeTime;
  if (seconds <= 0) return false;
  WorkData& record = *work.data;
  const services::DateTime start = record.lastTime;
  const std::int64_t cycle = std::int64_t{seconds} * services::TimeSpan::TicksPerSecond;
  auto cyclesUntil = [&](services::DateTime end) { return WholeCycles(end - start, seconds); };
  const float factor = InitConstants::Instance().OfflineProductionFactor();
  const int type = work.asset->type;

  if (type == WorkType::Cooking) {
    if (!work.unit) return false;
    const std::int64_t m = cyclesUntil(productionEnd);
    // Without a whole cycle before productionEnd the cycle start stays put, so the time already
    // run still counts next time.
    if (m <= 0) return false;
    const std::int64_t k = CounterRoom(counterCount, m, kCounterSize);
    const int workIndex = record.workIndex;
    const BigNumber material = production_.GetMaterialAmountAll(workIndex);
    const int category = FoodRules::GetFoodCategoryByWork(workIndex);
    for (std::int64_t i = 1; i <= k; ++i) {
      // Each food is stamped with the end of its own batch, not with now: for 60-second cycles the
      // first gets start + 60 seconds, the second start + 120.
      food_.AddNewFood(*work.unit, category, material, start.AddTicks(cycle * i).Ticks(), false);
    }
    // A reached cap withholds the gold only; the foods are already placed and the cycle start
    // still moves below.
    if (!capReached) {
      if (IsCategory(category)) {
        RefreshAverageFoodPrice(category, material);
        // Every cycle counts, also those whose food found the counter full.
        if (m - k > 0) {
          AddOfflineGold(derived_.averageFoodPrice[static_cast<std::size_t>(category)] *
                         static_cast<float>(m) * factor);
        }
      } else {
        engine::LogWarning("Offline earnings: cooking workplace ", workIndex,
                           " makes no food category; it earns no offline gold");
      }
    }
  } else if (type == WorkType::Rest) {
    if (!capReached) {
      const std::int64_t m = cyclesUntil(productionEnd);
      if (m <= 0) return false;
      // The false argument leaves out the night bonus, so an absence is paid at the plain rate
      // whatever the hour.
      AddOfflineEnergy(production_.GetWorkEnergyValue(*work.asset, record.level, false) *
                       static_cast<float>(m) * factor);
    }
  } else if (type == WorkType::Timer && work.asset->maxValue > 0) {
    // Timers count up to now rather than productionEnd, and capReached does not affect them. With
    // a maxValue of 0 or less this branch is skipped and just the cycle start moves.
    const std::int64_t n = cyclesUntil(now);
    if (n <= 0) return false;
    const int counted =
        static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
    const bool ok = workTimer_.AddWorkCount(work, counted);
    // Computed from the start read on entry and the unclamped n, so it does not depend on what
    // AddWorkCount did to the record.
    record.lastTime = start.AddTicks(cycle * n);
    return ok;
  }

  // A cycle start ahead of now stays where it is rather than moving further back.
  const std::int64_t n = std::max<std::int64_t>(cyclesUntil(now), 0);
  record.lastTime = start.AddTicks(cycle * n);
  return true;
}

// ---- income estimates -------------------------------------------------------------------------

void OfflineRules::RefreshAverageFoodPrice(int category, BigNumber material) {
  if (!IsCategory(category)) {
    engine::LogWarning("Average food price: no food category ", category);
    return;
  }
  BigNumber sum(0.0f, 0);
  int count = 0;
  // Empty slots are left out of the count too: prices 10 and 30 beside one empty slot average 20,
  // not 13.3.
  for (const auto& recipe : derived_.recipesByCategory[static_cast<std::size_t>(category)]) {
    if (!recipe) continue;
    sum = sum + food_.GetFoodPrice(recipe->level, recipe->index, material);
    ++count;
  }
  if (count == 0) return;  // nothing learned: the last estimate stands
  derived_.averageFoodPrice[static_cast<std::size_t>(category)] = sum / count;
}

void OfflineRules::RefreshAverageFoodPrice(int category) {
  const int kitchen = FoodRules::GetWorkIndexByFoodCategory(category);
  if (kitchen < 0) {
    engine::LogWarning("Average food price: no cooking workplace makes food category ", category);
    return;
  }
  RefreshAverageFoodPrice(category, production_.GetMaterialAmountAll(kitchen));
}

void OfflineRules::WarnNoCycle(int workIndex) {
  // insert returns false in second for an index already present. The gold and energy estimates
  // share this set and run again for each payout, so repeated warnings would otherwise fill the
  // log.
  if (!warnedNoCycle_.insert(workIndex).second) return;
  engine::LogWarning("Average income: workplace ", workIndex,
                     " has no cycle length (completeTime 0); it adds nothing to the income");
}

// Not const, because it refreshes the cached price and cycle length of each kitchen's category
// before combining them. If two kitchens shared a category, the later one in Works() would set the
// cycle length.
BigNumber OfflineRules::GetAverageGoldIncome() {
  for (const WorkPlace* work : Ports::Stage().Works()) {
    if (!work->asset || !work->data || work->asset->type != WorkType::Cooking) continue;
    const int workIndex = work->data->workIndex;
    const int category = FoodRules::GetFoodCategoryByWork(workIndex);
    if (!IsCategory(category)) continue;
    RefreshAverageFoodPrice(category);
    // Kept by category, so a price is never divided by another kitchen's cycle.
    derived_.cookCycleSeconds[static_cast<std::size_t>(category)] = work->asset->completeTime;
    if (work->asset->completeTime <= 0) WarnNoCycle(workIndex);
  }
  return AverageGoldIncome(derived_.averageFoodPrice, derived_.cookCycleSeconds);
}

BigNumber OfflineRules::GetAverageEnergyIncome() {
  BigNumber sum(0.0f, 0);
  for (const WorkPlace* work : Ports::Stage().Works()) {
    if (!work->asset || !work->data || work->asset->type != WorkType::Rest) continue;
    const int seconds = work->asset->completeTime;
    if (seconds <= 0) {
      WarnNoCycle(work->data->workIndex);
      continue;
    }
    // Each workplace is divided by its own cycle before summing: 120 energy per 60 seconds and 30
    // per 10 seconds give 2 + 3 = 5 per second.
    sum = sum + production_.GetWorkEnergyValue(*work->asset, work->data->level, false) / seconds;
  }
  return sum;
}

// ---- payouts worth some seconds of income -----------------------------------------------------

BoluIncome OfflineRules::CheckBoluIncome() {
  // The ability scales the constant: with a constant of 100 and a granted 20 percent the factor is
  // 120, so 5 gold per second pays 600.
  const float factor = static_cast<float>(InitConstants::Instance().BoluIncomeFactor()) *
                       production_.GetAbilityFactor(ProductionRules::kBoluIncomeAbility);
  return {GetAverageGoldIncome() * factor, factor};
}

void OfflineRules::GetBoluIncome() {
  const std::shared_ptr<WorkData> jar = work_.GetWorkData(FixedWork::BoluJar);
  if (!jar || jar->count == 0) return;
  const BigNumber amount = CheckBoluIncome().amount;
  // The jar is restarted, emptied and queued before AddGold runs, so a save made by the payment
  // can carry the empty jar with it.
  jar->lastTime = services::DeviceClock::Current().Now();
  jar->count = 0;
  store_.QueueSave(SavedValue::Works);
  quest_.AddQuestValue(QuestType::BoluIncome);
  quest_.AddMissionValue(MissionType::BoluIncome);
  currency_.AddGold(amount);
}

BigNumber OfflineRules::CheckBalloonIncome() {
  return GetAverageGoldIncome() *
         static_cast<float>(InitConstants::Instance().BalloonIncomeFactor()) *
         production_.GetAbilityFactor(ProductionRules::kBalloonIncomeAbility);
}

// The amount is worked out afresh here, so it can differ from one shown earlier if the kitchens or
// recipes changed in between.
void OfflineRules::PayBalloonIncome() { currency_.AddGold(CheckBalloonIncome()); }

BigNumber OfflineRules::GetScreenShotGold() {
  return GetAverageGoldIncome() *
         static_cast<float>(InitConstants::Instance().ScreenshotGoldFactor()) *
         production_.GetAbilityFactor(ProductionRules::kScreenshotGoldAbility);
}

void OfflineRules::PayScreenShotGold() {
  currency_.AddGold(GetScreenShotGold());
  quest_.AddQuestValue(QuestType::TakePhoto);
  quest_.AddMissionValue(MissionType::TakePhoto);
}

BigNumber OfflineRules::GetFrogReward() {
  return GetAverageEnergyIncome() *
         static_cast<float>(InitConstants::Instance().FrogRewardFactor());
}

void OfflineRules::PayFrogReward() {
  currency_.AddEnergy(GetFrogReward());
  quest_.AddQuestValue(QuestType::FrogReward);
}

BigNumber OfflineRules::GetGhostIncome() {
  const WorkPlace* ghost = Ports::Stage().FindWork(FixedWork::GhostHouse);
  if (!ghost || !ghost->asset) return BigNumber(0.0f, 0);
  // maxValue serves as a number of seconds of energy income: 600 at 2 energy per second gives
  // 1,200.
  return GetAverageEnergyIncome() * static_cast<float>(ghost->asset->maxValue.Get());
}

void OfflineRules::ClaimGhostIncome() {
  const std::shared_ptr<WorkData> ghost = work_.GetWorkData(FixedWork::GhostHouse);
  if (!ghost || ghost->count == 0) return;
  const BigNumber amount = GetGhostIncome();
  // Remembered because count is cleared before the payment's outcome is known, and a refusal has
  // to put it back.
  const int charge = ghost->count;
  // Emptied and queued before the energy's at-once save, which then writes both together.
  ghost->count = 0;
  store_.QueueSave(SavedValue::Works);
  if (!currency_.AddEnergy(amount)) {
    engine::LogWarning("Ghost house: the payment of ", amount, " was refused; its charge stays");
    ghost->count = charge;
  }
}

void OfflineRules::GetUmbrellaEnergy(WorkPlace& work, const engine::Vec3& position) {
  // Read now so the callback keeps a plain number instead of a reference to work, which may be
  // gone by collection time. Without an asset it is 0, and so is the energy paid.
  const int seconds = work.asset ? work.asset->completeTime.Get() : 0;
  // The amount is the income at the moment of collection, not of the rain.
  Ports::Hud().ShowEnergyIcon(position, [this, alive = std::weak_ptr<char>(alive_), seconds] {
    // Has to precede any use of this: once alive_ has expired the object is destroyed and the
    // captured pointer dangles.
    if (alive.expired()) return;
    currency_.AddEnergy(GetAverageEnergyIncome() * static_cast<float>(seconds));
  });
}

}  // namespace game
