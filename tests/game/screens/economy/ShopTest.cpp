/*
 * Checks the shop window tab by tab: the packages, the gem offers, and the items paid with coins,
 * gems or time boxes. The fixture puts a scripted store behind the shop, and tests change the
 * saved data directly, then open the window or call ShowUI to make it read that data again. Cards
 * are found by the row id on their button, so a test can follow an offer wherever the layout puts
 * it. Expected positions are worked out from the sheet rows in the test, not copied from the
 * window. Taps lead on to the confirmation, the information popup, a question or a toast,
 * depending on the row.
 */
#include "game/screens/economy/UI_Shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSprite.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/DailyRules.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_MiniPopup.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/economy/UI_PurchaseConfirm.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/CommonPopupManager.h"
#include "services/clock/DeviceClock.h"
#include "services/clock/ManualDeviceClock.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class ShopTest : public EconomyTest {
 protected:
  // Opening tabs asks the store for prices, so it is installed before a test can open the shop.
  void SetUp() override {
    EconomyTest::SetUp();
    store_ = std::make_shared<ScriptedStore>();
    Ports::SetOnline(store_);
    UI_MiniPopup::RegisterWindow();  // as the program registers it
  }
  void TearDown() override {
    // The source is static and outlives a test. One test installs a lambda that refers to its own
    // local variable, so it has to be gone before other code can ask it.
    UI_Shop::SetShopEventSource(nullptr);
    EconomyTest::TearDown();
  }

  // Also used while the shop has been open before: the returned reference is then the same window,
  // shown again at the given tab and item.
  UI_Shop& Open(int tab, int item = 0) {
    Windows().OpenShop(tab, item);
    return Window<UI_Shop>(UIId::Shop);
  }
  static const Entity_Shop::Param& ShopRow(int index) {
    return Must(AssetManager::Instance().Find<Entity_Shop>(index));
  }
  // Records the purchase in the saved data without store, payment or confirmation. An open shop
  // shows it after the next ShowUI.
  static void Own(int index) { Data().Shop().AddPurchase(ShopRow(index)); }
  static engine::Vec3 At(const engine::Node* node) {
    return Must(node).transform().localPosition();
  }
  // Passes null on and returns null for an index out of range, so calls can be nested along a
  // path; the Must at the end of the chain reports a missing step.
  static engine::Node* Child(engine::Node* node, std::size_t i) {
    return node && i < node->ChildCount() ? node->GetChild(i) : nullptr;
  }
  // Follows one path: the card, its first child, the state node in it, then the part asked for.
  // The result is null when the row has no card.
  static engine::Node* State(UI_Shop& shop, int row, int part) {
    return Child(Child(Child(shop.PackageCard(row), 0), UI_Shop::kState),
                 static_cast<std::size_t>(part));
  }
  // The cards of a tab root, by the row each one sells.
  static std::vector<std::pair<int, float>> Cards(engine::Node& root) {
    std::vector<std::pair<int, float>> cards;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      engine::Node& card = *root.GetChild(i);
      if (!card.activeSelf()) continue;
      if (const auto* helper = card.GetComponent<ButtonHelper>())
        cards.emplace_back(helper->id, card.transform().localPosition().y);
    }
    return cards;
  }
  static bool Dotted(const engine::Node* tab) { return tab && UI_DotMark::Find(*tab) != nullptr; }

  std::shared_ptr<ScriptedStore> store_;
};

