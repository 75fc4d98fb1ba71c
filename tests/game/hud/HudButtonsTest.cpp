// The HUD's buttons: the badge each test lights from the player's data, the badge operation and
// its pool, the quick menu's fold and the buff icon row.
#include "game/hud/HudButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/records/MailData.h"
#include "game/data/records/PurchaseData.h"
#include "game/data/records/UnitData.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/Layers.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

// Puts records and workplaces into the shared player data, calls the HUD's check for them and
// reads the result from the node tree. Each test has to change the data before it calls the check
// and look at the badges after it. Badges come from one pool and are looked up under their widget
// by Badged(), which also catches doubles. The quick menu moves over several frames, so its tests
// run frames before they look at the end state.
class HudButtonsTest : public HudStageTest {
 protected:
  void SetUp() override {
    HudStageTest::SetUp();
    buttons_ = &Must(hud_->buttons());
  }

  DataManager& Data() { return DataManager::Instance(); }

  // A workplace of that index built on a free tile of the town, as the build window would.
  WorkPlace& Build(int workIndex) {
    WorkRules& works = Data().Work();
    const Entity_Work::Param& row = Must(works.GetWorkAsset(workIndex));
    // The cell follows from the number of workplaces already there: the first coordinate is 3 + 3
    // x count, so 3 with none, 6 with one and 9 with two. That keeps the workplaces built here on
    // different cells.
    works.AddWorkData(row, 1,
                      GridCell{3 + 3 * static_cast<int>(works.GetWorkDataList().size()), 3});
    // The new record is taken to be the last of the list, so its index is the size less one, read
    // after the add.
    return Must(stage_->LoadWork(static_cast<int>(works.GetWorkDataList().size()) - 1, true));
  }

  // Searches the whole tree under the widget and looks only at each node's own active flag, so a
  // badge on a hidden widget still counts. Null gives false. Two badges fail the expectation and
  // also give false.
  static bool Badged(const engine::Node* target) {
    if (!target) return false;
    int badges = 0;
    // The cast is there only to call ForEachInTree; the callback changes nothing but the counter.
    const_cast<engine::Node*>(target)->ForEachInTree([&badges](engine::Node& node) {
      if (node.activeSelf() && node.GetComponent<UI_DotMark>()) ++badges;
    });
    EXPECT_LE(badges, 1) << "one badge per widget";
    return badges == 1;
  }
  // Only child 1 of the fold button is searched, so a badge anywhere else under it would not be
  // found.
  bool MenuBadged() const { return Badged(Must(buttons_->quickMenuButton()).GetChild(1)); }
  static bool Shown(const engine::Node* node) { return node && node->activeSelf(); }

  HudButtons* buttons_ = nullptr;
};

TEST_F(HudButtonsTest, MiniGameBadgesFollowTheirWorkplacesCounts) {
  struct Case {
    const char* name;
    int workIndex;
    std::function<int(const WorkPlace&)> count;
    bool badge;
  };
  // The limit is read from the workplace's own row, so the cases hold whatever number the sheet
  // gives.
  const auto full = [](const WorkPlace& work) { return int{work.asset->maxValue}; };
  // The box lights from a count of one, while fishing and the claw need the count to reach
  // maxValue; one short of it stays dark.
  const std::vector<Case> cases = {
      {"box with a free draw", 3, [](const WorkPlace&) { return 1; }, true},
      {"box without", 3, [](const WorkPlace&) { return 0; }, false},
      {"fishing tries full", 10, full, true},
      {"fishing one short", 10, [&](const WorkPlace& w) { return full(w) - 1; }, false},
      {"claw tries full", 14, full, true},
      {"claw empty", 14, [](const WorkPlace&) { return 0; }, false},
  };
  WorkPlace& box = Build(3);
  WorkPlace& rod = Build(10);
  WorkPlace& claw = Build(14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkPlace& work = c.workIndex == 3 ? box : c.workIndex == 10 ? rod : claw;
    work.data->count = c.count(work);
    // All three checks run for each case, because the fold button's badge depends on all three
    // results and not just on the game under test.
    hud_->CheckFreeTreasure(true);
    hud_->CheckFishing(true);
    hud_->CheckCrane(true);
    engine::Node* button = c.workIndex == 3    ? buttons_->treasureButton()
                           : c.workIndex == 10 ? buttons_->fishingButton()
                                               : buttons_->craneButton();
    EXPECT_EQ(Badged(button), c.badge);
    // The fold button's badge stands for any of the three.
    EXPECT_EQ(MenuBadged(),
              buttons_->freeTreasureReady() || buttons_->fishingReady() || buttons_->craneReady());
    // Left as it was, this game would still count as ready in the cases after it.
    work.data->count = 0;
  }
  box.data->count = 0;
  rod.data->count = 0;
  claw.data->count = 0;
  hud_->CheckFreeTreasure(true);
  hud_->CheckFishing(true);
  hud_->CheckCrane(true);
  // The loop only compares the fold badge with the three flags; here it is held to a fixed answer,
  // dark with nothing ready.
  EXPECT_FALSE(MenuBadged());
}

