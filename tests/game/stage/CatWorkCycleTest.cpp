/*
 * Runs a whole stage frame by frame and checks how its cats appear, walk to their workplaces,
 * work, deliver, rest and leave. A test that needs a particular town first loads the game data and
 * adds workplaces, cats or equipment to it, and only then builds the stage. From there StepUntil
 * advances the world until a condition holds, while the path of the watched cat collects in trail,
 * which LargestStep later searches for jumps. The game clock is separate from the frames: cooking
 * tests move it forward by hand and then run frames so that the stage can notice.
 */
#include "game/stage/CatWorkCycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameCodes.h"
#include "game/data/records/PurchaseData.h"
#include "game/ports/Ports.h"
#include "game/ports/StageHud.h"
#include "game/shell/UIManager.h"
#include "game/stage/AnimHash.h"
#include "game/stage/Behicle_Air.h"
#include "game/stage/CatClips.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/TileField.h"
#include "game/stage/WorkPlaceInfo.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

class CatWorkCycleTest : public StageTest {
 protected:
  // The clips go in after the base set-up, for each test anew. Cats need them to cook, and several
  // tests wait for named animator states.
  void SetUp() override {
    StageTest::SetUp();
    CatClips::Load(CATTOWN_ASSETS "/clips");
  }

  // A workplace without a body point yields a position far outside the town, so OnBodyPoint
  // answers false for it and no null node is read.
  static Vec3 BodyPoint(const WorkPlace& work) {
    engine::Node* point = CatWorkCycle::BodyPointOf(work);
    return point ? point->transform().position() : Vec3(1e9f);
  }
  static Vec3 Where(const CatUnit& cat) { return cat.root.Get()->transform().position(); }
  // The tolerance is tight on purpose: a cat that merely stopped close by does not count as
  // arrived. A cat without a workplace is never on its point.
  static bool OnBodyPoint(const CatUnit& cat) {
    return cat.work && glm::length(Where(cat) - BodyPoint(*cat.work)) < 1e-4f;
  }

  // Steps frames (bounded) until done holds; each frame's position goes to the trail.
  bool StepUntil(const std::function<bool()>& done, int maxFrames, const CatUnit* cat = nullptr) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame, and maxFrames of 60 allows up to 61 tests. It may therefore also
    // gather data as it goes, as the delivery test does.
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      Frames(1);
      if (cat) trail.push_back(Where(*cat));
    }
    return done();
  }

  // A second kitchen on tile, built before the stage loads.
  static void AddKitchen(GridCell tile) {
    // Needs loaded game data with at least one workplace, since the new record is a copy of the
    // first and differs only in id and tile. The id is the list's size before the push: with one
    // record loaded the copy gets 1, the next gets 2.
    DataManager& data = DataManager::Instance();
    auto work = std::make_shared<WorkData>(*data.Data().works.front());
    work->id = static_cast<int>(data.Data().works.size());
    work->tile = tile;
    data.Data().works.push_back(work);
  }

  // The largest step between two frames of the trail after it left its hiding place.
  float LargestStep() const {
    // Callers compare the result with 0.1 units per frame, which is 6 units per second at 60
    // frames, so a teleport stands out from a walk. With fewer than two recorded positions the
    // result is 0, so the cat must have been passed to StepUntil.
    float largest = 0.0f;
    for (std::size_t i = 1; i < trail.size(); ++i) {
      // Hidden cats are kept above a height of 50. The drop from there to the ground is one huge
      // step that belongs to the reveal, not to the walk, so pairs that begin up there are left
      // out.
      if (trail[i - 1].y > 50.0f) continue;
      largest = std::max(largest, glm::length(trail[i] - trail[i - 1]));
    }
    return largest;
  }

  // Grows over all StepUntil calls of a test that name a cat. Frames run directly through Frames
  // are not recorded, so the cat's movement during them would look like a single step.
  std::vector<Vec3> trail;
  // One minute in frames of 1/60 s, used as a generous limit for a walk.
  static constexpr int kMinute = 60 * 60;
};