TEST_F(ShopTest, APackageThatAppearsLaterTakesItsPlaceAndNoCardLandsOnAnother) {
  UI_Shop& shop = Open(0);
  engine::Node& root = Must(shop.tabRoot(0));
  // Workplace 7 is not built yet: its package is not listed.
  EXPECT_EQ(shop.PackageCard(105), nullptr);
  // Counted before the workplace exists, to show that exactly one card is added and none is lost.
  const std::size_t before = Cards(root).size();

  BuildWork(7);
  // A refresh of the open window, not a new opening: the new card has to be fitted among the ones
  // already there.
  shop.ShowUI(true, 0);
  ASSERT_NE(shop.PackageCard(105), nullptr);
  const auto cards = Cards(root);
  ASSERT_EQ(cards.size(), before + 1);
  // A set keeps equal heights once, so two cards on one place would make it smaller than the list.
  std::set<float> places;
  for (std::size_t p = 0; p < cards.size(); ++p) {
    // Sheet order, one card every 320 units from the top.
    EXPECT_EQ(cards[p].first, shop.tabRows(0)[p]->index.Get());
    // The third card, p = 2, stands at -640. Cards below the new one have to move down by one
    // place for this to hold.
    EXPECT_FLOAT_EQ(At(shop.PackageCard(cards[p].first)).y, -320.0f * static_cast<float>(p));
    places.insert(At(shop.PackageCard(cards[p].first)).y);
  }
  EXPECT_EQ(places.size(), cards.size()) << "two cards share a place";
}

