// The economy windows played by taps on the whole game as the program runs it: the shop with the
// desktop's store and ads, the quest board, the mailbox, the event pass, the equipment boxes and
// the collection book.
// The player is given what such a player would have earned through the player-data rules; every
// action after that is a touch on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudFoodBar.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/economy/UI_Collection.h"
#include "game/screens/economy/UI_EventBeginner.h"
#include "game/screens/economy/UI_Gacha.h"
#include "game/screens/economy/UI_Quest.h"
#include "game/screens/economy/UI_Shop.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/UIManager.h"
#include "game/stage/Spawn.h"
#include "tests/app/WholeGameFixture.h"
#include "tests/support/Must.h"

namespace app::testing {
namespace {

using game::UIId;

class EconomyFlowTest : public WholeGameTest {
 protected:
  // The window manager outlives the world: a window left open would be open in the next test.
  void TearDown() override {
    Windows().CloseAll();
    WholeGameTest::TearDown();
  }

  static game::DataManager& Data() { return game::DataManager::Instance(); }
  static game::HudButtons& Buttons() {
    return game::testing::Must(game::testing::Must(game::UI_Stage::Instance()).buttons());
  }
  static game::UIManager& Windows() { return game::UIManager::Instance(); }
  static game::CommonPopupManager& Popups() { return game::CommonPopupManager::Instance(); }

  // A town past its first steps: the guide finished, the opening over. What the player earned
  // meanwhile is given while the opening plays, so the interface shows it when it comes back.
  void StartTown(const std::function<void()>& earned = {}) {
    ASSERT_TRUE(PlayUntilTown(60 * 60)) << "the stage never started";
    FinishGuide();
    if (earned) earned();
    // A new town opens with its story, which ends with the first dish.
    ASSERT_TRUE(PlayUntil(
        [] {
          const game::UI_Stage* hud = game::UI_Stage::Instance();
          return hud && !hud->IsMainUIOff() && Windows().OpenCount() == 0;
        },
        90 * 60))
        << "the interface never came back after the opening: windows " << Windows().OpenCount()
        << ", interface off " << game::testing::Must(game::UI_Stage::Instance()).IsMainUIOff()
        << ", popup " << Popups().IsOpenPopup();
    Play(60);
  }

  // Workplaces of the rows given, built on free cells and paid from gold given for them.
  static void BuildWorks(std::initializer_list<int> rows) {
    game::Spawn& stage = game::testing::Must(game::Spawn::Instance());
    const game::BigNumber gold = Data().Data().gold;
    for (int index : rows) {
      Data().Data().gold = game::BigNumber(1.0f, 60);
      const std::vector<game::GridCell> free = stage.ShowGridOn();
      stage.ShowGridOff();
      ASSERT_FALSE(free.empty()) << "no free cell for workplace " << index;
      ASSERT_NE(stage.AddWork(game::testing::Must(
                                  game::AssetManager::Instance().Find<game::Entity_Work>(index)),
                              free.front()),
                nullptr);
    }
    Data().Data().gold = gold;
  }

  // The first shown node under root that carries a button id and a touch area.
  static engine::Node* WithId(engine::Node* root, int id) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    const auto* helper = root->GetComponent<game::ButtonHelper>();
    if (helper && helper->id == id && engine::Widget::Find(*root)) return root;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
      if (engine::Node* found = WithId(root->GetChild(i), id)) return found;
    return nullptr;
  }

  // The yes of the question showing now.
  bool TapYes(int framesAfter = 30) {
    game::CommonPopupManager& popups = game::CommonPopupManager::Instance();
    if (!popups.IsOpenPopup()) return false;
    engine::Node* popup = popups.PopupObject(popups.CurrentKind());
    return popup && Tap(popup->FindInTree(game::CommonPopupManager::kYesName), "yes", framesAfter);
  }