TEST_F(CatWorkCycleTest, ALoadedCatStandsOnItsBodyPointAndStartsItsReload) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  data.Unit().AddUnitData(23, data.Data().works.front()->id, true);
  Spawn& stage = BuildStage();
  ASSERT_EQ(stage.GetUnits().size(), 1u);
  CatUnit& cat = *stage.GetUnits().front();
  // Checked before any frame has run: a loaded cat is placed at its work and does not walk there.
  EXPECT_TRUE(OnBodyPoint(cat));
  EXPECT_FALSE(cat.busy);
  Frames(90);
  EXPECT_TRUE(OnBodyPoint(cat));
  // A kitchen's cat cooks: its animator plays the row's work motion.
  engine::Animator* animator = CatWorkCycle::AnimatorOf(cat);
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  // During a cross-fade the current state is still the old one and the target is the next state. A
  // next hash of 0 means no transition is running, so the current state is the one to read.
  const engine::AnimatorStateInfo state = animator->GetNextAnimatorStateInfo(0).fullPathHash != 0
                                              ? animator->GetNextAnimatorStateInfo(0)
                                              : animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName(std::string(cat.work->asset->workAnim.Get())));
}

TEST_F(CatWorkCycleTest, AHiredCatWalksInFromABorderCellOnTheGroundAndReachesItsWorkplace) {
  // The stage is made and started separately here, so that the cat can be inspected before its
  // walk begins.
  Spawn& stage = MakeStage();
  ASSERT_EQ(stage.GetUnits().size(), 1u);
  CatUnit& cat = *stage.GetUnits().front();
  // Out of sight until it walks in.
  EXPECT_GT(Where(cat).y, 50.0f);
  StartStage(stage);
  ASSERT_TRUE(StepUntil([&] { return Where(cat).y < 50.0f; }, 60, &cat));
  const std::vector<GridCell>& border = stage.Field().borderCells();
  const Vec3 start = Where(cat);
  // Its agent puts it on the edge of the mesh nearest the border cell's middle.
  EXPECT_TRUE(std::any_of(border.begin(), border.end(),
                          [&](GridCell cell) {
                            // Only the distance on the ground counts, so the cat's height is
                            // replaced by 0. Cells lie 1.5 units apart, which keeps the limit of
                            // 1.2 below one cell.
                            return glm::length(FieldGrid::CellToWorld(cell) -
                                               Vec3(start.x, 0.0f, start.z)) < 1.2f;
                          }))
      << "starts at " << start.x << ", " << start.z;
  ASSERT_TRUE(StepUntil([&] { return OnBodyPoint(cat); }, kMinute, &cat))
      << "stopped at " << Where(cat).x << ", " << Where(cat).y << ", " << Where(cat).z;
  // It walked: no jump, never in the air.
  EXPECT_LT(LargestStep(), 0.1f);
  for (const Vec3& at : trail) {
    if (at.y < 50.0f) {
      EXPECT_LT(std::abs(at.y - BodyPoint(*cat.work).y), 0.3f);
    }
  }
  // Arrival has two lasting marks: the animator is told the cat stands, and the agent that walked
  // it is switched off.
  EXPECT_TRUE(CatWorkCycle::AnimatorOf(cat)->GetBool(AnimHash::Get().Stand));
  EXPECT_FALSE(CatWorkCycle::AgentOf(cat)->isActiveAndEnabled());
}

