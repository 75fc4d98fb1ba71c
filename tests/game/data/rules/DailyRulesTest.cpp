#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/rules/DailyRules.h"
#include "services/random/ScriptedRandom.h"
#include "services/random/SeededRandom.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

Entity_DailyReward::Param Prize(int index, int probability) {
  Entity_DailyReward::Param row;
  row.index = index;
  row.probability = probability;
  return row;
}

class DailyRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    manager = NewManager();  // draws its record's id from the seeded source first
    services::Random::SetCurrent(random);
  }
  std::shared_ptr<services::ScriptedRandom> random = std::make_shared<services::ScriptedRandom>();
  std::unique_ptr<DataManager> manager;
};

TEST_F(DailyRulesTest, DailyCardDrawsAmongTheRowsTheRollReaches) {
  Entity_DailyReward sheet;
  sheet.list = {Prize(30, 10), Prize(10, 1000), Prize(20, 300)};  // in no particular order
  AssetManager::Instance().Set(sheet);
  // A roll of 995 reaches all three, 800 the first two, 100 only the certain one; candidates
  // come highest probability first.
  random->PushInts({995, 2, 800, 1, 100, 0});

  manager->Daily().ResetDailyReward();

  const auto& picks = manager->Data().dailyRewards;
  EXPECT_EQ(picks[0], 30);
  EXPECT_EQ(picks[1], 20);
  EXPECT_EQ(picks[2], 10);
  EXPECT_EQ(manager->File()->LoadJson("dailyRewards"), nlohmann::json({30, 20, 10}));
  EXPECT_EQ(random->IntsLeft(), 0u);
  // The sheet itself keeps its order.
  EXPECT_EQ(AssetManager::Instance().Get<Entity_DailyReward>().list[0].index, 30);
}

TEST_F(DailyRulesTest, DailyCardSlotWithoutCandidateStaysEmpty) {
  Entity_DailyReward sheet;
  sheet.list = {Prize(20, 300)};
  AssetManager::Instance().Set(sheet);
  random->PushInts({100, 800, 0, 999, 0});
  engine::LogCapture capture;

  manager->Daily().ResetDailyReward();

  EXPECT_EQ(manager->Data().dailyRewards[0], 0);
  EXPECT_EQ(manager->Data().dailyRewards[1], 20);
  EXPECT_EQ(manager->Data().dailyRewards[2], 20);
  EXPECT_TRUE(capture.Contains("no Entity_DailyReward row can be drawn"));
}

TEST_F(DailyRulesTest, FurnitureOfferIsThreeDifferentPiecesOfTheDailyPool) {
  // Pool of the fixtures: 2, 3, 4, 5, 6 (piece 1 is an event piece).
  random->PushInts({4, 0, 0});
  manager->Daily().RefreshDailyFurniture();

  const auto& offer = manager->Data().dailyFurniture;
  ASSERT_EQ(offer.size(), 3u);
  EXPECT_EQ(offer[0], 6);
  EXPECT_EQ(offer[1], 2);
  EXPECT_EQ(offer[2], 3);
  EXPECT_EQ(manager->File()->LoadJson("dailyFurniture"), nlohmann::json({6, 2, 3}));

  // Drawn again, the old offer is replaced; every pick is taken from what is left.
  random->PushInts({4, 3, 2});
  manager->Daily().RefreshDailyFurniture();
  EXPECT_EQ(manager->File()->LoadJson("dailyFurniture"), nlohmann::json({6, 5, 4}));
}

TEST_F(DailyRulesTest, ShortFurniturePoolGivesAShortOffer) {
  Entity_Furniture sheet = AssetManager::Instance().Get<Entity_Furniture>();
  sheet.list.resize(3);  // pieces 1 (event), 2 and 3
  AssetManager::Instance().Set(sheet);
  random->PushInts({1, 0});
  engine::LogCapture capture;

  manager->Daily().RefreshDailyFurniture();

  EXPECT_EQ(manager->Data().dailyFurniture.size(), 2u);
  EXPECT_TRUE(capture.Contains("the offer is short"));
}

TEST_F(DailyRulesTest, SoldOfferIsMarkedOnceAndSavedAtOnce) {
  manager->Data().dailyFurniture = {6, 2, 3};
  EXPECT_TRUE(manager->Daily().MarkDailyFurnitureSold(1));
  EXPECT_EQ(manager->File()->LoadJson("dailyFurniture"), nlohmann::json({6, -2, 3}));
  for (int slot : {1, 3, -1}) EXPECT_FALSE(manager->Daily().MarkDailyFurnitureSold(slot)) << slot;
  EXPECT_EQ(manager->Data().dailyFurniture[1], -2);
}

TEST_F(DailyRulesTest, FallbackAdsAndPushEventsAreCountedForTheDayAndSavedAtOnce) {
  manager->Daily().AddAdCount();
  manager->Daily().AddAdCount();
  EXPECT_EQ(manager->Daily().GetAdCount(), 2);
  EXPECT_EQ(manager->File()->LoadInt("fallbackAdCount"), 2);
  manager->Daily().ResetAdCount();
  EXPECT_EQ(manager->Daily().GetAdCount(), 0);
  EXPECT_EQ(manager->File()->LoadInt("fallbackAdCount"), 0);

  EXPECT_TRUE(manager->Daily().MarkPushEventDone(2));
  EXPECT_FALSE(manager->Daily().MarkPushEventDone(2));
  EXPECT_TRUE(manager->Daily().MarkPushEventDone(0));
  EXPECT_TRUE(manager->Daily().IsPushEventDone(2));
  EXPECT_FALSE(manager->Daily().IsPushEventDone(1));
  EXPECT_EQ(manager->File()->LoadJson("todayPushEvents"), nlohmann::json({2, 0}));
  manager->Daily().ClearPushEvents();
  EXPECT_FALSE(manager->Daily().IsPushEventDone(2));
  EXPECT_EQ(manager->File()->LoadJson("todayPushEvents"), nlohmann::json::array());
}

