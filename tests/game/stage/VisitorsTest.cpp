/*
 * Drives the guests of the stage, a frog, a ghost and a balloon with its mouse, through Visitors
 * on a stage from the ambience fixture. Each test starts with Make, which builds the stage,
 * creates the visitors on it and loads their templates. Queued random integers and scripted ad
 * answers steer the outcome, and Seconds or Frames move time on. Results are read from the nodes,
 * the recorded HUD icons and the currency.
 */
#include "game/stage/Visitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameCodes.h"
#include "game/stage/Balloon.h"
#include "game/stage/BalloonMouse.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/TileField.h"
#include "game/stage/Weather.h"
#include "tests/game/stage/AmbienceFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class VisitorsTest : public AmbienceTest {
 protected:
  // Workplaces are added before the stage is built. The returned object belongs to visitors_, so
  // the reference ends with TearDown or with another call of Make.
  Visitors& Make(const std::vector<std::pair<int, GridCell>>& works = {}) {
    if (!works.empty()) AddWorks(works);
    stage_ = &BuildStage();
    visitors_ = std::make_unique<Visitors>(*stage_, stage_->GetWorkAll(), stage_->Field());
    visitors_->LoadTemplates(world().resources());
    return *visitors_;
  }
  // The visitors were built on the stage and its workplace list, so they go before the base class
  // tears its part down.
  void TearDown() override {
    visitors_.reset();
    AmbienceTest::TearDown();
  }

  // A stand-in workplace on every free field cell.
  void FillField() {
    for (const GridCell cell : stage_->Field().FreeCells()) {
      // Only the data is filled in, without any node: a cell counts as built on once a workplace
      // in the stage's list has it as its tile.
      auto work = std::make_unique<WorkPlace>();
      work->data = std::make_shared<WorkData>();
      work->data->workIndex = 1;
      work->data->tile = cell;
      stage_->GetWorkAll().push_back(std::move(work));
    }
  }

  // A null node counts as inactive, so checks stay valid for guests that were not made.
  static bool Active(const engine::Node* node) { return node && node->activeSelf(); }
  static bool Playing(const engine::ParticleSystem* effect) {
    return effect && effect->isPlaying();
  }

  Spawn* stage_ = nullptr;
  std::unique_ptr<Visitors> visitors_;
};

TEST_F(VisitorsTest, TheFrogSitsOnADrawnFreeCellOnceAnAdIsReady) {
  Visitors& visitors = Make();
  // One answer is used per ask. Two refusals and then an ad mean that the third ask succeeds,
  // which falls between the checks at 0.3 and 0.6 seconds.
  ads_->answers = {false, false, true};
  const std::vector<GridCell> free = stage_->Field().FreeCells();
  // The draw of 2 picks free[2], so at least three cells must be free.
  ASSERT_GT(free.size(), 2u);
  // The cats draw too: every draw of these frames gives 2.
  for (int i = 0; i < 100; ++i) random_->PushInts({2});
  visitors.SpawnFrog();
  Seconds(0.3);
  EXPECT_EQ(visitors.GetFrogTrans(), nullptr) << "still asking for an ad";
  Seconds(0.3);
  ASSERT_NE(visitors.GetFrogTrans(), nullptr);
  EXPECT_EQ(ads_->asked, 3);
  EXPECT_EQ(visitors.GetFrogArea(), free[2]);
  EXPECT_EQ(visitors.GetFrogTrans()->transform().position(), FieldGrid::CellToWorld(free[2]));
  EXPECT_TRUE(visitors.IsSpawnFrogArea(free[2]));
  EXPECT_FALSE(visitors.IsSpawnFrogArea(free[1]));
  EXPECT_TRUE(hud_->frogIcon);

  visitors.SpawnFrogOff();
  EXPECT_FALSE(visitors.IsSpawnFrogArea(free[2])) << "a frog that left opens nothing";
  EXPECT_FALSE(hud_->frogIcon);
}

