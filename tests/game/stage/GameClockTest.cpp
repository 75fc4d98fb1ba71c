/*
 * Drives the stage's clock with a settable wall clock, scripted random draws and a recording HUD,
 * and checks day changes, ticks, offline progress, gift mails and local notifications. A test
 * first sets the player's data and places its workplaces, then builds the clock and calls
 * ApplyOfflineProgress, which settles the absence and already runs the first step. Later steps
 * come from moving the wall clock and the world together, one second at a time. Results are read
 * from the player's data, the HUD's counters and the recorded weather and night calls, so tests
 * with several cases reset what they share between cases.
 */
#include "game/stage/GameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/text/NumberText.h"
#include "game/ports/Ports.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/shell/FakeWindows.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::testing {
namespace {

using services::DateTime;

// Records the calls the clock makes on the HUD. Assigning a fresh ClockHud to the object resets
// the counters while the pointer given to Ports stays valid.
class ClockHud : public NullStageHud {
 public:
  void ShowOfflineGold(bool show) override { offlineGold.push_back(show); }
  void ShowScreenShotMission() override { ++photoOffers; }
  void CheckMail() override { ++mailChecks; }
  void SetEventDeny(bool deny) override {
    // Only lifting the denial is counted; the tests read one such call as one new day.
    if (!deny) ++denyCleared;
  }
  void MainUIOff(bool off, bool hideFirst) override { mainUI.emplace_back(off, hideFirst); }
  void SetFoodIcon() override { ++foodIcons; }
  std::vector<bool> offlineGold;
  int photoOffers = 0;
  int mailChecks = 0;
  int denyCleared = 0;
  int foodIcons = 0;
  std::vector<std::pair<bool, bool>> mainUI;
};

// An empty component for the clock to be hosted on; its node lives in the test's world.
class HostComponent : public engine::Component {};

// Fixture sheets: tick 10 s (not a minute), kitchen 0, cushion 2 (rest, 30 s), free treasure 3
// (3 a day), fishing 10 (5 tries, 600 s), claw machine 14 (3 tries, 1200 s); push events at
// 12-14 and 18-20 h. The clock starts at 2024-03-01 12:00 and the offline cap is 120 minutes.
class GameClockTest : public ShellTest {
 protected:
  static constexpr int kTickSeconds = 10;
  static constexpr int kCapMinutes = 120;