TEST_F(HudButtonsTest, AMissingRowOrAnUnbuiltWorkplaceNeverShowsABadge) {
  // Not built: nothing changes, nothing read.
  hud_->CheckFishing(true);
  EXPECT_FALSE(Badged(buttons_->fishingButton()));
  WorkPlace& rod = Build(10);
  rod.data->count = rod.asset->maxValue;
  hud_->CheckFishing(true);
  // The badge has to be lit first, or finding it dark after the row is gone would prove nothing.
  ASSERT_TRUE(Badged(buttons_->fishingButton()));
  // A workplace whose row is gone has no limit to be full against.
  rod.asset = nullptr;
  hud_->CheckFishing(true);
  EXPECT_FALSE(Badged(buttons_->fishingButton()));
  EXPECT_FALSE(MenuBadged());
  // Empty lists: no mail, no claimable quest.
  Data().Data().mails.clear();
  // No expectation follows for the board; here the call only has to get through with the data as
  // it is.
  hud_->CheckBoardAll();
  hud_->CheckMail();
  EXPECT_FALSE(Shown(buttons_->mailButton()));
}

TEST_F(HudButtonsTest, ShopBadgeIsOnUntilTheStarterPackIsBoughtThenFollowsTheTimeBoxes) {
  // Drops each record with index 9, the starter pack, so the test does not depend on what the
  // fixture's purchases hold. Null entries are tested before use and stay in the list.
  Data().Data().purchases.erase(
      std::remove_if(Data().Data().purchases.begin(), Data().Data().purchases.end(),
                     [](const auto& p) { return p && p->index == 9; }),
      Data().Data().purchases.end());
  // With every box at zero the time boxes give no reason for a badge, so the one expected next
  // comes from the pack.
  Data().Data().goldBoxes = {0, 0, 0};
  Data().Data().energyBoxes = {0, 0, 0};
  hud_->CheckShopDotMark();
  EXPECT_TRUE(Badged(buttons_->shopButton()));

  auto bought = std::make_shared<PurchaseData>();
  bought->index = 9;
  Data().Data().purchases.push_back(bought);
  hud_->CheckShopDotMark();
  EXPECT_FALSE(Badged(buttons_->shopButton()));
  // One slot that is not zero is enough. The last slot of one list and the first of the other are
  // tried, so a search that misses an end would fail.
  Data().Data().energyBoxes[2] = 1;
  hud_->CheckShopDotMark();
  EXPECT_TRUE(Badged(buttons_->shopButton()));
  // Cleared so that the gold box alone has to light the badge.
  Data().Data().energyBoxes[2] = 0;
  Data().Data().goldBoxes[0] = 3;
  hud_->CheckShopDotMark();
  EXPECT_TRUE(Badged(buttons_->shopButton()));
}

TEST_F(HudButtonsTest, MailButtonWaitsForTheThirdWorkplaceThenShowsExactlyWhenMailWaits) {
  auto mail = std::make_shared<MailData>();
  const int fill[] = {3, 10};
  // Fills up to two workplaces whatever the town starts with: from none it builds 3 and 10, from
  // one only 3. A town with more than two skips the loop and stops at the assert.
  for (int i = 0; Data().Work().GetWorkDataList().size() < 2; ++i) Build(fill[i]);
  ASSERT_EQ(Data().Work().GetWorkDataList().size(), 2u);
  Data().Data().mails.push_back(mail);
  hud_->CheckMail();
  EXPECT_FALSE(Shown(buttons_->mailButton())) << "two workplaces: the button is not touched";
  Build(14);
  hud_->CheckMail();
  EXPECT_TRUE(Shown(buttons_->mailButton()));
  Data().Data().mails.clear();
  hud_->CheckMail();
  EXPECT_FALSE(Shown(buttons_->mailButton()));
}

