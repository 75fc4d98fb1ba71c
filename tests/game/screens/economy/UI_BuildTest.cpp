/*
 * Opens the build window through the window manager and checks what its tabs, rows, buttons and
 * dots show for a given amount of gold and set of standing workplaces. A test sets the game data
 * first, then opens or refreshes the window, and then reads the row nodes by their child
 * positions. Rows are addressed by position in the current tab's list, so that tab has to be
 * picked before its rows are read. Pressing a row's button leads to BuildNow, which either closes
 * the window and starts placement on the stage or leaves everything as it was.
 */
#include "game/screens/economy/UI_Build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class UI_BuildTest : public EconomyTest {
 protected:
  // Tests close the window and call this again while still using the first reference, so they
  // count on the manager bringing back the same window object.
  UI_Build& Open() {
    UIManager::Instance().OpenBuild();
    return Must(Find<UI_Build>(UIId::Build));
  }
  // The strip's index is set before OnTab runs, because setting the field by itself does not stand
  // for a tap: the handler has to be called with the new index in place.
  static void PickTab(UI_Build& window, int tab) {
    Must(window.tabs()).selectIndex = tab;
    window.OnTab();
  }
  // Keeps the order of the tab's list, so comparisons check order as well as membership. A
  // position in the result is also the dataIndex the row helpers below take.
  static std::vector<int> Indices(const UI_Build& window, int tab) {
    std::vector<int> indices;
    for (const Entity_Work::Param* row : window.tabWorks(tab)) indices.push_back(row->index);
    return indices;
  }
  // A row has two alternative faces: child 0 for an unlocked workplace and child 1 for a locked
  // one. dataIndex is a list position, not a workplace index.
  static engine::Node& Content(UI_Build& window, int dataIndex) {
    return Must(Must(window.RowShowing(dataIndex)).GetChild(0));
  }
  static engine::Node& Lock(UI_Build& window, int dataIndex) {
    return Must(Must(window.RowShowing(dataIndex)).GetChild(1));
  }
  static engine::Node& Part(UI_Build& window, int dataIndex, UI_Build::ContentChild child) {
    return Must(Content(window, dataIndex).GetChild(child));
  }
  static engine::Node& Button(UI_Build& window, int dataIndex) {
    return Part(window, dataIndex, UI_Build::kBuildButton);
  }
  // Counts a dot only when its whole parent chain is active, so one left under a hidden node is
  // not taken for a lit one. The const_cast is there for the tree walk; the callback changes
  // nothing.
  static bool HasDot(const engine::Node& tab) {
    bool found = false;
    const_cast<engine::Node&>(tab).ForEachInTree([&found](engine::Node& node) {
      if (node.activeInHierarchy() && node.GetComponent<UI_DotMark>()) found = true;
    });
    return found;
  }
  const WorkList& Works() { return Data().Work().GetWorkDataList(); }
};

TEST_F(UI_BuildTest, TabsListTheSheetByKindAndSpecialsOnlyOnceTheWorkplaceTheyNeedStands) {
  UI_Build& window = Open();
  // Tabs 0 to 2 follow the workplace type alone. Tab 3 is checked separately because its rows also
  // depend on what is built. The emptiness check keeps the inner loop from passing without looking
  // at a single row.
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    ASSERT_FALSE(window.tabWorks(tab).empty());
    for (const Entity_Work::Param* row : window.tabWorks(tab)) {
      EXPECT_EQ(row->eventType, 0);
      EXPECT_EQ(UI_Build::GetTabOfWork(row->type), tab) << "workplace " << row->index;
    }
  }
  const std::vector<int> facilities = Indices(window, 2);
  EXPECT_EQ(facilities, (std::vector<int>{3, 5, 8, 10, 12, 14}));
  // Only the kitchen stands: the specials that need the cushion, the juice press or the fryer
  // are left out; the ones needing nothing or the kitchen are listed.
  EXPECT_EQ(Indices(window, 3), (std::vector<int>{102, 104}));

  UIManager::Instance().CloseUI(UIId::Build);
  // Workplaces 1 and 2 bring in 101 and 103. They land between the rows already listed, so the
  // expected order is that of the index, not the order of becoming available.
  BuildWork(1);
  BuildWork(2);
  Open();
  EXPECT_EQ(Indices(window, 3), (std::vector<int>{101, 102, 103, 104}));
}