  void SetUp() override {
    ShellTest::SetUp();
    UIManager::ResetInstance();
    ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_FIXTURES) + "/sheets"),
              std::vector<std::string>{});
    // The real language files are loaded because several tests compare complete message texts.
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    Ports::SetHud(hud_);
    engine::Node& camera = engine::Node::Create("camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    RegisterFakeWindows();

    DataManager& data = DataManager::Instance();
    data.LoadGameData();
    // Each test starts without workplaces and places its own. Map level 0 also means no push
    // events until a test raises it.
    data.Data().works.clear();
    data.Data().mapLevel = 0;
    data.Derived().maxOfflineMinutes = kCapMinutes;
    data.FlushPendingSaves();
    host_ = &engine::Node::Create("stage").AddComponent<HostComponent>();
  }

  void TearDown() override {
    // The clock goes first, while its host node, its workplaces and the members its callbacks
    // write to still exist.
    clock.reset();
    // Input is a global switch that one test turns off, so it is turned on again here even if that
    // test stopped early.
    InterfaceCamera::DisableInput(false);
    UIManager::ResetInstance();
    WindowFactories::Clear();
    ShellTest::TearDown();
  }

  GameData& Data() { return DataManager::Instance().Data(); }

  GameClock& MakeClock() {
    GameClock::Ambience ambience;
    // The callbacks only record their arguments, and they capture the fixture, so the clock must
    // not outlive it.
    ambience.rollWeather = [this](bool roll, bool instant) { weather.emplace_back(roll, instant); };
    ambience.checkNight = [this](bool instant, bool fromClock) {
      night.emplace_back(instant, fromClock);
    };
    ambience.isRainy = [this] { return rainy; };
    ambience.startGust = [this] { ++gusts; };
    // The new clock is built before the assignment destroys the old one. Loops that run the clock
    // therefore reset it first, or two would exist for a moment.
    clock = std::make_unique<GameClock>(*host_, works_, std::move(ambience));
    return *clock;
  }

  // A built workplace on the stage, its record in the player's list.
  WorkPlace& Place(int workIndex, int count = 0) {
    auto record = std::make_shared<WorkData>();
    record->id = static_cast<int>(Data().works.size());
    record->workIndex = workIndex;
    record->count = count;
    // The record is stamped with the present time, so a test that needs an older cycle start sets
    // the clock before placing, or changes lastTime afterwards.
    record->lastTime = clock_->Now();
    // The player's list and the stage's workplace share this one record, so a count changed
    // through either is seen through both.
    Data().works.push_back(record);
    auto work = std::make_unique<WorkPlace>();
    work->data = record;
    work->asset = AssetManager::Instance().Find<Entity_Work>(workIndex);
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a reference.
    EXPECT_NE(work->asset, nullptr) << "no workplace row " << workIndex;
    works_.push_back(std::move(work));
    return *works_.back();
  }

  // The clock ran up to now and the game went to the background; it comes back after seconds.
  void LeaveFor(double seconds) {
    // The next tick is set one full tick after leaving. With 10 s ticks an absence of 35 s passes
    // the ones due at 10, 20 and 30 s, which makes three.
    Data().nextTickTime = clock_->Now().AddSeconds(InitConstants::Instance().TickSeconds());
    clock_->Advance(seconds);
  }

  // One clock step: a second of real time and of game time.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      // The wall clock moves before the world, so the step that follows sees the new time. In the
      // other order each expectation on a boundary second would be one step off.
      clock_->Advance(1);
      world().Step(1.0);
    }
  }

  void SetTickSeconds(float seconds) {
    // Edits a copy of the sheet and puts it back. InitConstants is then dropped so that its next
    // use is built from the changed sheet.
    Entity_Init sheet = AssetManager::Instance().Get<Entity_Init>();
    sheet.list[13].value = seconds;
    AssetManager::Instance().Set(std::move(sheet));
    InitConstants::ResetInstance();
  }

  void SetPushEvents(const std::vector<std::pair<int, int>>& hours) {
    Entity_PushEvent sheet;
    for (std::size_t i = 0; i < hours.size(); ++i) {
      Entity_PushEvent::Param row;
      row.index = static_cast<int>(i);
      row.rewardType = RewardType::Gold;
      // The reward value encodes the row's position, 100 for row 0 and 101 for row 1, so a mail
      // shows which event sent it.
      row.rewardValue = 100 + static_cast<int>(i);
      row.startTime = hours[i].first;
      row.endTime = hours[i].second;
      sheet.list.push_back(row);
    }
    AssetManager::Instance().Set(std::move(sheet));
  }

  // The reward values of the push-event mails, in mailbox order.
  std::vector<int> PushMails() {
    std::vector<int> values;
    for (const auto& mail : Data().mails) {
      // Other kinds of mail are passed over, so only event gifts are compared.
      if (mail->kind == MailKind::PushEvent) values.push_back(mail->rewardValue.Get());
    }
    return values;
  }

  std::shared_ptr<ClockHud> hud_ = std::make_shared<ClockHud>();
  engine::Component* host_ = nullptr;
  GameClock::WorkPlaceList works_;
  std::unique_ptr<GameClock> clock;
  std::vector<std::pair<bool, bool>> weather, night;
  bool rainy = false;
  int gusts = 0;
};

// ---- the new day ------------------------------------------------------------------------------

struct NewDayCase {
  const char* name;
  // Written to lastLoginTime before the clock is built.
  DateTime stamp;  // the last day change
  DateTime now;
  bool newDay;
};

