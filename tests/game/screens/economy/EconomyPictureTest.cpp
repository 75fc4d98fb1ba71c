// The build window and the upgrade popup drawn off screen over a started town, checked by their
// pixels: every part inside its frame, the texts inked, the price buttons in their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/economy/UI_Build.h"
#include "game/screens/economy/UI_FunctionInfo.h"
#include "game/screens/economy/UI_Upgrade.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

// Adds an off-screen renderer to the economy stage and judges windows by counting pixels of a
// colour class inside a widget's box. The counts are lower bounds, so small changes in glyph edges
// do not break a test, while a missing text or a wrong button colour does.
class EconomyPictureTest : public EconomyTest {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    std::string error;
    // The renderer is opened before the stage is set up, so a machine without a GL context skips
    // the test with nothing started.
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    EconomyTest::SetUp();
    // Real glyphs on the window's own size, where the stage's fixture measures with stand-ins.
    engine::UiSystem::SetTextCache(nullptr);
    engine::Screen::SetSize(kWidth, kHeight);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a skip in SetUp; without a renderer the economy stage
    // was never set up, so there is nothing to take down.
    if (!renderer_) return;
    EconomyTest::TearDown();
  }

  engine::Image Draw() {
    return DrawInterface(world(), *renderer_, {120, 190, 110}, CurrentTestName());
  }

  // The widget's rectangle on the frame, pixels with y up.
  static engine::Rect Box(const engine::Node* node) { return WidgetBox(node); }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return BoxInside(inner, outer);
  }
  // Pixels inside the box that pass the test.
  template <typename Test>
  static int Count(const engine::Image& image, const engine::Rect& box, Test test) {
    return CountPixels(image, box, test);
  }
  // The palette's brown text on cream.
  static bool Ink(engine::Color c) { return c.r < 170 && c.r > c.b + 20 && c.g < 130; }
  static bool White(engine::Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }
  // Green must lead red by more than 30 but blue by only 1, so yellowish tones drop out while
  // bluish greens still count.
  static bool Green(engine::Color c) { return c.g > c.r + 30 && c.g > c.b; }
  // The three channels must nearly agree and red must lie between 121 and 229: 170, 170, 170
  // counts, while white at 240 and dark text at 60 do not.
  static bool Grey(engine::Color c) {
    return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 120 && c.r < 230;
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(EconomyPictureTest, TheBuildWindowDrawsItsRowsInsideItsFrame) {
  BuildWork(1);
  // Twice the base cost of row 4 leaves the gold above that price. It is set after BuildWork,
  // which puts back the gold held before the building.
  SetGold(WorkRules::GetWorkBaseCost(Row(4)) * 2.0f);
  UIManager::Instance().OpenBuild();
  UI_Build& window = Must(Find<UI_Build>(UIId::Build));
  Must(window.tabs()).selectIndex = 0;
  // The tab index is set first, then OnTab fills the list for it; the picture has to be drawn
  // after both.
  window.OnTab();
  const engine::Image image = Draw();

  const engine::Rect frame = Box(window.node().FindChild("Panel"));
  const engine::Rect list = Box(window.node().FindChild("List"));
  // Asserted, because the rows are later compared with the list alone: a backdrop inside the list
  // is then inside the frame too.
  ASSERT_TRUE(Inside(list, frame));
  for (int tab = 0; tab < UI_Build::kTabCount; ++tab) {
    EXPECT_TRUE(
        Inside(Box(Must(window.tabs()).node().GetChild(static_cast<std::size_t>(tab))), frame))
        << "tab " << tab;
  }
  // Kitchen and board built, the slicer locked with the hint, the press locked bare.
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    engine::Node& shown = Must(window.RowShowing(row));
    const bool locked = row >= 2;
    // A row holds two panels, child 0 for a workplace that is open and child 1 for a locked one.
    // Rows 0 and 1 must show the first, rows 2 and 3 the second.
    engine::Node& panel = Must(shown.GetChild(locked ? 1 : 0));
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_TRUE(Inside(Box(panel.FindChild("Backdrop")), list));
    if (!locked) {
      const engine::Rect name = Box(panel.GetChild(UI_Build::kName));
      EXPECT_GT(Count(image, name, Ink), 40) << "the name is written";
      EXPECT_GT(Count(image, Box(panel.GetChild(UI_Build::kBuiltMark)), Green), 40);
    }
  }
  engine::Node& hinted = Must(Must(window.RowShowing(2)).GetChild(1));
  EXPECT_GT(Count(image, Box(hinted.GetChild(UI_Build::kHint)), Ink), 60);

  // The rest tab: the cushion's price button, covered by the gold, is green with white words.
  Must(window.tabs()).selectIndex = 1;
  window.OnTab();
  // The first image still holds the other tab, so the window is drawn again before its pixels are
  // counted.
  const engine::Image rest = Draw();
  engine::Node& button =
      Must(Must(Must(window.RowShowing(0)).GetChild(0)).GetChild(UI_Build::kBuildButton));
  const engine::Rect face = Box(button.GetChild(UI_Build::kButtonFace));
  // A third of the face is enough to prove its colour and leaves room for the words and edges: a
  // face of 90 by 30 has 2700 pixels and needs more than 900 green ones.
  EXPECT_GT(Count(rest, face, Green), static_cast<int>(face.width * face.height) / 3);
  EXPECT_GT(Count(rest, face, White), 30) << "the price is written on the button";
}

