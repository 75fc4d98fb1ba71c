// The showcase cat's motion on the shipped cat model, stepped at 1/60 s with scripted draws.
#include "game/stage/SampleMotion.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/StageArtNames.h"
#include "tests/game/stage/StageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

class SampleMotionTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    root_ = world().resources().Instantiate(stage_art::kCatTemplate);
    ASSERT_NE(root_, nullptr);
    // Facing the viewer, as a window shows it.
    root_->transform().SetLocalEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    body_.bodyTrans = root_;
    body_.head = CatAppearance::GetHead(*root_);
    body_.faceMaterial = std::make_shared<engine::Material>();
    for (auto& eye : body_.eyeTextures) eye = std::make_shared<engine::Texture>();
    body_.faceMaterial->mainTexture = body_.eyeTextures[0];
    motion_ = &root_->AddComponent<SampleMotion>();
  }

  // Blink, cheek and head routines draw their ints from one queue in the order they come due:
  // the blink's first wait (0: 2 s) and the first cheek twitch come first. The cheek draws again
  // every second; the blink draws its next wait when the eyes open again.
  void Start(int blinkChoice = 0, int twitch = 0) {
    random_->PushInts({blinkChoice, twitch});
    motion_->SetSampleBody(body_);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  int Eyes() const {
    for (int i = 0; i < 3; ++i) {
      if (body_.faceMaterial->mainTexture == body_.eyeTextures[static_cast<std::size_t>(i)])
        return i;
    }
    return -1;
  }
  const SampleMotion::State& S() const { return motion_->state(); }

  Node* root_ = nullptr;
  CatBody body_;
  SampleMotion* motion_ = nullptr;
};

TEST_F(SampleMotionTest, ItBlinksEveryTwoOrThreeSecondsButNeverOverTheThirdFace) {
  Start(0);
  random_->PushInts({0, 0, 1});  // cheek at 1 s and 2 s, then a 3 s wait after the blink
  Seconds(1.95);
  EXPECT_EQ(Eyes(), 0);
  Seconds(0.1);
  EXPECT_EQ(Eyes(), 1) << "closed 2 s in";
  Seconds(0.1);
  EXPECT_EQ(Eyes(), 0) << "open again 0.1 s later";
  Seconds(2.8);
  EXPECT_EQ(Eyes(), 0) << "the next blink waits 3 s";
  Seconds(0.15);
  EXPECT_EQ(Eyes(), 1);

  Seconds(0.2);
  motion_->EyeControl(2);
  random_->PushInts({0, 0, 0});
  Seconds(8.0);
  EXPECT_EQ(Eyes(), 2);
  EXPECT_EQ(S().eyeState, 2);
}

TEST_F(SampleMotionTest, RestPosesAreDrawnAndEasedToWhileTheCheekTwitches) {
  Start(0, 2);
  EXPECT_FLOAT_EQ(S().twitchTarget, 2.0f);
  Frames(1);
  EXPECT_NEAR(S().twitchAngle, 0.1f, 1e-4f) << "6 degrees a second";
  Frames(19);
  EXPECT_FLOAT_EQ(S().twitchAngle, 2.0f);

  // Rest forward 20, right -30, next pose in 1 s; then the reset's twitch of max(-4, 0).
  random_->PushInts({20, -30, -4});
  random_->PushFloats({1.0f});
  motion_->ResetPosition();
  EXPECT_FLOAT_EQ(S().headForward, 20.0f) << "the first pose is taken at once";
  EXPECT_FLOAT_EQ(S().headRight, -30.0f);
  EXPECT_FLOAT_EQ(S().twitchTarget, 0.0f);
  EXPECT_FLOAT_EQ(S().twitchAngle, 0.0f);

  // The cheek at 1 s, then the head's next pass at 1.33 s.
  random_->PushInts({0, 5, 40});
  random_->PushFloats({2.0f, 1.0f});
  Seconds(1.05);
  EXPECT_FLOAT_EQ(S().restForward, 5.0f);
  EXPECT_FLOAT_EQ(S().restRight, 40.0f);
  const float forward = S().headForward;
  const float right = S().headRight;
  EXPECT_LT(forward, 20.0f);
  Frames(1);
  const float a = 8.0f / 60.0f;
  EXPECT_NEAR(S().headForward, forward + (5.0f - forward) * a, 1e-3f);
  EXPECT_NEAR(S().headRight, right + (40.0f - right) * a, 1e-3f);

  // While special no pose is drawn and the cheek holds still.
  motion_->SetSpecialMotion(true);
  const float twitch = S().twitchAngle;
  random_->PushInts({3, 3, 3, 3, 3, 3});
  const std::size_t before = random_->IntsLeft();
  Seconds(2.1);
  EXPECT_FLOAT_EQ(S().restForward, 5.0f);
  EXPECT_FLOAT_EQ(S().twitchAngle, twitch);
  EXPECT_LT(random_->IntsLeft(), before) << "blinks and cheek draws go on";
}