TEST_F(HudButtonsTest, BoardCollectionAndBuildBadgesTakeTheCallersWord) {
  hud_->CheckBoard(true);
  hud_->SetCollectionDotMark(true);
  // This call takes no value and can only light the badge, so the build button is left out of the
  // checks for going dark.
  hud_->ShowBuildDotMark();
  EXPECT_TRUE(Badged(buttons_->boardButton()));
  EXPECT_TRUE(Badged(buttons_->collectionButton()));
  EXPECT_TRUE(Badged(buttons_->buildButton()));
  hud_->CheckBoard(false);
  hud_->SetCollectionDotMark(false);
  EXPECT_FALSE(Badged(buttons_->boardButton()));
  EXPECT_FALSE(Badged(buttons_->collectionButton()));
}

TEST_F(HudButtonsTest, EventBadgeShowsWhileTheEventRunsUnlessDenied) {
  EventPassData& pass = Data().Data().eventPass;
  pass.isActive = false;
  hud_->CheckEvent();
  EXPECT_FALSE(Shown(buttons_->eventButton())) << "too few cats for the first season";
  // The first season opens at three cats.
  while (Data().Data().units.size() < 3)
    Data().Data().units.push_back(std::make_shared<UnitData>());
  // The pass is set by hand, progress and claims included, so the result does not hang on what the
  // fixture's data brought along.
  pass.isActive = true;
  pass.progress = 0;
  pass.claimedPremium.clear();
  hud_->CheckEvent();
  EXPECT_TRUE(Shown(buttons_->eventButton()));
  EXPECT_TRUE(Badged(buttons_->eventButton()));
  hud_->SetEventDeny(true);
  // The denial is followed by a new check before the badge is read.
  hud_->CheckEvent();
  EXPECT_FALSE(Badged(buttons_->eventButton()));
}

TEST_F(HudButtonsTest, SetDotMarkKeepsOneBadgePerWidgetAndReusesThePool) {
  engine::Node& parent = *buttons_->boardButton()->parent();
  engine::Node& plain = engine::Node::Create("plain", &parent);
  engine::Node* board = buttons_->boardButton();
  hud_->SetDotMark(board, true);
  // The repeated call must find the badge that is already there and not take a second one from the
  // pool.
  hud_->SetDotMark(board, true);
  EXPECT_TRUE(Badged(board));
  const engine::Node& badge = Must(UI_DotMark::Find(*board)).node();
  // The badge sits 0.3 of the button's size from the origin on both axes, towards the upper right
  // corner.
  EXPECT_FLOAT_EQ(badge.transform().localPosition().x, 0.3f * HudButtons::kButtonSize);
  EXPECT_FLOAT_EQ(badge.transform().localPosition().y, 0.3f * HudButtons::kButtonSize);

  // A hidden widget keeps its one badge.
  engine::Node* treasure = buttons_->treasureButton();
  hud_->SetDotMark(treasure, true);
  hud_->SetDotMark(treasure, true);
  EXPECT_TRUE(Badged(treasure));

  // Counted before anything goes back, so an equal count later means the next badge was reused and
  // not made.
  const std::size_t made = buttons_->dotMarkPool().Count();
  hud_->SetDotMark(board, false);
  // The second off finds no badge and must not give the same one to the pool again, or two widgets
  // could be handed one badge.
  hud_->SetDotMark(board, false);
  EXPECT_FALSE(Badged(board));
  // Off went back to the pool, and the next badge is that one, at the origin of a spriteless
  // widget.
  hud_->SetDotMark(&plain, true);
  EXPECT_EQ(buttons_->dotMarkPool().Count(), made);
  const engine::Node& moved = Must(UI_DotMark::Find(plain)).node();
  EXPECT_EQ(moved.transform().localPosition(), engine::Vec3(0.0f));
  // A null widget must be accepted; the test passes if the call returns.
  hud_->SetDotMark(nullptr, true);
}