TEST_F(GameClockTest, AStartUpOnAnotherCalendarDateRunsTheNewDayOnceOnTheFirstStep) {
  // The month and year cases share a day number or a date with the stamp, so comparing only part
  // of the date would fail. A clock set back is on another date too, yet must not start a new day.
  const NewDayCase cases[] = {
      {"several days later", DateTime(2024, 3, 1, 12), DateTime(2024, 3, 4, 9), true},
      {"a month later, the same day of the month", DateTime(2024, 3, 1, 12),
       DateTime(2024, 4, 1, 12), true},
      {"a year later, the same date", DateTime(2024, 3, 1, 12), DateTime(2025, 3, 1, 8), true},
      {"the same day, later", DateTime(2024, 3, 1, 0, 5), DateTime(2024, 3, 1, 22), false},
      {"the clock set back a day", DateTime(2024, 3, 2, 12), DateTime(2024, 3, 1, 12), false},
  };
  for (const NewDayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The old clock is destroyed before the workplaces it was given are cleared.
    clock.reset();
    works_.clear();
    Data().works.clear();
    *hud_ = ClockHud();
    clock_->Set(c.now);
    Data().lastLoginTime = c.stamp;
    Data().fallbackAdCount = 2;
    // Both workplaces start with a count of 0. Only the treasure has a daily stock, so the kitchen
    // shows that the refill leaves others alone.
    WorkPlace& treasure = Place(FixedWork::FreeTreasure, 0);
    WorkPlace& kitchen = Place(FixedWork::Kitchen, 0);

    MakeClock().ApplyOfflineProgress();
    EXPECT_EQ(hud_->denyCleared, c.newDay ? 1 : 0) << "on the first step";
    Steps(5);
    EXPECT_EQ(hud_->denyCleared, c.newDay ? 1 : 0) << "and only once";
    EXPECT_EQ(treasure.data->count, c.newDay ? 3 : 0) << "the daily stock";
    EXPECT_EQ(kitchen.data->count, 0);
    EXPECT_EQ(Data().fallbackAdCount, c.newDay ? 0 : 2);
    if (c.newDay) {
      // Five seconds have passed since the first step, so equality with the start time also shows
      // that later steps do not renew the stamp.
      EXPECT_EQ(DataManager::Instance().GetClockTime(), c.now) << "stamped at the day change";
      // With no window open, the day change makes exactly one call for the main interface.
      EXPECT_EQ(hud_->mainUI, (std::vector<std::pair<bool, bool>>{{false, false}}));
    } else {
      EXPECT_EQ(DataManager::Instance().GetClockTime(), c.stamp);
    }
  }
}

TEST_F(GameClockTest, MidnightWhileRunningStartsOneNewDay) {
  // The first step runs at 23:59:57, two more reach 23:59:59, and the following three end at
  // 00:00:02, past midnight.
  clock_->Set(DateTime(2024, 3, 1, 23, 59, 57));
  Data().lastLoginTime = clock_->Now();
  MakeClock().ApplyOfflineProgress();
  Steps(2);
  EXPECT_EQ(hud_->denyCleared, 0);
  Steps(3);
  EXPECT_EQ(hud_->denyCleared, 1);
  EXPECT_EQ(DataManager::Instance().GetClockTime().Date(), DateTime(2024, 3, 2));
}

TEST_F(GameClockTest, ANewDayOverAnOpenWindowWaitsForInputThenClosesWindowsWithAMessage) {
  Data().lastLoginTime = DateTime(2024, 2, 28, 12);
  OpenFakeWindow(UIId::Quest);
  InterfaceCamera::DisableInput(true);
  // Counted after the window was opened, so any call made by the opening itself is not blamed on
  // the day change.
  const std::size_t hudCalls = hud_->mainUI.size();
  MakeClock().ApplyOfflineProgress();
  // The day change itself is not delayed; only closing the windows and showing the message wait
  // for input.
  EXPECT_EQ(hud_->denyCleared, 1);
  EXPECT_EQ(hud_->mainUI.size(), hudCalls) << "the interface stays as the window has it";
  Frames(10);
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::Quest)) << "held while input is off";
  EXPECT_FALSE(CommonPopupManager::Instance().IsOpenPopup());

  InterfaceCamera::DisableInput(false);
  Frames(2);
  EXPECT_EQ(UIManager::Instance().OpenCount(), 0);
  EXPECT_EQ(CommonPopupManager::Instance().CurrentKind(), PopupType::Message);
  EXPECT_EQ(CommonPopupManager::Instance().Text(),
            engine::Localization::Instance().Get(GameClock::kNewDayKey));
}

