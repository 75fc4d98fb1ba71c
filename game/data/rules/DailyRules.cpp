/*
 * Rolls the per-day data over when a new day starts and answers questions about it in between.
 * StartNewDay is the hub: it redraws the reward card and the furniture offer, clears the daily
 * counters and calls the mission, mail, shop and event-pass areas in a fixed order. The draws
 * store only sheet indices in the player's record, and GetDailyReward looks the rows up again when
 * it pays. The methods that change the record save the value they touched, so they can also be
 * called one at a time.
 */
#include "game/data/rules/DailyRules.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/rules/EventPassRules.h"
#include "game/data/rules/MailRules.h"
#include "game/data/rules/QuestRules.h"
#include "game/data/rules/RewardRules.h"
#include "game/data/rules/ShopRules.h"
#include "services/clock/DeviceClock.h"
#include "services/random/Random.h"

namespace game {

DailyRules::DailyRules(PlayerStore& store, EventPassRules& eventPass, MailRules& mail,
                       QuestRules& quest, RewardRules& reward, ShopRules& shop)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      eventPass_(eventPass),
      mail_(mail),
      quest_(quest),
      reward_(reward),
      shop_(shop) {}

void DailyRules::ResetDailyReward() {
  // Candidates are taken highest probability first. The order is a view of its own, so the
  // sheet stays in file order for every other reader.
  std::vector<const Entity_DailyReward::Param*> rows;
  // The pointers refer into the sheet's own list, so they are good only while that list stays
  // unchanged; they do not leave this method.
  for (const auto& row : AssetManager::Instance().Get<Entity_DailyReward>().list) {
    rows.push_back(&row);
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto* a, const auto* b) { return a->probability > b->probability; });

  services::Random& random = services::Random::Current();
  for (std::size_t slot = 0; slot < data_.dailyRewards.size(); ++slot) {
    // One roll decides which rows qualify for the slot. With a roll of 950, a row of probability
    // 100 qualifies because 950 reaches 900, while one of probability 30 would need 970. A row of
    // 1000 qualifies at any roll from zero up.
    const int roll = random.GetRandom(1000);
    std::vector<int> candidates;
    for (const auto* row : rows) {
      if (roll >= 1000 - row->probability) candidates.push_back(row->index);
    }
    if (candidates.empty()) {
      engine::LogWarning("Daily reward slot ", slot, ": no Entity_DailyReward row can be drawn at ",
                         roll, " (a row of probability 1000 is missing); the slot stays empty");
      // The slot is overwritten even when nothing can be drawn, otherwise yesterday's prize would
      // remain and could be paid again.
      data_.dailyRewards[slot] = 0;
      continue;
    }
    // The second draw picks evenly among the qualifying rows, so a row's probability governs how
    // often it enters the list, not its final chance of being chosen. Slots are drawn
    // independently, and the same prize may appear twice.
    data_.dailyRewards[slot] =
        candidates[static_cast<std::size_t>(random.GetRandom(static_cast<int>(candidates.size())))];
  }
  store_.Save(SavedValue::DailyRewards);
}

void DailyRules::RefreshDailyFurniture() {
  data_.dailyFurniture.clear();
  std::vector<int> candidates;
  for (const auto& row : AssetManager::Instance().Get<Entity_Furniture>().list) {
    // Only rows of event type 0 can enter the daily offer.
    if (row.eventType == 0) candidates.push_back(row.index);
  }
  services::Random& random = services::Random::Current();
  for (int offer = 0; offer < 3; ++offer) {
    if (candidates.empty()) {
      engine::LogWarning("Daily furniture: only ", offer,
                         " Entity_Furniture rows of event type 0; the offer is short");
      break;
    }
    const auto pick =
        static_cast<std::size_t>(random.GetRandom(static_cast<int>(candidates.size())));
    data_.dailyFurniture.push_back(candidates[pick]);
    // Removing the drawn entry keeps the next draws from offering the same article again.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  store_.Save(SavedValue::DailyFurniture);
}

void DailyRules::GetDailyReward() {
  for (std::size_t slot = 0; slot < data_.dailyRewards.size(); ++slot) {
    const int index = data_.dailyRewards[slot];
    const Entity_DailyReward::Param* row = AssetManager::Instance().Find<Entity_DailyReward>(index);
    if (!row) {
      engine::LogWarning("Daily reward slot ", slot, " names Entity_DailyReward row ", index,
                         ", which does not exist; that prize is skipped");
      // A missing row costs the player only that prize; the loop goes on to the remaining slots.
      continue;
    }
    reward_.GetReward(row->rewardType, row->rewardValue, true);
  }
}

// A sold article stays in its slot with its index negated: 17 becomes -17. The slot positions
// therefore do not shift, and the sign makes a second sale of the same offer return false.
bool DailyRules::MarkDailyFurnitureSold(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= data_.dailyFurniture.size()) return false;
  services::MaskedInt& offer = data_.dailyFurniture[static_cast<std::size_t>(slot)];
  if (offer < 0) return false;
  offer = -offer;
  store_.Save(SavedValue::DailyFurniture);
  return true;
}

void DailyRules::ResetAdCount() {
  data_.fallbackAdCount = 0;
  store_.Save(SavedValue::FallbackAdCount);
}

int DailyRules::GetAdCount() const { return data_.fallbackAdCount; }

void DailyRules::AddAdCount() {
  data_.fallbackAdCount = data_.fallbackAdCount + 1;
  store_.Save(SavedValue::FallbackAdCount);
}

// Checking first keeps a position in the list at most once until ClearPushEvents empties it.
bool DailyRules::MarkPushEventDone(int position) {
  if (IsPushEventDone(position)) return false;
  data_.todayPushEvents.push_back(position);
  store_.Save(SavedValue::TodayPushEvents);
  return true;
}

bool DailyRules::IsPushEventDone(int position) const {
  return std::any_of(data_.todayPushEvents.begin(), data_.todayPushEvents.end(),
                     [&](const services::MaskedInt& done) { return done == position; });
}

void DailyRules::ClearPushEvents() {
  data_.todayPushEvents.clear();
  store_.Save(SavedValue::TodayPushEvents);
}

bool DailyRules::IsNewDay(services::DateTime lastDay, services::DateTime now) {
  // Only calendar dates are compared, so 23:59 to 00:01 is a new day, while 00:01 to 23:59 on the
  // same date is not.
  return now.Date() > lastDay.Date();
}

// Old mail is expired before the event pass advances, so premium prizes that the pass mails at a
// season's end do not go through this day's expiry.
void DailyRules::StartNewDay() {
  store_.QueueSave(SavedValue::Works);
  ResetDailyReward();
  quest_.ResetMissions();
  mail_.ExpireMail();
  RefreshDailyFurniture();
  shop_.CheckDurationPurchase();
  ResetAdCount();
  eventPass_.AdvanceEventPassDay();
  ClearPushEvents();
}

// Days are added first, then the time of day is removed. For 14:30:05 and one day, 52205 seconds
// come off the same time tomorrow, which leaves 00:00:00 of tomorrow.
services::DateTime DailyRules::GetDayStartAfter(services::DateTime t, int days) {
  const services::DateTime day = t.AddDays(days);
  // Whole hours, minutes and seconds are taken off; the fraction of a second stays.
  return day.AddSeconds(-(day.Hour() * 3600.0 + day.Minute() * 60.0 + day.Second()));
}

services::DateTime DailyRules::GetNextMidnight() const {
  return GetDayStartAfter(services::DeviceClock::Current().Now(), 1);
}

}  // namespace game