TEST_F(UI_BuildTest, RowsShowCountsMarksLocksAndTheHintAfterTheLastBuiltRow) {
  BuildWork(1);  // kitchen and fish board: the next to unlock is the cushion, on the rest tab
  SetGold(BigNumber());
  UI_Build& window = Open();
  PickTab(window, 0);
  // Pins workplace 4 to position 2, so that the lock checks below look at the intended row.
  ASSERT_EQ(Indices(window, 0).at(2), 4);

  // A row at its limit, here 1 of 1, swaps its build button for the built mark.
  EXPECT_EQ(TextOf(&Part(window, 0, UI_Build::kCount)), "1/1");
  EXPECT_TRUE(Part(window, 0, UI_Build::kBuiltMark).activeSelf());
  EXPECT_FALSE(Button(window, 0).activeSelf());
  // The boards' limit is the number of kitchens.
  EXPECT_EQ(TextOf(&Part(window, 1, UI_Build::kCount)), "1/1");
  EXPECT_FALSE(Part(window, 1, UI_Build::kNextMark).activeSelf());

  // The locked row right after the last built one says where the next workplace is.
  ASSERT_TRUE(Lock(window, 2).activeSelf());
  EXPECT_FALSE(Content(window, 2).activeSelf());
  // The hint is searched for the workplace and tab names instead of compared whole, so its
  // surrounding wording can change without breaking this test.
  const std::string hint = TextOf(Lock(window, 2).GetChild(UI_Build::kHint));
  EXPECT_NE(hint.find("Cushion"), std::string::npos) << hint;
  EXPECT_NE(hint.find("Rest"), std::string::npos) << hint;
  EXPECT_FLOAT_EQ(Must(Lock(window, 2).GetChild(UI_Build::kLockIcon)).transform().localPosition().x,
                  UI_Build::kLockIconBesideHint);
  // The next locked row has no hint, and its icon sits at x 0 instead of being moved aside for
  // text.
  EXPECT_EQ(TextOf(Lock(window, 3).GetChild(UI_Build::kHint)), "");
  EXPECT_FLOAT_EQ(Must(Lock(window, 3).GetChild(UI_Build::kLockIcon)).transform().localPosition().x,
                  0.0f);

  PickTab(window, 1);
  EXPECT_EQ(TextOf(&Part(window, 0, UI_Build::kName)), "Cushion");
  EXPECT_EQ(TextOf(&Part(window, 0, UI_Build::kCount)), "0/1");
  EXPECT_TRUE(Part(window, 0, UI_Build::kNextMark).activeSelf());
  // The button carries the workplace index, 2, although the row is at position 0. BuildNow takes
  // that index, so mixing up the two would build the wrong thing.
  EXPECT_EQ(Must(Button(window, 0).GetComponent<ButtonHelper>()).id, 2);
  EXPECT_EQ(SpriteOf(&Part(window, 0, UI_Build::kIcon)), AtlasName("work_2"));
  // Nothing is built on the rest tab, so no row there carries a hint.
  ASSERT_TRUE(Lock(window, 1).activeSelf());
  EXPECT_EQ(TextOf(Lock(window, 1).GetChild(UI_Build::kHint)), "");

  // A second kitchen lets every board be built twice.
  UIManager::Instance().CloseUI(UIId::Build);
  BuildWork(FixedWork::JuiceKitchen);
  Open();
  // The window was closed on tab 1, so tab 0 must be picked again. The board's count then goes
  // from 1/1 to 1/2 and its button comes back in place of the built mark.
  PickTab(window, 0);
  EXPECT_EQ(TextOf(&Part(window, 1, UI_Build::kCount)), "1/2");
  EXPECT_TRUE(Button(window, 1).activeSelf());
  EXPECT_FALSE(Part(window, 1, UI_Build::kBuiltMark).activeSelf());
}

