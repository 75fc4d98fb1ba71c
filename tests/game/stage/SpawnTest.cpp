/*
 * Builds a complete stage scene and checks the town that results: its cats, walkable ground,
 * clock, reminders and day cycle. BuildStage returns only once the start routine is done, so a
 * test that needs other saved data changes the DataManager before that point. The director, the
 * DataManager and the UIManager are then read back side by side, because one action leaves traces
 * in all of them. Later changes need further frames, stepped with Frames, before their result is
 * checked.
 */
#include "game/stage/Spawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/records/PurchaseData.h"
#include "game/shell/UIManager.h"
#include "game/stage/Bird.h"
#include "game/stage/CatWorkCycle.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/GameClock.h"
#include "game/stage/Showcase.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/TileField.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

TEST_F(StageTest, AFreshTownHiresItsFirstCatAtTheKitchenWithoutTheReveal) {
  Spawn& stage = BuildStage();
  ASSERT_EQ(stage.GetWorkAll().size(), 1u);
  WorkPlace& kitchen = *stage.GetWorkAll().front();
  ASSERT_EQ(stage.GetUnits().size(), 1u);
  CatUnit& cat = *stage.GetUnits().front();
  EXPECT_EQ(cat.data->catType, 23);
  EXPECT_EQ(cat.work, &kitchen);
  EXPECT_EQ(kitchen.unit, &cat);
  EXPECT_EQ(DataManager::Instance().Data().units.size(), 1u);
  EXPECT_FALSE(UIManager::Instance().IsOpen(UIId::ShowCat));
  EXPECT_TRUE(stage.GetShowcase().Body().bodyTrans.Get()) << "the windows' showcase cat is built";
  // After its walk in, the cat stands where the kitchen's template says a worker stands.
  ASSERT_TRUE(kitchen.root.Get());
  if (engine::Node* point = kitchen.root.Get()->FindInTree(stage_art::kBodyPoint)) {
    // Reads both positions anew on every call, so the loop below sees the cat move.
    const auto gap = [&] {
      return glm::length(cat.root.Get()->transform().position() - point->transform().position());
    };
    // The limit of 3600 frames makes a cat that never arrives fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 60 * 60 && gap() > 1e-4f; ++frame) Frames(1);
    EXPECT_LT(gap(), 1e-4f);
  }
  // The ground under the kitchen's cell is on the baked mesh.
  EXPECT_TRUE(stage.NavMesh()->IsWalkable(FieldGrid::CellToWorld(kitchen.data->tile)));
  EXPECT_GT(stage.Field().borderCells().size(), 0u);
}

TEST_F(StageTest, TheNextCatsComeInTheFixedBreedsAndAreRevealed) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  // Two more kitchens, built before the stage loads.
  for (const GridCell tile : {GridCell{1, 0}, GridCell{2, 0}}) {
    // Copies the row into an object of its own, so the new id and tile leave the first kitchen
    // unchanged.
    auto work = std::make_shared<WorkData>(*data.Data().works.front());
    // The size before the push is the next free id: with one loaded row the copies get 1 and 2.
    work->id = static_cast<int>(data.Data().works.size());
    work->tile = tile;
    data.Data().works.push_back(work);
  }
  Spawn& stage = BuildStage();
  ASSERT_EQ(stage.GetWorkAll().size(), 3u);
  // Workplace 0 got its cat during the start, so the two calls by hand serve 1 and 2.
  stage.AddUnit(*stage.GetWorkAll()[1]);
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::ShowCat));
  stage.AddUnit(*stage.GetWorkAll()[2]);
  // A workplace that has its cat takes no second one.
  stage.AddUnit(*stage.GetWorkAll()[2]);
  std::vector<int> breeds;
  for (const auto& cat : stage.GetUnits()) breeds.push_back(cat->data->catType);
  // Comparing the whole list also checks the count: a second cat at the last workplace would add a
  // fourth entry.
  EXPECT_EQ(breeds, (std::vector<int>{23, 26, 14}));
}

