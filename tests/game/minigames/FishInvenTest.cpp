/*
 * Drives the fish list window through real taps and compares what it shows with the fish list in
 * the player data. A test fills that list with SetFish, opens the window, reads the shown cells
 * back as rows of ids and taps one to raise the popup whose button sells the fish. The player data
 * is shared by the window, the popup and the test, so a change made under an open popup is seen by
 * the next sale.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/rules/FurnitureRules.h"
#include "game/data/rules/OfflineRules.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_MiniPopup.h"
#include "game/minigames/UI_FishInven.h"
#include "game/shell/ButtonHelper.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace game::testing {
namespace {

class FishInvenTest : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    UI_MiniPopup::RegisterWindow();
  }
  // Replaces the list in the player data and tells no window. A test that needs an open window to
  // follow calls ShowUI afterwards.
  static void SetFish(const std::vector<int>& kinds) {
    auto& fishes = Data().Data().fishes;
    fishes.clear();
    for (const int kind : kinds) fishes.emplace_back(kind);
  }
  static std::vector<int> Fish() {
    std::vector<int> kinds;
    for (const auto& fish : Data().Data().fishes) kinds.push_back(fish);
    return kinds;
  }
  UI_FishInven& Open() {
    Windows().OpenFishInven();
    Step(2);
    return Window<UI_FishInven>(UIId::FishInven);
  }
  // The cells shown, row by row, as the ids they carry.
  static std::vector<std::vector<int>> Cells(UI_FishInven& window) {
    // An id is a position in the fish list, not a kind: the list 1, 7, 3, 2 reads as one row 0, 1,
    // 2, 3. Rows and cells that are switched off are left out, as the list pools them.
    std::vector<std::vector<int>> rows;
    engine::Node& content = Must(window.content());
    for (std::size_t r = 0; r < content.ChildCount(); ++r) {
      engine::Node& row = *content.GetChild(r);
      if (!row.activeSelf()) continue;
      std::vector<int> ids;
      for (std::size_t c = 0; c < row.ChildCount(); ++c) {
        if (row.GetChild(c)->activeSelf())
          ids.push_back(Must(row.GetChild(c)->GetComponent<ButtonHelper>()).id);
      }
      rows.push_back(ids);
    }
    return rows;
  }
  engine::Node& CellOf(UI_FishInven& window, int id) {
    engine::Node& content = Must(window.content());
    for (std::size_t r = 0; r < content.ChildCount(); ++r) {
      engine::Node& row = *content.GetChild(r);
      for (std::size_t c = 0; c < row.ChildCount(); ++c) {
        engine::Node& cell = *row.GetChild(c);
        if (row.activeSelf() && cell.activeSelf() &&
            Must(cell.GetComponent<ButtonHelper>()).id == id)
          return cell;
      }
    }
    // A miss is recorded without stopping the test, so some valid node must still be returned for
    // the reference.
    ADD_FAILURE() << "no cell " << id;
    return *content.GetChild(0);
  }
  // The popup's sell button, once the popup has grown to its size.
  engine::Node& SellButton() {
    Step(30);
    return Must(Popup().GetChild(UI_MiniPopup::kButton));
  }
  engine::Node& Popup() {
    engine::Transform& root = Must(Windows().GetUIRoot(UIId::MiniPopup));
    return Must(root.node().GetComponentInChildren<UI_MiniPopup>(true)).node();
  }
  // A tap on the sell button, which stands over the black backdrop of the popup's layer.
  void PressSell() { Tap(SellButton()); }
  static bool PopupOpen() { return Windows().IsOpen(UIId::MiniPopup); }
};

TEST_F(FishInvenTest, FishAreListedFourToARowInTheOrderCaught) {
  struct Case {
    int fish;
    std::vector<std::vector<int>> rows;
  };
  const std::vector<Case> cases{
      {0, {}},
      {1, {{0}}},
      {4, {{0, 1, 2, 3}}},
      {5, {{0, 1, 2, 3}, {4}}},
  };
  UI_FishInven& window = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fish);
    SetFish(std::vector<int>(static_cast<std::size_t>(c.fish), 3));
    window.ShowUI();
    Step();
    EXPECT_EQ(Cells(window), c.rows);
    EXPECT_EQ(Must(window.emptyHint()).activeSelf(), c.fish == 0);
  }
  // A full basket has ten rows of data, drawn by the pooled rows as the list scrolls.
  SetFish(std::vector<int>(40, 2));
  window.ShowUI();
  Step();
  // Forty fish at four to a row make ten rows, and the last row index is 9.
  EXPECT_EQ(Must(window.list()).maxIndex, 9);
  EXPECT_FALSE(Must(window.emptyHint()).activeSelf());
}

TEST_F(FishInvenTest, SellingAFishPaysItsPriceAndMovesTheLaterFishForward) {
  SetFish({1, 7, 3, 7, 2});
  UI_FishInven& window = Open();
  const Entity_Fish::Param& salmon = Must(AssetManager::Instance().Find<Entity_Fish>(7));
  const BigNumber price = Data().Furniture().GetFishSellPrice(salmon);
  const BigNumber gold = Data().Data().gold;

  // Cell 3 is the second of the two fish of kind 7. Removing by position leaves 1, 7, 3, 2, while
  // removing the first fish of that kind would leave 1, 3, 7, 2.
  Tap(CellOf(window, 3));
  ASSERT_TRUE(PopupOpen());
  EXPECT_EQ(TextOf(Popup().GetChild(UI_MiniPopup::kTitle)), Text("fish_7"));
  PressSell();
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Fish(), (std::vector<int>{1, 7, 3, 2}));
  EXPECT_EQ(Data().Data().gold, gold + price);
  EXPECT_EQ(Cells(window), (std::vector<std::vector<int>>{{0, 1, 2, 3}}));
  // The same kind caught twice is sold once per sale.
  Tap(CellOf(window, 1));
  PressSell();
  EXPECT_EQ(Fish(), (std::vector<int>{1, 3, 2}));
}

TEST_F(FishInvenTest, ASaleOfAFishNoLongerThereSellsNothing) {
  SetFish({4, 5});
  UI_FishInven& window = Open();
  // Position 1 holds kind 5. After the list shrinks, that kind stands at position 0, and the sale
  // must not take it in place of the fish that was tapped.
  Tap(CellOf(window, 1));
  ASSERT_TRUE(PopupOpen());
  // The list changed under the open popup: a cat was fed the trout.
  SetFish({5});
  const BigNumber gold = Data().Data().gold;
  PressSell();
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Fish(), std::vector<int>{5});
  EXPECT_EQ(Data().Data().gold, gold);
  // The window is drawn anew even though nothing was sold, so the cell of the vanished fish is
  // gone.
  EXPECT_EQ(Cells(window), (std::vector<std::vector<int>>{{0}}));
}

}  // namespace
}  // namespace game::testing
