// The event pass, the goals window and the collection book as the player sees them, drawn off
// screen with the game's atlas, fonts and texts, checked by their pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/economy/EconomyScreensPort.h"
#include "game/screens/economy/ScratchCard.h"
#include "game/screens/economy/UI_Collection.h"
#include "game/screens/economy/UI_EventBeginner.h"
#include "game/screens/economy/UI_Quest.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "tests/game/hud/HudPictureFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Color;
using render_test::PixelAt;

// Opens the progress windows over a record each test sets beforehand, and judges them mostly by
// the colour of chosen points: green for what can be claimed, grey for what is locked or still
// covered. Those points are given relative to a widget's box, so they follow the widget if the
// layout moves it.
class ProgressPictureTest : public HudPictureTest {
 protected:
  void SetUp() override {
    HudPictureTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"),
              std::vector<std::string>{});
    DataManager::Instance().LoadGameData();
    // Prizes and entries come from the furniture and equipment atlases too, as in the game.
    engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"furniture", "equipment"});
    Ports::SetHud(std::make_shared<StageHudPort>());
    EconomyScreensPort::Install();
  }
  void TearDown() override {
    UIManager::ResetInstance();
    WindowFactories::Clear();
    AssetManager::ResetInstance();
    HudPictureTest::TearDown();
  }

  void Settle() {
    for (int i = 0; i < 60; ++i) world_.Step(1.0 / 60.0);
  }
  template <typename T> static T& Window(UIId id) {
    return Must(Must(UIManager::Instance().GetUIRoot(id)).node().GetComponentInChildren<T>(true));
  }
  static Color Middle(const engine::Image& image, engine::Node& node) {
    const engine::Rect box = PixelBox(Must(engine::Widget::Find(node)));
    return PixelAt(image, static_cast<int>(box.x + box.width / 2.0f),
                   static_cast<int>(box.y + box.height / 2.0f));
  }
  // Green has to lead red by more than 20: (90, 180, 80) passes, but a yellowish (200, 215, 100)
  // does not.
  static bool Greenish(Color c) { return c.g > c.r + 20 && c.g > c.b; }
  // Red and blue are not compared with each other, so (130, 115, 100) still counts as grey: its
  // steps are 15 each, although its ends are 30 apart.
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
  // A point of the widget's box at the share (0..1) of its width and height.
  static Color At(const engine::Image& image, engine::Node& node, float sx, float sy) {
    // For a box 200 wide that starts at 100, a share of 0.85 reads column 270. A share of 1 would
    // read just past the box, so callers stay below it.
    const engine::Rect box = PixelBox(Must(engine::Widget::Find(node)));
    return PixelAt(image, static_cast<int>(box.x + box.width * sx),
                   static_cast<int>(box.y + box.height * sy));
  }
};

TEST_F(ProgressPictureTest, TheEventPassShowsItsDaysPrizesAndTheBuyButton) {
  GameData& record = DataManager::Instance().Data();
  while (record.units.size() < 3) record.units.push_back(std::make_shared<UnitData>());
  // An active pass with progress 1 makes the first day claimable and leaves the third locked,
  // which puts a green and a grey button in the same frame. The record is set before the window
  // opens so that its rows start from these values.
  record.eventPass.isActive = true;
  record.eventPass.progress = 1;
  UIManager::Instance().OpenEventBeginner();
  UI_EventBeginner& window = Window<UI_EventBeginner>(UIId::EventBeginner);
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(window.node());
  engine::Node& claim = Must(Must(window.RowShowing(0)).GetChild(UI_EventBeginner::kClaimButton));
  EXPECT_TRUE(Greenish(At(image, claim, 0.85f, 0.5f))) << "day 1 is claimable";
  // Rows count from 0, so index 2 is day 3. The point lies near the button's right end, at the
  // same share as on the claimable one, so the two colours compare like with like.
  engine::Node& locked = Must(Must(window.RowShowing(2)).GetChild(UI_EventBeginner::kClaimButton));
  EXPECT_TRUE(Greyish(At(image, locked, 0.85f, 0.5f))) << "day 3 is locked";
  EXPECT_GT(InkIn(image, PixelBox(Must(engine::Widget::Find(Must(window.buyPassButton()))))), 20);
}