TEST_F(CatWorkCycleTest, AWalkingCatRaisesAFewLightBrownPuffsAtItsPaws) {
  Spawn& stage = BuildStage();
  CatUnit& cat = *stage.GetUnits().front();
  CatWorkCycle& cycle = stage.WorkCycle();
  // Accepts null because the effect may not exist before the first step has raised dust.
  const auto puffsOf = [](engine::Node* effect) -> const engine::ParticleSystem* {
    return effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
  };
  ASSERT_TRUE(StepUntil(
      [&] {
        const engine::ParticleSystem* puffs = puffsOf(cycle.FootStepEffect());
        return puffs != nullptr && puffs->particleCount() > 0;
      },
      kMinute, &cat));
  engine::Node* effect = cycle.FootStepEffect();
  // Fetched once and used for the whole loop. That holds because the loop asserts after each frame
  // that the effect is still the same node.
  const engine::ParticleSystem* puffs = puffsOf(effect);
  ASSERT_NE(puffs, nullptr);
  std::size_t most = 0;
  int frames = 0;
  // Every step the cat took raised dust where it was standing, never far off.
  for (; frames < 4 * 60 && !OnBodyPoint(cat); ++frames) {
    const Vec3 paws = Where(cat);
    for (const engine::Particle& puff : puffs->particles()) {
      // Just raised: at the paws.
      if (puff.age < 0.02f) {
        // At 1/60 s a frame, an age below 0.02 s picks out puffs from about the latest frame.
        // Older ones stay behind as the cat walks on, so only their height and colour are checked.
        const Vec3 off = puff.position - paws;
        EXPECT_LT(glm::length(Vec3(off.x, 0.0f, off.z)), 0.2f);
      }
      EXPECT_LT(puff.position.y - paws.y, 0.4f);
      const engine::Color c = puff.startColor;
      EXPECT_TRUE(c.r > c.g && c.g > c.b && c.b > 80)
          << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
    most = std::max(most, puffs->particleCount());
    Frames(1);
    ASSERT_EQ(cycle.FootStepEffect(), effect) << "one effect serves every step";
  }
  // Guards against an empty check: had the cat arrived at once, the loop would have tested no
  // puffs.
  EXPECT_GT(frames, 30);
  EXPECT_GT(most, 0u);
  EXPECT_LE(most, 12u) << "a few puffs, not a cloud";
}

TEST_F(CatWorkCycleTest, ACatLoadedOnItsCloudFliesAndTheCloudTrailsWispsOnlyInFlight) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  constexpr int kCloud = 307;
  constexpr int kSkateboard = 308;
  auto saved = data.Unit().AddUnitData(23, data.Data().works.front()->id, true);
  // Set on the saved record before the stage is built, so the cat comes out of loading already on
  // its cloud.
  saved->equipSlots = {0, 0, kCloud};
  Spawn& stage = BuildStage();
  CatUnit& cat = *stage.GetUnits().front();
  engine::Animator* found = CatWorkCycle::AnimatorOf(cat);
  ASSERT_NE(found, nullptr);
  engine::Animator& animator = *found;
  const AnimHash& hash = AnimHash::Get();
  EXPECT_EQ(animator.GetInteger(hash.MoveMode), 1);
  engine::Node* item = cat.accessoryItem.Get();
  ASSERT_NE(item, nullptr);
  auto* cloud = item->GetComponent<Behicle_Air>();
  ASSERT_NE(cloud, nullptr);
  const engine::ParticleSystem* wisps = cloud->effect.Get();
  ASSERT_NE(wisps, nullptr);
  EXPECT_FALSE(wisps->isPlaying());
  // Sent walking as the routines send it, the cat flies and its cloud trails wisps; standing
  // again, they stop.
  animator.SetBool(hash.Stand, false);
  // The request names the plain walk, yet the state waited for is the flying one: the move mode of
  // 1 decides the variant. The fade takes 0.1 s, about 6 frames, so 60 frames leave ample room.
  animator.CrossFadeInFixedTime("walk", 0.1f);
  EXPECT_TRUE(
      StepUntil([&] { return animator.GetCurrentAnimatorStateInfo(0).IsName("walk_air"); }, 60));
  EXPECT_TRUE(wisps->isPlaying());
  animator.SetBool(hash.Stand, true);
  EXPECT_TRUE(StepUntil([&] { return !wisps->isPlaying(); }, 60));
  // A skateboard instead: the cat rides.
  stage.ChangeEquip(cat, *AssetManager::Instance().Find<Entity_Equip>(kSkateboard), false);
  // Read without running a frame: changing the equipment updates the move mode at once.
  EXPECT_EQ(animator.GetInteger(hash.MoveMode), 2);
}