TEST_F(SampleMotionTest, TheHeadAndNeckFollowAFingerBesideAndAboveTheCat) {
  Start();
  Node& eye = Node::Create("touch camera");
  eye.transform().SetPosition(Vec3(0.0f, 0.0f, -5.0f));
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(1.0f);
  motion_->SetTouchCamera(&camera);
  const auto finger = [&](const Vec3& world) {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    motion_->TouchOn({screen.x, screen.y});
  };

  Node& head = Must(body_.head);
  const engine::Quat posed = head.transform().localRotation();
  finger(Vec3(0.5f, 0.15f, 0.0f));
  EXPECT_EQ(S().touching, 1);
  EXPECT_NEAR(S().touchOffset, 0.12f, 1e-4f);
  EXPECT_EQ(S().touchSide, 1);
  EXPECT_NEAR(S().touchTilt, 0.0f, 0.05f);
  EXPECT_NEAR(S().touchFactor, 0.55f, 1e-3f);
  Frames(1);
  const float a = 16.0f / 60.0f;  // twice as quick while touched
  EXPECT_NEAR(S().headUp, 24.0f * a, 1e-2f);
  EXPECT_NEAR(S().neckUp, -19.2f * a, 1e-2f);
  EXPECT_NEAR(S().neckRight, 13.2f * a, 1e-2f);
  EXPECT_NEAR(S().headRight, 36.0f * a, 1e-2f) << "facing the viewer adds no turn";
  Frames(120);
  EXPECT_NEAR(S().headUp, 24.0f, 1e-2f);
  EXPECT_NEAR(S().neckUp, -19.2f, 1e-2f);
  EXPECT_NEAR(S().neckRight, 13.2f, 1e-2f);
  // The head bone carries the turn on top of its own pose, and gives it back when let go.
  EXPECT_LT(std::abs(glm::dot(head.transform().localRotation(), posed)), 0.99f);

  // Below the feet line the finger lets go.
  finger(Vec3(0.1f, -0.25f, 0.0f));
  EXPECT_EQ(S().touching, 0);
  EXPECT_FLOAT_EQ(S().touchOffset, 0.0f);
  random_->PushInts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Frames(300);
  EXPECT_NEAR(std::abs(glm::dot(head.transform().localRotation(), posed)), 1.0f, 1e-5f);

  // While special a touch changes nothing.
  motion_->SetSpecialMotion(true);
  finger(Vec3(-0.3f, 0.3f, 0.0f));
  EXPECT_EQ(S().touching, 0);
  EXPECT_EQ(S().touchSide, 1);
}

TEST_F(SampleMotionTest, EatingABigFishShowsTheHappyFaceForItsWholeMealThenRests) {
  Start();
  // A long neck bends less: (1 - 0.8) x 15 = 3 degrees.
  Must(Must(body_.head).parent()).transform().SetLocalScale(Vec3(0.8f));
  random_->PushInts({0, 0, 0, 0, 0, 0, 0, 0});
  motion_->Feed(1.5f);
  EXPECT_TRUE(S().special);
  EXPECT_FLOAT_EQ(S().restForward, 0.0f);
  Seconds(1.1);
  EXPECT_EQ(Eyes(), 2);
  EXPECT_NEAR(S().restForward, 3.0f, 1e-4f);
  Seconds(2.2);
  EXPECT_EQ(Eyes(), 2) << "the blink leaves the happy face alone";
  EXPECT_TRUE(motion_->IsFeeding());
  Seconds(0.3);
  EXPECT_FALSE(motion_->IsFeeding());
  EXPECT_FALSE(S().special);
  EXPECT_EQ(Eyes(), 0);

  // A small fish keeps the open eyes; a second feed cuts the first short.
  motion_->Feed(0.5f);
  Seconds(0.5);
  motion_->Feed(0.5f);
  EXPECT_TRUE(motion_->IsFeeding());
  Seconds(1.2);
  EXPECT_NE(Eyes(), 2);
  EXPECT_FLOAT_EQ(S().restForward, 0.0f);
}

TEST_F(SampleMotionTest, APortraitTakesTheNeutralPoseAndAParkedCatHoldsStill) {
  Start(0, 2);
  Node& head = Must(body_.head);
  const engine::Quat posed = head.transform().localRotation();
  random_->PushInts({25, 50, 0});
  random_->PushFloats({2.0f});
  motion_->ResetPosition();
  Frames(30);
  EXPECT_LT(std::abs(glm::dot(head.transform().localRotation(), posed)), 0.999f);

  motion_->EyeControl(1);
  motion_->PortraitMotion();
  EXPECT_FLOAT_EQ(S().headRight, 0.0f);
  EXPECT_FLOAT_EQ(S().restRight, 0.0f);
  EXPECT_FLOAT_EQ(S().headForward, 0.0f);
  EXPECT_FLOAT_EQ(S().restForward, 0.0f);
  EXPECT_FLOAT_EQ(S().twitchAngle, 0.0f);
  EXPECT_EQ(Eyes(), 0);
  EXPECT_NEAR(std::abs(glm::dot(head.transform().localRotation(), posed)), 1.0f, 1e-6f)
      << "the head is back in its own pose";

  // Parked high up, nothing moves.
  root_->transform().SetPosition(Vec3(0.0f, 100.0f, 0.0f));
  random_->PushInts({10, 10, 0, 0});
  random_->PushFloats({0.6f});
  motion_->ResetPosition();
  const SampleMotion::State held = S();
  Frames(20);
  EXPECT_FLOAT_EQ(S().headForward, held.headForward);
  EXPECT_FLOAT_EQ(S().twitchAngle, held.twitchAngle);
}

}  // namespace
}  // namespace game::testing