TEST_F(VisitorsTest, NoFrogComesWithoutAnAdForASecondOrWithoutAFreeCell) {
  Visitors& visitors = Make();
  // With no queued answers, ready is the reply to every ask. Two seconds leave room for more asks
  // than kAdTries, so the exact count shows that the frog gives up.
  ads_->ready = false;
  visitors.SpawnFrog();
  Seconds(2.0);
  EXPECT_EQ(ads_->asked, Visitors::kAdTries);
  EXPECT_EQ(visitors.GetFrogTrans(), nullptr);

  // The rain ends while the frog still waits for an ad: it does not come out in the dry.
  ads_->answers = {false, false, true};
  visitors.SpawnFrog();
  Seconds(0.1);
  // This comes before the third answer is due. The second that follows would be long enough for
  // the frog to appear if the wait were still running.
  visitors.SpawnFrogOff();
  Seconds(1.0);
  EXPECT_EQ(visitors.GetFrogTrans(), nullptr);

  // A frog on the field, then every cell is built on: the next rain sends it away.
  ads_->answers.clear();
  // The queue was emptied first because the cancelled wait may have left answers in it, and those
  // would be used before ready.
  ads_->ready = true;
  random_->PushInts({0});
  visitors.SpawnFrog();
  Seconds(0.1);
  ASSERT_TRUE(visitors.IsFrogShown());
  const GridCell cell = visitors.GetFrogArea();
  FillField();
  EXPECT_FALSE(visitors.IsSpawnFrogArea(cell)) << "its cell was built on";
  // An ad is ready this time, so the lack of a free cell alone makes the frog leave.
  visitors.SpawnFrog();
  Seconds(0.1);
  EXPECT_FALSE(visitors.IsFrogShown());
  EXPECT_FALSE(hud_->frogIcon);
}

TEST_F(VisitorsTest, TheGhostShowsAtNightWithAChargeAndIsCollectedOnce) {
  Visitors& visitors = Make({{FixedWork::GhostHouse, {1, 1}}});
  WorkPlace* house = stage_->GetWork(FixedWork::GhostHouse);
  ASSERT_NE(house, nullptr);
  engine::ParticleSystem* effect = house->workEffect.Get();
  ASSERT_NE(effect, nullptr);
  engine::Node* figure = effect->node().GetChild(0);
  // The counter holds the charge, and the figure shows only at night with a counter above zero.
  // The first flag of UpdateGhostHouse is night, the second is charge: night without charge leaves
  // 0, night with charge gives 1.
  ASSERT_EQ(house->data->count, 0);

  // A night shown without charging keeps an empty house dark.
  visitors.UpdateGhostHouse(true, false);
  EXPECT_FALSE(Active(figure));
  EXPECT_FALSE(visitors.IsPossibleGhostIncome(true));

  // A nightfall of the clock charges it.
  visitors.UpdateGhostHouse(true, true);
  EXPECT_EQ(house->data->count, 1);
  EXPECT_TRUE(Active(figure));
  EXPECT_TRUE(hud_->ghostIcon);
  EXPECT_TRUE(Playing(house->workEffect.Get()));
  EXPECT_FALSE(visitors.IsPossibleGhostIncome(false)) << "only at night";
  EXPECT_TRUE(visitors.IsPossibleGhostIncome(true));

  const BigNumber before = DataManager::Instance().Currency().GetEnergy();
  EXPECT_TRUE(visitors.CollectGhost(true));
  EXPECT_FALSE(Active(figure));
  EXPECT_FALSE(hud_->ghostIcon);
  EXPECT_EQ(house->data->count, 0);
  const BigNumber paid = DataManager::Instance().Currency().GetEnergy();
  EXPECT_FALSE(paid < before);
  EXPECT_FALSE(visitors.CollectGhost(true)) << "a second tap pays nothing";
  EXPECT_TRUE(DataManager::Instance().Currency().GetEnergy() == paid);

  // By day it is hidden whatever its counter.
  house->data->count = 3;
  // A charge is asked for here too, yet by day the counter stays at 3 instead of going to 4.
  visitors.UpdateGhostHouse(false, true);
  EXPECT_FALSE(Active(figure));
  EXPECT_FALSE(Playing(house->workEffect.Get()));
  EXPECT_EQ(house->data->count, 3);
}

TEST_F(VisitorsTest, TheBalloonEntersFastThenDriftsAndStopsUnderAWindow) {
  Visitors& visitors = Make();
  Balloon* made = visitors.balloon();
  ASSERT_NE(made, nullptr);
  Balloon& balloon = *made;
  EXPECT_FALSE(Active(&balloon.node()));
  const Vec3 eye = engine::Camera::main()->transform().position();
  // This draw picks the entry: 1 starts at (5, -3.5, 0) from the camera and heads along negative
  // z, while 0 starts at (9, -3.5, -5) and heads along negative x.
  random_->PushInts({1});
  visitors.ShowBalloon();
  ASSERT_TRUE(balloon.node().activeSelf());
  EXPECT_EQ(balloon.transform().position(), eye + Vec3(5.0f, -3.5f, 0.0f));
  EXPECT_EQ(balloon.direction(), Vec3(0.0f, 0.0f, -1.0f));
  EXPECT_FLOAT_EQ(balloon.speed(), Balloon::kEntrySpeed);
  ASSERT_NE(balloon.mouse(), nullptr);
  EXPECT_TRUE(Active(balloon.mouse()));
  visitors.ShowBalloon();  // already there: nothing changes
  EXPECT_FLOAT_EQ(balloon.speed(), Balloon::kEntrySpeed);

  // The cap on frames lets the assertion below fail, instead of the loop running forever, if the
  // balloon never comes into view.
  for (int frame = 0; frame < 600 && !balloon.IsOnScreen(); ++frame) Frames(1);
  ASSERT_TRUE(balloon.IsOnScreen()) << "it drifts into view";
  Seconds(1.0);
  EXPECT_FLOAT_EQ(balloon.speed(), Balloon::kDriftSpeed);

  // The other entry, from the right.
  balloon.node().SetActive(false);
  // The balloon was hidden first because ShowBalloon ignores one that is already active, and this
  // draw would then go unused.
  random_->PushInts({0});
  visitors.ShowBalloon();
  EXPECT_EQ(balloon.transform().position(), eye + Vec3(9.0f, -3.5f, -5.0f));
  EXPECT_EQ(balloon.direction(), Vec3(-1.0f, 0.0f, 0.0f));
}

