/*
 * Builds the small popup's node tree and checks what SetInfo makes of it: the texts, the sizes of
 * frame and icon, and whether the button is there and what it runs. Parts are found by child index
 * through the Child enum, so the order of the built tree and the enum have to agree. The last test
 * makes the same window through the WindowFactories registry instead.
 */
#include "game/hud/UI_MiniPopup.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/hud/HudFixture.h"

namespace game::testing {
namespace {

class UI_MiniPopupTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::Node& window = engine::Node::Create("mini popup", canvas_);
    UI_MiniPopup::Build(window);
    popup_ = window.GetComponent<UI_MiniPopup>();
  }
  // The registry is static and would keep the popup's factory after the test that registered it,
  // so it is emptied before the base fixture is taken down.
  void TearDown() override {
    WindowFactories::Clear();
    HudTest::TearDown();
  }

  engine::Node& Part(UI_MiniPopup::Child child) const {
    return Must(Must(popup_).node().GetChild(static_cast<std::size_t>(child)));
  }
  std::string Text(UI_MiniPopup::Child child) const {
    return Must(Part(child).GetComponent<engine::Label>()).text();
  }
  engine::Vec2 Size(UI_MiniPopup::Child child) const {
    return Must(Part(child).GetComponent<engine::Widget>()).size();
  }

  UI_MiniPopup* popup_ = nullptr;
};

// With an action the frame is 640 x 520 whatever the texts. Without one it is 400 x 300, growing
// to 640 x 400 when there is a description to hold.
TEST_F(UI_MiniPopupTest, TheFrameFitsWhatItShowsAndTheIconShrinksBesideASubText) {
  struct Case {
    const char* what;
    bool action;
    const char* description;
    const char* subText;
    engine::Vec2 frame;
    engine::Vec2 icon;
  };
  const Case cases[] = {
      {"action, no description", true, "", "", {640, 520}, {110, 110}},
      {"action and description", true, "Sells for more", "x3", {640, 520}, {64, 64}},
      {"no action, no description", false, "", "", {400, 300}, {110, 110}},
      {"no action, a description", false, "Sells for more", "x3", {640, 400}, {64, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A default-constructed Action means there is no action, and that is what hides the button.
    popup_->SetInfo("common", "icon_gem", "Gems", c.description, c.subText, "Get",
                    c.action ? UI_MiniPopup::Action([] {}) : UI_MiniPopup::Action());
    EXPECT_EQ(Size(UI_MiniPopup::kBackground), c.frame);
    EXPECT_EQ(Size(UI_MiniPopup::kIcon), c.icon);
    EXPECT_EQ(Part(UI_MiniPopup::kButton).activeSelf(), c.action);
    EXPECT_EQ(Text(UI_MiniPopup::kTitle), "Gems");
    EXPECT_EQ(Text(UI_MiniPopup::kDescription), c.description);
    EXPECT_EQ(Text(UI_MiniPopup::kSubText), c.subText);
    EXPECT_EQ(Must(Must(Part(UI_MiniPopup::kIcon).GetComponent<engine::UiSprite>()).sprite()).name,
              "icon_gem");
  }
}

TEST_F(UI_MiniPopupTest, TheButtonRunsOnlyTheLastActionGiven) {
  int first = 0;
  int second = 0;
  popup_->SetInfo("common", "icon_gold", "Gold", "", "", "Open", [&] { ++first; });
  // A second SetInfo on the open popup replaces the action as well as the caption; if handlers
  // piled up, first would count too.
  popup_->SetInfo("common", "icon_gold", "Gold", "", "", "Take", [&] { ++second; });
  EXPECT_EQ(
      Must(Must(Part(UI_MiniPopup::kButton).GetChild(0)).GetComponent<engine::Label>()).text(),
      "Take");
  Frame();
  // The window is anchored on the canvas's centre.
  const engine::Vec3 at = Part(UI_MiniPopup::kButton).transform().localPosition();
  // The button's local position is an offset from the canvas centre at (540, 960), so the sum is
  // where to touch.
  inject_.TouchDown(0, 540 + at.x, 960 + at.y);
  Frame();
  inject_.TouchUp(0);
  Frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(Must(popup_).node().activeInHierarchy()) << "pressing only runs the action";
}

TEST_F(UI_MiniPopupTest, TheWindowManagerMakesWindow22FromTheTree) {
  UI_MiniPopup::RegisterWindow();
  engine::Node* made = WindowFactories::Make(UIId::MiniPopup, canvas_);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->GetComponent<UI_MiniPopup>(), nullptr);
  // A child count equal to kChildCount shows that the factory built the whole tree and not just
  // the component.
  EXPECT_EQ(made->ChildCount(), static_cast<std::size_t>(UI_MiniPopup::kChildCount));
}

}  // namespace
}  // namespace game::testing