  // Frames until the condition holds, at most the frames given.
  bool PlayUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Play(1);
    }
    return done();
  }

  // The window's close button.
  bool Close(engine::Node* window) {
    return window && Tap(window->FindInTree(game::ScreenFrame::kCloseName), "close", 40);
  }

  // The back key, pressed and let go.
  void PressBack() {
    inject_.Back();
    Play(30);
  }

  // A finger drawn to and fro over the whole of the widget, a frame a step.
  void Scratch(engine::Node& node) {
    engine::Vec2 corners[4];
    game::testing::Must(engine::Widget::Find(node)).PixelCorners(corners);
    const engine::Vec2 low{std::min(corners[0].x, corners[2].x),
                           std::min(corners[0].y, corners[2].y)};
    const engine::Vec2 high{std::max(corners[0].x, corners[2].x),
                            std::max(corners[0].y, corners[2].y)};
    constexpr int kStrokes = 5;
    constexpr int kSteps = 24;
    inject_.TouchDown(0, low.x, low.y);
    Play(1);
    for (int stroke = 0; stroke < kStrokes; ++stroke) {
      const float y = low.y + (high.y - low.y) * static_cast<float>(stroke) / (kStrokes - 1);
      for (int step = 0; step <= kSteps; ++step) {
        const float share = static_cast<float>(stroke % 2 == 0 ? step : kSteps - step) / kSteps;
        inject_.TouchMove(0, low.x + (high.x - low.x) * share, y);
        Play(1);
      }
    }
    inject_.TouchUp(0);
    Play(30);
  }

  // Everything a prize can add to, as one text to compare.
  static std::string Wealth() {
    const game::GameData& data = Data().Data();
    std::ostringstream text;
    text << data.gold << " " << data.energy << " " << Data().Currency().GetGem() << " "
         << int{data.coin} << " fish " << data.fishes.size();
    for (const auto& count : data.goldBoxes) text << " " << int{count};
    for (const auto& count : data.energyBoxes) text << " " << int{count};
    return text.str();
  }

  static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }

  static std::string TextOf(const engine::Node* node) {
    const auto* label = node ? node->GetComponent<engine::Label>() : nullptr;
    return label ? label->text() : "<no label>";
  }

  engine::InputInjector inject_{engine::Input::Instance()};
};

