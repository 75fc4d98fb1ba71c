// A swinging part turns about its axis around the pose it woke in, at its speed, from its start.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/stage/SwayMotion.h"

namespace game {
namespace {

TEST(SwayMotionTest, SwingsAboutItsRestPoseAtItsSpeedFromItsStart) {
  engine::World world;
  engine::Node& banner = engine::Node::Create("banner");
  banner.transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
  const engine::Quat rest = banner.transform().localRotation();
  // A quarter swing in: at its widest at once; at speed 0.5 a swing takes 2 s.
  SwayMotion& sway = SwayMotion::Attach(banner, 0.5f, 0.25f, 12.0f, {0.0f, 0.0f, 2.0f});
  EXPECT_FLOAT_EQ(sway.AngleAt(0.0f), 12.0f);
  EXPECT_NEAR(sway.AngleAt(1.0f), -12.0f, 1e-4f);
  EXPECT_NEAR(sway.AngleAt(2.0f), 12.0f, 1e-4f);
  EXPECT_NEAR(sway.AngleAt(0.5f), 0.0f, 1e-4f);

  for (int frame = 0; frame < 20; ++frame) world.Step(1.0 / 60.0);
  const float expected = sway.AngleAt(static_cast<float>(world.clock().time()));
  ASSERT_GT(std::fabs(expected), 3.0f);
  const engine::Quat turn = glm::inverse(rest) * banner.transform().localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), std::fabs(expected), 0.05f);
  const engine::Vec3 axis = glm::axis(turn);
  EXPECT_NEAR(std::fabs(axis.z), 1.0f, 1e-3f) << "about its own axis only";
  EXPECT_EQ(&SwayMotion::Attach(banner, 1.0f, 0.0f, 5.0f, {1, 0, 0}), &sway) << "one per node";
}

}  // namespace
}  // namespace game