TEST_F(CatWorkCycleTest, TheNextCatWaitsOutOfSightUntilItsRevealIsClosed) {
  DataManager::Instance().LoadGameData();
  AddKitchen({1, 0});
  Spawn& stage = BuildStage();
  stage.AddUnit(*stage.GetWorkAll()[1]);
  CatUnit& cat = *stage.GetUnits()[1];
  ASSERT_TRUE(UIManager::Instance().IsOpen(UIId::ShowCat));
  // Two seconds with the window open, twice what other tests allow a cat to appear in once it is
  // closed, so a reveal that ignored the window would show.
  Frames(120);
  EXPECT_GT(Where(cat).y, 50.0f);
  UIManager::Instance().CloseUI(UIId::ShowCat);
  EXPECT_TRUE(StepUntil([&] { return OnBodyPoint(cat); }, kMinute, &cat));
  EXPECT_LT(LargestStep(), 0.1f);
}

TEST_F(CatWorkCycleTest, AKitchenWithADishNotBookedStartsNoNewCycle) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  data.Unit().AddUnitData(23, data.Data().works.front()->id, true);
  Spawn& stage = BuildStage();
  WorkPlace& kitchen = *stage.GetWorkAll().front();
  int booked = 0;
  // Stands in for a finished dish that still waits to be booked. While this hook is set, the
  // kitchen must not begin another cycle.
  kitchen.onComplete = [&booked] { ++booked; };
  const auto lastTime = kitchen.data->lastTime;
  const int cycle = kitchen.asset->completeTime;
  // Each round moves the clock by two full cycles, so six go by in all, and the 30 frames give the
  // stage time to poll.
  for (int round = 0; round < 3; ++round) {
    clock_->Advance(cycle * 2.0);
    Frames(30);
  }
  EXPECT_EQ(kitchen.data->lastTime, lastTime);
  EXPECT_TRUE(static_cast<bool>(kitchen.onComplete));
  // Once booked, the overdue cycle completes at the next poll.
  kitchen.onComplete();
  // Clearing the hook is what frees the kitchen; calling it alone would leave the dish pending.
  kitchen.onComplete = nullptr;
  Frames(30);
  EXPECT_NE(kitchen.data->lastTime, lastTime);
  // The single call is the one made by the test, so the stage never ran the hook itself.
  EXPECT_EQ(booked, 1);
}

TEST_F(CatWorkCycleTest, ACatWithoutARouteWaitsWhereItIsAndArrivesOnceTheMeshReachesItsWork) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  // The search begins at x = -1 in row 0 and moves left past the cells already in use: if -1 and
  // -2 are taken, the island is at -3.
  std::vector<GridCell> cells = data.Work().GetBuildCells();
  // A kitchen on a cell the field leaves out: cut off from every walk.
  GridCell island{-1, 0};
  while (std::find(cells.begin(), cells.end(), island) != cells.end()) --island.x;
  AddKitchen(island);
  Spawn& stage = BuildStage();
  WorkPlace& kitchen = *stage.GetWorkAll()[1];
  stage.AddUnit(kitchen);
  UIManager::Instance().CloseUI(UIId::ShowCat);
  CatUnit& cat = *stage.GetUnits()[1];
  ASSERT_TRUE(StepUntil([&] { return Where(cat).y < 50.0f; }, 60, &cat));
  const Vec3 waiting = Where(cat);
  Frames(10 * 60);
  // Still asking, where it stood: no teleport, no arrival.
  EXPECT_FALSE(OnBodyPoint(cat));
  EXPECT_LT(glm::length(Where(cat) - waiting), 0.05f);

  data.Work().SetBuildCells([&] {
    std::vector<GridCell> joined = data.Work().GetBuildCells();
    // Fills the row from the island up to x = -1, so no gap is left on that side: an island at -3
    // appends -3, -2 and -1.
    for (GridCell cell{island.x, 0}; cell.x < 0; ++cell.x) joined.push_back(cell);
    return joined;
  }());
  // The order matters: first the cells, then the field made from them, then the navigation mesh
  // over that field.
  stage.SetFieldAll();
  const engine::RoutineHandle refresh = stage.StartRoutine(stage.RefreshNavMesh());
  for (int frame = 0; frame < 600 && world().routines().IsRunning(refresh); ++frame) {
    // Waiting for the bake before each frame keeps the frame count independent of how long the
    // bake takes in real time.
    stage.NavMesh()->WaitForBake();
    Frames(1);
  }
  // The long wait above was not recorded, so the walk is measured from a fresh trail.
  trail.clear();
  EXPECT_TRUE(StepUntil([&] { return OnBodyPoint(cat); }, kMinute, &cat));
  EXPECT_LT(LargestStep(), 0.1f);
}