TEST_F(EconomyFlowTest, ShopSellsGemsThroughTheStoreItemsForGemsAndGemsForAnAd) {
  ASSERT_NO_FATAL_FAILURE(StartTown([] { BuildWorks({1, 2}); }));
  Data().Currency().AddGem(200);

  ASSERT_TRUE(Tap(Buttons().shopButton(), "the shop button"));
  engine::Node* shop = WindowRoot(UIId::Shop);
  ASSERT_NE(shop, nullptr) << "the shop opens";
  game::UI_Shop& window = game::testing::Must(game::FindWindow<game::UI_Shop>(UIId::Shop));
  EXPECT_EQ(window.currentTab(), 0);
  engine::Node& strip = game::testing::Must(shop->FindChild("Tabs"));
  for (int tab : {2, 1, 0, 1}) {
    ASSERT_TRUE(Tap(strip.GetChild(static_cast<std::size_t>(tab)), "a tab")) << tab;
    EXPECT_EQ(window.currentTab(), tab);
    EXPECT_TRUE(window.tabRoot(tab)->activeInHierarchy()) << tab;
    EXPECT_GT(window.tabRoot(tab)->ChildCount(), 0u) << "tab " << tab << " shows its rows";
  }

  // A confirmation backed out of starts nothing.
  const std::size_t mails = Data().Data().mails.size();
  ASSERT_TRUE(Tap(WithId(window.tabRoot(1), 14), "the medium gem pack"));
  ASSERT_TRUE(Windows().IsOpen(UIId::PurchaseConfirm));
  PressBack();
  EXPECT_FALSE(Windows().IsOpen(UIId::PurchaseConfirm));
  EXPECT_TRUE(Windows().IsOpen(UIId::Shop));
  Play(120);
  EXPECT_EQ(Data().Shop().IsAlreadyPurchase(14), nullptr);
  EXPECT_EQ(Data().Data().mails.size(), mails);

  // Gems from the store: the confirm panel, its buy button, the store's answer.
  ASSERT_TRUE(Tap(WithId(window.tabRoot(1), 13), "the small gem pack"));
  engine::Node* confirm = WindowRoot(UIId::PurchaseConfirm);
  ASSERT_NE(confirm, nullptr) << "the store purchase is confirmed first";
  ASSERT_TRUE(Tap(confirm, "Panel/Buy", "buy", 120));
  EXPECT_FALSE(Windows().IsOpen(UIId::PurchaseConfirm));
  ASSERT_NE(Data().Shop().IsAlreadyPurchase(13), nullptr) << "the receipt is booked";
  EXPECT_EQ(Data().Shop().IsAlreadyPurchase(13)->count, 1);
  ASSERT_EQ(Data().Data().mails.size(), mails + 1) << "the gems wait in the mailbox";
  EXPECT_EQ(Data().Data().mails.back()->rewardType, 3);
  EXPECT_EQ(Data().Data().mails.back()->rewardValue, 330);
  EXPECT_EQ(Popups().CurrentKind(), game::PopupType::Notice) << "the grant is told";
  ASSERT_TRUE(TapYes());
  Play(120);
  EXPECT_EQ(Data().Data().mails.size(), mails + 1) << "paid once";
  EXPECT_EQ(Data().Shop().IsAlreadyPurchase(13)->count, 1);

  // An hour of gold for 30 gems, asked first.
  ASSERT_TRUE(Tap(strip.GetChild(2), "the item tab"));
  const game::BigNumber gold = Data().Data().gold;
  const int gems = Data().Currency().GetGem();
  ASSERT_TRUE(Tap(WithId(window.tabRoot(2), 20), "an hour of gold"));
  ASSERT_TRUE(TapYes()) << "the price is asked";
  EXPECT_EQ(Data().Currency().GetGem(), gems - 30);
  EXPECT_GT(Data().Data().gold, gold);

  // Gems for an ad: the desktop's networks play it and pay.
  ASSERT_TRUE(Tap(strip.GetChild(1), "the gem tab"));
  const std::size_t beforeAd = Data().Data().mails.size();
  ASSERT_TRUE(Tap(WithId(window.tabRoot(1), 12), "gems for an ad"));
  if (game::CommonPopupManager::Instance().IsOpenPopup()) {
    ASSERT_TRUE(TapYes());
  }
  EXPECT_TRUE(PlayUntil([] { return Data().Shop().IsAlreadyPurchase(12) != nullptr; }, 20 * 60))
      << "the ad paid";
  Play(60);
  EXPECT_EQ(Data().Data().mails.size(), beforeAd + 1);
  ASSERT_TRUE(Close(shop));
  EXPECT_FALSE(Windows().IsOpen(UIId::Shop));

  // The gems bought arrive once, from the mailbox: 330 from the store, 10 for the ad.
  const int held = Data().Currency().GetGem();
  ASSERT_TRUE(Tap(Buttons().mailButton(), "the mail button")) << "the bought gems wait";
  engine::Node* mailbox = WindowRoot(UIId::Mail);
  ASSERT_NE(mailbox, nullptr);
  ASSERT_TRUE(Tap(mailbox, "Panel/ClaimAll", "claim all"));
  EXPECT_EQ(Data().Currency().GetGem(), held + 340);
  EXPECT_TRUE(Data().Data().mails.empty());
  ASSERT_TRUE(Close(mailbox));

  // The store's receipt was confirmed: a restart delivers nothing again.
  Restart();
  ASSERT_TRUE(PlayUntilTown(60 * 60)) << "the stage never started again";
  Play(10 * 60);
  ASSERT_NE(Data().Shop().IsAlreadyPurchase(13), nullptr);
  EXPECT_EQ(Data().Shop().IsAlreadyPurchase(13)->count, 1);
  EXPECT_TRUE(Data().Data().mails.empty()) << "nothing is granted twice";
}

