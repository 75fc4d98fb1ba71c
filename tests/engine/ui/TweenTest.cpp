/*
 * Checks easing curves against known values, then steps tweens of position, alpha, rotation and
 * colour on a widget and compares the property with where it should be. Tween::Begin starts from
 * the property's present value, and the settings made on the returned tween come before the first
 * frame. A frame is 1/60 s, so 60 frames are one second of real time.
 */
#include "engine/ui/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Easing.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Ease;
using engine::Evaluate;
using engine::Tween;
using engine::Vec4;

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
  struct Case {
    Ease ease;
    float quarter, half;  // the values at 0.25 and 0.5
  };
  // The In curves are plain powers, 0.25 squared being 0.0625. An Out curve is its In curve
  // mirrored: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The Back curves leave the range 0..1 on
  // the way, so callers must not rely on it.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      {Ease::InBack, -0.0641366f, -0.0876975f},
      {Ease::OutBack, 0.8174097f, 1.0876975f},
      {Ease::InOutBack, -0.0996818f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
  }
  const engine::KeyCurve curve({{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}});  // keys out of order
  // In order of time the keys are (0, 0), (0.5, 2) and (1, 0), so midway between two neighbours
  // gives 1. Times outside the keys take the value of the nearest end key.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
}

class TweenTest : public UiFixture {};

TEST_F(TweenTest, ATweenWaitsItsDelayEasesToItsEndThenFiresAndTakesItsEndAction) {
  engine::Widget& widget = Make(nullptr, 0, 0, 10, 10);
  Tween& tween = Tween::Begin(widget.node(), Tween::Property::Position, Vec4(120, 60, 0, 0), 1.0f);
  tween.delay = 0.5f;
  tween.ease = Ease::InQuad;
  tween.endAction = Tween::EndAction::DeactivateNode;
  int finished = 0;
  tween.onFinished.Add([&] { ++finished; });

  Frame(30);  // the delay
  EXPECT_NEAR(widget.node().transform().localPosition().x, 0.0f, 1e-3f);
  Frame(30);  // half way in time, a quarter of the way
  EXPECT_NEAR(widget.node().transform().localPosition().x, 30.0f, 1e-3f);
  EXPECT_EQ(finished, 0);
  Frame(30);
  // Compared exactly: the last step must land on the end value itself, with no rounding left over.
  EXPECT_EQ(widget.node().transform().localPosition(), engine::Vec3(120, 60, 0));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tween.playing());
  EXPECT_FALSE(widget.node().activeSelf());
}

TEST_F(TweenTest, PingPongAndLoopRepeatAndRealTimeIgnoresAPause) {
  engine::Widget& widget = Make(nullptr, 0, 0, 10, 10);
  Tween& fade = Tween::Begin(widget.node(), Tween::Property::Alpha, Vec4(0.0f), 1.0f);
  fade.style = Tween::Style::PingPong;
  Tween& turn = Tween::Begin(widget.node(), Tween::Property::Rotation, Vec4(0, 0, 90, 0), 1.0f);
  turn.style = Tween::Style::Loop;
  turn.ignoreTimeScale = true;
  // Slows the fade to half speed, while the turn ignores the scale and keeps to real time.
  world_.clock().SetTimeScale(0.5f);

  Frame(60);  // one real second: half a second of game time
  EXPECT_NEAR(widget.alpha(), 0.5f, 1e-3f);
  Frame(60);
  EXPECT_NEAR(widget.alpha(), 0.0f, 1e-3f);
  Frame(60);
  EXPECT_NEAR(widget.alpha(), 0.5f, 1e-3f);  // on its way back
  EXPECT_TRUE(fade.playing());
  // 195 frames in all are 3.25 real seconds, and a quarter of 90 degrees is 22.5.
  Frame(15);  // a quarter past the third loop of the turn
  EXPECT_NEAR(widget.node().transform().localEulerAngles().z, 22.5f, 1e-2f);

  // Begin again on the same property re-uses the tween, from where the property is now.
  Tween& again = Tween::Begin(widget.node(), Tween::Property::Alpha, Vec4(1.0f), 0.5f);
  EXPECT_EQ(&again, &fade);
  EXPECT_NEAR(again.from.x, widget.alpha(), 1e-6f);
  // One tween for alpha and one for rotation; the second Begin on alpha added none.
  EXPECT_EQ(widget.node().GetComponents<Tween>().size(), 2u);
}

TEST_F(TweenTest, ColourTweensReachTheirColourAndPlayBackwards) {
  engine::Widget& widget = Make(nullptr, 0, 0, 10, 10);
  Tween& tween = Tween::Begin(widget.node(), Tween::Property::Color, Vec4(1, 0, 0, 1), 0.5f);
  Frame(30);
  EXPECT_EQ(widget.color(), engine::Color(255, 0, 0, 255));
  // Runs back to the colour the widget had at Begin, which is white.
  tween.Play(false);
  Frame(30);
  EXPECT_EQ(widget.color(), engine::Color(255, 255, 255, 255));
}

}  // namespace
