/*
 * Drives the interface effects frame by frame and compares scale, alpha, position and blur with
 * values worked out by hand. The world must exist before the effects object is asked for, and a
 * main camera must be tagged for the blur. Several effects take their first step inside the call
 * that starts them, using the current frame's delta, so tests that change the frame length step
 * once before starting an effect. Completion actions are counted to show that they run once, at
 * the end.
 */
#include "game/shell/UIEffects.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSprite.h"
#include "services/random/ScriptedRandom.h"

namespace {

using engine::Vec3;
using game::UIEffects;

// The world is declared before the reference to the effects object, so it is constructed first.
// Input is shared between tests, hence the clearing in the destructor.
class UIEffectsTest : public ::testing::Test {
 protected:
  UIEffectsTest() {
    engine::Node& cameraNode = engine::Node::Create("camera");
    cameraNode.SetTag(engine::Camera::kMainCameraTag);
    camera = &cameraNode.AddComponent<engine::Camera>();
    // Every effect starts inside a frame, as the game's callers do.
    world.Step(dt);
  }
  ~UIEffectsTest() override { engine::Input::Instance().Clear(); }

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }
  float Scale(const engine::Node& node) const { return node.transform().localScale().x; }

  // An eighth of a second is exact in binary, so repeated steps add up without rounding. Tests
  // overwrite it when they need finer frames.
  double dt = 0.125;
  engine::World world;
  engine::Camera* camera = nullptr;
  UIEffects& fx = UIEffects::Instance();
};

TEST_F(UIEffectsTest, TheBlurFadesInInHalfASecondOutInAQuarterAndTurnsAroundWhereItIs) {
  fx.SetCameraBlur(true);
  // The call itself makes the first step: 2 per second * 0.125 s = 0.25.
  EXPECT_FLOAT_EQ(fx.BlurStrength(), 0.25f);
  Steps(1);
  EXPECT_FLOAT_EQ(fx.BlurStrength(), 0.5f);
  fx.SetCameraBlur(false);  // 4 per second from one half
  EXPECT_FLOAT_EQ(fx.BlurStrength(), 0.0f);
  auto* effect = camera->GetComponent<engine::PostEffect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->enabled()) << "switched off once nothing is left";

  fx.SetCameraBlur(true);
  // 0.25 from the call plus three steps of 0.25 reaches exactly 1.
  Steps(3);
  EXPECT_FLOAT_EQ(fx.BlurStrength(), 1.0f);
  EXPECT_TRUE(effect->enabled());
  EXPECT_FLOAT_EQ(effect->blur(), UIEffects::kFullBlurPixels);
  fx.SetCameraBlur(false);
  // The call took the blur from 1 to 0.5, and this frame takes off the other half.
  Steps(1);
  EXPECT_FLOAT_EQ(fx.BlurStrength(), 0.0f);
  EXPECT_FALSE(effect->enabled());
}

TEST_F(UIEffectsTest, AWindowPopsInFromHalfSizePastFullAndEndsAtExactlyOne) {
  dt = 1.0 / 32;
  // Makes the new frame length the current one; without it the tween's first step would still use
  // 0.125 s.
  Steps(1);
  engine::Node& window = engine::Node::Create("window");
  fx.ScaleTweenUI(window.transform(), nullptr);
  float expected = 0.5f;
  for (int frame = 0; frame < 4; ++frame) {
    // Each frame covers 0.625 of what is left to 1.05, so the scale runs 0.5, 0.844, 0.973, 1.021,
    // 1.039. The overshoot is then replaced by exactly 1, once the tenth of a second is over.
    expected += (1.05f - expected) * 0.625f;
    EXPECT_NEAR(Scale(window), expected, 1e-5) << frame;
    Steps(1);
  }
  EXPECT_FLOAT_EQ(Scale(window), 1.0f);

  // Closed during its tenth of a second, it keeps the scale it had.
  fx.ScaleTweenUI(window.transform(), nullptr);
  Steps(1);
  // Hiding the window stops the tween where it is, so the final jump to 1 does not happen.
  window.SetActive(false);
  const float kept = Scale(window);
  Steps(4);
  EXPECT_FLOAT_EQ(Scale(window), kept);
  EXPECT_LT(kept, 1.05f);
}

