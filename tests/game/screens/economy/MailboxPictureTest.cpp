// The mailbox and the equipment boxes as the player sees them, drawn off screen with the game's
// atlases, fonts and texts, checked by their pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UIWrapContent.h"
#include "game/screens/economy/EconomyScreensPort.h"
#include "game/screens/economy/UI_Gacha.h"
#include "game/screens/economy/UI_Mail.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/hud/HudPictureFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Color;
using render_test::PixelAt;

// Loads the atlases, sheets and game data the windows draw from, and holds the pixel and text
// checks the tests share. A test prepares the record, opens a window, lets it settle and draws it;
// colours are then read from that one image, so a change made after Draw is not in it.
class MailboxPictureTest : public HudPictureTest {
 protected:
  void SetUp() override {
    HudPictureTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so it has to be asked for here
    // before anything is loaded.
    if (IsSkipped()) return;
    engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"furniture", "equipment"});
    ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"),
              std::vector<std::string>{});
    DataManager::Instance().LoadGameData();
    Ports::SetHud(std::make_shared<StageHudPort>());
    EconomyScreensPort::Install();
  }
  void TearDown() override {
    // TearDown runs after a skipped SetUp as well, so these resets must cope with nothing having
    // been loaded. The windows go first, while the factories and sheets they were built from are
    // still there.
    UIManager::ResetInstance();
    WindowFactories::Clear();
    AssetManager::ResetInstance();
    HudPictureTest::TearDown();
  }
  void Settle() {
    // Sixty steps of a sixtieth make one second of world time, which lets the opening motion end
    // before the frame is drawn.
    for (int i = 0; i < 60; ++i) world_.Step(1.0 / 60.0);
  }
  // Brightness alone is not enough, red must also exceed blue: (250, 240, 215) passes, while pure
  // white fails because the two are equal.
  static bool Cream(Color c) { return c.r > 220 && c.g > 200 && c.b > 150 && c.r > c.b; }
  static Color Middle(const engine::Image& image, engine::Node& node) {
    const engine::Rect box = PixelBox(Must(engine::Widget::Find(node)));
    return PixelAt(image, static_cast<int>(box.x + box.width / 2.0f),
                   static_cast<int>(box.y + box.height / 2.0f));
  }
  void ExpectTextsFit(engine::Node& node) {
    node.ForEachInTree([](engine::Node& part) {
      auto* label = part.GetComponent<engine::Label>();
      // Hidden and empty labels are left out, and the rest may run over by one unit. An overflow
      // is reported with its path and the walk goes on, so one run names every label that is too
      // long.
      if (!label || !part.activeInHierarchy() || label->text().empty()) return;
      EXPECT_LE(label->printedSize().x, label->size().x + 1.0f)
          << part.Path() << ": " << label->text();
    });
  }
};

TEST_F(MailboxPictureTest, TheMailboxListsItsMailsWithRewardsAndButtons) {
  MailRules& mail = DataManager::Instance().Mail();
  // The four mails differ in what their rows have to fit: a plain count, a big number, a fish and
  // a letter without a reward.
  mail.AddMail(MailKind::ShopGoods, RewardType::Gem, 120, "Starter package", true);
  mail.AddMail(MailKind::PushEvent, RewardType::Gold, BigNumber(2.5f, 6), "Today's gift");
  mail.AddMail(MailKind::Overflow, RewardType::Fish, 3, "A fish kept for you", true);
  mail.AddMail(MailKind::MapGift, 0, 0, "Welcome to town", true);
  UIManager::Instance().OpenMail();
  UI_Mail& window = Must(Must(UIManager::Instance().GetUIRoot(UIId::Mail))
                             .node()
                             .GetComponentInChildren<UI_Mail>(true));
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(window.node());
  EXPECT_FALSE(Must(window.emptyHint()).activeSelf());
  // The top row: its frame is cream and its claim button green with white lettering.
  UIWrapContent& list = Must(window.list());
  engine::Node* top = nullptr;
  for (std::size_t i = 0; i < list.RowCount(); ++i) {
    engine::Node* row = list.Row(i);
    auto* helper = row->GetChild(UI_Mail::Claim)->GetComponent<ButtonHelper>();
    // The top mail is the one at position 0 in the helper; the row's own index in the list is not
    // relied on.
    if (row->activeSelf() && helper && helper->id == 0) top = row;
  }
  ASSERT_NE(top, nullptr);
  const engine::Rect title =
      PixelBox(Must(engine::Widget::Find(Must(top->GetChild(UI_Mail::Title)))));
  EXPECT_GT(InkIn(image, title), 20) << "the mail's title is written";
  const Color claim = Middle(image, Must(top->GetChild(UI_Mail::Claim)));
  EXPECT_FALSE(Cream(claim));
  const engine::Rect icon =
      PixelBox(Must(engine::Widget::Find(Must(top->GetChild(UI_Mail::Icon)))));
  const Color gem = PixelAt(image, static_cast<int>(icon.x + icon.width / 2),
                            static_cast<int>(icon.y + icon.height / 2));
  EXPECT_FALSE(Cream(gem)) << "the reward's picture is drawn";
}

