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

using engine::Color;
using render_test::PixelAt;

class FoodAndOfflinePictureTest : public HudPictureTest {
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

TEST_F(FoodAndOfflinePictureTest, TheRecipeShopShowsItsTabsRecommendationAndRows) {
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

TEST_F(FoodAndOfflinePictureTest, TheOfflinePopupShowsTheAmountsTheBarAndAWaitingAdButton) {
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

TEST_F(FoodAndOfflinePictureTest, TheSpecialOrderPanelShowsTheFoodAndItsBar) {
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