TEST_F(UI_BuildTest, TheBuildButtonShowsItsPriceAndWhetherTheGoldCoversIt) {
  UI_Build& window = Open();
  const BigNumber cost = WorkRules::GetWorkBaseCost(Row(1));
  struct Case {
    const char* what;
    BigNumber gold;
    const char* sprite;
    engine::Color outline;
  };
  // The first case sits on the boundary: gold equal to the price is enough. Half the price must
  // change the sprite and the outline but not the price text.
  const Case cases[] = {
      {"exactly the price", cost, ScreenFrame::kEnabledSprite, GameManager::activeFontEfColor},
      {"short of it", cost * 0.5f, ScreenFrame::kDisabledSprite, GameManager::disableFontEfColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetGold(c.gold);
    // The gold changes while the window is already open, so the window is redrawn before its nodes
    // are read.
    window.ShowUI(false);
    engine::Node& button = Button(window, 1);
    ASSERT_TRUE(button.activeSelf());
    EXPECT_EQ(TextOf(button.GetChild(UI_Build::kCostLabel)), NumberText::GetStringNumber(cost, 0));
    EXPECT_FALSE(Must(button.GetChild(UI_Build::kButtonText)).activeSelf());
    EXPECT_EQ(SpriteOf(button.GetChild(UI_Build::kButtonFace)), c.sprite);
    EXPECT_EQ(OutlineOf(button.GetChild(UI_Build::kCostLabel)), c.outline);
  }
}

TEST_F(UI_BuildTest, DotsLightForBuildableRowsOnlyAndTheSpecialTabForAnUnlockedOne) {
  BuildWork(1);
  // 1 times ten to the 40 rules out a lack of gold as the reason for a dark tab.
  SetGold(BigNumber(1.0f, 40));
  UI_Build& window = Open();
  // Tab 0's radish slicer is affordable but locked: it lights nothing.
  EXPECT_EQ(window.tabDots(), (std::array<bool, 4>{false, true, false, false}));
  // The window's flags and the dot nodes on the strip are checked separately, since a correct flag
  // could still fail to reach its tab.
  const engine::Node& strip = Must(window.tabs()).node();
  EXPECT_FALSE(HasDot(Must(strip.GetChild(0))));
  EXPECT_TRUE(HasDot(Must(strip.GetChild(1))));

  // Tab 3 was dark with the same gold, so the unlock is what lights it.
  Data().Work().UnlockWork(FixedWork::OfflineExtender, false);
  window.CheckTabDot();
  EXPECT_TRUE(window.tabDots()[3]);
  EXPECT_TRUE(HasDot(Must(strip.GetChild(3))));
}

TEST_F(UI_BuildTest, SpecialRowsBuildWhenUnlockedAndOfferNoButtonThatLeadsNowhere) {
  UI_Build& window = Open();
  PickTab(window, 3);
  // Fixes position 0 as workplace 102 and position 1 as 104, which the row numbers below rely on.
  ASSERT_EQ(Indices(window, 3), (std::vector<int>{102, 104}));
  // Sold in the shop, not unlocked: the buy look, no price.
  engine::Node& buy = Button(window, 0);
  ASSERT_TRUE(buy.activeSelf());
  EXPECT_FALSE(Must(buy.GetChild(UI_Build::kCostLabel)).activeSelf());
  EXPECT_EQ(TextOf(buy.GetChild(UI_Build::kButtonText)), "Shop");
  EXPECT_EQ(SpriteOf(buy.GetChild(UI_Build::kButtonFace)), UI_Build::kBuySprite);

  Data().Work().UnlockWork(FixedWork::OfflineExtender, false);
  // The same row turns from the shop look to the build look after the unlock, and it still carries
  // a word instead of a price.
  window.ShowUI(false);
  EXPECT_EQ(TextOf(Button(window, 0).GetChild(UI_Build::kButtonText)), "Build");
  EXPECT_EQ(SpriteOf(Button(window, 0).GetChild(UI_Build::kButtonFace)), UI_Build::kBuildSprite);

  // An event row with no event window behind it shows no button at all.
  auto& sheet = const_cast<Entity_Work&>(AssetManager::Instance().Get<Entity_Work>());
  auto row = std::find_if(sheet.list.begin(), sheet.list.end(),
                          [](const auto& r) { return r.index == FixedWork::FirstPriceBooster; });
  ASSERT_NE(row, sheet.list.end());
  row->eventType = 3;
  window.ShowUI(false);
  EXPECT_FALSE(Button(window, 1).activeSelf());
  EXPECT_FALSE(Part(window, 1, UI_Build::kBuiltMark).activeSelf());
  // One the event window gives: the event look.
  row->eventType = static_cast<int>(UIId::EventBeginner);
  window.ShowUI(false);
  ASSERT_TRUE(Button(window, 1).activeSelf());
  EXPECT_EQ(TextOf(Button(window, 1).GetChild(UI_Build::kButtonText)), "Event");
  EXPECT_EQ(SpriteOf(Button(window, 1).GetChild(UI_Build::kButtonFace)), UI_Build::kEventSprite);
  // Puts the event type back to 2, because the sheet belongs to the asset manager and not to this
  // test.
  row->eventType = 2;
}

TEST_F(UI_BuildTest, ARowStartsPlacementAndCancellingBringsTheTownBack) {
  UIManager& windows = UIManager::Instance();
  struct Case {
    const char* what;
    int id;
    BigNumber gold;
    bool unlock;
    bool places;
  };
  const BigNumber boardCost = WorkRules::GetWorkBaseCost(Row(1));
  // Ordinary rows depend on gold, specials on their unlock: the unlocked special is placed with
  // zero gold, while the one still to be bought is refused even with 1 times ten to the 40.
  const Case cases[] = {
      {"a row the gold covers", 1, boardCost, false, true},
      {"a row the gold does not cover", 1, boardCost * 0.5f, false, false},
      {"an unlocked special, with no gold", FixedWork::OfflineExtender, BigNumber(), true, true},
      {"a special still to be bought", FixedWork::EnergyBooster, BigNumber(1.0f, 40), false, false},
      {"an id of no workplace", 999, BigNumber(1.0f, 40), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unlock) Data().Work().UnlockWork(c.id, false);
    SetGold(c.gold);
    UI_Build& window = Open();
    window.BuildNow(c.id);
    // Closing the window and starting placement go together. A refusal must do neither, which is
    // why the other branch closes the window before the next case opens it.
    EXPECT_EQ(windows.IsOpen(UIId::Build), !c.places);
    EXPECT_EQ(stage_->Builder().IsPlacing(), c.places);
    EXPECT_EQ(Data().Data().gold, c.gold) << "the window itself never pays";
    if (c.places) {
      EXPECT_TRUE(hud_->IsMainUIOff());
      stage_->CancelBuild();
      // A frame runs after the cancel before the builder and the main HUD are read.
      Frames(1);
      EXPECT_FALSE(stage_->Builder().IsPlacing());
      EXPECT_FALSE(hud_->IsMainUIOff());
    } else {
      windows.CloseUI(UIId::Build);
    }
  }
}

TEST_F(UI_BuildTest, TheButtonPressReachesBuildNowThroughItsId) {
  SetGold(BigNumber(1.0f, 40));
  UI_Build& window = Open();
  PickTab(window, 0);
  engine::Node& button = Button(window, 1);
  // Fires the button's own event instead of calling BuildNow, so the link from the press through
  // the stored id is covered too.
  Must(button.GetComponent<engine::Button>()).onClick.Fire();
  EXPECT_FALSE(UIManager::Instance().IsOpen(UIId::Build));
  EXPECT_TRUE(stage_->Builder().IsPlacing());
  stage_->CancelBuild();
}

TEST_F(UI_BuildTest, AFocusRowPicksItsTabAndWithoutOneTheLastTabIsKept) {
  // With no gold there is no focus row, so reopening must fall back on the tab left open, here 2.
  SetGold(BigNumber());
  UI_Build& window = Open();
  EXPECT_EQ(window.focusWork(), nullptr);
  PickTab(window, 2);
  UIManager::Instance().CloseUI(UIId::Build);
  Open();
  EXPECT_EQ(window.currentTab(), 2);
  // The window's own tab and the strip's selection are separate values and have to agree after a
  // reopen.
  EXPECT_EQ(Must(window.tabs()).selectIndex, 2);
  UIManager::Instance().CloseUI(UIId::Build);

  BuildWork(1);
  SetGold(BigNumber(1.0f, 40));
  Open();
  const Entity_Work::Param& focus = Must(window.focusWork());
  EXPECT_EQ(window.currentTab(), UI_Build::GetTabOfWork(focus.type));
  const auto& works = window.tabWorks(window.currentTab());
  // Searches by address, which works because the tab's list and focusWork both point at the
  // sheet's own rows. A row that is not found gives a position equal to the list size, and the
  // check below stops there.
  const int position =
      static_cast<int>(std::find(works.begin(), works.end(), &focus) - works.begin());
  ASSERT_LT(position, static_cast<int>(works.size()));
  // Picking the right tab is not enough: the focus row must also be among the rows the list
  // currently shows.
  EXPECT_NE(window.RowShowing(position), nullptr);
}

TEST_F(UI_BuildTest, TheWindowManagerOpensClosesAndBacksOutOfIt) {
  UIManager& windows = UIManager::Instance();
  Open();
  ASSERT_TRUE(windows.IsOpen(UIId::Build));
  engine::Node& title = Must(hud_->titlePanel());
  EXPECT_TRUE(title.activeSelf());
  EXPECT_EQ(TextOf(title.GetChild(0)), "Build");
  // One back action must close the window and hide the title panel along with it.
  EXPECT_TRUE(windows.BackAction(true));
  EXPECT_FALSE(windows.IsOpen(UIId::Build));
  EXPECT_FALSE(title.activeSelf());

  // The frame's close button does the same.
  UI_Build& window = Open();
  engine::Node& close = Must(window.node().FindInTree(ScreenFrame::kCloseName));
  Must(close.GetComponent<engine::Button>()).onClick.Fire();
  EXPECT_FALSE(windows.IsOpen(UIId::Build));
}

}  // namespace
}  // namespace game::testing