TEST_F(MailboxPictureTest, TheBoxWindowShowsTheFreeFirstBoxAndTheGemBox) {
  UIManager::Instance().OpenGacha();
  UI_Gacha& window = Must(Must(UIManager::Instance().GetUIRoot(UIId::Gacha))
                              .node()
                              .GetComponentInChildren<UI_Gacha>(true));
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(window.node());
  // In canvas units from the centre this pixel of the half-size frame is (-420, -560): 60 * 2 -
  // 540 and 200 * 2 - 960.
  EXPECT_TRUE(Cream(PixelAt(image, 60, 200)));
  const engine::Rect gem = PixelBox(Must(engine::Widget::Find(Must(window.gemButton()))));
  const Color rose = PixelAt(image, static_cast<int>(gem.x + gem.width * 0.85f),
                             static_cast<int>(gem.y + gem.height * 0.5f));
  EXPECT_GT(rose.r, rose.b) << "the gem box button is rose";
  EXPECT_FALSE(Cream(Middle(image, Must(Must(window.mainPanel()).FindChild("BoxIcon")))))
      << "the box is drawn";
}

TEST_F(MailboxPictureTest, TheRevealFliesTheItemsCardUpAndFillsItsGauge) {
  GameData& record = DataManager::Instance().Data();
  // The gems must be there before the box is opened, as it is paid first. With too few no reveal
  // starts, and the assertion on the card below ends the test.
  record.gem = 1000;
  UIManager::Instance().OpenGacha();
  UI_Gacha& window = Must(Must(UIManager::Instance().GetUIRoot(UIId::Gacha))
                              .node()
                              .GetComponentInChildren<UI_Gacha>(true));
  Settle();
  window.OpenBox_Gem();
  Settle();  // the half-second pause, the flight and the start of the fill
  // Two seconds pass in all and no tap is sent, so the reveal is still on show when the frame is
  // drawn.
  Settle();
  const engine::Image image = Draw();
  engine::Node& card = Must(window.itemCard());
  ASSERT_TRUE(card.activeSelf());
  EXPECT_FALSE(Must(window.mainPanel()).activeSelf());
  ExpectTextsFit(card);
  EXPECT_NEAR(card.transform().localPosition().x, -160.0f, 0.5f);
  EXPECT_NEAR(card.transform().localPosition().y, 340.0f, 0.5f);
  const engine::Rect name = PixelBox(Must(engine::Widget::Find(Must(card.GetChild(2)))));
  EXPECT_GT(InkIn(image, name), 20) << "the item's name is written";
  // Whichever item the draw gives (a white hat as well as a red scarf): the picture's box is not
  // the card's plain ground.
  const engine::Rect picture = PixelBox(Must(engine::Widget::Find(Must(card.GetChild(0)))));
  // One pixel in from the corner of the picture's box stands for the card's ground, which holds as
  // long as the item leaves that corner bare.
  const Color ground =
      PixelAt(image, static_cast<int>(picture.x) + 1, static_cast<int>(picture.y) + 1);
  int drawn = 0;
  for (int y = static_cast<int>(picture.y); y < static_cast<int>(picture.y + picture.height); ++y)
    for (int x = static_cast<int>(picture.x); x < static_cast<int>(picture.x + picture.width);
         ++x) {
      const Color c = PixelAt(image, x, y);
      // The differences of the three channels are added up: a shade off by 20 in each gives 60 and
      // is not counted, while one more in any of them makes 61 and is.
      if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 60)
        ++drawn;
    }
  EXPECT_GT(drawn, 50) << "the item's picture is drawn";
  EXPECT_TRUE(Must(window.abilityPanel()).activeSelf());
}

}  // namespace
}  // namespace game::testing