TEST_F(HudButtonsTest, QuickMenuOpensToItsBuiltGamesAndFoldsBack) {
  // The box and the claw are built but fishing is not, which leaves a gap in the menu that has to
  // close.
  Build(3);
  Build(14);
  engine::Node& panel = Must(buttons_->quickMenuPanel());
  engine::Node& toggle = Must(buttons_->quickMenuButton());
  auto& back = Must(panel.GetChild(1)->GetComponent<engine::UiSprite>());
  engine::Node& set = Must(panel.GetChild(2));

  buttons_->OnButton_QuickMenu();
  EXPECT_FALSE(Shown(&toggle)) << "hidden while it moves";
  Frames(30);
  EXPECT_TRUE(buttons_->quickMenuOpen());
  // Four buttons show at a step of 130, so the backing is 4 x 130 + 100 = 620 high.
  EXPECT_FLOAT_EQ(back.height(), 4 * 130.0f + 100.0f);
  std::vector<float> ys;
  for (std::size_t i = 0; i < set.ChildCount(); ++i)
    if (Shown(set.GetChild(i))) ys.push_back(set.GetChild(i)->transform().localPosition().y);
  // The exact list also checks the order and that the hidden fishing button leaves no hole: the
  // buttons stand at 0, 130, 260 and 390.
  EXPECT_EQ(ys, (std::vector<float>{0.0f, 130.0f, 260.0f, 390.0f}));
  EXPECT_FALSE(Shown(buttons_->fishingButton()));
  EXPECT_TRUE(Shown(&set));
  EXPECT_TRUE(Shown(&toggle));
  EXPECT_FLOAT_EQ(toggle.transform().localPosition().y, 540.0f);
  EXPECT_EQ(Must(toggle.GetChild(0)->GetComponent<engine::UiSprite>()).flip(),
            engine::UiSprite::Flip::Vertical);
  EXPECT_FALSE(Shown(toggle.GetChild(1)));

  // The HUD coming back folds an open menu.
  hud_->MainUIOff(true, false);
  hud_->MainUIOff(false, false);
  Frames(30);
  EXPECT_FALSE(buttons_->quickMenuOpen());
  EXPECT_FLOAT_EQ(back.height(), 80.0f);
  EXPECT_FALSE(Shown(&back.node()));
  EXPECT_FALSE(Shown(&set));
  EXPECT_EQ(toggle.transform().localPosition(), engine::Vec3(0.0f));
  EXPECT_TRUE(Shown(toggle.GetChild(1)));
  // Built games stay switched on.
  EXPECT_TRUE(Shown(buttons_->treasureButton()));
}

TEST_F(HudButtonsTest, AClickMidFoldTurnsItRoundAndTheDrawingFollowsTheFlag) {
  engine::Node& panel = Must(buttons_->quickMenuPanel());
  auto& back = Must(panel.GetChild(1)->GetComponent<engine::UiSprite>());
  buttons_->OnButton_QuickMenu();
  // One frame is enough to be in the middle of the opening. The fold button is hidden then, so the
  // second click is made by calling its handler directly.
  Frames(1);
  buttons_->OnButton_QuickMenu();
  Frames(30);
  EXPECT_FALSE(buttons_->quickMenuOpen());
  EXPECT_FALSE(Shown(&back.node()));
  EXPECT_FALSE(Shown(panel.GetChild(2)));
  // The button is hidden during the move, so it has to come back after a move that was turned
  // round as well.
  EXPECT_TRUE(Shown(buttons_->quickMenuButton()));
}

TEST_F(HudButtonsTest, BuffIconsAreMadeOnceAndTheRowClosesUp) {
  engine::Node& row = Must(buttons_->buffIconRow());
  buttons_->ShowBuffIcon(true, 1);
  buttons_->ShowBuffIcon(true, 1);
  buttons_->ShowBuffIcon(true, 2);
  // The repeated call for icon 1 made nothing new, so the row holds one icon for each of the two
  // numbers.
  ASSERT_EQ(row.ChildCount(), 2u);
  EXPECT_EQ(row.GetChild(1)->transform().localPosition().x, HudButtons::kBuffStep);
  buttons_->ShowBuffIcon(false, 1);
  EXPECT_FALSE(Shown(row.GetChild(0)));
  // The hidden icon stays in the row as child 0, but it takes no room: the one after it moves from
  // kBuffStep to 0.
  EXPECT_EQ(row.GetChild(1)->transform().localPosition().x, 0.0f);
  // A number without a picture gives an empty name.
  EXPECT_EQ(HudButtons::BuffSprite(5), "");
}

}  // namespace
}  // namespace game::testing
