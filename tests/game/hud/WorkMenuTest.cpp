// The menu over a tapped workplace: what each kind of workplace offers and where its buttons
// stand, what its buttons open, closing and re-targeting it, the placement's confirm row, and
// the add-cat icons that hire.
#include "game/hud/HudWorkMenu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/GameCodes.h"
#include "game/hud/MoneyParticle.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/TransformPool.h"
#include "tests/game/hud/WorkMenuFixture.h"

namespace game::testing {
namespace {

// Both the parent and the child go through Must, so callers get a reference and need no null
// checks of their own.
engine::Node& Child(engine::Node* node, std::size_t index) {
  return Must(Must(node).GetChild(index));
}

// The position relative to the parent row, without z. It does not depend on where the row itself
// stands over the town, which is why whole numbers can be compared exactly.
engine::Vec2 At(engine::Node& node) {
  const engine::Vec3 p = node.transform().localPosition();
  return {p.x, p.y};
}

// Fires the handler directly, without a touch or hit test, so a test can press a button wherever
// it stands on the screen.
void Click(engine::Node& button) { Must(button.GetComponent<engine::Button>()).onClick.Fire(); }

// Each case builds its workplace, opens the menu on it and checks the row; cases with an action
// button then press it and check the screen it opens. The cases share one HUD, so each must leave
// it ready for the next.
TEST_F(WorkMenuTest, EachKindOfWorkplaceOffersItsButtonsAndItsActionOpensItsScreen) {
  // Exactly one of unique and levelUp is true in each case below. Where unique is false, icon and
  // opens are not looked at, so they stay empty.
  struct Case {
    const char* what;
    int workIndex;
    bool unique;
    const char* icon;  // of the unique-action button
    bool levelUp;
    std::optional<UIId> opens;
  };
  const std::vector<Case> cases = {
      {"a rest place without a cat", 2, false, "", true, std::nullopt},
      {"an ingredient workplace without its cat", 1, false, "", true, std::nullopt},
      {"equipment boxes", FixedWork::FreeTreasure, true, "icon_equipment_box", false, UIId::Gacha},
      {"Bolu's jar", FixedWork::BoluJar, true, HudWorkMenu::kFacilitySprite, false,
       UIId::FunctionInfo},
      {"the balloon post", FixedWork::Balloon, true, HudWorkMenu::kFacilitySprite, false,
       UIId::FunctionInfo},
      {"special orders", FixedWork::SpecialOrderStand, true, "work_8", false, UIId::SpecialOrder},
      {"fishing", FixedWork::Fishing, true, "icon_fishing_rod", false, UIId::Fishing},
      {"the claw machine", FixedWork::ClawMachine, true, "icon_claw", false, UIId::Crane},
      {"a facility", FixedWork::EnergyBooster, true, HudWorkMenu::kFacilitySprite, false,
       UIId::FunctionInfo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkPlace& work = Build(c.workIndex);
    hud_->ShowWorkMenuOn(work);
    ASSERT_TRUE(menu_->IsShowSubMenu());
    EXPECT_EQ(menu_->GetSelectWork(), &work);
    EXPECT_FALSE(Shown(menu_->confirmRow()));
    engine::Node& unique = Child(menu_->workRow(), 0);
    engine::Node& levelUp = Child(menu_->workRow(), 1);
    EXPECT_EQ(unique.activeSelf(), c.unique);
    EXPECT_EQ(levelUp.activeSelf(), c.levelUp);
    EXPECT_FALSE(Child(menu_->workRow(), 2).activeSelf()) << "the spare button never shows";
    EXPECT_FALSE(Child(&unique, 1).activeSelf()) << "no cat, no skill badge";
    // One button stands alone in the middle.
    EXPECT_EQ(At(c.unique ? unique : levelUp), (engine::Vec2{0.0f, 0.0f}));
    if (c.levelUp) {
      EXPECT_EQ(TextOf(&Child(&levelUp, 0)), "Lv.1");
    }
    // These cases end with the menu still open; the next one retargets it, since showing it on a
    // different workplace does not close it.
    if (!c.unique) continue;
    EXPECT_EQ(SpriteName(&Child(&unique, 0)), c.icon);
    Click(unique);
    // Guards the dereference below: a case with an action button but no screen stops here.
    ASSERT_TRUE(c.opens.has_value());
    EXPECT_TRUE(UIManager::Instance().IsOpen(*c.opens));
    EXPECT_FALSE(menu_->IsShowSubMenu()) << "the screen hides the HUD and the menu with it";
    // Closing the screens and running a frame lets the HUD return before the next case opens its
    // menu.
    UIManager::Instance().CloseAll();
    Frames(1);
  }
}

TEST_F(WorkMenuTest, AWorkplaceWithItsCatOffersTheCatAndTheLevelUpOnARaisedRow) {
  WorkPlace& kitchen = FirstWork();
  CatUnit& cat = Must(kitchen.unit);
  engine::Node& unique = Child(menu_->workRow(), 0);
  engine::Node& levelUp = Child(menu_->workRow(), 1);

  hud_->ShowWorkMenuOn(kitchen);
  EXPECT_EQ(SpriteName(&Child(&unique, 0)), HudWorkMenu::kCatInfoSprite);
  EXPECT_FALSE(Child(&unique, 1).activeSelf()) << "a skill for elsewhere earns no badge";
  EXPECT_EQ(At(unique), (engine::Vec2{-70.0f, 12.0f}));
  EXPECT_EQ(At(levelUp), (engine::Vec2{70.0f, 12.0f}));
  // The menu has to be closed first: showing it again on the workplace that is already selected
  // counts as a second tap and would close it.
  hud_->ShowSubMenuOff();

  // A skill that suits the workplace shows the first skill's level.
  cat.skillFactor = 1.2f;
  // The badge takes the second number of the first entry: {2, 3} gives workmenu_skill_3, while the
  // 1 of {5, 1} is not shown.
  cat.data->skills = {{2, 3}, {5, 1}};
  hud_->ShowWorkMenuOn(kitchen);
  ASSERT_TRUE(Child(&unique, 1).activeSelf());
  EXPECT_EQ(SpriteName(&Child(&unique, 1)), "workmenu_skill_3");

  Click(levelUp);
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::Upgrade));
  EXPECT_FALSE(menu_->IsShowSubMenu());
  EXPECT_EQ(menu_->GetSelectWork(), nullptr);
  UIManager::Instance().CloseAll();
  Frames(1);
  // The press on the level-up button cleared the selection, so this opens the menu afresh instead
  // of toggling it shut.
  hud_->ShowWorkMenuOn(kitchen);
  Click(unique);
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::UnitInfo));
}