// ---- ticks --------------------------------------------------------------------------------------

struct TickCase {
  const char* name;
  float tickSeconds;
  double absenceSeconds;
  int firstStepTicks;
};

TEST_F(GameClockTest, TheFirstStepCatchesUpTheDueTicksUpToTheOfflineCap) {
  // Five hours hold 1800 ticks of 10 s, and the cap allows 120 * 60 / 10 = 720. With 30 s ticks
  // 600 are due and 240 are allowed.
  const TickCase cases[] = {
      {"nothing due yet", 10, 5, 0},
      {"a short absence", 10, 35, 3},
      // The cap is a number of ticks: 120 minutes of 10 s ticks, not 120.
      {"a long absence is capped", 10, 5 * 3600, kCapMinutes * 60 / 10},
      {"the cap follows the tick length", 30, 5 * 3600, kCapMinutes * 60 / 30},
      {"no tick length: one tick a step", 0, 100, 1},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    clock.reset();
    // Must come before LeaveFor, which reads the tick length to place the next tick.
    SetTickSeconds(c.tickSeconds);
    // Starting from 40 rather than 0 shows that the caught-up ticks are added to the stored count.
    Data().tickCount = 40;
    LeaveFor(c.absenceSeconds);
    MakeClock().ApplyOfflineProgress();
    EXPECT_EQ(Data().tickCount, 40 + c.firstStepTicks);
    const DateTime now = clock_->Now();
    if (c.tickSeconds > 0) {
      EXPECT_GT(Data().nextTickTime, now) << "the next tick lies ahead";
    } else {
      EXPECT_EQ(Data().nextTickTime, now);
    }
    if (c.firstStepTicks > 0) {
      EXPECT_EQ(DataManager::Instance().File()->LoadInt(PlayerStore::KeyOf(SavedValue::TickCount)),
                Data().tickCount)
          << "saved";
    }

    const int before = Data().tickCount;
    // One step more than the tick length, so the next tick is reached even if it lies a full
    // length ahead. Without a tick length each of the three steps counts one.
    Steps(c.tickSeconds > 0 ? static_cast<int>(c.tickSeconds) + 1 : 3);
    EXPECT_EQ(Data().tickCount, before + (c.tickSeconds > 0 ? 1 : 3)) << "then one per tick";
  }
}

struct PhotoCase {
  const char* name;
  int ticksBefore;
  double absenceSeconds;
  bool offered;
  // Without a due tick the weather is not rolled anew, but it is still applied at once.
  std::pair<bool, bool> weather;  // (roll, instant)
  std::pair<bool, bool> night;    // (instant, from the clock)
};

