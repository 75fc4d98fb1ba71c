/*
 * Drives the equipment inventory and its item popup through their buttons, then checks the item,
 * the cats' slots and the widgets. A test sets an item's level and pieces directly, opens the
 * inventory for a cat and a kind, and reaches the popup by clicking a cell. Upgrades spend the
 * item's pieces, equipping changes the slots, and closing the popup refreshes the inventory
 * beneath it. The windows belong to a shared manager, so cases in a loop close them before the
 * next one starts.
 */
#include "game/screens/cats/UI_EquipInven.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/hud/UIWrapContent.h"
#include "game/screens/cats/UI_PopItem.h"
#include "game/shell/GameManager.h"
#include "tests/game/screens/cats/CatListsFixture.h"

namespace game::testing {
namespace {

class EquipInvenTest : public CatListsTest {
 protected:
  // The list gets two frames to fill its cells before a test asks for one.
  UI_EquipInven& Open(CatUnit& cat, int kind) {
    Windows().OpenEquipInven(cat, kind);
    Step(2);
    return Window<UI_EquipInven>(UIId::EquipInven);
  }
  // Works only while the inventory is open and the position is in view, since the popup is reached
  // through the cell itself.
  UI_PopItem& Detail(UI_EquipInven& inven, int position) {
    Click(inven.CellShowing(position));
    Step();
    return Window<UI_PopItem>(UIId::PopItem);
  }
  static engine::ProgressBar& Gauge(engine::Node* owner) {
    return Must(Must(owner).GetComponent<engine::ProgressBar>());
  }
  static engine::Color Tint(const engine::ProgressBar& gauge) {
    return Must(gauge.foreground()).color();
  }
};

TEST_F(EquipInvenTest, RowsOfThreeHideTheCellsPastTheKindsItems) {
  // Kind 1 holds seven items: three rows, the third with one cell.
  ASSERT_EQ(ItemCount(1), 7);
  UI_EquipInven& inven = Open(FirstCat(), 1);
  // The index is that of the last row, not a count: seven items at three per row fill rows 0 to 2.
  EXPECT_EQ(Must(inven.list()).maxIndex, 2);
  engine::Node& third = Must(inven.RowShowing(2));
  EXPECT_TRUE(Must(third.GetChild(0)).activeSelf());
  EXPECT_FALSE(Must(third.GetChild(1)).activeSelf());
  EXPECT_FALSE(Must(third.GetChild(2)).activeSelf());
  // No row is made past the last one, so asking for it gives null and not a row of hidden cells.
  EXPECT_EQ(inven.RowShowing(3), nullptr);
}

TEST_F(EquipInvenTest, ACellShowsLockedReadyWornAndTopLevelItemsApart) {
  CatUnit& cat = FirstCat();
  struct Case {
    const char* what;
    int level;
    int pieces;
    bool worn;
    bool ready;
    std::string levelText;
    std::string count;
    float gauge;
  };
  // The gauge stops at full while the text does not: 12 of 10 gives 1.0 beside "12/10". At the top
  // level there is no next need, so the bar is empty and the text is the bare piece count.
  const Case cases[] = {
      {"locked, few pieces", 0, 3, false, false, "Lv.0", "3/10", 0.3f},
      {"locked, enough to unlock", 0, 12, false, true, "Lv.0", "12/10", 1.0f},
      {"worn, one short of level 3", 2, 29, true, false, "Lv.2", "29/30", 29.0f / 30.0f},
      {"at the top level with pieces to spare", 10, 500, false, false,
       Text(UI_EquipInven::kMaxLevelKey), "500", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EquipData& item = Item(0, 0);
    item.level = c.level;
    item.pieces = c.pieces;
    // Zero means an empty slot. It is written for the unworn cases too, so that the worn case does
    // not leak into the one after it.
    cat.data->equipSlots[0] = c.worn ? item.index : 0;
    UI_EquipInven& inven = Open(cat, 0);
    engine::Node& cell = Must(inven.CellShowing(0));
    const auto& icon =
        Must(Must(cell.GetChild(UI_EquipInven::kIcon)).GetComponent<engine::UiSprite>());
    // Grey follows the level alone, so an item with enough pieces stays grey until it is really
    // unlocked.
    EXPECT_EQ(icon.greyscale(), c.level == 0);
    EXPECT_EQ(TextOf(cell.GetChild(UI_EquipInven::kLevel)), c.levelText);
    engine::ProgressBar& gauge = Gauge(cell.GetChild(UI_EquipInven::kGauge));
    EXPECT_NEAR(gauge.value(), c.gauge, 1e-4f);
    EXPECT_EQ(TextOf(gauge.node().GetChild(UI_EquipInven::kGaugeCount)), c.count);
    EXPECT_EQ(Tint(gauge),
              c.ready ? GameManager::activeGaugeColor : GameManager::disableGaugeColor);
    EXPECT_EQ(Must(cell.GetChild(UI_EquipInven::kReadyMark)).activeSelf(), c.ready);
    // Locked is tested first, so a level of zero decides the frame before wearing is looked at.
    const char* frame = c.level == 0 ? UI_EquipInven::kLockedFrame
                        : c.worn     ? UI_EquipInven::kWornFrame
                                     : UI_EquipInven::kNormalFrame;
    EXPECT_EQ(SpriteOf(cell.GetChild(UI_EquipInven::kFrame)), AtlasName(frame));
    // Closing here makes the next case open the inventory afresh with the item's new numbers.
    Windows().CloseUI(UIId::EquipInven);
  }
}

TEST_F(EquipInvenTest, TheListOpensAtTheWornItemsRowAndKeepsItsPlaceOnTheSameKind) {
  CatUnit& cat = FirstCat();
  const int last = ItemCount(0) - 1;
  cat.data->equipSlots[0] = Item(0, last).index;
  UI_EquipInven& inven = Open(cat, 0);
  // This is the position in the kind's list, while the slot above stores the item's own index.
  EXPECT_EQ(inven.wornItemIndex(), last);
  EXPECT_NE(inven.CellShowing(last), nullptr) << "the worn item's row is in view";
  // A newly chosen kind with an empty slot starts at the top.
  Windows().CloseUI(UIId::EquipInven);
  Open(cat, 2);
  // With nothing worn the position falls back to 0, the top of the list.
  EXPECT_EQ(inven.wornItemIndex(), 0);
  EXPECT_NE(inven.CellShowing(0), nullptr);
}

TEST_F(EquipInvenTest, UpgradeUnlocksRaisesAndRefusesAtTheTopOrWhenShort) {
  CatUnit& cat = FirstCat();
  EquipData& item = Item(0, 0);
  item.level = 0;
  item.pieces = 12;
  UI_EquipInven& inven = Open(cat, 0);
  UI_PopItem& popup = Detail(inven, 0);
  Click(popup.Part(UI_PopItem::kUpgradeButton));
  EXPECT_EQ(item.level, 1);
  // Unlocking costs ten pieces, so 12 leave 2, too few for the next upgrade below.
  EXPECT_EQ(item.pieces, 2);
  EXPECT_EQ(Popups().CurrentKind(), PopupType::Result);
  EXPECT_EQ(Popups().Text(), Text(UI_PopItem::kUnlockedTitleKey));
  EXPECT_EQ(Popups().Text1(),
            Text((UI_EquipInven::kItemNamePrefix + RowOf(item).resName.Get()).c_str()));
  Popups().ClosePopup();

  // Short of pieces: the question offers the boxes.
  Click(popup.Part(UI_PopItem::kUpgradeButton));
  EXPECT_EQ(item.level, 1);
  EXPECT_EQ(Popups().Text(), Text(UI_PopItem::kShortUnlockedKey));
  Popups().Click_YES();
  EXPECT_TRUE(Windows().IsOpen(UIId::Gacha));
  Windows().CloseUI(UIId::Gacha);

  // At the top level: the maxed look, never the ready one, and the message.
  item.level = 10;
  item.pieces = 400;
  // The item was changed behind the popup's back, so it is shown again to read the new level and
  // pieces.
  popup.ShowUI();
  engine::Node& upgrade = Must(popup.Part(UI_PopItem::kUpgradeButton));
  EXPECT_EQ(TextOf(upgrade.GetChild(UI_PopItem::kButtonLabel)), Text(UI_PopItem::kMaxCaptionKey));
  EXPECT_EQ(SpriteOf(upgrade.GetChild(UI_PopItem::kButtonFace)),
            AtlasName(UI_PopItem::kNotReadySprite));
  EXPECT_FLOAT_EQ(Gauge(popup.Part(UI_PopItem::kGauge)).value(), 0.0f);
  // The button still takes clicks at the top level; it must answer with the message and spend
  // nothing.
  Click(&upgrade);
  EXPECT_EQ(item.level, 10);
  EXPECT_EQ(item.pieces, 400);
  EXPECT_EQ(Popups().CurrentKind(), PopupType::Message);
  EXPECT_EQ(Popups().Text(), Text(UI_PopItem::kMaxMessageKey));
}

TEST_F(EquipInvenTest, EquipPutsOnTakesOffAndTakesFromTheOtherWearer) {
  CatUnit& cat = FirstCat();
  CatUnit& other = Hire(1);
  EquipData& item = Item(0, 0);
  item.level = 2;
  UI_EquipInven& inven = Open(cat, 0);
  UI_PopItem& popup = Detail(inven, 0);
  // The reference is used again after the popup has closed and reopened, so the test relies on the
  // window keeping its nodes.
  engine::Node& equip = Must(popup.Part(UI_PopItem::kEquipButton));
  EXPECT_TRUE(equip.activeSelf());
  EXPECT_EQ(TextOf(equip.GetChild(UI_PopItem::kButtonLabel)), Text(UI_PopItem::kEquipCaptionKey));
  // Equipping also closes the popup, which is why the later steps open it again through the cell.
  Click(&equip);
  EXPECT_EQ(cat.data->equipSlots[0], item.index);
  EXPECT_FALSE(Windows().IsOpen(UIId::PopItem));
  EXPECT_EQ(SpriteOf(Must(inven.CellShowing(0)).GetChild(UI_EquipInven::kFrame)),
            AtlasName(UI_EquipInven::kWornFrame))
      << "the close action refreshed the inventory";

  // Worn by this cat: the button takes it off, and another cat's empty slot is left alone.
  Detail(inven, 0);
  EXPECT_EQ(TextOf(equip.GetChild(UI_PopItem::kButtonLabel)), Text(UI_PopItem::kTakeOffCaptionKey));
  EXPECT_EQ(OutlineOf(equip.GetChild(UI_PopItem::kButtonLabel)), GameManager::redFontEfColor);
  Click(&equip);
  EXPECT_EQ(cat.data->equipSlots[0], 0);
  EXPECT_EQ(other.data->equipSlots[0], 0);

  // Worn by another cat: its portrait shows instead of the button, and equipping takes it over.
  stage_->ChangeEquip(other, RowOf(item), true);
  Detail(inven, 0);
  EXPECT_FALSE(equip.activeSelf());
  EXPECT_TRUE(Must(popup.Part(UI_PopItem::kWornElsewhere)).activeSelf());
  // Called directly because the button is hidden in this state. An item has one wearer at a time,
  // so the other cat's slot must end up empty.
  popup.Equip();
  EXPECT_EQ(cat.data->equipSlots[0], item.index);
  EXPECT_EQ(other.data->equipSlots[0], 0);
}

TEST_F(EquipInvenTest, ALockedItemKeepsItsLockedButtonWhichOnlyOffersTheBoxes) {
  CatUnit& cat = FirstCat();
  EquipData& item = Item(0, 0);
  struct Case {
    const char* what;
    int pieces;
    const char* question;
  };
  // Unlocking takes ten pieces: four fall short, and exactly ten already count as enough, which
  // changes only the question asked.
  const Case cases[] = {{"few pieces", 4, UI_PopItem::kCollectMoreKey},
                        {"enough to unlock", 10, UI_PopItem::kUnlockFirstKey}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    item.level = 0;
    item.pieces = c.pieces;
    UI_EquipInven& inven = Open(cat, 0);
    UI_PopItem& popup = Detail(inven, 0);
    engine::Node& equip = Must(popup.Part(UI_PopItem::kEquipButton));
    EXPECT_TRUE(equip.activeSelf());
    EXPECT_EQ(SpriteOf(equip.GetChild(UI_PopItem::kButtonFace)),
              AtlasName(UI_PopItem::kLockedSprite));
    EXPECT_FALSE(Must(popup.Part(UI_PopItem::kWornElsewhere)).activeSelf());
    // A locked item must not reach the slot, however many pieces it has; the click only raises the
    // question.
    Click(&equip);
    EXPECT_EQ(cat.data->equipSlots[0], 0);
    EXPECT_EQ(Popups().CurrentKind(), PopupType::Notice);
    EXPECT_EQ(Popups().Text(), Text(c.question));
    Popups().Click_YES();
    EXPECT_TRUE(Windows().IsOpen(UIId::Gacha));
    // The inventory and popup may still be open under the boxes, so everything is closed before
    // the next case.
    Windows().CloseAll();
  }
}

TEST_F(EquipInvenTest, ThePopupsCloseActionRunsOnceHoweverItCloses) {
  CatUnit& cat = FirstCat();
  int runs = 0;
  // The action holds a reference to the local counter, so each popup given one is closed before
  // the test returns.
  Windows().OpenPopItem(&cat, 0, 0, [&runs] { ++runs; });
  Windows().BackAction(true);
  EXPECT_EQ(runs, 1);
  Windows().OpenPopItem(&cat, 0, 0, [&runs] { ++runs; });
  Windows().CloseUI(UIId::PopItem);
  Windows().OpenPopItem(&cat, 0, 1, {});
  Windows().CloseUI(UIId::PopItem);
  // One run from the back action and one from the direct close make two. The third popup has an
  // empty action, so closing it must neither fail nor run the earlier action again.
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace game::testing