TEST_F(ProgressPictureTest, TheGoalsWindowShowsAHalfScratchedCardAndTheMissions) {
  GameData& record = DataManager::Instance().Data();
  record.dailyRewards = {4, 3, 1};
  // Mission 0 starts reached but unclaimed and mission 1 already claimed, so the cover is still up
  // in the first frame and the claim of mission 0 below can lift it.
  record.missionProgress[0] = {services::MaskedInt(0), services::MaskedInt(50)};
  record.missionProgress[1] = {services::MaskedInt(1), services::MaskedInt(1)};
  UIManager::Instance().OpenQuest();
  UI_Quest& window = Window<UI_Quest>(UIId::Quest);
  Settle();
  engine::Node& ready = Must(Must(window.RowShowing(0)).GetChild(UI_Quest::kRewardButton));
  // The first frame has to be drawn before the claim, since the green button and the cover belong
  // to that state. A second one is drawn after the scratching.
  const engine::Image before = Draw();
  EXPECT_TRUE(Greenish(At(before, ready, 0.9f, 0.5f))) << "the sales mission is reached";
  EXPECT_TRUE(Must(window.Part("Card/Cover")).activeSelf()) << "a mission is unclaimed";

  window.GetReward(0);
  ScratchCard& card = Must(window.card());
  // Six rows of nine touches: y runs from -75 to 75 and x from -310 to -70, both in steps of 30.
  // Every x is negative, so the right of the card stays untouched for the check on its silver.
  for (float y = -75.0f; y <= 75.0f; y += 30.0f)
    for (float x = -310.0f; x <= -60.0f; x += 30.0f) card.ScratchAt({x, y});
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(window.node());
  EXPECT_TRUE(Cream(At(image, Must(window.node().FindChild("Panel")), 0.05f, 0.05f)));
  EXPECT_FALSE(Must(window.Part("Card/Cover")).activeSelf());
  // The rubbed-off left of the card shows the first prize; its right is still silver.
  engine::Node& surface = Must(window.Part("Card/Surface"));
  // Near the right edge and high up, well away from the rubbed columns; were it not grey, the
  // strokes would have cleared more than the left.
  const Color silver = At(image, surface, 0.9f, 0.2f);
  EXPECT_TRUE(Greyish(silver)) << int{silver.r} << " " << int{silver.g} << " " << int{silver.b};
  engine::Node& first = Must(Must(window.Part("Card/Icons")).GetChild(0));
  const Color prize = Middle(image, Must(first.FindChild("Sprite")));
  EXPECT_FALSE(Greyish(prize)) << int{prize.r} << " " << int{prize.g} << " " << int{prize.b};
}

TEST_F(ProgressPictureTest, TheCollectionBookShowsOwnedEntries) {
  // The fish is entered before the book opens, so the first row has an owned entry to draw.
  DataManager::Instance().Furniture().CheckCollection(CollectionKind::Fish, 1);
  UIManager::Instance().OpenCollection();
  UI_Collection& window = Window<UI_Collection>(UIId::Collection);
  // Choosing the tab this way is followed by OnTab by hand, in that order, so that the list is
  // filled for tab 1 and not for the one shown at opening.
  Must(window.tabs()).SetIndex_NoExecute(1);
  window.OnTab();
  Settle();
  const engine::Image image = Draw();
  ExpectTextsFit(window.node());
  engine::Node& holder = Must(Must(window.RowShowing(0)).GetChild(UI_Collection::kIconHolder));
  // Counting ink shows that something is drawn in the first icon's box without tying the test to
  // the picture's exact colours.
  EXPECT_GT(InkIn(image, PixelBox(Must(engine::Widget::Find(Must(holder.GetChild(0)))))), 20);
}

}  // namespace
}  // namespace game::testing