TEST_F(UIEffectsTest, APressBouncesAlongItsCurveForAFifthOfASecondAndRestartsOnANewPress) {
  // The curve swells to 1.1, dips to 0.96 and settles at 1.
  EXPECT_FLOAT_EQ(UIEffects::PressCurve(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(UIEffects::PressCurve(0.08f), 1.1f);
  EXPECT_FLOAT_EQ(UIEffects::PressCurve(0.16f), 0.96f);
  EXPECT_FLOAT_EQ(UIEffects::PressCurve(0.3f), 1.0f);

  dt = 1.0 / 32;
  Steps(1);
  engine::Node& button = engine::Node::Create("button");
  fx.ScaleTweenButton(button.transform());
  EXPECT_FLOAT_EQ(Scale(button), UIEffects::PressCurve(1.0f / 32));
  Steps(3);
  // Pressed again at t = 4/32. The bounce restarts at 1/32 and replaces the running one, so the
  // count stays at 1.
  fx.ScaleTweenButton(button.transform());
  EXPECT_FLOAT_EQ(Scale(button), UIEffects::PressCurve(1.0f / 32)) << "a new press starts over";
  EXPECT_EQ(fx.PressBounceCount(), 1u);
  // Six frames bring t to 7/32, just past a fifth of a second. The bounce is still listed, because
  // the end is noticed one frame later.
  Steps(6);
  EXPECT_TRUE(fx.IsPressBouncing(button.transform()));
  Steps(1);  // t reached 0.21875 the frame before
  EXPECT_FLOAT_EQ(Scale(button), 1.0f);
  EXPECT_EQ(fx.PressBounceCount(), 0u);
}

TEST_F(UIEffectsTest, AHeldButtonRepeatsItsLastClickAfterASecondEveryFifthThenEveryTenth) {
  dt = 0.05;
  engine::Node& node = engine::Node::Create("plus");
  node.AddComponent<engine::UiSprite>();
  auto& button = node.AddComponent<engine::Button>();
  std::vector<float> fired;
  int first = 0;
  // Two handlers are added so the test can tell them apart: repeats must reach the last one and
  // leave this one at 0.
  button.onClick.Add([&] { ++first; });
  button.onClick.Add([&] { fired.push_back(engine::Time::time()); });
  fx.SetContinuousButton(button);

  engine::Input& input = engine::Input::Instance();
  input.Push({engine::InputEvent::Kind::TouchDown, 0, {10, 10}});
  // BeginFrame takes in the pushed event, so the touch counts as held before the button is told of
  // the press.
  input.BeginFrame();
  const float pressed = engine::Time::time();
  button.OnPointerDown({});
  for (int i = 0; i < 80; ++i) {
    input.BeginFrame();
    world.Step(dt);
  }
  EXPECT_EQ(first, 0) << "only the last click handler repeats";
  // The last loop starts at index 12, so 14 entries give it at least two gaps to compare.
  ASSERT_GE(fired.size(), 14u);
  // One frame of 0.05 s plus a margin for rounding.
  EXPECT_NEAR(fired[0] - pressed, 1.0f, 0.051f);
  for (std::size_t i = 1; i < 10; ++i) EXPECT_NEAR(fired[i] - fired[i - 1], 0.2f, 1e-3) << i;
  // The gaps at indexes 10 and 11 are not compared, since the change from 0.2 s to 0.1 s falls
  // around there.
  for (std::size_t i = 12; i < fired.size(); ++i) {
    EXPECT_NEAR(fired[i] - fired[i - 1], 0.1f, 1e-3) << i;
  }

  input.Push({engine::InputEvent::Kind::TouchUp, 0, {10, 10}});
  input.BeginFrame();
  world.Step(dt);
  input.BeginFrame();
  const std::size_t atRelease = fired.size();
  Steps(20);
  // Allows for one repeat that was already due when the touch ended.
  EXPECT_LE(fired.size(), atRelease + 1) << "the repeats end with the touch";
}

TEST_F(UIEffectsTest, FadesMoveThePanelAlphaAtTheirSpeedAndRunTheirAction) {
  engine::Node& node = engine::Node::Create("story");
  auto& panel = node.AddComponent<engine::Panel>();
  int done = 0;
  fx.FadeIn(
      panel, nullptr, [&] { ++done; }, 2.0f);
  // Unlike the blur, the fade does not advance in the call: it sets alpha to 0, and four frames of
  // 2 * 0.125 bring it to 1.
  EXPECT_FLOAT_EQ(panel.alpha(), 0.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(panel.alpha(), 0.25f);
  Steps(3);
  EXPECT_FLOAT_EQ(panel.alpha(), 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(node.activeSelf());

  fx.FadeOut(
      panel, nullptr, [&] { ++done; }, 4.0f);
  Steps(1);
  EXPECT_FLOAT_EQ(panel.alpha(), 0.5f);
  EXPECT_EQ(done, 1);
  // At 4 per second a frame takes 0.5, so the second one reaches 0, hides the node and runs the
  // action.
  Steps(1);
  EXPECT_FALSE(node.activeSelf());
  EXPECT_EQ(done, 2);
}

TEST_F(UIEffectsTest, AShakeSwingsAndDiesDownAndEndsExactlyWhereItStarted) {
  dt = 1.0 / 60;
  engine::Node& node = engine::Node::Create("camera rig");
  node.transform().SetLocalPosition({1, 2, 3});
  int done = 0;
  fx.ShakeTrans(
      node.transform(), {0, 0.2f, 0}, 12, 8, [&] { ++done; }, -0.5f);
  bool below = false;
  bool above = false;
  // Stops as soon as the action has run; the limit of 60 frames keeps a shake that does not end
  // from hanging the test.
  for (int i = 0; i < 60 && done == 0; ++i) {
    Steps(1);
    below |= node.transform().localPosition().y < 1.99f;
    above |= node.transform().localPosition().y > 2.01f;
  }
  EXPECT_TRUE(below && above) << "a negative factor swings it both ways";
  EXPECT_EQ(done, 1);
  // Compared exactly: the start position has to be put back, not merely approached by the last
  // swing.
  EXPECT_EQ(node.transform().localPosition(), Vec3(1, 2, 3));

  fx.ShakeRotTrans(
      node.transform(), {10, 0, 5}, 12, 4, [&] { ++done; }, -0.5f);
  Steps(30);
  EXPECT_EQ(done, 2);
  EXPECT_NEAR(glm::length(node.transform().localEulerAngles() - Vec3(0)), 0.0f, 1e-3);

  fx.ShakeTrans(
      node.transform(), {0, 1, 0}, 12, 0, [&] { ++done; }, -0.5f);
  // Checked with no step in between, so the action has run inside the call.
  EXPECT_EQ(done, 3) << "no steps: it only restores and runs the action";
}

TEST_F(UIEffectsTest, TimedTweensAndVisibilityFollowTheirWaits) {
  engine::Node& node = engine::Node::Create("reveal");
  int done = 0;
  fx.ScaleTweenTransform(node.transform(), Vec3(3), Vec3(1), 10.0f, [&] { ++done; });
  Steps(1);
  EXPECT_EQ(done, 0);
  EXPECT_LT(node.transform().localScale().x, 3.0f);
  Steps(1);
  EXPECT_EQ(node.transform().localScale(), Vec3(1));
  EXPECT_EQ(done, 1);

  node.SetActive(false);
  const engine::Wait second = engine::Wait::Seconds(1);
  const engine::Wait half = engine::Wait::Seconds(0.5);
  // The first wait is how long the node stays visible, and the optional second one is the delay
  // before it appears. Here it shows after 4 frames (0.5 s) and hides 8 frames (1 s) later. The
  // delay has to run although the node is inactive.
  fx.ActiveObjectDuration(node, second, &half, [&] { ++done; });
  Steps(3);
  EXPECT_FALSE(node.activeSelf());
  Steps(1);
  EXPECT_TRUE(node.activeSelf());
  Steps(8);
  EXPECT_FALSE(node.activeSelf());
  EXPECT_EQ(done, 2);

  engine::Node& target = engine::Node::Create("walker");
  fx.MoveTargetPos(target.transform(), {1, 0, 0}, 4.0f);
  Steps(1);
  EXPECT_EQ(target.transform().position(), Vec3(1, 0, 0));
}

TEST_F(UIEffectsTest, TheColourBackdropFadesInAndOutAndWithoutAFadeNeverRunsItsAction) {
  int done = 0;
  fx.ShowRigidBg(true, engine::Color(255, 255, 255), true, nullptr, [&] { ++done; });
  engine::Node* cover = fx.ColourBackdrop();
  ASSERT_NE(cover, nullptr);
  auto* panel = cover->GetComponent<engine::Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
  Steps(4);
  EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
  EXPECT_EQ(done, 1);
  fx.ShowRigidBg(false, engine::Color(255, 255, 255), true, nullptr, [&] { ++done; });
  Steps(9);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_EQ(done, 2);
  fx.ShowRigidBg(true, engine::Color(255, 0, 0), false, nullptr, [&] { ++done; });
  // With fading off, neither showing nor hiding runs the action, so the count stays at 2. A caller
  // must not wait for it.
  fx.ShowRigidBg(false, engine::Color(255, 0, 0), false, nullptr, [&] { ++done; });
  Steps(4);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(UIEffectsTest, ARandomDelayIsOneOfTheShortSharedWaitsOrAFrame) {
  auto random = std::make_shared<services::ScriptedRandom>();
  services::Random::SetCurrent(random);
  dt = 0.05;
  Steps(1);
  struct Case {
    int draw;
    int frames;
  };
  // Frames at 0.05 s: draws 0, 1 and 2 wait 0.1, 0.2 and 0.3 s, and draw 3 waits a single frame.
  // The check one frame earlier proves the action is not early.
  for (const Case& c : {Case{0, 2}, Case{1, 4}, Case{2, 6}, Case{3, 1}}) {
    random->PushInts({c.draw});
    int ran = 0;
    fx.DoRandomDelayAction([&] { ++ran; });
    Steps(c.frames - 1);
    EXPECT_EQ(ran, 0) << c.draw;
    Steps(1);
    EXPECT_EQ(ran, 1) << c.draw;
  }
  // The random source is shared, so the scripted one is taken out before other tests draw from it.
  services::Random::SetCurrent(nullptr);
}

}  // namespace
