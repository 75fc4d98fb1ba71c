/*
 * Moves a widget over a world point and checks where it lands on the canvas, when it hides and how
 * it pops in. The follower takes its point from a target node plus an offset, or from SetTargetPos
 * when there is no target, and updates its place as frames run. Visibility is read both from
 * isVisible and from the active flags of the widget's children.
 */
#include "game/hud/UIFollowTarget.h"

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "game/shell/GameManager.h"
#include "tests/game/hud/HudFixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

// A square screen and an orthographic camera 10 in front of the z = 0 plane showing -4..4 on both
// axes: a world point (x, y, 0) is at viewport ((x + 4) / 8, (y + 4) / 8).
class UIFollowTargetTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::Screen::SetSize(1000, 1000);
    engine::Node& eye = engine::Node::Create("camera");
    // The tagged camera has to exist before the follower is added, because the follower picks up
    // the main camera when it is enabled.
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 0, -10});
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    camera_->SetOrthographicSize(4);
    engine::Node& widget = engine::Node::Create("bubble", canvas_);
    engine::Node::Create("icon", &widget);
    engine::Node::Create("label", &widget);
    follow_ = &widget.AddComponent<UIFollowTarget>();
  }

  // Not the opposite of ChildrenHidden: with one child on and one off both return false, and
  // without children both return true. SetUp therefore gives the widget two children.
  bool ChildrenShown() const {
    const engine::Node& widget = follow_->node();
    bool all = true;
    for (std::size_t i = 0; i < widget.ChildCount(); ++i) {
      all = all && Must(widget.GetChild(i)).activeSelf();
    }
    return all;
  }
  bool ChildrenHidden() const {
    const engine::Node& widget = follow_->node();
    for (std::size_t i = 0; i < widget.ChildCount(); ++i) {
      if (Must(widget.GetChild(i)).activeSelf()) return false;
    }
    return true;
  }
  engine::Vec2 At() const {
    const Vec3& p = follow_->transform().localPosition();
    return {p.x, p.y};
  }

  engine::Camera* camera_ = nullptr;
  UIFollowTarget* follow_ = nullptr;
};

TEST_F(UIFollowTargetTest, StandsOverTheFollowedPointInInterfaceUnitsAndIsASeamForTheStage) {
  EXPECT_EQ(follow_->cam.Get(), camera_) << "the main camera, taken when enabled";
  EXPECT_TRUE(ChildrenHidden());
  const UIFollowTargetBase* seen = follow_->node().GetComponent<UIFollowTargetBase>();
  ASSERT_EQ(seen, follow_);
  EXPECT_TRUE(seen->enabled());

  engine::Node& cat = engine::Node::Create("cat");
  cat.transform().SetPosition({1, 1, 0});
  follow_->target = &cat;
  follow_->offset = {0, 1, 0};
  Frame();
  ASSERT_TRUE(follow_->isVisible);
  EXPECT_TRUE(ChildrenShown());
  const GameManager& game = GameManager::Instance();
  const float w = static_cast<float>(game.screenWidth());
  const float h = static_cast<float>(game.screenHeight());
  // The cat at (1, 1) plus the offset (0, 1) is the point (1, 2), at viewport (5/8, 6/8).
  // Subtracting a half moves the origin to the canvas centre, which leaves 0.125 w and 0.25 h.
  EXPECT_FLOAT_EQ(At().x, (5.0f / 8.0f - 0.5f) * w);
  EXPECT_FLOAT_EQ(At().y, (6.0f / 8.0f - 0.5f) * h);

  cat.transform().SetPosition({-2, -3, 0});
  Frame();
  // (-2, -3) plus the offset is (-2, -2), so both viewport values are 2/8 and the widget stands a
  // quarter of the screen left of and below the centre.
  EXPECT_FLOAT_EQ(At().x, (2.0f / 8.0f - 0.5f) * w);
  EXPECT_FLOAT_EQ(At().y, (2.0f / 8.0f - 0.5f) * h);

  // Without a target the set point holds, offset included.
  follow_->target = nullptr;
  // The stored point is the sum: -1 plus the offset's 1 gives 0, the middle of the view.
  follow_->SetTargetPos({0, -1, 0});
  Frame();
  EXPECT_FLOAT_EQ(follow_->targetPos.y, 0.0f);
  EXPECT_FLOAT_EQ(At().y, 0.0f);
}

// The view's limits are exclusive: a point at viewport 0 or 1 exactly already counts as outside.
TEST_F(UIFollowTargetTest, APointOnAnyEdgeOfTheViewOrBehindItHidesTheWidget) {
  struct Case {
    const char* what;
    Vec3 point;
  };
  const Case cases[] = {{"left edge", {-4, 0, 0}},   {"right edge", {4, 0, 0}},
                        {"bottom edge", {0, -4, 0}}, {"top edge", {0, 4, 0}},
                        {"above", {0, 6, 0}},        {"left of it", {-7, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Going back to the centre first makes each case a change from shown to hidden, with a known
    // place to keep.
    follow_->SetTargetPos({0, 0, 0});
    Frame();
    ASSERT_TRUE(follow_->isVisible);
    const engine::Vec2 before = At();
    follow_->SetTargetPos(c.point);
    Frame();
    EXPECT_FALSE(follow_->isVisible);
    EXPECT_TRUE(ChildrenHidden());
    EXPECT_EQ(At(), before) << "a hidden widget stays where it was";
  }
  // A perspective camera does not show what is behind it.
  camera_->SetOrthographic(false);
  // The camera stands at z = -10 and looks towards the z = 0 plane, so z = -20 is 10 behind it.
  follow_->SetTargetPos({0, 0, -20});
  Frame();
  EXPECT_FALSE(follow_->isVisible);
}

TEST_F(UIFollowTargetTest, PopsInFromNothingAtTenPerSecondAndHidesAgainWhenReEnabled) {
  follow_->popIn = true;
  follow_->SetTargetPos({0, 0, 0});
  Frame();
  ASSERT_TRUE(follow_->isVisible);
  // The frame that first shows the widget leaves the scale at 0. Growth starts on the next one
  // with 10/60, and five more frames bring it to 6 x 10/60 = 1, where it is capped.
  EXPECT_FLOAT_EQ(follow_->transform().localScale().x, 0.0f);
  Frame();
  EXPECT_NEAR(follow_->transform().localScale().x, 10.0f / 60.0f, 1e-5f);
  Frame(5);
  EXPECT_NEAR(follow_->transform().localScale().x, 1.0f, 1e-5f);
  Frame();
  EXPECT_FLOAT_EQ(follow_->transform().localScale().x, 1.0f) << "and stays there";

  // Enabling starts the follower over as hidden, even though its point is still in view.
  follow_->SetEnabled(false);
  follow_->SetEnabled(true);
  EXPECT_FALSE(follow_->isVisible);
  EXPECT_TRUE(ChildrenHidden());
}

}  // namespace
}  // namespace game::testing
