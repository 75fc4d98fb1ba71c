/*
 * Tests the collection book: which pictures and names its entries draw, how a row shows owned,
 * missing and new entries, and how closing the window clears the new marks. The row tests obtain
 * entries through the furniture rules first, then open the book on a tab and read the row's nodes
 * by child index. Order matters, because closing the window empties the record of new entries that
 * the marks rest on.
 */
#include "game/screens/economy/UI_Collection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/data/GameCodes.h"
#include "game/hud/HudButtons.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Tabs.h"
#include "game/shell/ButtonHelper.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

// The river fish set: fish 1 to 4, the book's second tab, its first row.
constexpr int kRiverFish = 7;

class CollectionTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The owned entries and the new marks are separate records, so both are emptied; a leftover in
    // either would upset the exact owned flags and tab dots the tests compare.
    Data().Data().collection.clear();
    Data().Furniture().ClearCollectionNew();
  }

  UI_Collection& Open(int tab) {
    Windows().OpenCollection();
    UI_Collection& window = Window<UI_Collection>(UIId::Collection);
    // Setting selectIndex alone is not relied on to refill the rows: OnTab is called after it, and
    // one frame with layout follows so that rows and positions can be read.
    Must(window.tabs()).selectIndex = tab;
    window.OnTab();
    Step();
    return window;
  }
  static void Obtain(CollectionKind kind, int id) { Data().Furniture().CheckCollection(kind, id); }
  // Entry is the zero-based place within the row's set, not the id: in the river set entry 0 is
  // fish 1 and entry 3 is fish 4.
  static engine::Node& Icon(UI_Collection& window, int row, int entry) {
    engine::Node& holder = Must(Must(window.RowShowing(row)).GetChild(UI_Collection::kIconHolder));
    return Must(holder.GetChild(static_cast<std::size_t>(entry)));
  }
  // A dot counts only while it is active in the whole hierarchy, so one left switched on under a
  // hidden parent is not reported.
  static bool HasDot(engine::Node& target) {
    bool found = false;
    target.ForEachInTree([&found](engine::Node& node) {
      if (node.activeInHierarchy() && node.GetComponent<UI_DotMark>()) found = true;
    });
    return found;
  }
  static engine::Color AbilityColour(engine::Node& row) {
    return Must(Must(row.GetChild(UI_Collection::kAbility)).GetComponent<engine::Label>())
        .textColor();
  }
  static bool Shown(engine::Node& icon, UI_Collection::IconChild child) {
    return Must(icon.GetChild(child)).activeSelf();
  }
};