TEST_F(ShopTest, ACardShowsItsStorePriceTheServerBonusOrItsOwnedMark) {
  int bonus = 0;
  // The lambda holds the variable by reference, so changing it in the loop changes the server's
  // answer without installing a new source.
  UI_Shop::SetShopEventSource([&bonus](int) { return bonus; });
  struct Case {
    const char* what;
    int bonus;
    bool owned;
  };
  // The owned case comes last because a purchase is not taken back within the test. Its bonus of 5
  // shows that ownership hides the badge even when there is a bonus.
  const Case cases[] = {{"no bonus", 0, false}, {"a bonus", 1, false}, {"owned", 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bonus = c.bonus;
    if (c.owned) Own(3);
    UI_Shop& shop = Open(0);
    engine::Node& price = Must(State(shop, 3, UI_Shop::kPriceHolder));
    engine::Node& badge = Must(State(shop, 3, UI_Shop::kBonusBadge));
    EXPECT_EQ(price.activeSelf(), !c.owned);
    EXPECT_EQ(Must(State(shop, 3, UI_Shop::kOwnedMark)).activeSelf(), c.owned);
    // The badge needs both a bonus of at least 1 and a row that is not owned yet.
    EXPECT_EQ(badge.activeSelf(), !c.owned && c.bonus >= 1);
    if (!c.owned) {
      EXPECT_EQ(TextOf(price.GetChild(0)), "$cattown.perk.umbrella");
    }
    if (badge.activeSelf()) {
      EXPECT_EQ(TextOf(badge.GetChild(0)),
                engine::Localization::Instance().Format(UI_Shop::kBonusKey, c.bonus));
    }
    // The next case must be shown by an opening that asks for bonus and ownership again.
    Windows().CloseAll();
  }
}

TEST_F(ShopTest, PackageIconsAndContentsEachOpenTheirOwnInformation) {
  UI_Shop& shop = Open(0);
  engine::Node& contents101 = Must(Child(Child(shop.PackageCard(101), 0), UI_Shop::kContents));
  // Child 0 of the contents is the package's own workplace; the items packed with it follow from
  // child 1.
  engine::Node& workIcon = Must(Child(&contents101, 0));
  const auto& picture = Must(Must(workIcon.GetChild(0)).GetComponent<engine::UiSprite>());
  EXPECT_EQ(picture.sprite()->name, AtlasName("work_101"));
  // Workplace pictures are larger than the 84 units of an ordinary perk, and the node under them
  // grows along to 112.
  EXPECT_EQ(picture.size(), engine::Vec2(100.0f, 100.0f));
  EXPECT_EQ(Must(Must(workIcon.GetChild(0)->GetChild(0)).GetComponent<engine::UiSprite>()).size(),
            engine::Vec2(112.0f, 112.0f));
  engine::Node& plain = Must(Child(Child(Child(shop.PackageCard(3), 0), UI_Shop::kContents), 0));
  EXPECT_EQ(Must(Must(plain.GetChild(0)).GetComponent<engine::UiSprite>()).size(),
            engine::Vec2(84.0f, 84.0f));

  // The content icon names its package row; the package icon names the card's row.
  engine::Node& content = Must(Child(&contents101, 1));
  // The id is a package row here, while on the card itself it is a shop row. The popup has to look
  // it up in the right sheet.
  EXPECT_EQ(Must(content.GetComponent<ButtonHelper>()).id, 12);
  Tap(content);
  ASSERT_TRUE(Windows().IsOpen(UIId::MiniPopup));
  engine::Node& popup = Must(Windows().GetUIRoot(UIId::MiniPopup)).node();
  const Entity_Package::Param& item = Must(AssetManager::Instance().Find<Entity_Package>(12));
  EXPECT_EQ(TextOf(popup.GetChild(UI_MiniPopup::kTitle)),
            Data().Reward().GetRewardTitle(item.rewardType, item.rewardValue).title);
  // Closed so that the second IsOpen proves a new opening. The popup node is kept and read again
  // with its new title.
  Windows().CloseUI(UIId::MiniPopup);

  Tap(workIcon);
  ASSERT_TRUE(Windows().IsOpen(UIId::MiniPopup));
  EXPECT_EQ(TextOf(popup.GetChild(UI_MiniPopup::kTitle)),
            Data().Reward().GetRewardTitle(RewardType::WorkPackage, 0).title);
  EXPECT_FALSE(Windows().IsOpen(UIId::PurchaseConfirm)) << "an icon tap buys nothing";
}

TEST_F(ShopTest, JumpScrollsToTheItemAndLeavesTheStripAloneOnItsOwnTab) {
  UI_Shop& shop = Open(0, 2);
  engine::Node& content = Must(Must(shop.scrollView()).content());
  // Opened on item 2, the content stands 2.36 card steps of 320 up, which is 755.2 units.
  EXPECT_NEAR(content.transform().localPosition().y, 2.36f * 320.0f, 0.01f);

  shop.Jump(1, 0);
  EXPECT_EQ(shop.currentTab(), 1);
  EXPECT_EQ(Must(shop.tabs()).selectIndex, 1);
  // The scroll content gets time to come to rest, otherwise the position would be taken in mid
  // movement.
  Step(40);
  const float rest = content.transform().localPosition().y;
  shop.Jump(1, 0);
  EXPECT_FLOAT_EQ(content.transform().localPosition().y, rest) << "reset to the same start";
  EXPECT_TRUE(Must(shop.tabRoot(1)).activeSelf());
  EXPECT_FALSE(Must(shop.tabRoot(0)).activeSelf());

  // The strip is put out of step on purpose. Jump writes to it when the tab changes, and here the
  // shown tab is already 1.
  Must(shop.tabs()).selectIndex = 2;  // the strip says something else
  shop.Jump(1, 0);
  EXPECT_EQ(Must(shop.tabs()).selectIndex, 2) << "the strip is not touched for the shown tab";
}

TEST_F(ShopTest, TabDotsFollowTheGemBadgeRowAndTheTimeBoxesHeld) {
  UI_Shop& shop = Open(0);
  engine::Node& strip = Must(shop.tabs()).node();
  EXPECT_TRUE(Dotted(strip.GetChild(1))) << "row 9 not bought";
  // The dot on the gem tab stands for this one row not being bought, so owning it clears the
  // strip.
  Own(UI_Shop::kGemBadgeRow);
  shop.ShowUI(true, 0);
  for (std::size_t t = 0; t < 3; ++t) EXPECT_FALSE(Dotted(strip.GetChild(t))) << t;
  // One time box in hand is enough to mark the item tab, where it can be spent; the package tab
  // must stay unmarked.
  Data().Data().energyBoxes[2] = 1;
  shop.ShowUI(true, 0);
  EXPECT_TRUE(Dotted(strip.GetChild(2)));
  EXPECT_FALSE(Dotted(strip.GetChild(0)));
}

TEST_F(ShopTest, BuyingGoesThroughThePurchaseRuleAndAOnceOnlyRowOnlyToasts) {
  UI_Shop& shop = Open(0);
  // A store row opens the confirmation.
  Tap(Must(shop.PackageCard(101)));
  EXPECT_TRUE(Windows().IsOpen(UIId::PurchaseConfirm));
  Windows().CloseUI(UIId::PurchaseConfirm);

  // Once bought, the once-only row says so and starts nothing.
  Own(101);
  shop.ShowUI(true, 0);
  Tap(Must(shop.PackageCard(101)));
  EXPECT_FALSE(Windows().IsOpen(UIId::PurchaseConfirm));
  EXPECT_EQ(Must(hud_->toastLabel()).text(), Text(UI_Shop::kAlreadyBoughtKey));
}

TEST_F(ShopTest, TheGemTabLaysOutItsCardsTitlesAndGridOfThree) {
  UI_Shop& shop = Open(1);
  engine::Node& root = Must(shop.tabRoot(1));
  // Both lists keep the order of the tab's rows, which is the order the cards and cells are
  // compared in below.
  std::vector<const Entity_Shop::Param*> packages;
  std::vector<const Entity_Shop::Param*> gems;
  for (const auto* row : shop.tabRows(1)) {
    if (row->rewardType == RewardType::Package) packages.push_back(row);
    if (row->rewardType == RewardType::Gem) gems.push_back(row);
  }
  ASSERT_EQ(packages.size(), 3u);
  ASSERT_GE(gems.size(), 3u);
  const int n = 3;
  // Gem offers are laid out in full lines of three, so a remainder is left out: 8 offers would
  // show 6.
  const std::size_t shown = gems.size() / 3 * 3;
  // The children are one title, the three package cards, a second title and then the cells. The
  // child indices used below rest on this order.
  ASSERT_EQ(root.ChildCount(), 2u + static_cast<std::size_t>(n) + shown);
  EXPECT_FLOAT_EQ(At(root.GetChild(0)).y, 0.0f);
  for (int i = 0; i < n; ++i) {
    engine::Node& card = *root.GetChild(1 + static_cast<std::size_t>(i));
    // Cards stand 274 apart, at -177, -451 and -725.
    EXPECT_FLOAT_EQ(At(&card).y, -177.0f - 274.0f * static_cast<float>(i));
    const auto contents = Data().Shop().UnpackPackage(*packages[static_cast<std::size_t>(i)]);
    engine::Node& row = Must(card.GetChild(ShopGemTab::kContents));
    ASSERT_EQ(row.ChildCount(), contents.size());
    // The first content stands at 0 and the following ones are shifted by 64 more than their step:
    // 174, 284, 394.
    for (std::size_t w = 0; w < contents.size(); ++w)
      EXPECT_FLOAT_EQ(At(row.GetChild(w)).x, w == 0 ? 0.0f : 110.0f * static_cast<float>(w) + 64);
    // The strip spans the contents after the first: 110 for two of them, 220 for three.
    EXPECT_FLOAT_EQ(
        Must(Must(card.GetChild(ShopGemTab::kStrip)->GetChild(1)).GetComponent<engine::UiSprite>())
            .size()
            .x,
        110.0f * static_cast<float>(contents.size()) - 110.0f);
  }
  // The second title follows the cards: -80 - 274 x 3 = -902.
  const float y2 = -80.0f - 274.0f * n;
  EXPECT_FLOAT_EQ(At(root.GetChild(1 + n)).y, y2);
  for (std::size_t k = 0; k < shown; ++k) {
    SCOPED_TRACE(k);
    engine::Node& cell = *root.GetChild(2 + n + k);
    const engine::Vec3 at = At(&cell);
    // The columns are at -270, 0 and 270.
    EXPECT_FLOAT_EQ(at.x, 270.0f * static_cast<float>(k % 3) - 270.0f);
    // The first line of cells stands at -902 - 205 = -1107 and the next at -1437.
    EXPECT_FLOAT_EQ(at.y, y2 - 205.0f - 330.0f * static_cast<float>(k / 3));
    const bool bonus = gems[k]->bonus >= 1;
    // Without a bonus line below it the amount moves up by 20.
    EXPECT_FLOAT_EQ(At(cell.GetChild(ShopGemTab::kAmount)).y, bonus ? 90.0f : 110.0f);
    EXPECT_EQ(cell.GetChild(ShopGemTab::kBonus)->activeSelf(), bonus);
    EXPECT_EQ(Must(cell.GetComponent<ButtonHelper>()).id, gems[k]->index.Get());
  }
  // Shown again, the tab is refreshed, not built twice.
  shop.ShowUI(true, 0);
  EXPECT_EQ(root.ChildCount(), 2u + static_cast<std::size_t>(n) + shown);
  // The formula would give -110 for no contents; the width is held at zero.
  EXPECT_FLOAT_EQ(ShopGemTab::StripWidth(0), 0.0f) << "never narrower than a one-content strip";
}

TEST_F(ShopTest, ABoughtTimedGemCountsDownToItsDayAndThenShowsItsPriceAgain) {
  services::ManualDeviceClock& clock = *clock_;
  // 23:00 leaves exactly one hour, or 3600 seconds, until the day ends. The countdown runs to
  // midnight, not for 24 hours from the purchase.
  clock.Set(services::DateTime(2025, 3, 4, 23));
  Step(120);  // the new day's reset and the stage's start order run before the shop opens
  Windows().CloseAll();
  const Entity_Shop::Param& adGems = ShopRow(12);
  // The rest of the test assumes a row that lasts one day, so a change in the sheet is reported
  // here first.
  ASSERT_EQ(adGems.duration, 1);
  Own(12);
  // Opened after the purchase, so the cell starts its countdown at once.
  UI_Shop& shop = Open(1);
  engine::Node* found = nullptr;
  engine::Node& root = Must(shop.tabRoot(1));
  for (std::size_t i = 0; i < root.ChildCount() && !found; ++i) {
    const auto* helper = root.GetChild(i)->GetComponent<ButtonHelper>();
    if (helper && helper->id == 12) found = root.GetChild(i);
  }
  engine::Node& cell = Must(found);
  // The label is kept by reference for the whole test, which works because the tab refreshes its
  // cells and does not build them anew.
  const engine::Label& price =
      Must(Must(cell.FindInTree(ShopGemTab::kPriceName)).GetComponent<engine::Label>());
  Step();
  EXPECT_EQ(price.text(), NumberText::GetTimeString2(3600));
  // The time left is written at its own font size, so the price size has to come back once the row
  // can be bought again.
  EXPECT_EQ(price.fontSize(), ShopGemTab::kTimeLeftSize);
  // 3600 - 3599 leaves one second, the last value before the day changes.
  clock.Advance(3599);
  for (int i = 0; i < 70; ++i) Frames(1);  // past the routine's next second
  EXPECT_EQ(price.text(), NumberText::GetTimeString2(1));
  // Past midnight the row can be bought again (the new day may have closed the shop meanwhile).
  clock.Advance(1);
  for (int i = 0; i < 70; ++i) Frames(1);
  Windows().CloseAll();
  Open(1);
  Step();
  EXPECT_EQ(price.text(), UI_Shop::PriceText(adGems));
  EXPECT_EQ(price.fontSize(), ShopGemTab::kPriceSize);
  Windows().CloseAll();
}

// Adds lookups for the third tab, where cells are grouped by the reward they give and pay in
// different ways.
class ShopItemTest : public ShopTest {
 protected:
  // The button id leads to the shop row and that row to its reward type. Titles have no button and
  // are passed over.
  static std::vector<engine::Node*> CellsOf(UI_Shop& shop, int rewardType) {
    std::vector<engine::Node*> cells;
    engine::Node& root = Must(shop.tabRoot(2));
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      const auto* helper = root.GetChild(i)->GetComponent<ButtonHelper>();
      if (helper && ShopRow(helper->id).rewardType == rewardType) cells.push_back(root.GetChild(i));
    }
    return cells;
  }
  // Parts of the cost node are always present and switched on or off, so tests ask for activeSelf
  // and not for whether a part exists.
  static engine::Node& Cost(engine::Node* cell, int part) {
    return Must(
        Must(Must(cell).GetChild(ShopItemTab::kCost)).GetChild(static_cast<std::size_t>(part)));
  }
};