TEST_F(StageTest, ATownWithoutWorkplacesStillStarts) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  data.Data().works.clear();
  Spawn& stage = BuildStage();
  EXPECT_TRUE(stage.GetWorkAll().empty());
  EXPECT_TRUE(stage.GetUnits().empty());
  Frames(120);
  EXPECT_TRUE(stage.IsStarted());
}

TEST_F(StageTest, AFieldCellAddedAtRunTimeIsWalkableOnceTheRefreshEnds) {
  Spawn& stage = BuildStage();
  std::vector<GridCell> cells = DataManager::Instance().Work().GetBuildCells();
  // Walks left from (-1, 0) to the first cell outside the field, so the test does not depend on
  // the map's shape.
  GridCell added{-1, 0};
  while (std::find(cells.begin(), cells.end(), added) != cells.end()) --added.x;
  const Vec3 where = FieldGrid::CellToWorld(added);
  // Without this check, the walkable result at the end would prove nothing about the refresh.
  ASSERT_FALSE(stage.NavMesh()->IsWalkable(where));
  cells.push_back(added);
  DataManager::Instance().Work().SetBuildCells(cells);
  stage.SetFieldAll();
  const engine::RoutineHandle refresh = stage.StartRoutine(stage.RefreshNavMesh());
  for (int frame = 0; frame < 600 && world().routines().IsRunning(refresh); ++frame) {
    // The bake runs on its own thread. Waiting here keeps the 600 frames from running out before
    // it is done, and the next frame lets the routine go on.
    stage.NavMesh()->WaitForBake();
    Frames(1);
  }
  ASSERT_FALSE(world().routines().IsRunning(refresh));
  EXPECT_TRUE(stage.NavMesh()->IsWalkable(where));
}

TEST_F(StageTest, FocusChangesRestartTheClockAndRescheduleTheReminders) {
  Spawn& stage = BuildStage();
  for (int round = 0; round < 3; ++round) {
    world().SendApplicationFocus(false);
    world().SendApplicationFocus(true);
  }
  EXPECT_TRUE(stage.Clock().IsTimeFlowRunning());
  // Every loss cancels what was pending before anything new is scheduled.
  const std::vector<std::string>& calls = notifications_->calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "cancel all");
  // Searching backwards finds the last "cancel all", and only the schedule calls after it count.
  // For cancel, schedule, schedule, cancel, schedule the expected number is 1.
  EXPECT_EQ(notifications_->Pending().size(),
            static_cast<std::size_t>(std::count_if(
                calls.rbegin(), std::find(calls.rbegin(), calls.rend(), std::string("cancel all")),
                [](const std::string& call) { return call.starts_with("schedule"); })));
}

TEST_F(StageTest, QuittingSchedulesNoReminder) {
  BuildStage();
  world().SendApplicationQuit();
  EXPECT_TRUE(notifications_->Pending().empty());
  EXPECT_FALSE(services::DeviceClock::Current().IsPlaying());
}

// The director hands the clock's hours to the weather, the foot-steps to the cats and the shop's
// bird to the town.
TEST_F(StageTest, TheLivingTownRunsOnTheDirectorsClockAndShop) {
  // Creation and start are called separately here so that the purchase is in the data before the
  // start routine runs.
  Spawn& stage = MakeStage();
  auto bird = std::make_shared<PurchaseData>();
  bird->index = ShopRow::BirdAndDiscount;
  bird->count = 1;
  DataManager::Instance().Data().purchases.push_back(bird);
  StartStage(stage);
  EXPECT_NE(stage.GetBird(), nullptr);
  EXPECT_NE(stage.WorkCycle().FootStepEffect(), nullptr) << "cats start with the dry puff";

  const int ticksPerDay = InitConstants::Instance().TicksPerDay();
  // The tick count runs on across days: the last tick of the first day is night, and one tick
  // later the second day begins in daylight.
  DataManager::Instance().Data().tickCount = ticksPerDay - 1;
  stage.CheckNight(true, false);
  EXPECT_TRUE(stage.IsNight());
  DataManager::Instance().Data().tickCount = ticksPerDay;
  stage.CheckNight(true, false);
  EXPECT_FALSE(stage.IsNight());
}

}  // namespace
}  // namespace game::testing
