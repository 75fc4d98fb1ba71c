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
// The recipe shop and the offline-earnings popup as the player sees them, drawn off screen with
// the game's atlas, fonts and texts, checked by their pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/hud/StageHudPort.h"
#include "game/screens/economy/EconomyScreensPort.h"
#include "game/screens/economy/UI_Food.h"
#include "game/screens/economy/UI_OfflineGold.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/hud/HudPictureFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

class EconomyPictureTest : public EconomyTest {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    EconomyTest::SetUp();
    // Real glyphs on the window's own size, where the stage's fixture measures with stand-ins.
    engine::UiSystem::SetTextCache(nullptr);
    engine::Screen::SetSize(kWidth, kHeight);
  }
  void TearDown() override {
    if (!renderer_) return;
    EconomyTest::TearDown();
  }

  engine::Image Draw() {
    return DrawInterface(world(), *renderer_, {120, 190, 110}, CurrentTestName());
  }

  // The widget's rectangle on the frame, pixels with y up.
  static engine::Rect Box(const engine::Node* node) {
    auto* widget = node ? node->GetComponent<engine::Widget>() : nullptr;
    if (!widget) return {};
    engine::Vec2 c[4];
    widget->PixelCorners(c);
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {left, bottom, right - left, top - bottom};
  }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.width > 0 && inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
  }
  // Pixels inside the box that pass the test.
  template <typename Test>
  static int Count(const engine::Image& image, const engine::Rect& box, Test test) {
    int found = 0;
    for (int y = std::max(0, static_cast<int>(box.y));
         y < std::min(kHeight, static_cast<int>(box.y + box.height)); ++y) {
      for (int x = std::max(0, static_cast<int>(box.x));
           x < std::min(kWidth, static_cast<int>(box.x + box.width)); ++x) {
        if (test(render_test::PixelAt(image, x, y))) ++found;
      }
    }
    return found;
  }
  // The palette's brown text on cream.
  static bool Ink(engine::Color c) { return c.r < 170 && c.r > c.b + 20 && c.g < 130; }
  static bool White(engine::Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }
  static bool Green(engine::Color c) { return c.g > c.r + 30 && c.g > c.b; }
  static bool Grey(engine::Color c) {
    return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 120 && c.r < 230;
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(EconomyPictureTest, TheBuildWindowDrawsItsRowsInsideItsFrame) {
  BuildWork(1);
  SetGold(WorkRules::GetWorkBaseCost(Row(4)) * 2.0f);
  UIManager::Instance().OpenBuild();
  UI_Build& window = Must(Find<UI_Build>(UIId::Build));
  Must(window.tabs()).selectIndex = 0;
  window.OnTab();
  const engine::Image image = Draw();

  const engine::Rect frame = Box(window.node().FindChild("Panel"));
  const engine::Rect list = Box(window.node().FindChild("List"));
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
  const engine::Image rest = Draw();
  engine::Node& button =
      Must(Must(Must(window.RowShowing(0)).GetChild(0)).GetChild(UI_Build::kBuildButton));
  const engine::Rect face = Box(button.GetChild(UI_Build::kButtonFace));
  EXPECT_GT(Count(rest, face, Green), static_cast<int>(face.width * face.height) / 3);
  EXPECT_GT(Count(rest, face, White), 30) << "the price is written on the button";
}

TEST_F(EconomyPictureTest, TheUpgradePopupShowsLevelOutputsAndAGreyButtonWhenShort) {
  WorkPlace& kitchen = Must(stage_->GetWork(FixedWork::Kitchen));
  SetGold(BigNumber());
  UIManager::Instance().OpenUpgrade(kitchen);
  UI_Upgrade& popup = Must(Find<UI_Upgrade>(UIId::Upgrade));
  for (int i = 0; i < 30; ++i) Frames(1);  // past the opening scale and the level's pop
  const engine::Image image = Draw();

  const engine::Rect frame = Box(popup.node().FindChild("Panel"));
  for (auto child : {UI_Upgrade::kName, UI_Upgrade::kIcon, UI_Upgrade::kLevel,
                     UI_Upgrade::kDescription, UI_Upgrade::kCurrent, UI_Upgrade::kUpgradeButton}) {
    EXPECT_TRUE(Inside(Box(popup.Part(child)), frame)) << "part " << child;
  }
  EXPECT_GT(Count(image, Box(popup.Part(UI_Upgrade::kDescription)), Ink), 80);
  EXPECT_GT(Count(image, Box(popup.Part(UI_Upgrade::kCurrent)), Ink), 40);
  EXPECT_GT(Count(image, Box(popup.Part(UI_Upgrade::kName)), White), 40);
  const engine::Rect face =
      Box(Must(popup.Part(UI_Upgrade::kUpgradeButton)).GetChild(UI_Upgrade::kButtonFace));
  EXPECT_GT(Count(image, face, Grey), static_cast<int>(face.width * face.height) / 3);
}

TEST_F(EconomyPictureTest, TheFunctionPopupWritesTheJarsIncomeOnItsBox) {
  UIManager::Instance().OpenFunctionInfo(BuildWork(FixedWork::BoluJar));
  UI_FunctionInfo& popup = Must(Find<UI_FunctionInfo>(UIId::FunctionInfo));
  for (int i = 0; i < 30; ++i) Frames(1);
  const engine::Image image = Draw();
  const engine::Rect frame = Box(popup.node().FindChild("Panel"));
  for (auto child : {UI_FunctionInfo::kName, UI_FunctionInfo::kIcon, UI_FunctionInfo::kDescription,
                     UI_FunctionInfo::kIncome}) {
    EXPECT_TRUE(Inside(Box(popup.Part(child)), frame)) << "part " << child;
  }
  EXPECT_GT(Count(image, Box(popup.Part(UI_FunctionInfo::kDescription)), Ink), 80);
  EXPECT_GT(Count(image, Box(popup.Part(UI_FunctionInfo::kIncome)), White), 40);
using engine::Color;
using render_test::PixelAt;

class EconomyPictureTest : public HudPictureTest {
 protected:
  void SetUp() override {
    HudPictureTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"),
              std::vector<std::string>{});
    DataManager::Instance().LoadGameData();
    DataManager::Instance().Derived().maxOfflineMinutes = 480;
    // The windows hide the HUD as they do in the game.
    Ports::SetHud(std::make_shared<StageHudPort>());
    EconomyScreensPort::Install();
  }
  void TearDown() override {
    UIManager::ResetInstance();
    WindowFactories::Clear();
    AssetManager::ResetInstance();
    HudPictureTest::TearDown();
  }

  // Past the windows' pop-in.
  void Settle() {
    for (int i = 0; i < 60; ++i) world_.Step(1.0 / 60.0);
  }
  // Canvas units (1080 x 1920, origin at the centre) to a pixel of the half-size frame.
  static Color At(const engine::Image& image, float x, float y) {
    return PixelAt(image, static_cast<int>((x + 540.0f) / 2.0f),
                   static_cast<int>((y + 960.0f) / 2.0f));
  }
  // The colour at the middle of the widget on node.
  static Color Middle(const engine::Image& image, engine::Node& node) {
    const engine::Rect box = PixelBox(Must(engine::Widget::Find(node)));
    return PixelAt(image, static_cast<int>(box.x + box.width / 2.0f),
                   static_cast<int>(box.y + box.height / 2.0f));
  }
  static bool Greenish(Color c) { return c.g > c.r + 20 && c.g > c.b; }
  static bool Greyish(Color c) { return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16; }
  static bool Cream(Color c) { return c.r > 220 && c.g > 200 && c.b > 150 && c.r > c.b; }

  // Every label shown under node keeps its text inside its box.
  void ExpectTextsFit(engine::Node& node) {
    node.ForEachInTree([](engine::Node& part) {
      auto* label = part.GetComponent<engine::Label>();
      if (!label || !part.activeInHierarchy() || label->text().empty()) return;
      EXPECT_LE(label->printedSize().x, label->size().x + 1.0f)
          << part.Path() << ": " << label->text();
    });
  }
};

TEST_F(EconomyPictureTest, TheRecipeShopShowsItsTabsRecommendationAndRows) {
  DataManager::Instance().Data().energy = BigNumber(5, 4);
  UIManager::Instance().OpenRecipe(0);
  UI_Food& shop = Must(Must(UIManager::Instance().GetUIRoot(UIId::Food))
                           .node()
                           .GetComponentInChildren<UI_Food>(true));
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(shop.node());
  const Color panel = At(image, -470.0f, -700.0f);
  EXPECT_TRUE(Cream(panel)) << int{panel.r} << " " << int{panel.g} << " " << int{panel.b};
  // The recommend panel's button is green: the energy covers the onigiri's next level.
  const Color buy = Middle(image, Must(Must(shop.recommendButton()).FindChild("Energy")));
  EXPECT_FALSE(Greyish(buy));
  const engine::Rect face = PixelBox(Must(engine::Widget::Find(Must(shop.recommendButton()))));
  EXPECT_TRUE(Greenish(PixelAt(image, static_cast<int>(face.x + face.width * 0.8f),
                               static_cast<int>(face.y + face.height * 0.3f))));
  // Only the kitchen is built: the juice tab shows its lock.
  EXPECT_TRUE(Must(Must(shop.tabButton(1)).FindChild("Lock")).activeSelf());
}

TEST_F(EconomyPictureTest, TheOfflinePopupShowsTheAmountsTheBarAndAWaitingAdButton) {
  GameData& record = DataManager::Instance().Data();
  record.offlineGold = BigNumber(1.25f, 4);
  record.offlineEnergy = BigNumber(3.4f, 3);
  record.offlineMinutes = 95;
  UIManager::Instance().OpenOfflineGold();
  UI_OfflineGold& popup = Must(Must(UIManager::Instance().GetUIRoot(UIId::OfflineGold))
                                   .node()
                                   .GetComponentInChildren<UI_OfflineGold>(true));
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(popup.node());
  EXPECT_TRUE(Cream(At(image, -380.0f, 300.0f)));
  engine::Node& ads = Must(popup.adButton());
  const engine::Rect face = PixelBox(Must(engine::Widget::Find(Must(ads.GetChild(2)))));
  EXPECT_TRUE(Greyish(PixelAt(image, static_cast<int>(face.x + face.width * 0.85f),
                              static_cast<int>(face.y + face.height * 0.5f))))
      << "no ad is ready: the grey face";
  const engine::Rect gold = PixelBox(Must(engine::Widget::Find(Must(popup.node().GetChild(0)))));
  EXPECT_GT(InkIn(image, gold), 20) << "the gold amount is written";
}

TEST_F(EconomyPictureTest, TheSpecialOrderPanelShowsTheFoodAndItsBar) {
  auto& order = DataManager::Instance().Data().specialOrder;
  order[0] = 1;
  order[1] = 4;
  order[2] = 3;
  UIManager::Instance().OpenSpecialOrder();
  engine::Node& panel = Must(UIManager::Instance().GetUIRoot(UIId::SpecialOrder)).node();
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(panel);
  // Three quarters of the bar are filled with its green.
  const engine::Rect bar = PixelBox(Must(engine::Widget::Find(Must(panel.FindChild("Bar")))));
  const int y = static_cast<int>(bar.y + bar.height / 2.0f);
  EXPECT_TRUE(Greenish(PixelAt(image, static_cast<int>(bar.x + bar.width * 0.6f), y)));
  EXPECT_FALSE(Greenish(PixelAt(image, static_cast<int>(bar.x + bar.width * 0.9f), y)));
}

}  // namespace
}  // namespace game::testing
