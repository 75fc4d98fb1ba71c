/*
 * Presses a UIButton through injected touches and direct calls and checks when its two handler
 * lists run: onPress as the press goes down, onClick after the release. SetUp puts counters on
 * both lists, and the tests compare them with whether the press bounce is playing. The counters
 * carry over within a test, so expected values are running totals unless a case resets them.
 */
#include "game/hud/UIButton.h"

#include <gtest/gtest.h>

#include "game/shell/UIEffects.h"
#include "tests/game/hud/HudFixture.h"

namespace game::testing {
namespace {

class UIButtonTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto& face = Make(nullptr, 540, 960, 300, 120, "button");
    face.SetReceivesPointer(true);
    button_ = &face.node().AddComponent<UIButton>();
    // Button::current() is copied while the handler runs, so a test can check later which button
    // was current during the press.
    button_->onPress.Add([this] {
      ++presses_;
      currentWhenPressed_ = engine::Button::current();
    });
    button_->onClick.Add([this] { ++clicks_; });
    Frame();
  }

  bool Bouncing() const { return UIEffects::Instance().IsPressBouncing(button_->transform()); }

  UIButton* button_ = nullptr;
  int presses_ = 0;
  int clicks_ = 0;
  engine::Button* currentWhenPressed_ = nullptr;
};

TEST_F(UIButtonTest, APressRunsThePressListAndBouncesWithNoPressedTintAndAClickRunsTheKitsList) {
  inject_.TouchDown(0, 540, 960);
  Frame();
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(currentWhenPressed_, button_) << "the pressed button is the current one";
  EXPECT_TRUE(Bouncing());
  EXPECT_EQ(Must(button_->node().GetComponent<engine::Widget>()).stateTint(),
            (engine::Color{255, 255, 255, 255}));
  inject_.TouchUp(0);
  Frame();
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(clicks_, 1);
}

// Running the list and bouncing are separate outcomes: secondary and middle presses bounce without
// running it, a button without pressScale runs it without bouncing, and a disabled one does
// neither.
TEST_F(UIButtonTest, WhoseAndWhichPressesRunTheListAndWhichBounce) {
  struct Case {
    const char* what;
    int touch;
    bool interactable;
    bool pressScale;
    bool runs;
    bool bounces;
  };
  const Case cases[] = {
      {"a touch", 0, true, true, true, true},
      {"the secondary mouse button", UIButton::kSecondaryTouch, true, true, false, true},
      {"the middle mouse button", UIButton::kMiddleTouch, true, true, false, true},
      {"a disabled button", 0, false, true, false, false},
      {"no press scale", 0, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame(30);  // any earlier bounce is over
    ASSERT_FALSE(Bouncing());
    presses_ = 0;
    button_->SetInteractable(c.interactable);
    button_->pressScale = c.pressScale;
    button_->OnPress(true, c.touch);
    EXPECT_EQ(presses_, c.runs ? 1 : 0);
    EXPECT_EQ(Bouncing(), c.bounces);
    button_->OnPress(false, c.touch);
    EXPECT_EQ(presses_, c.runs ? 1 : 0) << "a release runs nothing";
  }
}

TEST_F(UIButtonTest, InvokePressKeepsThePressRulesAndAPressListNeverStartsAnother) {
  button_->InvokePress();
  EXPECT_EQ(presses_, 1);
  EXPECT_FALSE(Bouncing()) << "only a real press bounces";
  // Neither this secondary press nor the press on the disabled button may count, so the total
  // stays at 1.
  button_->InvokePress(UIButton::kSecondaryTouch);
  button_->SetInteractable(false);
  button_->InvokePress();
  EXPECT_EQ(presses_, 1);
  button_->SetInteractable(true);

  // A press handler that presses another button: the second list does not run inside the first.
  auto& other = Make(nullptr, 540, 400, 300, 120, "other").node().AddComponent<UIButton>();
  int otherPresses = 0;
  other.onPress.Add([&] { ++otherPresses; });
  button_->onPress.Add([&] {
    other.OnPress(true);
    other.InvokePress();
  });
  // The total goes from 1 to 2, while both nested attempts on the other button are dropped.
  button_->OnPress(true);
  EXPECT_EQ(presses_, 2);
  EXPECT_EQ(otherPresses, 0);
  // With no list running any more, the other button's next press counts again.
  EXPECT_EQ(UIButton::running(), nullptr);
  other.OnPress(true);
  EXPECT_EQ(otherPresses, 1);
}

}  // namespace
}  // namespace game::testing