TEST_F(ShopItemTest, SectionsStack410ApartWithTheirCellsCentredUnderTheirTitles) {
  UI_Shop& shop = Open(2);
  engine::Node& root = Must(shop.tabRoot(2));
  float titleY = 0.0f;
  // Walks the children in step with the sections: after a section it points at the title of the
  // next one.
  std::size_t child = 0;
  for (int s = 0; s < ShopItemTab::kSectionCount; ++s) {
    const auto cells = CellsOf(shop, ShopItemTab::kSectionRewards[s]);
    // A section without offers has no title and takes no space, so neither counter moves.
    if (cells.empty()) continue;
    SCOPED_TRACE(s);
    EXPECT_FLOAT_EQ(At(root.GetChild(child)).y, titleY);
    const float c = static_cast<float>(cells.size());
    for (std::size_t d = 0; d < cells.size(); ++d) {
      EXPECT_FLOAT_EQ(At(cells[d]).y, titleY - 205.0f);
      // Centres the cells on zero: three stand at -270, 0 and 270, two at -135 and 135.
      EXPECT_FLOAT_EQ(At(cells[d]).x, 270.0f * static_cast<float>(d) - 135.0f * (c - 1.0f));
    }
    child += 1 + cells.size();
    titleY -= 410.0f;
  }
  EXPECT_EQ(child, root.ChildCount()) << "rows of other rewards are not shown";
}

