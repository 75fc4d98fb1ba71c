// Money particles homing on a counter, and the effects that seed their particles.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/stage/motion/ParticleTracking.h"
#include "game/stage/motion/SetParticleSeed.h"
#include "tests/game/stage/motion/MotionFixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::ParticleSystem;
using engine::Vec3;

constexpr double kStep = 0.125;

class ParticleTrackingTest : public MotionTest {
 protected:
  // Coins that stand still where they were emitted, living 1 s.
  ParticleSystem& MakeCoins(Node& node, int count,
                            engine::SimulationSpace space = engine::SimulationSpace::World) {
    auto& system = node.AddComponent<ParticleSystem>();
    auto& s = system.settings();
    s.playOnAwake = false;
    s.rateOverTime = 0;
    s.startSpeed = {0, 0};
    s.startLifetime = {1, 1};
    s.simulationSpace = space;
    system.Emit(count);
    return system;
  }
};

TEST_F(ParticleTrackingTest, WithoutATargetItLeavesTheParticlesAloneAndNeverSwitchesOff) {
  Node& effect = Node::Create("coins");
  ParticleSystem& coins = MakeCoins(effect, 3);
  effect.AddComponent<ParticleTracking>();
  Steps(2, kStep);
  ASSERT_EQ(coins.particleCount(), 3u);
  EXPECT_EQ(coins.particles()[0].position, Vec3(0, 0, 0));
  Steps(20, kStep);  // every coin has died of age, and still the effect stays on
  EXPECT_EQ(coins.particleCount(), 0u);
  EXPECT_TRUE(effect.activeSelf());
}

TEST_F(ParticleTrackingTest, WithATargetTheParticlesHomeAndTheEffectEndsWithItsActionOnce) {
  Node& counter = Node::Create("counter");
  counter.transform().SetPosition({8, 0, 0});
  Node& effect = Node::Create("coins");
  ParticleSystem& coins = MakeCoins(effect, 2);
  auto& tracking = effect.AddComponent<ParticleTracking>();
  int finished = 0;
  tracking.SetTarget(&counter, [&] { ++finished; });

  // The system ages the coins by dt, then they move: at 0.875 s left, k = 0.6699..., so dt / k
  // of the way: 8 x 0.125 / 0.6699 = 1.4927.
  Steps(1, kStep);
  ASSERT_EQ(coins.particleCount(), 2u);
  const float left = coins.particles()[0].remainingLifetime();
  EXPECT_FLOAT_EQ(left, 0.875f);
  EXPECT_NEAR(coins.particles()[0].position.x, 8.0f * 0.125f / (left * left * left), 1e-4f);
  const float firstStep = coins.particles()[0].position.x;
  Steps(1, kStep);
  EXPECT_GT(coins.particles()[0].position.x - firstStep, firstStep) << "faster as life runs out";

  // Once dt outgrows the cube of the life left (under 0.5 s left), they vanish.
  Steps(6, kStep);
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_EQ(finished, 1);
  effect.SetActive(true);
  Steps(2, kStep);
  EXPECT_FALSE(effect.activeSelf()) << "nothing left to fly: off again";
  EXPECT_EQ(finished, 1) << "the action ran once and was forgotten";
}

TEST_F(ParticleTrackingTest, ParticlesOfTheEffectsOwnSpaceChaseTheTargetThere) {
  Node& counter = Node::Create("counter");
  counter.transform().SetPosition({8, 0, 0});
  Node& effect = Node::Create("coins");
  effect.transform().SetPosition({4, 0, 0});
  ParticleSystem& coins = MakeCoins(effect, 1, engine::SimulationSpace::Local);
  effect.AddComponent<ParticleTracking>().SetTarget(&counter);
  Steps(1, kStep);
  ASSERT_EQ(coins.particleCount(), 1u);
  EXPECT_NEAR(coins.particles()[0].position.x, 4.0f * 0.125f / (0.875f * 0.875f * 0.875f), 1e-4f);
}

TEST_F(ParticleTrackingTest, EachShowingSeedsTheParticlesFromTheClock) {
  // Second 42 times millisecond 500.
  clock_->Set(services::DateTime(2024, 3, 1, 12, 0, 42, 500));
  Node& puff = Dormant("puff");
  auto& system = puff.AddComponent<ParticleSystem>();
  puff.AddComponent<SetParticleSeed>();
  puff.SetActive(true);
  EXPECT_EQ(system.settings().seed, 42u * 500u);
  clock_->Set(services::DateTime(2024, 3, 1, 12, 0, 7, 3));
  puff.SetActive(false);
  puff.SetActive(true);
  EXPECT_EQ(system.settings().seed, 21u);
}

}  // namespace
}  // namespace game::testing
