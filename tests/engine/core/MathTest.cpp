// Stepping a value, a point or a rotation toward a goal by a bounded amount.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace {

using engine::Quat;
using engine::Vec3;

TEST(MathTest, MoveTowardsStepsByAtMostTheStepAndLandsExactlyOnTheGoal) {
  EXPECT_FLOAT_EQ(engine::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
  EXPECT_FLOAT_EQ(engine::MoveTowards(1.0f, -5.0f, 1.5f), -0.5f);
  EXPECT_EQ(engine::MoveTowards(4.9f, 5.0f, 1.5f), 5.0f);
  EXPECT_EQ(engine::MoveTowards(Vec3(0, 0, 0), Vec3(3, 4, 0), 2.5f), Vec3(1.5f, 2, 0));
  EXPECT_EQ(engine::MoveTowards(Vec3(0, 0, 0), Vec3(3, 4, 0), 5.0f), Vec3(3, 4, 0));
  EXPECT_EQ(engine::MoveTowards(Vec3(1, 1, 1), Vec3(1, 1, 1), 0.0f), Vec3(1, 1, 1));
}

TEST(MathTest, RotateTowardsTurnsTheShortWayByAtMostTheAngle) {
  const Quat from = engine::QuatFromEuler({0, 0, 0});
  const Quat to = engine::QuatFromEuler({0, 90, 0});
  EXPECT_NEAR(engine::EulerFromQuat(engine::RotateTowards(from, to, 30.0f)).y, 30.0f, 1e-3f);
  EXPECT_NEAR(engine::EulerFromQuat(engine::RotateTowards(from, to, 120.0f)).y, 90.0f, 1e-3f);
  // 350 degrees of yaw is 10 the other way.
  const Quat back = engine::QuatFromEuler({0, 350, 0});
  EXPECT_NEAR(engine::EulerFromQuat(engine::RotateTowards(from, back, 4.0f)).y, 356.0f, 1e-3f);
  // The same rotation written as its negative is already there.
  const Quat there = engine::RotateTowards(to, -to, 1.0f);
  EXPECT_NEAR(std::abs(glm::dot(there, to)), 1.0f, 1e-6f);
}

}  // namespace
