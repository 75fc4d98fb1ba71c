#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/rules/DailyRules.h"
#include "services/random/ScriptedRandom.h"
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

  manager->ResetDailyReward();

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

  manager->ResetDailyReward();

  EXPECT_EQ(manager->Data().dailyRewards[0], 0);
  EXPECT_EQ(manager->Data().dailyRewards[1], 20);
  EXPECT_EQ(manager->Data().dailyRewards[2], 20);
  EXPECT_TRUE(capture.Contains("no Entity_DailyReward row can be drawn"));
}

TEST_F(DailyRulesTest, FurnitureOfferIsThreeDifferentPiecesOfTheDailyPool) {
  // Pool of the fixtures: 2, 3, 4, 5, 6 (piece 1 is an event piece).
  random->PushInts({4, 0, 0});
  manager->RefreshDailyFurniture();

  const auto& offer = manager->Data().dailyFurniture;
  ASSERT_EQ(offer.size(), 3u);
  EXPECT_EQ(offer[0], 6);
  EXPECT_EQ(offer[1], 2);
  EXPECT_EQ(offer[2], 3);
  EXPECT_EQ(manager->File()->LoadJson("dailyFurniture"), nlohmann::json({6, 2, 3}));

  // Drawn again, the old offer is replaced; every pick is taken from what is left.
  random->PushInts({4, 3, 2});
  manager->RefreshDailyFurniture();
  EXPECT_EQ(manager->File()->LoadJson("dailyFurniture"), nlohmann::json({6, 5, 4}));
}

TEST_F(DailyRulesTest, ShortFurniturePoolGivesAShortOffer) {
  Entity_Furniture sheet = AssetManager::Instance().Get<Entity_Furniture>();
  sheet.list.resize(3);  // pieces 1 (event), 2 and 3
  AssetManager::Instance().Set(sheet);
  random->PushInts({1, 0});
  engine::LogCapture capture;

  manager->RefreshDailyFurniture();

  EXPECT_EQ(manager->Data().dailyFurniture.size(), 2u);
  EXPECT_TRUE(capture.Contains("the offer is short"));
}

}  // namespace
}  // namespace game::testing
