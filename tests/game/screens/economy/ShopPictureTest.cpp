// The shop and its purchase confirmation drawn off screen over a started town, checked by their
// pixels: cards and cells inside the frame and apart, their words inked, the prices on green.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/screens/economy/UI_PurchaseConfirm.h"
#include "game/screens/economy/UI_Shop.h"
#include "game/shell/ButtonHelper.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

// Needs a renderer as well as the economy fixture. Tests here lay the interface out, draw one
// image and compare node boxes with the pixels inside them.
class ShopPictureTest : public EconomyTest {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // The renderer is opened before the base fixture, so that a machine without a context skips with
  // nothing else set up.
  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    EconomyTest::SetUp();
    engine::UiSystem::SetTextCache(nullptr);
    // The screen gets the same size as the render target, so a node's box can be used directly as
    // a pixel area of the image.
    engine::Screen::SetSize(kWidth, kHeight);
    Ports::SetOnline(std::make_shared<ScriptedStore>());
  }
  void TearDown() override {
    // The framework calls TearDown after a skipped SetUp too. Without a renderer the base was
    // never set up, so it must not be torn down.
    if (!renderer_) return;
    EconomyTest::TearDown();
  }
  // Frames run before the drawing because a window still growing into place would give boxes and
  // pixels of a passing size.
  engine::Image Draw(const std::string& name) {
    for (int i = 0; i < 30; ++i) Frames(1);  // past the opening scale
    return DrawInterface(world(), *renderer_, {120, 190, 110}, CurrentTestName() + name);
  }
  static engine::Rect Box(const engine::Node* node) { return WidgetBox(node); }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return BoxInside(inner, outer);
  }
  // One unit of contact is tolerated: boxes covering 0 to 100 and 99 to 199 count as apart, while
  // a second box starting at 98 overlaps. This keeps rounding at shared edges from failing a test.
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x + 1 < b.x + b.width && b.x + 1 < a.x + a.width && a.y + 1 < b.y + b.height &&
           b.y + 1 < a.y + a.height;
  }
  template <typename Test>
  static int Count(const engine::Image& image, const engine::Rect& box, Test test) {
    return CountPixels(image, box, test);
  }
  // Dark, warm tones: (120, 80, 60) passes, while white fails on its red and a neutral grey fails
  // because red must exceed blue by more than 20.
  static bool Ink(engine::Color c) { return c.r < 200 && c.r > c.b + 20 && c.g < 150; }
  static bool Green(engine::Color c) { return c.g > c.r + 30 && c.g > c.b; }
  static bool White(engine::Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }

  // The cards and cells of a tab that the view shows whole.
  static std::vector<engine::Node*> ShownCells(engine::Node& root, const engine::Rect& view) {
    std::vector<engine::Node*> cells;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      engine::Node* child = root.GetChild(i);
      if (child->activeSelf() && child->GetComponent<ButtonHelper>() && Inside(Box(child), view))
        cells.push_back(child);
    }
    return cells;
  }

  // Null when no context could be opened, which is also how TearDown recognises a skipped test.
  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(ShopPictureTest, EachTabDrawsItsCardsApartInsideTheFrameWithTheirWordsAndPrices) {
  Windows().OpenShop(0, 0);
  UI_Shop& shop = Window<UI_Shop>(UIId::Shop);
  for (int tab = 0; tab < UI_Shop::tabCount; ++tab) {
    SCOPED_TRACE(tab);
    shop.Jump(tab, 0);
    const engine::Image image = Draw("_tab" + std::to_string(tab));
    const engine::Rect view = Box(&Must(shop.scrollView()).node());
    ASSERT_TRUE(Inside(view, Box(shop.node().FindChild("Panel"))));
    const auto cells = ShownCells(Must(shop.tabRoot(tab)), view);
    // Guards the loops below: with no cells they would pass without checking anything.
    ASSERT_GE(cells.size(), 3u) << "the view shows at least a few offers";
    for (std::size_t a = 0; a < cells.size(); ++a) {
      // Starting after a compares each pair once and never a card with itself.
      for (std::size_t b = a + 1; b < cells.size(); ++b)
        EXPECT_FALSE(Overlap(Box(cells[a]), Box(cells[b]))) << a << " on " << b;
      const engine::Rect box = Box(cells[a]);
      // Dark and white pixels are added together, so a cell passes whether its words are dark,
      // light or both.
      EXPECT_GT(Count(image, box, Ink) + Count(image, box, White), 200) << "cell " << a;
      EXPECT_GT(Count(image, box, Green), 300) << "a price face on cell " << a;
    }
  }
}

TEST_F(ShopPictureTest, TheConfirmationFitsItsRowsBetweenTitleAndButton) {
  // A reference into the sheet itself, so the row outlives the window that shows it.
  const Entity_Shop::Param& row = Must(AssetManager::Instance().Find<Entity_Shop>(9));
  Windows().OpenPurchaseConfirm(row, [] {});
  UI_PurchaseConfirm& panel = Window<UI_PurchaseConfirm>(UIId::PurchaseConfirm);
  const engine::Image image = Draw("");
  const engine::Rect frame = Box(panel.Part(UI_PurchaseConfirm::kBackground));
  engine::Node& card = Must(panel.Part(UI_PurchaseConfirm::kItemCard));
  const engine::Rect button = Box(panel.Part(UI_PurchaseConfirm::kBuyButton));
  EXPECT_TRUE(Inside(button, frame));
  // The face must be green over more than a third of its area, which leaves room for the price and
  // the rim: a button of 200 by 90 needs over 6000 such pixels.
  EXPECT_GT(Count(image, button, Green), static_cast<int>(button.width * button.height) / 3);
  for (std::size_t i = 0; i < card.ChildCount(); ++i) {
    engine::Node& line = *card.GetChild(i);
    // Row nodes the package does not use stay in the tree switched off and have no drawn box to
    // check.
    if (!line.activeSelf()) continue;
    const engine::Rect name = Box(line.GetChild(UI_PurchaseConfirm::kRowName));
    EXPECT_TRUE(Inside(Box(line.FindChild("Back")), frame)) << i;
    EXPECT_FALSE(Overlap(Box(line.FindChild("Back")), button)) << i;
    EXPECT_GT(Count(image, name, Ink), 30) << "row " << i << " names its content";
  }
}

}  // namespace
}  // namespace game::testing