TEST_F(CatWorkCycleTest, ACatTakenOffTheStageMidWalkEndsItsRoutines) {
  DataManager::Instance().LoadGameData();
  AddKitchen({1, 0});
  Spawn& stage = BuildStage();
  ASSERT_TRUE(StepUntil([&] { return OnBodyPoint(*stage.GetUnits().front()); }, kMinute));
  Frames(60);
  // Counted only after the first cat has arrived and had a second to settle. Taken earlier, its
  // walking routines would raise the baseline and could hide some left behind by the removed cat.
  const std::size_t before = world().routines().Count();
  WorkPlace& kitchen = *stage.GetWorkAll()[1];
  stage.AddUnit(kitchen);
  UIManager::Instance().CloseUI(UIId::ShowCat);
  CatUnit* cat = stage.GetUnits()[1].get();
  ASSERT_TRUE(StepUntil(
      [&] {
        const engine::NavMeshAgent* agent = CatWorkCycle::AgentOf(*cat);
        // A path and real speed together prove that the cat is under way, neither hidden nor still
        // waiting for a route.
        return agent && agent->hasPath() && glm::length(agent->velocity()) > 0.1f;
      },
      kMinute));
  stage.RemoveUnit(*cat);
  EXPECT_EQ(kitchen.unit, nullptr);
  EXPECT_EQ(stage.GetUnits().size(), 1u);
  Frames(5 * 60);
  // At most, not exactly, the earlier count: other routines may have ended in the meantime.
  EXPECT_LE(world().routines().Count(), before);
  // The workplace takes a new cat, who walks in as the first did.
  stage.AddUnit(kitchen);
  // Every hire opens the reveal again, and the new cat stays hidden until it is closed.
  UIManager::Instance().CloseUI(UIId::ShowCat);
  CatUnit& next = *stage.GetUnits()[1];
  EXPECT_TRUE(StepUntil([&] { return OnBodyPoint(next); }, kMinute));
}

TEST_F(CatWorkCycleTest, ADeliveryCarriesToTheKitchenPoursAndGoesBackToWork) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  AddKitchen({1, 0});
  data.Data().works.back()->workIndex = 1;  // a fish board beside the kitchen
  data.Unit().AddUnitData(23, data.Data().works.front()->id, true);
  data.Unit().AddUnitData(26, data.Data().works.back()->id, false);
  Spawn& stage = BuildStage();
  ASSERT_EQ(stage.GetUnits().size(), 2u);
  CatUnit& cat = *stage.GetUnits()[1];
  WorkPlace& board = *cat.work;
  ASSERT_EQ(board.data->workIndex, 1);
  ASSERT_EQ(board.data->materialIndex, 0);
  Frames(120);
  ASSERT_TRUE(OnBodyPoint(cat));
  const Vec3 kitchen = stage.GetWorkAll().front()->root.Get()->transform().position();
  stage.Deliver(cat);
  EXPECT_TRUE(cat.busy);
  float nearest = 1e9f;
  bool poured = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The condition also keeps a record: the closest approach, and whether a goods particle
        // was ever in use. The particle is gone again soon after the pour, so it has to be
        // remembered until the cat is back.
        nearest = std::min(nearest, glm::length(Where(cat) - kitchen));
        poured = poured || stage.GoodsPool().InUseCount() > 0;
        return poured && !cat.busy && OnBodyPoint(cat);
      },
      kMinute, &cat))
      << "poured " << poured << ", busy " << cat.busy;
  EXPECT_LT(nearest, 1.6f);
  EXPECT_LT(LargestStep(), 0.1f);
  // The goods particle goes back to its pool a second after the pour.
  Frames(120);
  EXPECT_EQ(stage.GoodsPool().InUseCount(), 0u);
}