TEST_F(DailyRulesTest, CardPrizeWithoutARowIsSkipped) {
  manager->Data().dailyRewards = {1, 0, 2};
  engine::LogCapture capture;
  manager->Daily().GetDailyReward();
  EXPECT_TRUE(capture.Contains("names Entity_DailyReward row 0, which does not exist"));
}

TEST_F(DailyRulesTest, DayStartKeepsTheFractionOfASecond) {
  using services::DateTime;
  struct Case {
    DateTime from;
    int days;
    DateTime expected;
  };
  const Case cases[] = {
      {DateTime(2024, 3, 1, 23, 59, 30, 250), 1, DateTime(2024, 3, 2, 0, 0, 0, 250)},
      {DateTime(2024, 3, 1, 12, 0, 0), 0, DateTime(2024, 3, 1)},
      {DateTime(2024, 2, 28, 8, 15, 1), 1, DateTime(2024, 2, 29)},
      {DateTime(2023, 12, 31, 18, 0, 0, 5), 7, DateTime(2024, 1, 7, 0, 0, 0, 5)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DailyRules::GetDayStartAfter(c.from, c.days), c.expected) << c.from;
  }
  clock_->Set(DateTime(2024, 3, 1, 23, 59, 30, 250));
  EXPECT_EQ(manager->Daily().GetNextMidnight(), DateTime(2024, 3, 2, 0, 0, 0, 250));
}

TEST_F(DailyRulesTest, NewDayIsALaterCalendarDate) {
  using services::DateTime;
  const DateTime last(2024, 3, 1, 12);
  struct Case {
    DateTime now;
    bool newDay;
  };
  const Case cases[] = {
      {DateTime(2024, 3, 1, 23, 59, 59, 999), false},
      {DateTime(2024, 3, 1), false},
      {DateTime(2024, 3, 2), true},
      {DateTime(2024, 4, 1, 12), true},  // the same day of the next month
      {DateTime(2025, 3, 1, 12), true},
      {DateTime(2024, 2, 29, 23), false},  // a clock moved back starts no day
      {DateTime(2023, 3, 5, 12), false},
  };
  for (const Case& c : cases) EXPECT_EQ(DailyRules::IsNewDay(last, c.now), c.newDay) << c.now;
}

// A clock moved back and forth across restarts gives one new day per date reached, not one per
// move: the date of the last new day is saved, and only a later one starts another.
TEST_F(DailyRulesTest, MovingTheClockBackAndForthAcrossRestartsStartsOneDayPerDate) {
  using services::DateTime;
  manager.reset();
  int newDays = 0;
  auto playAt = [&](DateTime now) {
    clock_->Set(now);
    auto game = LoadedManager();
    if (!DailyRules::IsNewDay(game->GetClockTime(), now)) return;
    game->StampClockTime();
    game->Daily().StartNewDay();
    ++newDays;
  };
  playAt(DateTime(2024, 3, 1, 12));  // the first run stamps its own day
  for (const DateTime now :
       {DateTime(2024, 3, 2, 9), DateTime(2024, 3, 1, 9), DateTime(2024, 3, 2, 10),
        DateTime(2024, 2, 20, 8), DateTime(2024, 3, 2, 11), DateTime(2024, 3, 3, 9)}) {
    playAt(now);
  }
  EXPECT_EQ(newDays, 2);  // the 2nd and the 3rd of March
}

TEST_F(DailyRulesTest, NewDayRedrawsAndClearsTheDaysData) {
  services::Random::SetCurrent(std::make_shared<services::SeededRandom>(3));
  manager->LoadGameData();
  services::Random::SetCurrent(random);
  manager->Data().missionProgress = {{0, {1, 30}}, {100, {0, 1}}};
  manager->Daily().AddAdCount();
  manager->Daily().MarkPushEventDone(1);
  ASSERT_FALSE(manager->File()->HasKey("works"));  // the first workplace waits for a save

  // The card's three draws come before the furniture offer's three picks.
  random->PushInts({0, 0, 999, 2, 999, 3, 0, 0, 0});
  manager->Daily().StartNewDay();

  EXPECT_EQ(manager->File()->LoadJson("dailyRewards"), nlohmann::json({1, 4, 3}));
  EXPECT_EQ(manager->File()->LoadJson("dailyFurniture"), nlohmann::json({2, 3, 4}));
  EXPECT_EQ(random->IntsLeft(), 0u);
  EXPECT_EQ(manager->Daily().GetAdCount(), 0);
  EXPECT_TRUE(manager->Data().todayPushEvents.empty());
  EXPECT_TRUE(manager->Data().missionProgress.empty());
  // The queued saves (the works first, then the cleared missions) went out with the at-once ones.
  EXPECT_TRUE(manager->File()->HasKey("works"));
  EXPECT_EQ(manager->File()->LoadJson("missionProgress"), nlohmann::json::array());
  EXPECT_EQ(manager->File()->LoadInt("fallbackAdCount"), 0);
  EXPECT_EQ(manager->File()->LoadJson("todayPushEvents"), nlohmann::json::array());
}

}  // namespace
}  // namespace game::testing