TEST_F(ShopItemTest, ATimeBoxPaysTheOfferOfItsOwnSizeWhereverThatOfferStands) {
  // The gold offers swapped in the sheet: the box of three hours still goes with the three-hour
  // offer, now the first gold cell.
  auto& rows = const_cast<Entity_Shop&>(AssetManager::Instance().Get<Entity_Shop>()).list;
  auto first = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.index == 20; });
  auto second = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.index == 21; });
  ASSERT_TRUE(first != rows.end() && second != rows.end());
  // Taken out as a plain number first, because the next line overwrites the first row.
  const int one = first->rewardIndex;
  first->rewardIndex = second->rewardIndex.Get();
  second->rewardIndex = one;
  // Two boxes of the second size. The swapped sheet now offers that size in the first cell, so
  // matching by position would mark the wrong one.
  Data().Data().goldBoxes[1] = 2;
  UI_Shop& shop = Open(2);
  const auto gold = CellsOf(shop, RewardType::GoldIncome);
  ASSERT_EQ(gold.size(), 3u);
  for (std::size_t i = 0; i < gold.size(); ++i) {
    SCOPED_TRACE(i);
    const bool box = i == 0;
    EXPECT_EQ(Cost(gold[i], ShopItemTab::kBoxLabel).activeSelf(), box);
    EXPECT_EQ(Cost(gold[i], ShopItemTab::kPrice).activeSelf(), !box);
  }
  // The box's mark becomes its picture on the face, beside the count.
  EXPECT_EQ(TextOf(&Cost(gold[0], ShopItemTab::kBoxLabel)), "2");
  EXPECT_EQ(SpriteOf(Must(gold[0]->GetChild(ShopItemTab::kCost)).FindChild("Mark")),
            AtlasName("icon_gold_box_2"));
  // Boxes are kept by kind: gold boxes must not pay for energy offers of the same size.
  for (engine::Node* cell : CellsOf(shop, RewardType::EnergyIncome))
    EXPECT_FALSE(Cost(cell, ShopItemTab::kBoxLabel).activeSelf());
  // The second row takes its old value back from the first before that one is restored; the other
  // order would lose it.
  second->rewardIndex = first->rewardIndex.Get();
  first->rewardIndex = one;
}