TEST_F(CatWorkCycleTest, AfterPouringACatRestsAtAWaitingRestWorkplaceAndGoesBackToWork) {
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  AddKitchen({1, 0});
  // Must come before the next AddKitchen, because back() is always the workplace added last. The
  // next one is again a copy of the first kitchen and needs its own index.
  data.Data().works.back()->workIndex = 1;
  AddKitchen({0, 1});
  data.Data().works.back()->workIndex = 2;  // a cushion
  data.Unit().AddUnitData(23, data.Data().works.front()->id, true);
  data.Unit().AddUnitData(26, data.Data().works[1]->id, false);
  Spawn& stage = BuildStage();
  CatUnit& cat = *stage.GetUnits()[1];
  WorkPlace& cushion = *stage.GetWorkAll()[2];
  Frames(120);
  data.WorkTimer().AddRestWork(cushion);
  ASSERT_EQ(data.WorkTimer().GetFirstRestWork(), &cushion);
  stage.Deliver(cat);
  ASSERT_TRUE(StepUntil([&] { return cat.restWork == &cushion; }, kMinute));
  // Taken off the waiting list: no second cat rests there meanwhile.
  EXPECT_EQ(data.WorkTimer().GetFirstRestWork(), nullptr);
  // The cushion lists the cat as its unit while cat.work still names the board, which is why
  // OnBodyPoint below means back at its own work.
  EXPECT_EQ(cushion.unit, &cat);
  ASSERT_TRUE(
      StepUntil([&] { return !cat.restWork && !cat.busy && OnBodyPoint(cat); }, 3 * kMinute, &cat));
  EXPECT_EQ(cushion.unit, nullptr);
  EXPECT_LT(LargestStep(), 0.1f);
}

// The umbrella perk pays an energy pickup at the cook for each dish finished in the rain.
TEST_F(CatWorkCycleTest, ADishFinishedInTheRainLeavesAnEnergyPickupWhenTheUmbrellaIsOwned) {
  struct PickupHud : NullStageHud {
    // Keeps only the place of each pickup; the collect action is dropped, so no pickup is ever
    // collected here.
    void ShowEnergyIcon(const Vec3& at, std::function<void()> /*collect*/) override {
      pickups.push_back(at);
    }
    std::vector<Vec3> pickups;
  };
  const auto hud = std::make_shared<PickupHud>();
  Ports::SetHud(hud);
  DataManager& data = DataManager::Instance();
  data.LoadGameData();
  data.Unit().AddUnitData(23, data.Data().works.front()->id, true);
  auto umbrella = std::make_shared<PurchaseData>();
  umbrella->index = ShopRow::Umbrella;
  umbrella->count = 1;
  Spawn& stage = MakeStage();
  // The umbrella is added between making and starting the stage, so it is owned before the first
  // dish is cooked.
  data.Data().purchases.push_back(umbrella);
  StartStage(stage);
  WorkPlace& kitchen = *stage.GetWorkAll().front();
  const int cycle = kitchen.asset->completeTime;
  const auto finishOne = [&] {
    // One second past the full cycle makes the dish due. It is then booked and its hook cleared,
    // or the second call would find the kitchen blocked and finish nothing.
    clock_->Advance(cycle + 1.0);
    Frames(30);
    if (kitchen.onComplete) {
      kitchen.onComplete();
      kitchen.onComplete = nullptr;
    }
  };
  // The dry dish is the control: with the umbrella already owned, it shows that the weather
  // decides.
  data.Data().weather = 1;
  finishOne();
  EXPECT_TRUE(hud->pickups.empty()) << "dry: no pickup";
  data.Data().weather = 2;
  finishOne();
  ASSERT_EQ(hud->pickups.size(), 1u);
  const Vec3 cook = kitchen.unit->root.Get()->transform().position();
  EXPECT_NEAR(hud->pickups.front().y, cook.y + 0.6f, 1e-3f);
  // Takes this test's display out of the shared ports, so that it does not stay registered for
  // later tests.
  Ports::SetHud(nullptr);
}

}  // namespace
}  // namespace game::testing
