/*
 * Steps a bird through a built stage frame by frame and checks where it comes to rest: on a roof
 * or flag perch, beside the kitchen in rain, or on the ground where a target offers no perch. A
 * test first calls Make, which builds the stage and ties the bird to the fixture through hooks,
 * then queues integer draws and waits in SettleBird until the bird idles. The fixture's rainy_
 * flag is read through a hook, so a weather change needs both the flag and a call to ItsRainy.
 */
#include "game/stage/Bird.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "game/data/GameCodes.h"
#include "game/stage/FieldGrid.h"
#include "tests/game/stage/AmbienceFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Distance over the ground with height left out: from (0, 4, 0) to (3, 0, 4) it is 5, however high
// the first point is.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z)); }

class BirdTest : public AmbienceTest {
 protected:
  // Extra workplaces must be added before BuildStage, because the tests expect to find them on the
  // finished stage, behind the kitchen at index 0.
  Bird& Make(const std::vector<std::pair<int, GridCell>>& works = {}) {
    if (!works.empty()) AddWorks(works);
    stage_ = &BuildStage();
    Bird::Hooks hooks;
    // The hook reads the flag at the time of the call, so a test can change the weather after the
    // bird is made.
    hooks.isRainy = [this] { return rainy_; };
    hooks.firstWork = [this]() -> WorkPlace* {
      return stage_->GetWorkAll().empty() ? nullptr : stage_->GetWorkAll().front().get();
    };
    Bird* bird = Bird::Make(world().resources(), std::move(hooks));
    EXPECT_NE(bird, nullptr);
    return *bird;
  }

  // Steps until the bird is idle again, checking that it is somewhere real on every frame.
  void SettleBird(Bird& bird, double seconds = 20.0) {
    // The frame limit turns a bird that never rests into a test failure instead of an endless
    // loop. One frame runs before the first check, and an idle action of 0 means the bird is still
    // under way.
    for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
      Frames(1);
      ASSERT_TRUE(Finite(bird.transform().position())) << "frame " << frame;
      if (bird.ready() && bird.idleAction() != 0 && !bird.IsFlying()) return;
    }
    ADD_FAILURE() << "the bird never settled";
  }

  Spawn* stage_ = nullptr;
  bool rainy_ = false;
};

TEST_F(BirdTest, ItFliesInLandsAndPerchesOnTheFirstKitchen) {
  Bird& bird = Make();
  WorkPlace& kitchen = *stage_->GetWorkAll().front();
  engine::Node* roof = kitchen.root.Get()->FindChild(Bird::kPerchNames[0]);
  ASSERT_NE(roof, nullptr) << "the kitchen has its roof perch";
  random_->PushInts({1, 1, 1, 1, 1, 1, 1, 1});
  Frames(1);
  // Nothing has moved the bird yet after one frame, so its entry point can be compared exactly; a
  // second later x must have fallen below 4.
  EXPECT_EQ(bird.transform().position(), Vec3(4.0f, 4.0f, 0.0f));
  EXPECT_FALSE(bird.ready());
  Seconds(1.0);
  EXPECT_LT(bird.transform().position().x, 4.0f) << "on its way in";
  SettleBird(bird);
  EXPECT_TRUE(bird.ready());
  EXPECT_EQ(bird.target(), &kitchen);
  EXPECT_EQ(bird.perch(), roof);
  EXPECT_TRUE(bird.perched());
  EXPECT_LT(glm::length(bird.transform().position() - roof->transform().position()), 1e-4f);
}

TEST_F(BirdTest, ATapSendsItOverAndTheSameTargetAgainDoesNothing) {
  Bird& bird = Make({{1, {2, 0}}});
  random_->PushInts({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  SettleBird(bird);
  WorkPlace& board = *stage_->GetWorkAll()[1];
  ASSERT_NE(board.flag.Get(), nullptr);
  bird.SetTargetPos(&board, true);
  // The order takes effect inside SetTargetPos, before another frame is stepped.
  EXPECT_EQ(bird.idleAction(), 0) << "under way";
  SettleBird(bird);
  engine::Node* flagPerch = board.flag.Get()->FindChild(Bird::kPerchNames[1]);
  ASSERT_NE(flagPerch, nullptr);
  EXPECT_EQ(bird.perch(), flagPerch);
  EXPECT_LT(glm::length(bird.transform().position() - flagPerch->transform().position()), 1e-4f);
  // The remembered position is the root of the workplace it left, not the perch it sat on there.
  EXPECT_EQ(bird.prevTargetPos(), stage_->GetWorkAll()[0]->root.Get()->transform().position());
  bird.SetTargetPos(&board, true);
  EXPECT_FALSE(bird.IsFlying()) << "the same target again";
}

TEST_F(BirdTest, RainSendsItDownBesideTheKitchenAndDryWeatherBackUp) {
  Bird& bird = Make();
  random_->PushInts({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  SettleBird(bird);
  WorkPlace& kitchen = *stage_->GetWorkAll().front();
  const Vec3 home = kitchen.root.Get()->transform().position();
  ASSERT_TRUE(bird.perched());

  // The same target twice: its hop-down has no direction, so it drops straight down.
  rainy_ = true;
  const Vec3 above = bird.transform().position();
  random_->PushInts({0});
  bird.ItsRainy(true);
  EXPECT_EQ(bird.perch(), nullptr);
  SettleBird(bird);
  EXPECT_FALSE(bird.perched());
  EXPECT_LT(bird.transform().position().y, 0.3f);
  // Height is ignored here, so a straight drop from the roof would not be enough to pass.
  EXPECT_GT(Flat(bird.transform().position(), above), 0.0f) << "and walks to the side point";
  EXPECT_NEAR(Flat(bird.transform().position(), home), Bird::kSideDistance, 0.25f);

  rainy_ = false;
  bird.ItsRainy(false);
  SettleBird(bird);
  EXPECT_TRUE(bird.perched());
  EXPECT_LT(glm::length(bird.transform().position() - bird.perch()->transform().position()), 1e-4f);
}

TEST_F(BirdTest, WithoutAPerchItIdlesOnTheGroundAndNeverRepeatsAnAction) {
  Bird& bird = Make({{FixedWork::OfflineExtender, {1, 1}}});
  SettleBird(bird);
  WorkPlace& facility = *stage_->GetWork(FixedWork::OfflineExtender);
  bird.SetTargetPos(&facility, true);
  SettleBird(bird);
  EXPECT_EQ(bird.perch(), nullptr);
  EXPECT_FALSE(bird.perched());
  EXPECT_LT(bird.transform().position().y, 0.3f);

  // Draws of 2 every time: the actions alternate, never the same twice.
  for (int i = 0; i < 20; ++i) random_->PushInts({1});
  std::vector<int> actions;
  // Samples 720 frames and folds a run of equal actions into one entry, so the list length counts
  // changes and not frames.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Frames(1);
    if (actions.empty() || actions.back() != bird.idleAction())
      actions.push_back(bird.idleAction());
  }
  ASSERT_GT(actions.size(), 4u);
  for (std::size_t i = 1; i < actions.size(); ++i) EXPECT_NE(actions[i], actions[i - 1]);
}

}  // namespace
}  // namespace game::testing