TEST_F(EconomyFlowTest, MailboxPaysOneMailAndThenAllTheRest) {
  ASSERT_NO_FATAL_FAILURE(StartTown([] {
    BuildWorks({1, 2});
    Data().Mail().AddMail(game::MailKind::MapGift, 3, 10, "a gift", false);
    Data().Mail().AddMail(game::MailKind::ShopGoods, 3, 25, "goods", false);
    Data().Mail().AddMail(game::MailKind::PushEvent, 1, 500, "gold", true);
  }));
  const int gems = Data().Currency().GetGem();
  const game::BigNumber gold = Data().Data().gold;

  ASSERT_TRUE(Tap(Buttons().mailButton(), "the mail button")) << "mail waits";
  engine::Node* mailbox = WindowRoot(UIId::Mail);
  ASSERT_NE(mailbox, nullptr);
  engine::Node* list = mailbox->Find("List/Content");
  ASSERT_TRUE(Tap(WithId(list, 1), "claim the second mail"));
  EXPECT_EQ(Data().Currency().GetGem(), gems + 25);
  ASSERT_EQ(Data().Data().mails.size(), 2u);
  EXPECT_EQ(Data().Data().mails[0]->rewardValue, 10) << "the claimed one went";

  ASSERT_TRUE(Tap(mailbox, "Panel/ClaimAll", "claim all"));
  EXPECT_TRUE(Data().Data().mails.empty());
  EXPECT_EQ(Data().Currency().GetGem(), gems + 35);
  EXPECT_EQ(Data().Data().gold, gold + game::BigNumber(5.0f, 2));
  EXPECT_TRUE(Shown(mailbox->FindChild("Empty"))) << "the empty hint";
  EXPECT_FALSE(Shown(mailbox->Find("Panel/ClaimAll"))) << "nothing more to claim";

  // Back on the town, the mail button has nothing to show.
  ASSERT_TRUE(Close(mailbox));
  EXPECT_FALSE(Windows().IsOpen(UIId::Mail));
  EXPECT_FALSE(Shown(Buttons().mailButton()));
}