TEST_F(ShopItemTest, FurnitureCellsShowTheOfferTheySellSoldOutGreyed) {
  std::vector<const Entity_Furniture::Param*> pieces;
  // Picks ordinary pieces, outside events, so that both slots hold something the shop can show.
  for (const auto& piece : AssetManager::Instance().Get<Entity_Furniture>().list)
    if (piece.index > 1 && piece.eventType == 0) pieces.push_back(&piece);
  ASSERT_GE(pieces.size(), 2u);
  const Entity_Furniture::Param& sold = *pieces[0];
  const Entity_Furniture::Param& open = *pieces[1];
  // The sign carries the state: a negative index is a piece already sold today, a positive one is
  // still on offer. The last number stands for an index with no piece behind it.
  Data().Data().dailyFurniture = {services::MaskedInt(-sold.index), services::MaskedInt(open.index),
                                  services::MaskedInt(999999)};
  UI_Shop& shop = Open(2);
  const auto cells = CellsOf(shop, RewardType::Furniture);
  ASSERT_EQ(cells.size(), 3u);
  for (engine::Node* cell : cells) {
    // Taken from the row the cell sells, so the check does not rest on the order of the cells.
    const int slot = ShopRow(Must(cell->GetComponent<ButtonHelper>()).id).slotIndex;
    SCOPED_TRACE(slot);
    const auto& icon = Must(cell->GetChild(ShopItemTab::kIcon)->GetComponent<engine::UiSprite>());
    // Slot 0 is sold and slot 2 has no piece, and both look sold out; slot 1 alone can be bought.
    const bool soldOut = slot != 1;
    EXPECT_EQ(icon.greyscale(), soldOut);
    EXPECT_EQ(Cost(cell, ShopItemTab::kSoldOut).activeSelf(), soldOut);
    EXPECT_EQ(Cost(cell, ShopItemTab::kPrice).activeSelf(), !soldOut);
    // The sold piece still shows its own picture in grey. Slot 2 has no piece whose picture could
    // be compared.
    if (slot < 2) {
      const auto& piece = slot == 0 ? sold : open;
      EXPECT_EQ(icon.sprite()->name,
                engine::AtlasLibrary::Instance().FindSprite("furniture", piece.resName.Get()).name);
    }
    if (slot == 1) {
      EXPECT_EQ(TextOf(&Cost(cell, ShopItemTab::kPrice)), std::to_string(open.cost.Get()));
      EXPECT_EQ(SpriteOf(Must(cell->GetChild(ShopItemTab::kCost)).FindChild("Mark")),
                AtlasName("icon_coin"));
    }
  }
}