TEST_F(CollectionTest, EntriesOfEachTabDrawFromTheirOwnRows) {
  struct Case {
    int tab;
    int id;
    std::string atlas;
    std::string sprite;
    std::string nameKey;
  };
  const std::vector<Case> cases = {
      {0, 0, "common", "cat_00", "collection_cat_tabby"},
      {1, 1, "common", "fish_1", "collection_fish_sardine"},
      {2, 13, "furniture", "furniture_cat_tree", "furniture_name_13"},
      {3, 101, "equipment", "straw_hat", "equip_name_straw_hat"},
      // Ids without a row show nothing (furniture keeps a picture of its own).
      {0, 999, "", "", ""},
      {3, 999, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tab " << c.tab << " id " << c.id);
    const UI_Collection::EntryLook look = UI_Collection::LookOf(c.tab, c.id);
    EXPECT_EQ(look.atlas, c.atlas);
    EXPECT_EQ(look.sprite, c.sprite);
    // A case without a name key expects an empty name directly, instead of asking the text table
    // for an empty key.
    EXPECT_EQ(look.name, c.nameKey.empty() ? "" : Text(c.nameKey.c_str()));
  }
  EXPECT_EQ(UI_Collection::ParseEntries("3,,5"), (std::vector<int>{3, 5}));
  // Blanks around a number are accepted, while empty and non-numeric parts are dropped without
  // ending the list, so the 6 after the x is still read.
  EXPECT_EQ(UI_Collection::ParseEntries(" 4, x ,6"), (std::vector<int>{4, 6}));
  EXPECT_TRUE(UI_Collection::ParseEntries("").empty());
}

TEST_F(CollectionTest, ARowMarksOwnedAndNewEntriesAndGreysAnIncompleteSet) {
  Obtain(CollectionKind::Fish, 1);
  Obtain(CollectionKind::Fish, 2);
  UI_Collection& window = Open(1);
  // Row 0 draws the tab's first set, so this must hold before the river fish can be looked for
  // there.
  ASSERT_EQ(Must(window.tabSets(1).front()).index, kRiverFish);
  // The last entry sits at the holder's origin, earlier ones to its left.
  EXPECT_FLOAT_EQ(Icon(window, 0, 3).transform().localPosition().x, 0.0f);
  // Entries are 104 apart and laid out leftwards from the last one: entry 0 is three steps away, 3
  // * -104 = -312.
  EXPECT_FLOAT_EQ(Icon(window, 0, 0).transform().localPosition().x, -312.0f);
  for (int entry = 0; entry < 4; ++entry) {
    SCOPED_TRACE(entry);
    engine::Node& icon = Icon(window, 0, entry);
    const bool owned = entry < 2;
    EXPECT_EQ(Shown(icon, UI_Collection::kCheck), owned);
    EXPECT_EQ(Shown(icon, UI_Collection::kNewMark), owned);
    EXPECT_EQ(Must(icon.GetComponent<ButtonHelper>()).id, entry + 1);
    engine::Node& sprite = Must(icon.GetChild(UI_Collection::kEntrySprite));
    EXPECT_EQ(Must(sprite.GetComponent<engine::UiSprite>()).size(), engine::Vec2(100.0f, 100.0f));
    // The sprite is tilted by -45 degrees, which may be read back as 315; the remainder folds both
    // to 0, since 315 + 45 = 360.
    EXPECT_NEAR(std::remainder(sprite.transform().localEulerAngles().z + 45.0f, 360.0f), 0.0f,
                0.01f);
    EXPECT_EQ(
        Must(Must(icon.GetChild(UI_Collection::kFrame)).GetComponent<engine::UiSprite>()).color().a,
        owned ? 255 : 60);
  }
  engine::Node& row = Must(window.RowShowing(0));
  EXPECT_FALSE(Must(row.GetChild(UI_Collection::kCompleteMark)).activeSelf());
  // With two of four fish owned the ability is greyed, yet its text is still written, as the check
  // on the empty string below shows.
  EXPECT_EQ(AbilityColour(row), (engine::Color{170, 170, 170, 255}));
  EXPECT_EQ(TextOf(row.GetChild(UI_Collection::kTitle)), Text("collection_set_7"));
  EXPECT_FALSE(TextOf(row.GetChild(UI_Collection::kAbility)).empty());
  // Only the fish tab has something new.
  EXPECT_EQ(window.tabDots(), (std::array<bool, 4>{false, true, false, false}));
}

TEST_F(CollectionTest, TheSetMarkNeedsEveryEntryNewAndClosingTheBookClearsTheMarks) {
  Obtain(CollectionKind::Fish, 1);
  Obtain(CollectionKind::Fish, 2);
  UI_Collection& window = Open(1);
  // This visit uses up the new marks of fish 1 and 2, which is what separates them from fish 3 and
  // 4 obtained next.
  Windows().CloseUI(UIId::Collection);
  EXPECT_FALSE(HasDot(Must(Must(hud_->buttons()).collectionButton())));
  Obtain(CollectionKind::Fish, 3);
  Obtain(CollectionKind::Fish, 4);
  // The returned reference is not needed: the window variable from the first opening is used
  // again, so the test relies on the component outliving a close.
  Open(1);
  engine::Node& row = Must(window.RowShowing(0));
  // Complete, but two entries came before the last visit: only their own marks show.
  EXPECT_FALSE(Must(row.GetChild(UI_Collection::kCompleteMark)).activeSelf());
  EXPECT_FALSE(Shown(Icon(window, 0, 0), UI_Collection::kNewMark));
  EXPECT_TRUE(Shown(Icon(window, 0, 3), UI_Collection::kNewMark));
  // The ability colour follows ownership and not newness: all four fish are owned, so it leaves
  // the grey even though the set mark stays hidden.
  EXPECT_EQ(AbilityColour(row), (engine::Color{130, 89, 89, 255}));

  // A set completed all at once between two visits carries the set mark.
  Windows().CloseUI(UIId::Collection);
  // Fish 5 to 8 make up the tab's second set, shown in row 1, and none of them was seen before
  // this opening.
  for (int fish = 5; fish <= 8; ++fish) Obtain(CollectionKind::Fish, fish);
  Open(1);
  EXPECT_TRUE(Must(Must(window.RowShowing(1)).GetChild(UI_Collection::kCompleteMark)).activeSelf());
  Windows().CloseUI(UIId::Collection);
  EXPECT_TRUE(Data().Derived().collectionNew.empty());
}

TEST_F(CollectionTest, TappingAnEntryOpensItsInfoPopup) {
  UI_Collection& window = Open(3);
  Step();
  engine::Node& icon = Icon(window, 0, 0);
  // Tap injects a touch at the icon's laid-out centre, so the popup opens only if the press
  // reaches the icon's button through the input path.
  Tap(icon);
  EXPECT_TRUE(Windows().IsOpen(UIId::MiniPopup));
}

}  // namespace
}  // namespace game::testing