TEST_F(EconomyFlowTest, BoardPaysQuestsAndMissionsOnceAndTheFinishedDayScratchesOpen) {
  ASSERT_NO_FATAL_FAILURE(StartTown());
  // Dishes sold by taps on the food bar, as many as the day's food mission asks.
  game::QuestRules& rules = Data().Quest();
  game::UI_Stage& hud = game::testing::Must(game::UI_Stage::Instance());
  for (int look = 0; look < 40 * 60 && rules.GetMissionProgress(0)[1] < 50; ++look) {
    Play(15);
    for (engine::Node* dish : hud.foodBar().Icons())
      if (Shown(dish) && player_.TapWidget(*dish, "sell a dish")) break;
  }
  ASSERT_GE(rules.GetMissionProgress(0)[1], 50) << "fifty dishes sold";
  rules.AddMissionValue(1);  // a photo taken meanwhile: the day's other mission

  ASSERT_TRUE(Tap(Buttons().boardButton(), "the board button"));
  engine::Node* board = WindowRoot(UIId::Quest);
  ASSERT_NE(board, nullptr);
  game::UI_Quest& window = game::testing::Must(game::FindWindow<game::UI_Quest>(UIId::Quest));
  engine::Node& strip = game::testing::Must(board->FindChild("Tabs"));
  const auto rewardButton = [&window](int position) {
    engine::Node* row = window.RowShowing(position);
    return row ? row->GetChild(game::UI_Quest::kRewardButton) : nullptr;
  };

  // The quests: the sold dishes count; a claim pays once and raises the target.
  ASSERT_TRUE(Tap(strip.GetChild(1), "the quest tab"));
  ASSERT_EQ(window.currentTab(), 1);
  ASSERT_FALSE(window.questIds().empty());
  ASSERT_EQ(window.questIds()[0], 0) << "the food quest leads";
  const std::int64_t sold = rules.GetQuestProgress(0)[1];
  EXPECT_GE(sold, 50);
  const auto& quest = game::AssetManager::Instance().Get<game::Entity_Quest>().list[0];
  EXPECT_EQ(TextOf(window.RowShowing(0)->Find("Bar/Count")),
            std::to_string(sold) + " / " + std::to_string(game::QuestRules::GetQuestGoal(quest, 0)))
      << "the board shows the dishes sold";
  // Each tap claims one level while the sold dishes reach it, and pays its 5 gems once.
  const int gems = Data().Currency().GetGem();
  std::int64_t reached = 0;
  while (game::QuestRules::GetQuestGoal(quest, reached) <= sold) ++reached;
  for (int tap = 0; tap < reached + 2; ++tap) Tap(rewardButton(0), "claim the food quest");
  EXPECT_EQ(rules.GetQuestProgress(0)[0], reached);
  EXPECT_EQ(Data().Currency().GetGem(), gems + 5 * static_cast<int>(reached));

  // The day's missions, then the daily card that their end opens.
  ASSERT_TRUE(Tap(strip.GetChild(0), "the mission tab"));
  ASSERT_EQ(window.currentTab(), 0);
  ASSERT_GE(window.missionIds().size(), 2u);
  for (int position : {0, 1}) {
    const int mission = window.missionIds()[static_cast<std::size_t>(position)];
    ASSERT_TRUE(Tap(rewardButton(position), "claim a mission")) << mission;
    EXPECT_GT(rules.GetMissionProgress(mission)[0], 0) << mission;
  }
  ASSERT_TRUE(window.AllMissionsDone());
  engine::Node& surface = game::testing::Must(board->Find("Card/Surface"));
  ASSERT_TRUE(Shown(&surface));
  EXPECT_FALSE(Shown(board->Find("Card/Cover"))) << "the card is open to scratch";
  const std::string before = Wealth();
  Scratch(surface);
  EXPECT_TRUE(Data().Data().missionProgress.contains(game::UI_Quest::kDailyCardMission));
  const std::string paid = Wealth();
  EXPECT_NE(paid, before) << "the card's prizes are paid";
  Scratch(surface);
  EXPECT_EQ(Wealth(), paid) << "once a day";
  ASSERT_TRUE(Close(board));
  EXPECT_FALSE(Windows().IsOpen(UIId::Quest));
}