TEST_F(VisitorsTest, EachTapPaysUntilTheLastThenTheBalloonLeavesAndIgnoresMore) {
  Visitors& visitors = Make();
  Balloon* made = visitors.balloon();
  ASSERT_NE(made, nullptr);
  Balloon& balloon = *made;
  // With a limit of 4, taps 1 to 5 all pay, and the fifth, the first one past the limit, sends the
  // balloon off.
  ASSERT_EQ(InitConstants::Instance().BalloonTapLimit(), 4);
  random_->PushInts({1});
  visitors.ShowBalloon();
  CurrencyRules& money = DataManager::Instance().Currency();
  for (int tap = 1; tap <= 5; ++tap) {
    SCOPED_TRACE(tap);
    // Read again for each tap, so every tap has to raise the gold by itself and not just the
    // total.
    const BigNumber before = money.GetGold();
    random_->PushInts({15});
    balloon.OnBalloonTap();
    EXPECT_TRUE(before < money.GetGold()) << "each of the first five taps pays";
    EXPECT_EQ(balloon.taps(), tap);
    if (tap == 1) {
      EXPECT_FLOAT_EQ(balloon.speed(), 0.0f);
      EXPECT_NEAR(balloon.basket()->transform().localPosition().x, -0.215f, 1e-5f);
    }
  }
  EXPECT_TRUE(balloon.leaving());
  EXPECT_FALSE(Active(balloon.basket()));
  EXPECT_FLOAT_EQ(balloon.speed(), -1.0f);
  EXPECT_EQ(balloon.direction(), Vec3(1.0f, 0.0f, -1.0f));
  const BigNumber after = money.GetGold();
  // A sixth tap while the balloon is leaving but still active: it neither pays nor raises the tap
  // count above 5.
  balloon.OnBalloonTap();
  EXPECT_TRUE(money.GetGold() == after);
  EXPECT_EQ(balloon.taps(), 5);
  // It speeds away and is gone once out of view.
  for (int frame = 0; frame < 60 * 30 && balloon.node().activeSelf(); ++frame) Frames(1);
  EXPECT_FALSE(balloon.node().activeSelf());
  balloon.OnBalloonTap();
  EXPECT_TRUE(money.GetGold() == after) << "a gone balloon pays nothing";
}