// The expected places follow from a button's distance d from the row's middle, d = k - (n - 1) /
// 2, with x = 140 * d and y = 24 * |d|. For k = 0 and n = 2, d is -0.5, which gives -70 and 12;
// for n = 3 the outer buttons have d = -1 and 1, so they stand at 24 and the middle one at 0.
TEST_F(WorkMenuTest, ThreeButtonsStandOnAnArcAndTheRowKeepsItsCentre) {
  const std::vector<std::vector<engine::Vec2>> rows = {
      {{0.0f, 0.0f}},
      {{-70.0f, 12.0f}, {70.0f, 12.0f}},
      {{-140.0f, 24.0f}, {0.0f, 0.0f}, {140.0f, 24.0f}},
  };
  for (const auto& row : rows) {
    const int n = static_cast<int>(row.size());
    for (int k = 0; k < n; ++k)
      EXPECT_EQ(HudWorkMenu::RowPosition(k, n), row[static_cast<std::size_t>(k)]) << n << " " << k;
  }
}

// Goes through the ways a menu changes hands or closes. The order matters, because each call
// depends on which workplace is selected at that moment.
TEST_F(WorkMenuTest, ASecondTapClosesAnotherWorkplaceRetargetsAndACatChangeClosesOnlyItsOwn) {
  WorkPlace& kitchen = FirstWork();
  WorkPlace& cushion = Build(2);
  hud_->ShowWorkMenuOn(kitchen);
  hud_->ShowWorkMenuOn(cushion);
  EXPECT_TRUE(menu_->IsShowSubMenu()) << "another workplace keeps the menu open";
  EXPECT_EQ(hud_->SelectedWork(), &cushion);
  EXPECT_FALSE(Child(menu_->workRow(), 0).activeSelf()) << "rebuilt for the cushion";

  // The kitchen was selected before the cushion took over, so this also shows that the earlier
  // selection is forgotten.
  hud_->ChangeWorkUnit(kitchen);
  EXPECT_TRUE(menu_->IsShowSubMenu()) << "a cat change elsewhere";
  hud_->ChangeWorkUnit(cushion);
  EXPECT_FALSE(menu_->IsShowSubMenu()) << "its own cat changed";
  EXPECT_EQ(hud_->SelectedWork(), nullptr);

  hud_->ShowWorkMenuOn(kitchen);
  hud_->ShowWorkMenuOn(kitchen);
  EXPECT_FALSE(menu_->IsShowSubMenu()) << "a second tap";

  hud_->ShowWorkMenuOn(kitchen);
  hud_->MainUIOff(true, false);
  EXPECT_FALSE(menu_->IsShowSubMenu()) << "hiding the HUD";
}

