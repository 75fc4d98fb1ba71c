#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/rules/QuestRules.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

struct RecordingHud : StageHud {
  int boardLit = 0;
  void CheckBoard(bool on) override { boardLit += on ? 1 : 0; }
};

class QuestRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    Ports::SetHud(hud);
  }
  std::shared_ptr<RecordingHud> hud = std::make_shared<RecordingHud>();
};

TEST_F(QuestRulesTest, GoalGrowsWithTheWholePartOfThePower) {
  Entity_Quest::Param row;
  row.maxValue = 10;
  row.addFactor = 5;
  row.subFactor = 2;
  const std::int64_t expected[] = {10, 15, 30, 55};
  for (int level = 0; level < 4; ++level) {
    EXPECT_EQ(QuestRules::GetQuestGoal(row, level), expected[level]) << level;
  }
}

TEST_F(QuestRulesTest, CountingLightsTheBoardAtTheGoalAndStopsAtTheLastLevel) {
  auto manager = NewManager();
  // Quest 1 of the fixtures: goal 2 at level 0, 50 levels.
  EXPECT_TRUE(manager->AddQuestValue(QuestType::BuildWork));
  EXPECT_EQ(hud->boardLit, 0);
  EXPECT_TRUE(manager->AddQuestValue(1));
  EXPECT_EQ(hud->boardLit, 1);
  EXPECT_EQ(manager->Data().questProgress[1][1], 2);
  EXPECT_EQ(manager->PendingSaveCount(), 1u);

  manager->Data().questProgress[1][0] = 50;
  EXPECT_FALSE(manager->AddQuestValue(1));
  EXPECT_EQ(manager->Data().questProgress[1][1], 2);
}

TEST_F(QuestRulesTest, LearnRecipeCountsTheRecipesLearned) {
  auto manager = NewManager();
  manager->Data().questProgress[3] = {0, 40};
  for (int i = 1; i <= 5; ++i) {
    manager->Data().recipes.push_back(std::make_shared<RecipeData>());
  }
  EXPECT_TRUE(manager->AddQuestValue(QuestType::LearnRecipe));
  EXPECT_EQ(manager->Data().questProgress[3][1], 5);
}

TEST_F(QuestRulesTest, QuestWithoutARowCountsNothing) {
  auto manager = NewManager();
  engine::LogCapture capture;
  EXPECT_FALSE(manager->AddQuestValue(17));
  EXPECT_FALSE(manager->AddQuestValue(-1));
  EXPECT_TRUE(capture.Contains("Quest 17 has no Entity_Quest row"));
  EXPECT_TRUE(manager->Data().questProgress.empty());
}

}  // namespace
}  // namespace game::testing
