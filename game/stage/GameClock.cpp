/*
 * Runs the stage's time. ApplyOfflineProgress first settles what the time away produced, then
 * starts a routine that steps over and over: due ticks, the wind, the change of day, then the
 * timed gift. The routine's working values live in a FlowState, while tick count, next tick time
 * and clock day are also stored through DataManager, so a restarted routine carries on from there.
 * ScheduleLocalPushes stands apart from the routine and turns the same records into device
 * notifications.
 */
#include "game/stage/GameClock.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/rules/DailyRules.h"
#include "game/data/text/NumberText.h"
#include "game/ports/Ports.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/UIManager.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

// Any negative index makes DeliverPushEvent return at once.
constexpr int kNoPushIndex = -1;
// Later than any hour of the day, so the first row that qualifies beats it in NextPushEvent's
// comparison.
constexpr int kNoPushHour = 25;

// Saturates at the limits of int, where a plain cast of a larger value would not keep it.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::string Text(std::string_view key) { return engine::Localization::Instance().Get(key); }

// Waits out an ad or an animation that holds the input, then clears the screen for the message.
engine::Routine ShowNewDayMessage() {
  co_await engine::Wait::While([] { return InterfaceCamera::IsInputDisabled(); });
  // Closing must come first, or the message would be closed along with the other windows.
  UIManager::Instance().CloseAll();
  CommonPopupManager::Instance().StartPopup(PopupType::Message, Text(GameClock::kNewDayKey));
}

}  // namespace

GameClock::GameClock(engine::Component& host, const WorkPlaceList& works, Ambience ambience)
    : host_(host), works_(works), ambience_(std::move(ambience)) {}

GameClock::~GameClock() {
  // The routine reads this clock; it must not outlive it.
  StopTimeFlow();
}

// ---- the clock routine --------------------------------------------------------------------------

void GameClock::StopTimeFlow() {
  // Clearing the handle afterwards makes a second call do nothing.
  if (timeFlowRoutine_) host_.StopRoutine(timeFlowRoutine_);
  timeFlowRoutine_ = {};
}

// A set handle alone proves little, as the routine may have ended. The world is checked before it
// is used because it may already be gone.
bool GameClock::IsTimeFlowRunning() const {
  return timeFlowRoutine_ && engine::World::HasCurrent() &&
         engine::World::Current().routines().IsRunning(timeFlowRoutine_);
}

engine::Routine GameClock::TimeFlow() {
  FlowState state;
  {
    const DataManager& data = DataManager::Instance();
    state.lastLoginDay = data.GetClockTime();
    state.timeCount = data.Data().tickCount;
    state.nextCheckTime = data.Data().nextTickTime;
  }
  RetargetPushEvent(state);
  for (;;) {
    Step(state);
    co_await GameManager::wait1;
  }
}

// The tick, day and gift checks of one step share this single reading of the clock.
void GameClock::Step(FlowState& state) {
  const services::DateTime now = services::DeviceClock::Current().Now();
  if (now > state.nextCheckTime) {
    AdvanceTicks(state, now);
  } else if (state.start) {
    // Nothing due: the stored weather and time of day appear as they are.
    if (ambience_.rollWeather) ambience_.rollWeather(false, true);
    if (ambience_.checkNight) ambience_.checkNight(true, false);
  }
  // Only the first step of a routine counts as the start; ambience callbacks use the flag to tell
  // it from later steps.
  state.start = false;
  CountWind(state);

  // The new day comes before the gifts: a gift delivered under yesterday's list would be
  // delivered again once the new day clears that list.
  if (DailyRules::IsNewDay(state.lastLoginDay, now)) {
    DataManager& data = DataManager::Instance();
    // The day is stamped and read back before anything else, so the next step no longer sees a new
    // day and the resets run once.
    data.StampClockTime();
    state.lastLoginDay = data.GetClockTime();
    RefreshDayWorkCount();
    RetargetPushEvent(state);
  }
  DeliverPushEvent(state, now);
}