TEST_F(WorkMenuTest, AtNightATapOnTheChargedGhostHouseCollectsItsEnergyInsteadOfAMenu) {
  WorkPlace& house = Build(FixedWork::GhostHouse);
  // The charge has to be there for the tap to collect anything; the stage confirms that income is
  // possible after nightfall, before the tap is made.
  house.data->count = 5;
  stage_->ChangeNight();
  ASSERT_TRUE(stage_->IsPossibleGhostIncome());

  hud_->ShowWorkMenuOn(house);
  EXPECT_FALSE(menu_->IsShowSubMenu());
  EXPECT_EQ(int{house.data->count}, 0) << "its charge was paid out";
  MoneyParticle* coins = hud_->moneyParticle(UI_Stage::kEnergy);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->lastBurst(), 12);

  // Spent: the next tap opens its menu.
  hud_->ShowWorkMenuOn(house);
  EXPECT_TRUE(menu_->IsShowSubMenu());
}

// The actions write their names into one list. Comparing the whole list after each press shows the
// order as well as that nothing ran twice or ran merely because a row was shown.
TEST_F(WorkMenuTest, TheConfirmRowShowsAButtonPerActionAndRunsItOnceBeforeClosing) {
  std::vector<std::string> ran;
  const auto place = [&ran] { ran.emplace_back("place"); };
  const auto cancel = [&ran] { ran.emplace_back("cancel"); };
  engine::Node& first = Child(menu_->confirmRow(), 0);
  engine::Node& second = Child(menu_->confirmRow(), 1);

  // Placement hides the whole HUD first; the confirm row still shows.
  hud_->MainUIOff(true, true);
  hud_->ShowSubMenuOn({1.5f, 0.0f, 3.0f}, place, cancel);
  ASSERT_TRUE(menu_->IsShowSubMenu());
  EXPECT_FALSE(Shown(menu_->workRow()));
  // Unlike the workplace row, which lifts two buttons to y = 12, the confirm row keeps its pair
  // flat at y = 0.
  EXPECT_EQ(At(first), (engine::Vec2{-70.0f, 0.0f}));
  EXPECT_EQ(At(second), (engine::Vec2{70.0f, 0.0f}));
  Click(first);
  EXPECT_EQ(ran, std::vector<std::string>{"place"});
  EXPECT_FALSE(menu_->IsShowSubMenu());

  // A null action hides its button, and the remaining one moves from the side to the middle.
  hud_->ShowSubMenuOn({1.5f, 0.0f, 3.0f}, place, nullptr);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  EXPECT_EQ(At(first), (engine::Vec2{0.0f, 0.0f}));
  // Called while the previous row is still open, so the new actions must replace the old ones; the
  // place action of that row never runs.
  hud_->ShowSubMenuOn({1.5f, 0.0f, 3.0f}, nullptr, cancel);
  EXPECT_EQ(At(second), (engine::Vec2{0.0f, 0.0f}));
  Click(second);
  EXPECT_EQ(ran, (std::vector<std::string>{"place", "cancel"}));

  // The confirm row leaves the selected workplace alone.
  hud_->MainUIOff(false, false);
  hud_->ShowWorkMenuOn(FirstWork());
  hud_->ShowSubMenuOn({0.0f, 0.0f, 0.0f}, place, cancel);
  // Compares addresses, so it relies on FirstWork returning the same workplace at each call.
  EXPECT_EQ(hud_->SelectedWork(), &FirstWork());
}

TEST_F(WorkMenuTest, AWaitingWorkplaceShowsAnIconNamedAfterItsIdAndATapOnItHires) {
  TransformPool& pool = menu_->addUnitIconPool();
  // Counted before the press, so the check below measures the one cat hired here, whatever number
  // the fixture starts with.
  const std::size_t cats = stage_->GetUnits().size();
  WorkPlace& board = Build(1);
  WorkPlace& slicer = Build(4);
  ASSERT_EQ(pool.InUseCount(), 2u);
  engine::Node& first = Must(menu_->FirstAddUnitIcon());
  // The icon's name is the link to its workplace: it carries the id as text, and the first icon
  // belongs to the workplace that was built first.
  EXPECT_EQ(first.Name(), std::to_string(board.data->id));
  Frames(1);

  // The button sits on the icon's first child, not on the icon node itself.
  Click(Child(&first, 0));
  EXPECT_NE(board.unit, nullptr) << "the icon hires for its own workplace";
  EXPECT_EQ(slicer.unit, nullptr);
  EXPECT_EQ(stage_->GetUnits().size(), cats + 1);
  EXPECT_EQ(pool.InUseCount(), 1u);
  // The icon is looked up again, because the one held in first went back to the pool with the
  // hire.
  EXPECT_EQ(Must(menu_->FirstAddUnitIcon()).Name(), std::to_string(slicer.data->id));

  // Nothing to take back: nothing changes.
  hud_->RemoveAddUnitIcon(board);
  EXPECT_EQ(pool.InUseCount(), 1u);
  hud_->RemoveAddUnitIcon(slicer);
  EXPECT_EQ(pool.InUseCount(), 0u);
  EXPECT_EQ(menu_->FirstAddUnitIcon(), nullptr);
}

}  // namespace
}  // namespace game::testing
