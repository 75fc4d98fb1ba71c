#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/data/rules/WorkRules.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

class WorkRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    manager = NewManager();
  }
  std::shared_ptr<WorkData> Build(int workIndex, GridCell cell = {0, 0}, int level = 1) {
    const Entity_Work::Param* row = AssetManager::Instance().Find<Entity_Work>(workIndex);
    if (!row) throw std::runtime_error("no workplace row " + std::to_string(workIndex));
    return manager->AddWorkData(*row, level, cell);
  }
  std::vector<int> Learned() const {
    std::vector<int> foods;
    for (const auto& recipe : manager->Data().recipes) foods.push_back(recipe->index);
    return foods;
  }

  std::unique_ptr<DataManager> manager;
};

TEST_F(WorkRulesTest, NewRecordTakesTheRowCellAndPosition) {
  const auto kitchen = Build(0, {2, 3}, 4);
  const auto jar = Build(5);

  EXPECT_EQ(kitchen->id, 0);
  EXPECT_EQ(jar->id, 1);
  EXPECT_EQ(kitchen->tile, (GridCell{2, 3}));
  EXPECT_EQ(kitchen->level, 4);
  EXPECT_EQ(jar->count, 1);  // the row's maxValue
  ASSERT_EQ(manager->Data().works.size(), 2u);
  EXPECT_EQ(manager->Data().works[1], jar);
  EXPECT_EQ(manager->Data().questProgress[1][1], 2);  // each build counted
}

TEST_F(WorkRulesTest, RestAndTimerWorkplacesStartWithTheirFirstCycleDue) {
  struct Case {
    int workIndex;
    double secondsBack;
  };
  // Cushion: rest, 30 s. Treasure: timer, 60 s. Kitchen and fish board start now.
  for (const Case& c : {Case{2, 30}, Case{3, 60}, Case{0, 0}, Case{1, 0}}) {
    EXPECT_EQ(Build(c.workIndex)->lastTime, clock_->Now().AddSeconds(-c.secondsBack))
        << c.workIndex;
  }
}

TEST_F(WorkRulesTest, BuildingTeachesTheWorkplacesRecipeOnce) {
  Build(0);  // kitchen: the grade-0 food of category 0
  Build(7);  // juice press: category 1
  Build(1);  // fish board copies supply categories 0, 1, 2 in turn
  Build(1);
  Build(1);
  EXPECT_EQ(Learned(), (std::vector<int>{1, 2, 4, 5, 6}));
  EXPECT_EQ(manager->recipesByCategory[1].size(), 2u);
  EXPECT_EQ(manager->Data().questProgress[3][1], 5);
  EXPECT_EQ(manager->Data().recipes[0]->level, 1);

  // A kitchen built again (its record lost with a crash) teaches nothing new.
  Build(0);
  EXPECT_EQ(Learned().size(), 5u);

  engine::LogCapture capture;
  Build(1);  // a fourth copy: no category 3 food
  EXPECT_EQ(Learned().size(), 5u);
  EXPECT_TRUE(capture.Contains("Workplace 1 has no recipe row in Entity_Food"));
}

TEST_F(WorkRulesTest, WorksAreSavedAtOnceOnlyOnceLoaded) {
  Build(2);
  EXPECT_FALSE(manager->File()->HasKey("works"));
  manager->LoadGameData();
  Build(2);
  // The load replaced the unloaded list with the first-run kitchen.
  EXPECT_EQ(manager->File()->LoadJson("works")->size(), 2u);
  // What was queued (the kitchen's recipe, the build counts) went into the same transaction.
  EXPECT_TRUE(manager->File()->HasKey("recipes"));
  EXPECT_EQ(manager->File()->LoadJson("questProgress"),
            nlohmann::json::parse("[[1,[0,3]],[3,[0,1]]]"));
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
}

}  // namespace
}  // namespace game::testing