// Works out how many ticks are due and moves the next check past now. With 600-second ticks and a
// check missed by 1300 seconds, 1300 / 600 + 1 = 3 ticks are due and the check moves 1800 seconds,
// to 500 seconds ahead. Moving by whole ticks keeps the original rhythm.
void GameClock::AdvanceTicks(FlowState& state, services::DateTime now) {
  DataManager& data = DataManager::Instance();
  const std::int64_t tickSeconds = InitConstants::Instance().TickSeconds();
  std::int64_t due = 1;
  if (tickSeconds > 0) {
    const std::int64_t seconds =
        (now - state.nextCheckTime).Ticks() / services::TimeSpan::TicksPerSecond;
    due = seconds / tickSeconds + 1;
    state.nextCheckTime =
        state.nextCheckTime.AddSeconds(static_cast<double>(due) * static_cast<double>(tickSeconds));
  } else {
    // No tick length: one tick per step, and the next one is due at once.
    state.nextCheckTime = now;
  }
  data.SetNextTimerTime(state.nextCheckTime);

  // A long absence catches up at most the offline cap's worth of ticks.
  const std::int64_t capMinutes = std::max(data.Derived().maxOfflineMinutes, 0);
  // A cap of 120 minutes with 600-second ticks allows 12 ticks, and even a cap of 0 allows one.
  // Only the count is limited: the next check time has already moved over the whole absence.
  const std::int64_t cap =
      tickSeconds > 0 ? std::max<std::int64_t>(capMinutes * 60 / tickSeconds, 1) : std::int64_t{1};
  due = std::min(due, cap);
  state.timeCount = ClampToInt(std::int64_t{state.timeCount} + due);
  data.SetTimeTick(state.timeCount);

  // The two callbacks take their flags in opposite order: rollWeather gets the tick flag and then
  // the start flag, checkNight the start flag and then the tick flag.
  if (ambience_.rollWeather) ambience_.rollWeather(true, state.start);
  if (ambience_.checkNight) ambience_.checkNight(state.start, true);
  // True at tick counts 1, 5, 9 and so on.
  if (state.timeCount % 4 == 1) Ports::Hud().ShowScreenShotMission();
}

// Rain freezes the count without resetting it. With a target of 3, three dry steps count up and
// the fourth starts the gust and sets a new target.
void GameClock::CountWind(FlowState& state) {
  if (ambience_.isRainy && ambience_.isRainy()) return;
  if (state.windCount < state.targetWindCount) {
    ++state.windCount;
    return;
  }
  if (ambience_.startGust) ambience_.startGust();
  state.targetWindCount = 3 + GameManager::Instance().GetRandom(3);
  state.windCount = 0;
}

void GameClock::DeliverPushEvent(FlowState& state, services::DateTime now) {
  if (state.targetPushIndex < 0 || now.Hour() < state.targetPushTime) return;
  DataManager& data = DataManager::Instance();
  const int position = state.targetPushIndex;
  // The gift is marked before it is mailed, and mailed only if the marking succeeds, so a gift
  // already marked is not sent twice.
  if (data.Daily().MarkPushEventDone(position)) {
    const auto* row =
        AssetManager::Instance().At<Entity_PushEvent>(static_cast<std::size_t>(position));
    if (row) {
      data.Mail().AddMail(MailKind::PushEvent, row->rewardType, row->rewardValue,
                          Text(kPushMailKey), true);
      Ports::Hud().CheckMail();
    }
  }
  // Also when it was delivered already, so the later gifts of the day are not held up.
  RetargetPushEvent(state);
}

void GameClock::RetargetPushEvent(FlowState& state) {
  const std::pair<int, int> next = NextPushEvent();
  state.targetPushIndex = next.first;
  state.targetPushTime = next.second;
  engine::LogDebug("Game clock: next push event at hour ", state.targetPushTime);
}

