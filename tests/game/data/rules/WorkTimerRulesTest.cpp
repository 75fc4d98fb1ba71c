/*
 * Drives the workplace timer rules against a controllable clock and checks start times, stored
 * counts, badges, rest queue and saves. A workplace is backdated by some seconds, the rules are
 * called once, and the result is read from its record, from the manager's data or from the
 * recording HUD. The fixture registers that HUD through Ports, so the rules reach it without being
 * handed it. Tests that read the save file back for works or energy load the game data first and
 * put their record into the manager's list, because that list is what gets written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/rules/WorkTimerRules.h"
#include "game/ports/StageHud.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

// Flattens the number to a double, so comparisons made through it need a tolerance.
double ValueOf(const BigNumber& number) {
  return number.Mantissa() * std::pow(10.0, number.Exponent());
}

// Remembers which badges the rules asked for and holds the energy pickup until it is tapped.
class RecordingHud : public NullStageHud {
 public:
  void CheckFreeTreasure(bool alsoQuickMenu) override { Record("treasure", alsoQuickMenu); }
  void CheckFishing(bool alsoQuickMenu) override { Record("fishing", alsoQuickMenu); }
  void CheckCrane(bool alsoQuickMenu) override { Record("crane", alsoQuickMenu); }
  void CheckJar() override { calls.push_back("jar"); }
  // Keeps the callback instead of running it, so a test can look at the state between the pickup
  // appearing and being tapped, or destroy the manager in between.
  void ShowEnergyIcon(const engine::Vec3& at, std::function<void()> collect) override {
    pickupAt = at;
    pickup = std::move(collect);
  }

  std::vector<std::string> calls;
  engine::Vec3 pickupAt{0.0f};
  std::function<void()> pickup;

 private:
  // The suffix keeps the flag visible in a plain string list: "fishing" with the flag set is
  // stored as "fishing+menu".
  void Record(const char* badge, bool alsoQuickMenu) {
    calls.push_back(std::string(badge) + (alsoQuickMenu ? "+menu" : ""));
  }
};

// completeTime is in seconds. A maxValue or dailyCount left at 0 means the row has no stored count
// or no daily uses.
Entity_Work::Param Row(int index, int type, int completeTime, int maxValue = 0,
                       int dailyCount = 0) {
  Entity_Work::Param row;
  row.index = index;
  row.type = type;
  row.completeTime = completeTime;
  row.maxValue = maxValue;
  row.dailyCount = dailyCount;
  row.cost = 0.0f;  // a grade value of 400 on every level
  row.costDigit = 2;
  return row;
}

class WorkTimerRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    manager = NewManager();
    hud = std::make_shared<RecordingHud>();
    Ports::SetHud(hud);
  }

  // A workplace of the row whose cycle started that many seconds ago.
  WorkPlace& Place(const Entity_Work::Param& row, double startedSecondsAgo, int count = 0,
                   bool withCat = false) {
    // Held by pointer so that a growing vector does not move the workplaces: the returned
    // references and the raw pointers in restWorks must stay valid after later calls.
    auto work = std::make_unique<WorkPlace>();
    // The row is not copied, so it has to outlive the workplace; pass a named row, not a
    // temporary.
    work->asset = &row;
    work->data = std::make_shared<WorkData>();
    work->data->workIndex = row.index;
    work->data->count = count;
    // A negative startedSecondsAgo puts the start in the future, which is how a clock set back is
    // imitated.
    work->data->lastTime = clock_->Now().AddSeconds(-startedSecondsAgo);
    // The one fixture cat is shared by the workplaces that ask for it; these tests depend on a cat
    // being present, not on which one.
    if (withCat) work->unit = &cat;
    works.push_back(std::move(work));
    return *works.back();
  }
  // After a booking this is the part of the running cycle already spent, since the start moves by
  // whole cycles.
  double SecondsSinceStart(const WorkPlace& work) const {
    return (clock_->Now() - work.data->lastTime).TotalSeconds();
  }

  std::unique_ptr<DataManager> manager;
  std::shared_ptr<RecordingHud> hud;
  CatUnit cat;
  std::vector<std::unique_ptr<WorkPlace>> works;
};

TEST_F(WorkTimerRulesTest, ACompletedCycleMovesTheStartPastEveryElapsedCycle) {
  const Entity_Work::Param kitchen = Row(0, 1, 10);
  const Entity_Work::Param board = Row(1, 2, 10);
  const Entity_Work::Param cushion = Row(2, 3, 10);
  const Entity_Work::Param broken = Row(8, 4, 0);
  struct Case {
    const char* name;
    const Entity_Work::Param& row;
    bool withCat;
    double startedAgo;
    double boostLeft;  // seconds; 0 for none
    bool booked;
    double startAgoAfter;
  };
  // With 10 s cycles, 35 s hold three whole cycles, so the start moves 30 s and 5 s remain. Rows
  // of type 1 and 2 need a cat to book; type 3 does not. A start in the future or a cycle time of
  // 0 books nothing and leaves the start alone.
  const Case cases[] = {
      {"kitchen", kitchen, true, 35, 0, true, 5},
      {"kitchen, boosted", kitchen, true, 35, 300, true, 0},  // cycles of 5 s: 7 of them
      {"kitchen, boost too long", kitchen, true, 35, 301, true, 5},
      {"kitchen, no cycle yet", kitchen, true, 9.9, 0, false, 9.9},
      {"kitchen without a cat", kitchen, false, 35, 0, false, 35},
      {"board", board, true, 35, 0, true, 5},
      {"board without a cat", board, false, 35, 0, false, 35},
      {"cushion", cushion, false, 35, 0, true, 5},
      {"clock set back", cushion, false, -50, 0, false, -50},
      {"no cycle time", broken, false, 35, 0, false, 35},
  };
  for (const Case& c : cases) {
    // Set again for each case, so a boost left or cancelled by the previous one has no influence.
    manager->Data().speedBoostEnd = clock_->Now().AddSeconds(c.boostLeft);
    WorkPlace& work = Place(c.row, c.startedAgo, 0, c.withCat);
    const std::size_t pendingBefore = manager->PendingSaveCount();

    EXPECT_EQ(manager->WorkTimer().UpdateWorkTime(work), c.booked) << c.name;
    EXPECT_NEAR(SecondsSinceStart(work), c.startAgoAfter, 1e-6) << c.name;
    EXPECT_EQ(static_cast<bool>(work.onComplete), c.booked && c.row.type == 1) << c.name;
    // Nothing is flushed between cases, yet a booking still expects exactly one pending save:
    // repeated requests for the same value share one entry. A refused update must add none.
    EXPECT_EQ(manager->PendingSaveCount(), c.booked ? 1u : pendingBefore) << c.name;
  }
}

TEST_F(WorkTimerRulesTest, AnOverlongBoostIsCancelledInMemoryOnly) {
  const Entity_Work::Param kitchen = Row(0, 1, 10);
  const Entity_Work::Param board = Row(1, 2, 10);
  manager->Data().speedBoostEnd = clock_->Now().AddSeconds(301);

  manager->WorkTimer().UpdateWorkTime(Place(board, 35, 0, true));
  EXPECT_EQ(manager->Data().speedBoostEnd, clock_->Now().AddSeconds(301));  // kitchens only
  manager->WorkTimer().UpdateWorkTime(Place(kitchen, 35, 0, true));
  // 301 s is over the 300 s limit, so the end is pulled back to the present and the kitchen runs
  // at normal speed.
  EXPECT_EQ(manager->Data().speedBoostEnd, clock_->Now());
  EXPECT_FALSE(manager->File()->HasKey("speedBoostEnd"));
}

TEST_F(WorkTimerRulesTest, ARestWorkplaceStoresOneBatchPerCheckAndWaitsForACat) {
  const Entity_Work::Param cushion = Row(2, 3, 10);
  WorkPlace& empty = Place(cushion, 95, 2);
  WorkPlace& occupied = Place(cushion, 95, 0, true);

  EXPECT_TRUE(manager->WorkTimer().UpdateWorkTime(empty));
  EXPECT_EQ(empty.data->count, 3);  // nine cycles, one batch
  // The first check moved the start by 90 of the 95 s, leaving 5. Ten more seconds make 15, which
  // is one further cycle and one further batch.
  clock_->Advance(10);
  EXPECT_TRUE(manager->WorkTimer().UpdateWorkTime(empty));
  EXPECT_EQ(empty.data->count, 4);
  EXPECT_TRUE(manager->WorkTimer().UpdateWorkTime(occupied));
  EXPECT_EQ(occupied.data->count, 1);

  // Queued once, and never while a cat rests there.
  EXPECT_EQ(manager->Derived().restWorks, std::vector<WorkPlace*>{&empty});
}

TEST_F(WorkTimerRulesTest, TimerWorkplacesFillTheirCountAndLightTheirBadge) {
  const Entity_Work::Param treasure = Row(3, 4, 10, 0, 3);
  const Entity_Work::Param jar = Row(5, 4, 10, 1);
  const Entity_Work::Param fishing = Row(10, 4, 10, 5);
  const Entity_Work::Param crane = Row(14, 4, 10, 3);
  const Entity_Work::Param dailyTries = Row(20, 4, 10, 2, 3);
  struct Case {
    const char* name;
    const Entity_Work::Param& row;
    int count;
    bool booked;
    int countAfter;
    std::vector<std::string> calls;
  };
  // A full count still moves the start, but lights no badge. With both a maxValue and daily uses,
  // a positive count means a use is still available, so nothing is booked and the start stays at
  // 35 s; a negative count is flipped back to positive without a badge.
  const Case cases[] = {
      {"treasure", treasure, 2, true, 2, {"treasure+menu"}},  // no maxValue: no counting
      {"empty jar", jar, 0, true, 1, {"jar"}},
      {"full jar", jar, 1, true, 1, {}},
      {"fishing", fishing, 4, true, 5, {"fishing+menu"}},  // 4 + 3 cycles, capped at 5
      {"crane", crane, 0, true, 3, {"crane+menu"}},
      {"daily tries left", dailyTries, 2, false, 2, {}},
      {"daily try set aside", dailyTries, -2, true, 2, {}},
  };
  for (const Case& c : cases) {
    // The HUD is shared by the cases, so earlier calls must be dropped before comparing.
    hud->calls.clear();
    WorkPlace& work = Place(c.row, 35, c.count);
    EXPECT_EQ(manager->WorkTimer().UpdateWorkTime(work), c.booked) << c.name;
    EXPECT_EQ(work.data->count, c.countAfter) << c.name;
    EXPECT_EQ(hud->calls, c.calls) << c.name;
    EXPECT_NEAR(SecondsSinceStart(work), c.booked ? 5 : 35, 1e-6) << c.name;
  }
}

TEST_F(WorkTimerRulesTest, WorkCountStaysWithinItsLimits) {
  struct Case {
    int maxValue;
    int dailyCount;
    int count;
    int delta;
    bool changed;
    int countAfter;
  };
  // The largest int plus 1 must end at the cap rather than wrap to a negative count. For daily
  // rows the sign carries the state: -2 with a delta of 1 becomes 2, not -1.
  const Case cases[] = {
      {5, 0, 4, 3, true, 5},                                    // capped
      {5, 0, 1, -1, true, 0},                                   // a mini-game uses its last try
      {5, 0, 0, -1, false, 0},                                  // none left
      {5, 0, 2147483647, 1, true, 5}, {0, 3, 2, -1, false, 2},  // daily uses ignore the delta
      {0, 3, -2, 1, true, 2},                                   // a use set aside is re-armed
  };
  for (const Case& c : cases) {
    const Entity_Work::Param row = Row(10, 4, 10, c.maxValue, c.dailyCount);
    WorkPlace& work = Place(row, 0, c.count);
    EXPECT_EQ(manager->WorkTimer().AddWorkCount(work, c.delta), c.changed)
        << c.count << " " << c.delta;
    EXPECT_EQ(work.data->count, c.countAfter) << c.count << " " << c.delta;
  }
  EXPECT_EQ(manager->PendingSaveCount(), 0u);  // callers save
}

TEST_F(WorkTimerRulesTest, TheSpeedBoostIsSavedAndCountsDown) {
  manager->WorkTimer().SetDoubleSpeedTime(300);
  // The absolute end time is stored in ticks, not the seconds left, and it is written without a
  // flush.
  EXPECT_EQ(manager->File()->LoadLong("speedBoostEnd"), clock_->Now().AddSeconds(300).Ticks());

  // The advances add up: after 120.5 s there are 179.5 s left, read as 179; after 299.7 s the
  // remaining 0.3 reads as 0; after 302 s the result is -2, so an expired boost is not clamped to
  // zero.
  const std::pair<double, int> remaining[] = {{0, 300}, {120.5, 179}, {179.2, 0}, {2.3, -2}};
  for (const auto& [advance, seconds] : remaining) {
    clock_->Advance(advance);
    EXPECT_EQ(manager->WorkTimer().GetDoubleSpeedRemainSeconds(), seconds) << advance;
  }
}

TEST_F(WorkTimerRulesTest, RestWorkplacesWaitInTheOrderTheyFilled) {
  const Entity_Work::Param cushion = Row(2, 3, 10);
  WorkPlace& first = Place(cushion, 0);
  WorkPlace& second = Place(cushion, 0);
  WorkPlace& taken = Place(cushion, 0, 0, true);
  EXPECT_EQ(manager->WorkTimer().GetFirstRestWork(), nullptr);

  manager->WorkTimer().AddRestWork(first);
  manager->WorkTimer().AddRestWork(second);
  // Adding a waiting workplace again neither duplicates it nor moves it to the back, and one with
  // a cat is refused.
  manager->WorkTimer().AddRestWork(first);
  manager->WorkTimer().AddRestWork(taken);
  EXPECT_EQ(manager->Derived().restWorks, (std::vector<WorkPlace*>{&first, &second}));
  EXPECT_EQ(manager->WorkTimer().GetFirstRestWork(), &first);
  EXPECT_FALSE(manager->WorkTimer().IsRestWorkWaiting(taken));

  manager->WorkTimer().RemoveRestWork(first);
  EXPECT_FALSE(manager->WorkTimer().IsRestWorkWaiting(first));
  EXPECT_EQ(manager->WorkTimer().GetFirstRestWork(), &second);
}

TEST_F(WorkTimerRulesTest, CollectingARestPaysItsBatchesAndEmptiesIt) {
  manager->LoadGameData();
  const Entity_Work::Param cushion = Row(2, 3, 30);
  WorkPlace& work = Place(cushion, 0, 3);
  work.data->level = 4;
  // The works save writes the manager's list, so the record must be in it for the last check to
  // find the emptied count.
  manager->Data().works.push_back(work.data);
  const BigNumber batch = manager->Production().GetWorkEnergyValue(cushion, 4, true);
  // Three stored batches are worth three times the level 4 batch value.
  EXPECT_NEAR(ValueOf(manager->WorkTimer().GetRestEnergy(work)), ValueOf(batch) * 3, 1e-3);
  const BigNumber energyBefore = manager->Data().energy;

  EXPECT_TRUE(manager->WorkTimer().AddEnergyByRest(work, {1, 2.6f, 3}));
  EXPECT_EQ(hud->pickupAt.y, 2.6f);
  EXPECT_EQ(work.data->count, 3);  // nothing paid before the pickup is collected
  ASSERT_TRUE(hud->pickup);
  hud->pickup();

  EXPECT_EQ(work.data->count, 0);
  EXPECT_TRUE(manager->WorkTimer().GetRestEnergy(work).IsZero());
  EXPECT_NEAR(ValueOf(manager->Data().energy), ValueOf(energyBefore) + ValueOf(batch) * 3, 1e-3);
  // The energy is saved at once, and the emptied workplace with it.
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  EXPECT_EQ(manager->File()->LoadJson("works")->back()["count"], 0);
}

// A pickup still on screen when a cloud import replaces the record, or after the whole manager is
// gone, pays nothing and touches nothing.
TEST_F(WorkTimerRulesTest, ARestPickupOutlivingItsRecordPaysNothing) {
  for (const bool managerGone : {false, true}) {
    SCOPED_TRACE(managerGone ? "manager gone" : "record replaced");
    if (!manager) manager = NewManager();
    manager->LoadGameData();
    const Entity_Work::Param cushion = Row(2, 3, 30);
    WorkPlace& work = Place(cushion, 0, 3);
    manager->Data().works.push_back(work.data);
    ASSERT_TRUE(manager->WorkTimer().AddEnergyByRest(work, {1, 2.6f, 3}));

    // Reloading builds new records, while the workplace keeps the old one alive through its shared
    // pointer; that is why its count can still be read below.
    manager->ResetGameData();
    manager->LoadGameData();
    // Empties the queue first, so a pending save seen after the tap could come only from the
    // pickup.
    manager->FlushPendingSaves();
    const BigNumber energy = manager->Data().energy;
    if (managerGone) manager.reset();
    hud->pickup();

    // The old record keeps its three batches: a pickup that pays nothing must not clear the count
    // either.
    EXPECT_EQ(work.data->count, 3);
    if (manager) {
      EXPECT_EQ(manager->Data().energy, energy);
      EXPECT_EQ(manager->PendingSaveCount(), 0u);
    }
  }
}

TEST_F(WorkTimerRulesTest, AFinishedCookingCycleQueuesTheCounterSaveWhenItsActionRuns) {
  manager->LoadGameData();
  const Entity_Work::Param kitchen = Row(0, 1, 10);
  WorkPlace& work = Place(kitchen, 35, 0, true);
  ASSERT_TRUE(manager->WorkTimer().UpdateWorkTime(work));
  // Booking the cycle queued a save of its own. Flushing it here means the single entry counted
  // next comes from the completion action.
  manager->FlushPendingSaves();

  work.onComplete();
  EXPECT_EQ(manager->PendingSaveCount(), 1u);
  // The action only queues the counter save, so the key is looked for after a flush.
  manager->FlushPendingSaves();
  EXPECT_TRUE(manager->File()->HasKey("counterFoods"));
}

}  // namespace
}  // namespace game::testing