TEST_F(EconomyFlowTest, EventPassPaysItsFreeStepThenThePremiumPassBoughtInTheStore) {
  ASSERT_NO_FATAL_FAILURE(StartTown([] {
    BuildWorks({1, 4});
    Data().Data().gold = game::BigNumber(1.0f, 9);
  }));
  // Two more cats hired by taps: the third opens the season, and with it its window.
  game::UI_Stage& hud = game::testing::Must(game::UI_Stage::Instance());
  for (int look = 0; look < 40 && Data().Data().units.size() < 3; ++look) {
    if (Popups().IsOpenPopup()) TapYes();
    engine::Node* hire = hud.workMenu().FirstAddUnitIcon();
    if (Windows().OpenCount() > 0) {
      PressBack();  // the new cat's card
    } else if (Shown(hire)) {
      Tap(hire, "hire a cat", 60);
    } else {
      Play(30);
    }
  }
  ASSERT_GE(Data().Data().units.size(), 3u) << "the town has its cats";
  if (Windows().IsOpen(UIId::ShowCat)) PressBack();
  ASSERT_TRUE(PlayUntil([] { return Data().EventPass().GetEventPassData().isActive; }, 10 * 60))
      << "the season opened";
  if (!Windows().IsOpen(UIId::EventBeginner)) {
    ASSERT_TRUE(Tap(Buttons().eventButton(), "the event button"));
  }
  engine::Node* event = WindowRoot(UIId::EventBeginner);
  ASSERT_NE(event, nullptr) << "the event window opens";
  game::UI_EventBeginner& window =
      game::testing::Must(game::FindWindow<game::UI_EventBeginner>(UIId::EventBeginner));
  const auto claim = [&window] {
    engine::Node* row = window.RowShowing(0);
    return row ? row->GetChild(game::UI_EventBeginner::kClaimButton) : nullptr;
  };
  const game::EventPassData& pass = Data().EventPass().GetEventPassData();
  ASSERT_EQ(pass.progress, 0);
  ASSERT_TRUE(Shown(window.buyPassButton())) << "the pass is offered";

  // Day 1's free prize: 20 gems, once.
  int gems = Data().Currency().GetGem();
  ASSERT_TRUE(Tap(claim(), "claim day 1"));
  EXPECT_EQ(Data().Currency().GetGem(), gems + 20);
  EXPECT_EQ(pass.claimedFree.size(), 1u);
  ASSERT_TRUE(PlayUntil([] { return !Popups().IsOpenPopup(); }, 5 * 60)) << "the message goes";

  // Again: the premium prizes wait for the pass, which the store sells after its confirmation.
  gems = Data().Currency().GetGem();
  ASSERT_TRUE(Tap(claim(), "claim day 1 again"));
  EXPECT_EQ(Data().Currency().GetGem(), gems) << "nothing more without the pass";
  ASSERT_EQ(Popups().CurrentKind(), game::PopupType::Question) << "the pass is offered";
  ASSERT_TRUE(TapYes());
  engine::Node* confirm = WindowRoot(UIId::PurchaseConfirm);
  ASSERT_NE(confirm, nullptr) << "the store purchase is confirmed first";
  ASSERT_TRUE(Tap(confirm, "Panel/Buy", "buy the pass", 120));
  ASSERT_NE(Data().Shop().IsAlreadyPurchase(game::ShopRow::PremiumPass), nullptr);
  if (Popups().IsOpenPopup()) {
    ASSERT_TRUE(TapYes()) << "the grant's notice";
  }
  EXPECT_TRUE(Windows().IsOpen(UIId::EventBeginner));
  EXPECT_FALSE(Shown(window.buyPassButton())) << "the window follows the purchase";

  // Day 1's premium prizes: 50 gems and a one-hour gold box.
  gems = Data().Currency().GetGem();
  const int boxes = Data().Data().goldBoxes[0];
  ASSERT_TRUE(Tap(claim(), "claim day 1's premium prizes"));
  EXPECT_EQ(Data().Currency().GetGem(), gems + 50);
  EXPECT_EQ(Data().Data().goldBoxes[0], boxes + 1);
  EXPECT_EQ(pass.claimedPremium.size(), 1u);
  ASSERT_TRUE(PlayUntil([] { return !Popups().IsOpenPopup(); }, 5 * 60));
  gems = Data().Currency().GetGem();
  Tap(claim(), "claim day 1 once more");
  EXPECT_EQ(Data().Currency().GetGem(), gems) << "paid once";
  EXPECT_FALSE(Shown(claim())) << "day 1 is done";
}