TEST_F(EconomyPictureTest, TheUpgradePopupShowsLevelOutputsAndAGreyButtonWhenShort) {
  WorkPlace& kitchen = Must(stage_->GetWork(FixedWork::Kitchen));
  // The gold is emptied before the popup opens, so the upgrade price is not covered when the
  // button takes its colour.
  SetGold(BigNumber());
  UIManager::Instance().OpenUpgrade(kitchen);
  UI_Upgrade& popup = Must(Find<UI_Upgrade>(UIId::Upgrade));
  for (int i = 0; i < 30; ++i) Frames(1);  // past the opening scale and the level's pop
  // The boxes below are read after this drawing, so they belong to the same layout as the pixels.
  const engine::Image image = Draw();

  const engine::Rect frame = Box(popup.node().FindChild("Panel"));
  for (auto child : {UI_Upgrade::kName, UI_Upgrade::kIcon, UI_Upgrade::kLevel,
                     UI_Upgrade::kDescription, UI_Upgrade::kCurrent, UI_Upgrade::kUpgradeButton}) {
    EXPECT_TRUE(Inside(Box(popup.Part(child)), frame)) << "part " << child;
  }
  EXPECT_GT(Count(image, Box(popup.Part(UI_Upgrade::kDescription)), Ink), 80);
  EXPECT_GT(Count(image, Box(popup.Part(UI_Upgrade::kCurrent)), Ink), 40);
  // The name is counted as white and the description as brown ink, so a text drawn in the other's
  // colour fails although it is written.
  EXPECT_GT(Count(image, Box(popup.Part(UI_Upgrade::kName)), White), 40);
  const engine::Rect face =
      Box(Must(popup.Part(UI_Upgrade::kUpgradeButton)).GetChild(UI_Upgrade::kButtonFace));
  EXPECT_GT(Count(image, face, Grey), static_cast<int>(face.width * face.height) / 3);
}

TEST_F(EconomyPictureTest, TheFunctionPopupWritesTheJarsIncomeOnItsBox) {
  // BuildWork returns the workplace it placed, and that very instance is handed to the popup; its
  // own gold is lent and taken back, so the stage's gold is unchanged.
  UIManager::Instance().OpenFunctionInfo(BuildWork(FixedWork::BoluJar));
  UI_FunctionInfo& popup = Must(Find<UI_FunctionInfo>(UIId::FunctionInfo));
  // As with the upgrade popup, 30 frames pass before the drawing, so the parts are measured at
  // rest and not during an opening movement.
  for (int i = 0; i < 30; ++i) Frames(1);
  const engine::Image image = Draw();
  const engine::Rect frame = Box(popup.node().FindChild("Panel"));
  for (auto child : {UI_FunctionInfo::kName, UI_FunctionInfo::kIcon, UI_FunctionInfo::kDescription,
                     UI_FunctionInfo::kIncome}) {
    EXPECT_TRUE(Inside(Box(popup.Part(child)), frame)) << "part " << child;
  }
  EXPECT_GT(Count(image, Box(popup.Part(UI_FunctionInfo::kDescription)), Ink), 80);
  EXPECT_GT(Count(image, Box(popup.Part(UI_FunctionInfo::kIncome)), White), 40);
}

}  // namespace
}  // namespace game::testing