// Picks the undelivered row with the earliest start whose end is still ahead. At hour 13, with
// rows 9 to 12, 12 to 15 and 18 to 21, the first is over and the second wins; its start has
// passed, so the next delivery check sends it at once.
std::pair<int, int> GameClock::NextPushEvent() const {
  std::pair<int, int> best{kNoPushIndex, kNoPushHour};
  DataManager& data = DataManager::Instance();
  if (data.Data().mapLevel <= 0) return best;
  const int hour = services::DeviceClock::Current().Now().Hour();
  const auto& rows = AssetManager::Instance().Get<Entity_PushEvent>().list;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int position = static_cast<int>(i);
    if (data.Daily().IsPushEventDone(position)) continue;
    // The end hour is exclusive: a row ending at 12 is out from 12:00 on.
    if (rows[i].endTime <= hour) continue;
    // Strictly smaller: of equal hours the earlier row comes first.
    if (rows[i].startTime < best.second) best = {position, rows[i].startTime};
  }
  return best;
}

// ---- the new day ------------------------------------------------------------------------------

void GameClock::RefreshDayWorkCount() {
  for (const auto& work : works_) {
    if (!work || !work->asset || !work->data) continue;
    // Workplaces without a daily count keep what they have. The refill comes before StartNewDay so
    // that the save queued there carries the new counts.
    if (work->asset->dailyCount > 0) work->data->count = work->asset->dailyCount.Get();
  }
  Ports::Hud().SetEventDeny(false);
  // Queues the works' save, then the daily resets in their order.
  DataManager::Instance().Daily().StartNewDay();

  if (UIManager::Instance().OpenCount() == 0) {
    Ports::Hud().MainUIOff(false, false);
  } else {
    // Run as a routine because it may have to wait for input to return, which a clock step must
    // not do.
    host_.StartRoutine(ShowNewDayMessage());
  }
}

// ---- offline progress -------------------------------------------------------------------------

void GameClock::ApplyOfflineProgress() {
  // The values taken here before any change decide further down which offline totals need saving.
  DataManager& data = DataManager::Instance();
  OfflineRules& offline = data.Offline();
  // Every workplace is given this same count, so food added by one does not alter what the next
  // one is told.
  const int foodsBefore = static_cast<int>(data.Data().counterFoods.size());
  const BigNumber goldBefore = offline.GetOfflineGold();
  const BigNumber energyBefore = offline.GetOfflineEnergy();
  const int minutesBefore = offline.GetOfflineMinutes();

  // Counted from when the clock last ran, so it does not matter which workplaces there are.
  const services::DateTime now = services::DeviceClock::Current().Now();
  const services::DateTime left = offline.GetOfflineStart(now);
  const int maxMinutes = data.Derived().maxOfflineMinutes;
  // With a cap of 480 minutes, 100 already counted and a start at 10:00, counting ends at 16:20.
  // Back at 12:00, 120 minutes are added and production runs to now; back at 20:00, the minutes
  // are filled up and production stops at 16:20.
  const services::DateTime countingEnd =
      left.AddMinutes(static_cast<double>(std::int64_t{maxMinutes} - minutesBefore));
  // Read before the minutes change below, so the workplaces learn whether the cap was already
  // reached before this stretch was added.
  const bool capReached = offline.IsOfflineCapReached();
  services::DateTime productionEnd = now;
  if (now < countingEnd) {
    offline.AddOfflineMinutes(
        ClampToInt((now - left).Ticks() / services::TimeSpan::TicksPerMinute));
  } else {
    offline.FillOfflineMinutes();
    productionEnd = countingEnd;
  }

  bool worksChanged = false;
  for (const auto& work : works_) {
    if (!work) continue;
    if (offline.CalculateOfflineWork(*work, foodsBefore, productionEnd, now, capReached)) {
      worksChanged = true;
    }
  }
  data.Food().SortFood();

  if (!(offline.GetOfflineGold() == goldBefore)) offline.SaveOfflineGold();
  if (!(offline.GetOfflineEnergy() == energyBefore)) offline.SaveOfflineEnergy();
  const int minutes = offline.GetOfflineMinutes();
  if (minutes != minutesBefore) offline.SaveOfflineMinutes();
  engine::LogInfo("Offline minutes: ", minutes, " of ", maxMinutes);

  // Judged on the accumulated total, so several short absences can add up to the announcement.
  if (minutes >= kOfflineAnnounceMinutes) Ports::Hud().ShowOfflineGold(true);
  if (worksChanged) {
    data.Store().QueueSave(SavedValue::Works);
    data.Store().QueueSave(SavedValue::CounterFoods);
  }
  Ports::Hud().SetFoodIcon();
  UIManager& windows = UIManager::Instance();
  if (windows.IsOpen(UIId::OfflineGold)) windows.CloseUI(UIId::OfflineGold, false);

  // A routine left from an earlier call is stopped first, as two running together would each count
  // ticks. The new one starts only after the offline results are in place.
  StopTimeFlow();
  timeFlowRoutine_ = host_.StartRoutine(TimeFlow());
}