TEST_F(GameClockTest, ThePhotoIsOfferedOnlyWhenTicksWereDueAndTheCountIsOneModFour) {
  // The count after catching up decides: 2 + 3 = 5 leaves 1 when divided by 4, so the photo is
  // offered. The last case already stands at 5 but has no tick due, so the count alone is not
  // enough.
  const PhotoCase cases[] = {
      {"one tick due makes 1", 0, 15, true, {true, true}, {true, true}},
      {"two ticks due make 2", 0, 25, false, {true, true}, {true, true}},
      {"three ticks due make 5", 2, 35, true, {true, true}, {true, true}},
      {"none due at 5", 5, 0, false, {false, true}, {true, false}},
  };
  for (const PhotoCase& c : cases) {
    SCOPED_TRACE(c.name);
    clock.reset();
    *hud_ = ClockHud();
    weather.clear();
    night.clear();
    Data().tickCount = c.ticksBefore;
    LeaveFor(c.absenceSeconds);
    MakeClock().ApplyOfflineProgress();
    EXPECT_EQ(hud_->photoOffers, c.offered ? 1 : 0);
    ASSERT_EQ(weather.size(), 1u);
    EXPECT_EQ(weather[0], c.weather);
    EXPECT_EQ(night[0], c.night);
    Steps(1);
    EXPECT_EQ(hud_->photoOffers, c.offered ? 1 : 0) << "no tick due in the next step";
  }
  // The next tick animates the change.
  Steps(kTickSeconds);
  // The last case left its next tick 10 s ahead and used one step, so these ten steps end one
  // second past it.
  EXPECT_EQ(weather.back(), std::make_pair(true, false));
  EXPECT_EQ(night.back(), std::make_pair(false, true));
}

TEST_F(GameClockTest, GustsComeOnTheSecondDryStepThenEveryFourToSixDrySteps) {
  // The draws lengthen the waits: 0 puts the next gust on the fourth dry step after the previous
  // one, 2 on the sixth.
  random_->PushInts({0, 2});
  MakeClock().ApplyOfflineProgress();  // dry step 1
  EXPECT_EQ(gusts, 0);
  Steps(1);
  EXPECT_EQ(gusts, 1);
  rainy = true;
  // Rainy steps do not count towards the wait, so four full dry steps are still needed once the
  // rain ends.
  Steps(10);
  EXPECT_EQ(gusts, 1) << "rain holds the wind";
  rainy = false;
  Steps(3);
  EXPECT_EQ(gusts, 1);
  Steps(1);
  EXPECT_EQ(gusts, 2) << "3 + 0 dry steps after the first";
  Steps(5);
  EXPECT_EQ(gusts, 2);
  Steps(1);
  EXPECT_EQ(gusts, 3) << "3 + 2 dry steps after the second";
}

TEST_F(GameClockTest, ApplyingOfflineProgressAgainLeavesExactlyOneClock) {
  GameClock& gameClock = MakeClock();
  gameClock.ApplyOfflineProgress();
  // The number of routines after the first call is the measure: a second call that added a clock
  // instead of replacing it would raise the count.
  const std::size_t routines = world().routines().Count();
  gameClock.ApplyOfflineProgress();
  EXPECT_EQ(world().routines().Count(), routines);
  EXPECT_TRUE(gameClock.IsTimeFlowRunning());

  const int before = Data().tickCount;
  Steps(3 * kTickSeconds + 1);
  EXPECT_EQ(Data().tickCount, before + 3) << "one clock counts each tick once";

  const std::size_t running = world().routines().Count();
  gameClock.StopTimeFlow();
  EXPECT_FALSE(gameClock.IsTimeFlowRunning());
  EXPECT_EQ(world().routines().Count(), running - 1);
  // Three tick lengths pass in game time, so an unchanged count means that no routine is still
  // ticking.
  Steps(3 * kTickSeconds);
  EXPECT_EQ(Data().tickCount, before + 3) << "stopped until the next offline step";
}

// ---- offline progress -------------------------------------------------------------------------

struct OfflineCase {
  const char* name;
  int minutesBefore;
  int absenceMinutes;
  int minutesAfter;
  int productionMinutes;  // of the cushion, counted from the time the game left
  bool widget;
};