TEST_F(EconomyFlowTest, BoxesOpenByTapsAndTheirItemsArriveOnce) {
  ASSERT_NO_FATAL_FAILURE(StartTown([] {
    BuildWorks({1, 2, game::UI_Gacha::kBoxWork});
    Data().Currency().AddGem(500);
  }));
  ASSERT_TRUE(Tap(Buttons().quickMenuButton(), "the quick menu"));
  ASSERT_TRUE(Tap(Buttons().treasureButton(), "the box button")) << "the box workplace is built";
  engine::Node* boxes = WindowRoot(UIId::Gacha);
  ASSERT_NE(boxes, nullptr);
  game::UI_Gacha& window = game::testing::Must(game::FindWindow<game::UI_Gacha>(UIId::Gacha));
  const auto pieces = [] {
    int total = 0;
    for (const auto& equip : Data().Data().equips) total += equip ? int{equip->pieces} : 0;
    return total;
  };
  // Taps anywhere move the reveal on, item by item, then close the summary.
  const auto tapThrough = [this, &window] {
    for (int tap = 0; tap < 40 && window.isRevealing(); ++tap) {
      Play(30);
      player_.TapPixel({540.0f, 960.0f}, "through the reveal");
    }
    Play(30);
    return !window.isRevealing();
  };

  // The first box is free, and the ad box's button opens it.
  ASSERT_TRUE(game::UI_Gacha::IsFirstBox());
  int before = pieces();
  ASSERT_TRUE(Tap(window.adButton(), "the free first box"));
  ASSERT_TRUE(window.isRevealing()) << "the box opens";
  ASSERT_TRUE(tapThrough()) << "the reveal ends";
  EXPECT_GT(pieces(), before) << "its items arrived";
  EXPECT_FALSE(game::UI_Gacha::IsFirstBox());

  // The gem box: its price once, its items once.
  const int gems = Data().Currency().GetGem();
  before = pieces();
  ASSERT_TRUE(Shown(window.mainPanel())) << "the boxes are offered again";
  ASSERT_TRUE(Tap(window.gemButton(), "the gem box"));
  ASSERT_TRUE(window.isRevealing());
  EXPECT_EQ(Data().Currency().GetGem(), gems - 200);
  ASSERT_TRUE(tapThrough());
  const int after = pieces();
  EXPECT_GT(after, before);
  Play(120);
  EXPECT_EQ(pieces(), after) << "paid once";
  EXPECT_EQ(Data().Currency().GetGem(), gems - 200);

  // The window takes touches again: its close button closes it.
  ASSERT_TRUE(Close(boxes));
  EXPECT_FALSE(Windows().IsOpen(UIId::Gacha));
}

TEST_F(EconomyFlowTest, CollectionBookTurnsItsTabsAndTellsAboutAnEntry) {
  ASSERT_NO_FATAL_FAILURE(StartTown());
  ASSERT_TRUE(Tap(Buttons().collectionButton(), "the collection button"));
  engine::Node* book = WindowRoot(UIId::Collection);
  ASSERT_NE(book, nullptr);
  game::UI_Collection& window =
      game::testing::Must(game::FindWindow<game::UI_Collection>(UIId::Collection));
  engine::Node& strip = game::testing::Must(book->FindChild("Tabs"));
  for (int tab : {3, 2, 1, 0}) {
    ASSERT_TRUE(Tap(strip.GetChild(static_cast<std::size_t>(tab)), "a tab")) << tab;
    EXPECT_EQ(window.currentTab(), tab);
    EXPECT_EQ(Shown(window.RowShowing(0)), !window.tabSets(tab).empty()) << tab;
  }
  // An entry's icon tells what it is in the small popup over the book.
  engine::Node* row = window.RowShowing(0);
  ASSERT_NE(row, nullptr);
  engine::Node* icons = row->GetChild(game::UI_Collection::kIconHolder);
  ASSERT_TRUE(icons && icons->ChildCount() > 0);
  ASSERT_TRUE(Tap(icons->GetChild(0), "an entry"));
  engine::Node* info = WindowRoot(UIId::MiniPopup);
  ASSERT_NE(info, nullptr) << "the entry's popup";
  PressBack();
  EXPECT_FALSE(Windows().IsOpen(UIId::MiniPopup));
  EXPECT_TRUE(Windows().IsOpen(UIId::Collection)) << "the back key closes the newest window only";
  ASSERT_TRUE(Close(book));
  EXPECT_FALSE(Windows().IsOpen(UIId::Collection));
}

}  // namespace
}  // namespace app::testing