// ---- local notifications ----------------------------------------------------------------------

const WorkPlace* GameClock::FindWork(int workIndex) const {
  // Entries lacking data or asset are passed over, so callers may use both on the result without
  // checking.
  for (const auto& work : works_) {
    if (work && work->data && work->asset && work->data->workIndex == workIndex) return work.get();
  }
  return nullptr;
}

void GameClock::ScheduleLocalPushes() {
  DataManager& data = DataManager::Instance();
  OfflineRules& offline = data.Offline();
  GameManager& shell = GameManager::Instance();
  const engine::Localization& texts = engine::Localization::Instance();
  const services::DateTime now = services::DeviceClock::Current().Now();

  // Timed for the moment the remaining minutes run out: with 100 of 480 used, 380 minutes from
  // now. Once the cap is reached there is nothing left to announce.
  if (!offline.IsOfflineCapReached()) {
    const std::int64_t left =
        std::int64_t{data.Derived().maxOfflineMinutes} - offline.GetOfflineMinutes();
    shell.SetLocalPush(std::string(kOfflinePushId),
                       texts.Format(kOfflinePushTitleKey,
                                    NumberText::GetStringNumber(offline.GetOfflineGold(), 0)),
                       Text(kOfflinePushBodyKey), now.AddMinutes(static_cast<double>(left)));
  }

  struct Refill {
    int workIndex;
    std::string_view id, title, body;
  };
  for (const Refill& refill :
       {Refill{FixedWork::Fishing, kFishingPushId, kFishingPushTitleKey, kFishingPushBodyKey},
        Refill{FixedWork::ClawMachine, kCranePushId, kCranePushTitleKey, kCranePushBodyKey}}) {
    const WorkPlace* work = FindWork(refill.workIndex);
    if (!work) continue;
    // Counted from the last refill time, not from now: 3 missing at 60 seconds each gives a notice
    // 180 seconds after lastTime. A full workplace gets none.
    const int missing = work->asset->maxValue - work->data->count;
    if (missing <= 0) continue;
    const double seconds = static_cast<double>(missing) * work->asset->completeTime;
    shell.SetLocalPush(std::string(refill.id), Text(refill.title), Text(refill.body),
                       work->data->lastTime.AddSeconds(seconds));
  }

  if (data.Data().mapLevel <= 0) return;
  const auto& rows = AssetManager::Instance().Get<Entity_PushEvent>().list;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int hour = rows[i].startTime;
    // Only a real hour may go into the date built below; a bad row is skipped and the others are
    // still scheduled.
    if (hour < 0 || hour > 23) {
      engine::LogWarning("Push event row ", i, " starts at hour ", hour,
                         ", which is not an hour of the day; no notification");
      continue;
    }
    // The current hour already counts as past. At 14:20:35 a row for 18 is set for today at
    // 18:00:35, and one for 14 for tomorrow at 14:00:35. AddDays carries over month and year ends.
    const services::DateTime day = now.Hour() < hour ? now : now.AddDays(1);
    const services::DateTime at(day.Year(), day.Month(), day.Day(), hour, 0, now.Second());
    // One id per row: the platform keeps one pending notice per id.
    shell.SetLocalPush(std::string(kEventPushId) + std::to_string(i), Text(kEventPushTitleKey),
                       Text(kEventPushBodyKey), at);
  }
}

}  // namespace game