TEST_F(ShopItemTest, AGemPriceIsPaidAfterTheQuestionAndTheTabRefreshes) {
  Data().Data().gem = 1000;
  // One box of the first size, with enough gems beside it, so that the test shows which of the two
  // is spent.
  Data().Data().goldBoxes[0] = 1;
  UI_Shop& shop = Open(2);
  const auto gold = CellsOf(shop, RewardType::GoldIncome);
  ASSERT_TRUE(Cost(gold[0], ShopItemTab::kBoxLabel).activeSelf());
  Tap(*gold[0]);
  // The tap on its own only asks; the payment happens on the answer.
  CommonPopupManager::Instance().Click_YES();
  EXPECT_EQ(Data().Data().goldBoxes[0], 0) << "the box paid for it";
  EXPECT_EQ(Data().Data().gem, 1000);
  EXPECT_FALSE(Cost(gold[0], ShopItemTab::kBoxLabel).activeSelf()) << "refreshed after buying";
}

// The id comes from a static function, so no fixture, sheet or window is needed.
TEST(ShopItemOffers, TheOfferIdOfATimeBoxNamesItsKindAndSlot) {
  struct Case {
    int kind, slot, id;
  };
  // The id is 1000 + 100 x kind + slot + 1: kind 2 with slot 2 gives 1203. Kinds 101 and 102 count
  // as 1 and 2, so 101 with slot 1 gives 1102. An unknown kind or a slot outside the range gives
  // 0.
  const Case cases[] = {{101, 3, 0},    {102, -1, 0},   {1, 0, 1101}, {2, 2, 1203},
                        {101, 1, 1102}, {102, 0, 1201}, {4, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ShopItemTab::GetItemOfferId(c.kind, c.slot), c.id) << c.kind << "," << c.slot;
}

}  // namespace
}  // namespace game::testing
