/*
 * Runs a small 2D physics world and checks resting contact, hinge motors with limits, and ray
 * casts filtered by layer. Bodies are created by the world and handed out as references, then
 * given shapes, and the world is moved on either by Advance, which takes a frame time, or by Step,
 * which takes none. The tests read the results back from the bodies, the hinge or the ray hits.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::physics2d {
namespace {

// Layers are plain numbers here; a ray mask needs them as bits, 1 << layer.
constexpr int kFloorLayer = 3;
constexpr int kBallLayer = 12;

// A floor 10 wide and 1 high, centred at y = -3 so that its top is at -2.5, and a ball of diameter
// 0.8 dropped from y = 2. The ball pointer refers to a body of this world and is valid until that
// body is destroyed.
struct Pit {
  World world;
  Body* ball = nullptr;
  explicit Pit(float spin = 0.0f) {
    Body& floor = world.CreateBody({BodyType::Static, {0.0f, -3.0f}});
    floor.AddShape({ShapeDef::Kind::Box, {10.0f, 1.0f}, {}, 0.0f, 1.0f, 0.6f, 0.0f, kFloorLayer});
    ball = &world.CreateBody({BodyType::Dynamic, {0.3f, 2.0f}});
    ball->AddShape({ShapeDef::Kind::Circle, {0.8f, 0.8f}, {}, 0.0f, 1.0f, 0.6f, 0.2f, kBallLayer});
    if (spin != 0.0f) ball->AddAngularImpulse(spin);
  }
};

TEST(PhysicsWorld2DTest, ABallComesToRestOnTheFloorTheSameWhateverTheFrameTimes) {
  // Two seconds as 120 even frames, as 60 double frames, and as uneven frames.
  Pit even(0.5f), coarse(0.5f), uneven(0.5f);
  for (int i = 0; i < 120; ++i) even.world.Advance(1.0f / 60.0f);
  for (int i = 0; i < 60; ++i) coarse.world.Advance(1.0f / 30.0f);
  const std::vector<float> frames{0.01f, 0.03f, 0.005f, 0.0216667f};
  float elapsed = 0.0f;
  for (int i = 0; elapsed < 2.0f - 1e-4f; ++i) {
    // The four frames add up to four sixtieths of a second. The last frame is cut to what is left
    // of the two seconds, and the 1e-4 in the loop's condition keeps float rounding from adding a
    // sliver of a frame.
    const float dt = std::min(frames[static_cast<std::size_t>(i) % frames.size()], 2.0f - elapsed);
    uneven.world.Advance(dt);
    elapsed += dt;
  }
  // Resting on the floor's top (-2.5) by its radius.
  EXPECT_NEAR(even.ball->position().y, -2.1f, 0.02f);
  // Compared exactly, not nearly: the length of the frames must not leak into the simulation at
  // all.
  EXPECT_EQ(even.ball->position(), coarse.ball->position());
  EXPECT_EQ(even.ball->position(), uneven.ball->position());
  EXPECT_EQ(even.ball->angle(), uneven.ball->angle());
}

TEST(PhysicsWorld2DTest, AHingeMotorTurnsItsArmToTheLimitBothWays) {
  World world({0.0f, 0.0f});
  Body& head = world.CreateBody({BodyType::Kinematic, {0.0f, 0.0f}});
  // Centred 0.6 below the pivot and 1.2 long, the arm hangs with its upper end on the hinge.
  Body& arm = world.CreateBody({BodyType::Dynamic, {0.0f, -0.6f}});
  arm.AddShape({ShapeDef::Kind::Box, {0.15f, 1.2f}});
  HingeJoint& hinge =
      world.CreateHinge(head, arm, {0.0f, 0.0f}, {true, 3.0f, 50.0f, true, -0.4f, 0.6f});
  for (int i = 0; i < 120; ++i) world.Step();
  EXPECT_NEAR(hinge.angle(), 0.6f, 0.03f);
  // This is the speed asked for, not the arm's own: it still reads 3 while the arm stands at its
  // limit.
  EXPECT_FLOAT_EQ(hinge.motorSpeed(), 3.0f);
  hinge.SetMotorSpeed(-3.0f);
  for (int i = 0; i < 120; ++i) world.Step();
  EXPECT_NEAR(hinge.angle(), -0.4f, 0.03f);
  EXPECT_FLOAT_EQ(hinge.maxMotorTorque(), 50.0f);

  // A push with the motor off swings it freely, within the limits.
  hinge.EnableMotor(false);
  // The arm is at the lower limit of -0.4, so a positive torque pushes it away from the stop.
  arm.AddTorque(40.0f);
  world.Step();
  EXPECT_GT(arm.angularVelocity(), 0.0f);
}

TEST(PhysicsWorld2DTest, RayCastsFindTheNearestShapeOnTheMaskOnly) {
  Pit pit;
  // Centred under the ray, the ball is hit at its very top, 0.4 above its centre.
  pit.ball->SetTransform({0.0f, 0.0f}, 0.0f);
  const Vec2 from{0.0f, 10.0f};
  const Vec2 to{0.0f, -10.0f};
  const auto ball = pit.world.RayCast(from, to, 1 << kBallLayer);
  ASSERT_TRUE(ball.has_value());
  EXPECT_EQ(ball->body, pit.ball);
  EXPECT_NEAR(ball->point.y, 0.4f, 1e-3f);
  const auto floor = pit.world.RayCast(from, to, 1 << kFloorLayer);
  ASSERT_TRUE(floor.has_value());
  EXPECT_NEAR(floor->point.y, -2.5f, 1e-3f) << "the ball above it is on another layer";
  const auto both = pit.world.RayCast(from, to, (1 << kFloorLayer) | (1 << kBallLayer));
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->body, pit.ball);
  EXPECT_FALSE(pit.world.RayCast(from, to, 1 << 5).has_value());
  // The floor ends at x = 5, so even a mask of all layers finds nothing at 5.9.
  EXPECT_FALSE(pit.world.RayCast({5.9f, 10.0f}, {5.9f, -10.0f}, ~0).has_value());

  // A body that went takes its hinges with it and is no longer hit.
  Body& arm = pit.world.CreateBody({BodyType::Dynamic, {0.0f, 5.0f}});
  pit.world.CreateHinge(*pit.ball, arm, {0.0f, 5.0f}, {});
  // The pointer pit.ball must not be used after this. The step that follows runs with the arm
  // still in the world but its hinge partner gone.
  pit.world.DestroyBody(*pit.ball);
  pit.world.Step();
  const auto after = pit.world.RayCast(from, to, 1 << kBallLayer);
  EXPECT_FALSE(after.has_value());
}

}  // namespace
}  // namespace engine::physics2d