TEST_F(VisitorsTest, TheFirstTapStopsTheBalloonAndItEasesBackToItsDrift) {
  Visitors& visitors = Make();
  Balloon* made = visitors.balloon();
  ASSERT_NE(made, nullptr);
  Balloon& balloon = *made;
  random_->PushInts({1});
  visitors.ShowBalloon();
  for (int frame = 0; frame < 600 && !balloon.IsOnScreen(); ++frame) Frames(1);
  Seconds(1.0);
  random_->PushInts({0});
  balloon.OnBalloonTap();
  EXPECT_FLOAT_EQ(balloon.speed(), 0.0f);
  Seconds(0.25);
  // A quarter of a second after the stop the speed is 0.25, a rise of one unit per second. By 0.55
  // seconds it has reached the drift speed and holds it.
  EXPECT_NEAR(balloon.speed(), 0.25f, 0.02f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(balloon.speed(), Balloon::kDriftSpeed);
}

TEST_F(VisitorsTest, AnUntappedBalloonGoesOnceOutOfViewAfterTwelveSeconds) {
  Visitors& visitors = Make();
  Balloon* made = visitors.balloon();
  ASSERT_NE(made, nullptr);
  Balloon& balloon = *made;
  random_->PushInts({1});
  visitors.ShowBalloon();
  Seconds(1.0);
  EXPECT_TRUE(balloon.node().activeSelf()) << "young and off screen while it enters: it stays";
  // 1.0 + 11.5 makes 12.5 seconds, just past the twelve. The move far out of view then has to hide
  // the balloon within a single frame.
  Seconds(11.5);
  balloon.transform().SetPosition(Vec3(400.0f, 8.0f, 400.0f));
  Frames(1);
  EXPECT_FALSE(balloon.node().activeSelf());
}

TEST_F(VisitorsTest, TheMouseJumpsOverTheFieldAndRunsOffButStaysOverTheBorder) {
  Visitors& visitors = Make();
  Balloon* made = visitors.balloon();
  ASSERT_NE(made, nullptr);
  Balloon& balloon = *made;
  engine::Node* rider = balloon.mouse();
  ASSERT_NE(rider, nullptr);
  engine::Node& mouse = *rider;
  const TileField& field = stage_->Field();
  // The test takes front() of this list below, which needs at least one element.
  ASSERT_FALSE(field.borderCells().empty());

  // Over a border cell: the mouse rides away.
  random_->PushInts({1});
  visitors.ShowBalloon();
  const GridCell border = field.borderCells().front();
  balloon.transform().SetPosition(FieldGrid::CellToWorld(border, 3.0f));
  Frames(1);
  // The mouse hangs at an offset from the balloon, and it is the mouse that must be over the cell.
  // Adding target minus mouse position to the balloon carries its child exactly onto the target.
  // If the mouse sits 0.5 to the right, the balloon ends 0.5 to the left of the cell.
  balloon.transform().SetPosition(balloon.transform().position() +
                                  FieldGrid::CellToWorld(border, 3.0f) -
                                  mouse.transform().position());
  visitors.MouseRun(mouse);
  EXPECT_TRUE(mouse.IsChildOf(balloon.node()));

  // Over a field cell it drops to the ground and runs to a border cell.
  const GridCell cell = field.FreeCells().front();
  balloon.transform().SetPosition(balloon.transform().position() +
                                  FieldGrid::CellToWorld(cell, 3.0f) -
                                  mouse.transform().position());
  random_->PushInts({0});
  visitors.MouseRun(mouse);
  // Detached from the balloon, the mouse no longer moves with it and is not hidden along with it.
  EXPECT_EQ(mouse.parent(), nullptr);
  Seconds(0.7);
  EXPECT_LE(mouse.transform().position().y, 0.1f);
  BalloonMouse* runner = mouse.GetComponent<BalloonMouse>();
  ASSERT_NE(runner, nullptr);
  EXPECT_TRUE(runner->IsRunning());
  for (int frame = 0; frame < 60 * 30 && mouse.activeSelf(); ++frame) Frames(1);
  EXPECT_FALSE(mouse.activeSelf()) << "it reached the border and went";
  // Finds the distance to the closest border cell. The mouse's height is replaced by 0 so that it
  // is compared on the ground, and the start value is larger than any distance on the field.
  float nearest = 1e9f;
  for (const GridCell edge : field.borderCells()) {
    nearest = std::min(nearest, glm::length(FieldGrid::CellToWorld(edge) -
                                            Vec3(mouse.transform().position().x, 0.0f,
                                                 mouse.transform().position().z)));
  }
  // The run ends near the edge and not on a cell centre, hence the margin.
  EXPECT_LT(nearest, 1.2f) << "it ran to the edge by a border cell";
  // The next entry puts it back into the basket.
  balloon.node().SetActive(false);
  // The balloon has to be hidden before this, or ShowBalloon would return without fetching the
  // mouse.
  random_->PushInts({1});
  visitors.ShowBalloon();
  EXPECT_TRUE(mouse.IsChildOf(balloon.node()));
  EXPECT_TRUE(mouse.activeInHierarchy());

  // A balloon that comes back while its mouse still runs takes the mouse back in.
  balloon.transform().SetPosition(balloon.transform().position() +
                                  FieldGrid::CellToWorld(cell, 3.0f) -
                                  mouse.transform().position());
  random_->PushInts({0});
  visitors.MouseRun(mouse);
  Seconds(0.7);
  // Makes sure that the mouse has landed and is really running; otherwise the return below would
  // not interrupt anything.
  ASSERT_TRUE(runner->IsRunning());
  balloon.node().SetActive(false);
  random_->PushInts({1});
  visitors.ShowBalloon();
  EXPECT_FALSE(runner->IsRunning());
  // Leaves time for a run that was not cancelled to carry on and hide the mouse at the border,
  // which the two checks below would notice.
  Seconds(5.0);
  EXPECT_TRUE(mouse.IsChildOf(balloon.node()));
  EXPECT_TRUE(mouse.activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