TEST_F(GameClockTest, OfflineMinutesFillToTheCapAndProductionStopsWhereTheCapWasReached) {
  // The minutes grow to the smaller of the cap and the sum: 100 + 60 stops at 120, which leaves 20
  // minutes of production. The widget follows the length of the absence, not the minutes gained,
  // so it appears even when the cap was already full.
  const OfflineCase cases[] = {
      {"half an hour", 0, 30, 30, 30, true},
      {"past the cap", 0, 300, kCapMinutes, kCapMinutes, true},
      {"past what was left of the cap", 100, 60, kCapMinutes, 20, true},
      {"the cap was full before", kCapMinutes, 60, kCapMinutes, 0, true},
      {"one minute shows no widget", 0, 1, 1, 1, false},
      {"two minutes show it", 0, 2, 2, 2, true},
  };
  for (const OfflineCase& c : cases) {
    SCOPED_TRACE(c.name);
    clock.reset();
    works_.clear();
    Data().works.clear();
    *hud_ = ClockHud();
    Data().offlineMinutes = c.minutesBefore;
    Data().offlineEnergy = BigNumber(0.0f, 0);
    // The first workplace's record is days older than the stop of the clock: the absence
    // still counts from that stop.
    Place(FixedWork::Fishing, 0).data->lastTime = clock_->Now().AddDays(-3);
    // The cushion's cycle is 30 s, hence two cycles a minute in the sum below; 20 productive
    // minutes make 40 cycles.
    WorkPlace& cushion = Place(2);
    LeaveFor(c.absenceMinutes * 60.0);

    MakeClock().ApplyOfflineProgress();
    EXPECT_EQ(Data().offlineMinutes, c.minutesAfter);
    const BigNumber perCycle =
        DataManager::Instance().Production().GetWorkEnergyValue(*cushion.asset, 1, false);
    const double expected = static_cast<double>(perCycle.Mantissa()) *
                            std::pow(10.0, perCycle.Exponent()) * (c.productionMinutes * 2) *
                            InitConstants::Instance().OfflineProductionFactor();
    const BigNumber energy = Data().offlineEnergy;
    // The relative part of the tolerance allows for rounding in the big number's mantissa. The
    // small constant keeps the bound above zero in the case that expects no energy.
    EXPECT_NEAR(static_cast<double>(energy.Mantissa()) * std::pow(10.0, energy.Exponent()),
                expected, expected * 1e-4 + 1e-9);
    EXPECT_EQ(hud_->offlineGold, c.widget ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(hud_->foodIcons, 1);
    // This holds in the capped cases too, so the time beyond the cap is dropped and not produced
    // later.
    EXPECT_EQ(cushion.data->lastTime, clock_->Now()) << "its cycle start moved up to now";
  }
}

TEST_F(GameClockTest, TheOfflineStepClosesTheOfflineEarningsWindow) {
  OpenFakeWindow(UIId::OfflineGold);
  LeaveFor(600);
  MakeClock().ApplyOfflineProgress();
  EXPECT_FALSE(UIManager::Instance().IsOpen(UIId::OfflineGold));
}

// With an empty workplace list, the absence, the day change and the notifications must all work
// without a first workplace to look at.
TEST_F(GameClockTest, AStageWithoutWorkplacesCountsItsAbsenceAndRunsItsClock) {
  ASSERT_TRUE(works_.empty());
  Data().lastLoginTime = DateTime(2024, 2, 27, 12);
  LeaveFor(30 * 60);
  GameClock& gameClock = MakeClock();
  gameClock.ApplyOfflineProgress();
  EXPECT_EQ(Data().offlineMinutes, 30);
  EXPECT_EQ(hud_->denyCleared, 1);
  EXPECT_TRUE(gameClock.IsTimeFlowRunning());
  Steps(2 * kTickSeconds);
  gameClock.RefreshDayWorkCount();
  gameClock.ScheduleLocalPushes();
  // Only 30 of the 120 minutes are used, so the cap notice is due. There is nothing to refill, and
  // map level 0 has no events.
  EXPECT_EQ(notifications_->Pending().size(), 1u) << "the offline cap only";
}

// ---- push events --------------------------------------------------------------------------------

struct NextPushCase {
  const char* name;
  std::vector<std::pair<int, int>> rows;  // (start hour, end hour)
  // The test sets the clock to half past this hour.
  int hour;
  std::vector<int> done;
  int mapLevel;
  // The event's position and its start hour; position -1 with hour 25, later than any hour of a
  // day, stands for no event.
  std::pair<int, int> expected;
};

TEST_F(GameClockTest, TheNextPushEventIsTheEarliestStillOpenOneOfToday) {
  const std::vector<std::pair<int, int>> day = {{12, 14}, {18, 20}};
  // The end hour is exclusive: at 13:30 the 12-14 event is still open, at 14:30 the next one is
  // chosen. In the tie the 8-9 row starts earliest but is over, so the first of the two equal rows
  // wins.
  const NextPushCase cases[] = {
      {"the first map has none", day, 10, {}, 0, {-1, 25}},
      {"before both", day, 10, {}, 1, {0, 12}},
      {"during the first", day, 13, {}, 1, {0, 12}},
      {"the first's end hour has begun", day, 14, {}, 1, {1, 18}},
      {"the first was delivered", day, 13, {0}, 1, {1, 18}},
      {"all are over", day, 21, {}, 1, {-1, 25}},
      {"a tie goes to the earlier row", {{9, 12}, {9, 12}, {8, 9}}, 10, {}, 1, {0, 9}},
      {"a later row may start earlier", {{18, 20}, {12, 14}}, 10, {}, 1, {1, 12}},
  };
  for (const NextPushCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetPushEvents(c.rows);
    clock_->Set(DateTime(2024, 3, 1, c.hour, 30));
    Data().mapLevel = c.mapLevel;
    // Marks from the previous case would hide events in this one.
    DataManager::Instance().Daily().ClearPushEvents();
    for (int position : c.done) DataManager::Instance().Daily().MarkPushEventDone(position);
    EXPECT_EQ(MakeClock().NextPushEvent(), c.expected);
  }
}

TEST_F(GameClockTest, PushEventGiftsArriveAtTheirHourOneAStepAndAgainTheNextDay) {
  // Two rows share their hours on purpose, to show that one step delivers no more than one gift.
  SetPushEvents({{12, 14}, {12, 14}, {18, 20}});
  Data().mapLevel = 1;
  clock_->Set(DateTime(2024, 3, 1, 11, 59, 58));
  // The stamp is on the same date, so the start does not run a new day.
  Data().lastLoginTime = clock_->Now();
  MakeClock().ApplyOfflineProgress();
  Steps(1);
  EXPECT_TRUE(PushMails().empty());
  Steps(1);  // 12:00:00
  EXPECT_EQ(PushMails(), (std::vector<int>{100}));
  Steps(1);
  EXPECT_EQ(PushMails(), (std::vector<int>{100, 101})) << "the tie, one step later";
  Steps(5);
  EXPECT_EQ(PushMails().size(), 2u);
  EXPECT_EQ(hud_->mailChecks, 2);
  EXPECT_EQ(Data().mails.back()->text,
            engine::Localization::Instance().Get(GameClock::kPushMailKey));

  clock_->Set(DateTime(2024, 3, 1, 17, 59, 59));
  Steps(1);
  EXPECT_EQ(PushMails(), (std::vector<int>{100, 101, 102}));
  Steps(3);
  EXPECT_EQ(PushMails().size(), 3u);

  // The day change clears the day's list: the earliest gift of the new day becomes the target.
  clock_->Set(DateTime(2024, 3, 2, 11, 59, 59));
  // This single step reaches 12:00:00 on the new date and has to do both: clear the delivered
  // marks, then send the first gift again.
  Steps(1);
  EXPECT_EQ(hud_->denyCleared, 1);
  EXPECT_EQ(PushMails(), (std::vector<int>{100, 101, 102, 100}));
}

TEST_F(GameClockTest, AStartUpOnANewDayDuringAnEventDeliversItOnce) {
  Data().mapLevel = 1;
  Data().lastLoginTime = DateTime(2024, 3, 1, 9);
  clock_->Set(DateTime(2024, 3, 2, 19));
  MakeClock().ApplyOfflineProgress();
  // The new day clears the marks and the gift sets its own. Clearing after the delivery would lose
  // that mark and send the gift again within these steps.
  Steps(5);
  EXPECT_EQ(PushMails().size(), 1u) << "the 18-20 h gift, not twice";
  EXPECT_TRUE(DataManager::Instance().Daily().IsPushEventDone(1));
}

TEST_F(GameClockTest, TheFirstMapLevelHasNoPushEvents) {
  // 12:30 lies inside the first event, so only the map level can hold the gift back.
  clock_->Set(DateTime(2024, 3, 1, 12, 30));
  MakeClock().ApplyOfflineProgress();
  Steps(5);
  EXPECT_TRUE(PushMails().empty());
}

// ---- local notifications ----------------------------------------------------------------------

struct PushCase {
  const char* name;
  int offlineMinutes;
  int fishingCount;  // -1: no fishing pond
  int clawCount;     // -1: no claw machine
  int mapLevel;
  std::vector<std::pair<std::string, DateTime>> expected;
};

TEST_F(GameClockTest, LeavingSchedulesTheCapTheRefillsAndTheDaysEvents) {
  const DateTime now(2024, 3, 1, 13, 0, 27);
  // The refill times count from the workplace's own last time, 100 s before leaving, and not from
  // the moment of leaving.
  const DateTime workLast = now.AddSeconds(-100);
  // Fishing with 2 of 5 tries lacks 3, at 600 s each; the claw machine with 1 of 3 lacks 2, at
  // 1200 s each. At 13:00:27 the 12 o'clock event has begun, so its notice moves to tomorrow while
  // the 18 o'clock one stays today; both keep the minute and second of leaving.
  const PushCase cases[] = {
      {"the cap fills later", 20, -1, -1, 0, {{"offline", now.AddMinutes(100)}}},
      {"the cap is full", kCapMinutes, -1, -1, 0, {}},
      {"fishing and claw tries refill",
       kCapMinutes,
       2,
       1,
       0,
       {{"fishing", workLast.AddSeconds(3 * 600)}, {"crane", workLast.AddSeconds(2 * 1200)}}},
      {"full tries need no notice", kCapMinutes, 5, 3, 0, {}},
      {"events today and tomorrow",
       kCapMinutes,
       -1,
       -1,
       1,
       {{"pushEvent0", DateTime(2024, 3, 2, 12, 0, 27)},
        {"pushEvent1", DateTime(2024, 3, 1, 18, 0, 27)}}},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    clock.reset();
    works_.clear();
    Data().works.clear();
    notifications_->CancelAll();
    // Set back before placing, because Place stamps the record with the present time.
    clock_->Set(workLast);
    if (c.fishingCount >= 0) Place(FixedWork::Fishing, c.fishingCount);
    if (c.clawCount >= 0) Place(FixedWork::ClawMachine, c.clawCount);
    clock_->Set(now);
    Data().offlineMinutes = c.offlineMinutes;
    Data().mapLevel = c.mapLevel;

    MakeClock().ScheduleLocalPushes();
    std::vector<std::pair<std::string, DateTime>> pending;
    for (const auto& notice : notifications_->Pending())
      pending.emplace_back(notice.id, notice.time);
    // Both lists are sorted by id and time, so the order of scheduling is not part of the test.
    std::sort(pending.begin(), pending.end());
    auto expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pending, expected);
  }
}

TEST_F(GameClockTest, TheCapNoticeNamesTheWaitingGold) {
  Data().offlineGold = BigNumber(1.234f, 3);
  MakeClock().ScheduleLocalPushes();
  const auto pending = notifications_->Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, engine::Localization::Instance().Format(
                                  GameClock::kOfflinePushTitleKey,
                                  NumberText::GetStringNumber(BigNumber(1.234f, 3), 0)));
  EXPECT_EQ(pending[0].body, engine::Localization::Instance().Get(GameClock::kOfflinePushBodyKey));
  // The comparison above fetches its text from the same table, so a missing entry could match
  // itself; this catches a bare key shown as the title.
  EXPECT_EQ(pending[0].title.find("clock_"), std::string::npos) << "a real text";
}

}  // namespace
}  // namespace game::testing
