// The balance tool takes the time of a delivery and of a rest from the stage instead of
// animating every cat for weeks; this plays a small town on the real stage and checks that the
// tool's times are still the stage's.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "game/data/DataManager.h"
#include "game/stage/CatClips.h"
#include "services/random/SeededRandom.h"
#include "tests/game/stage/StageFixture.h"
#include "tools/balance/BalancePlayer.h"

namespace game::testing {
namespace {

class BalanceStageTimesTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    CatClips::Load(CATTOWN_ASSETS "/clips");
    // The rest lengths are drawn; seeded, so the measure is the same every run.
    services::Random::SetCurrent(std::make_shared<services::SeededRandom>(11));
  }

  // A workplace of the row on the tile, built before the stage loads.
  static void AddWork(int workIndex, GridCell tile) {
    DataManager& data = DataManager::Instance();
    auto work = std::make_shared<WorkData>(*data.Data().works.front());
    work->id = static_cast<int>(data.Data().works.size());
    work->workIndex = workIndex;
    work->tile = tile;
    data.Data().works.push_back(work);
  }
};

TEST_F(BalanceStageTimesTest, TheToolsDeliveryAndRestTimesAreTheStages) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  AddWork(1, {1, 0});  // a fish board beside the kitchen
  AddWork(2, {0, 1});  // and a cushion
  data.Unit().AddUnitData(23, data.Data().works[0]->id, true);
  data.Unit().AddUnitData(26, data.Data().works[1]->id, false);
  Spawn& stage = BuildStage();
  CatUnit& cat = *stage.GetUnits()[1];

  // Half an hour on the stage's clock, one frame at a time.
  constexpr int kFrames = 30 * 60 * 60;
  int deliveries = 0;
  int rests = 0;
  double restFrames = 0;
  bool wasBusy = cat.busy;
  bool wasResting = false;
  for (int frame = 0; frame < kFrames; ++frame) {
    clock_->Advance(kDt);
    Frames(1);
    const bool resting = cat.restWork != nullptr;
    if (cat.busy && !wasBusy) ++deliveries;
    if (resting && !wasResting) ++rests;
    if (resting) ++restFrames;
    wasBusy = cat.busy;
    wasResting = resting;
  }
  ASSERT_GT(deliveries, 2) << "the fish board's cat hardly delivered";
  ASSERT_GT(rests, 2) << "the cat hardly rested";
  const double total = kFrames * kDt;
  const double rest = restFrames * kDt / rests;
  const double delivery = (total - restFrames * kDt) / deliveries;
  std::cout << "stage: " << deliveries << " deliveries, " << rests << " rests in " << total
            << " s: a delivery every " << delivery << " s of work, a rest of " << rest << " s\n";

  const balance::StageTimes tool;
  EXPECT_NEAR(tool.deliverySeconds, delivery, delivery * 0.25);
  EXPECT_NEAR(tool.restSeconds, rest, rest * 0.25);
}

}  // namespace
}  // namespace game::testing
