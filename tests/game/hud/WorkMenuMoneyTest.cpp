// The HUD's two money watchers: the recommended upgrade (the cheapest affordable raise, from the
// sixth workplace on, with its hold hint) and the recipe button's badge.
#include "game/hud/HudWorkMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "game/data/records/RecipeData.h"
#include "game/data/rules/FoodRules.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudButtons.h"
#include "game/hud/UI_DotMark.h"
#include "game/shell/GameManager.h"
#include "tests/game/hud/WorkMenuFixture.h"

namespace game::testing {
namespace {

class WorkMenuMoneyTest : public WorkMenuTest {
 protected:
  // The price of the next raise from the current level, so it has to be asked again after a level
  // changes.
  BigNumber CostOf(const WorkPlace& work) {
    return Data().Work().GetWorkUpgradeCost(*work.asset, work.data->level);
  }
  // Writes the gold straight into the save data; the tests then ask for the check themselves or go
  // through the HUD's refresh.
  void SetGold(const BigNumber& gold) { Data().Data().gold = gold; }
  engine::Node& Button() { return Must(menu_->recommendUpgradeButton()); }

  // The town of the test: the first kitchen, two cushions, a board and two facilities.
  void BuildTown() {
    // With the kitchen already standing these four make five workplaces, one short of the six a
    // proposal needs. Each test builds the sixth itself.
    cushionA_ = &Build(2);
    board_ = &Build(1);
    Build(FixedWork::FreeTreasure);
    Build(FixedWork::Fishing);
  }

  // Kept while more workplaces are built, so a WorkPlace must stay at its address when the stage's
  // list grows.
  WorkPlace* cushionA_ = nullptr;
  WorkPlace* board_ = nullptr;
};

TEST_F(WorkMenuMoneyTest,
       FromTheSixthWorkplaceTheCheapestAffordableRaiseIsProposedFirstBuiltOnATie) {
  BuildTown();
  // Level 40 makes the kitchen and the board dearer than a cushion at level 3, so the cushions
  // alone compete for the cheapest raise.
  FirstWork().data->level = 40;
  board_->data->level = 40;
  cushionA_->data->level = 3;
  SetGold(BigNumber(1.0f, 30));
  ASSERT_EQ(stage_->GetWorkAll().size(), 5u);
  EXPECT_FALSE(menu_->CheckRecommendUpgrade()) << "five workplaces are too few";
  EXPECT_FALSE(Button().activeSelf());

  // The sixth workplace, with the same row and level as the first cushion and therefore the same
  // price: a tie.
  WorkPlace& cushionB = Build(2);
  cushionB.data->level = 3;
  // The boxes and the pond cost less, or nothing, but are no production workplaces.
  ASSERT_TRUE(menu_->CheckRecommendUpgrade());
  EXPECT_EQ(menu_->recommendWork(), cushionA_) << "a tie keeps the first built";
  EXPECT_TRUE(Button().activeSelf());
  EXPECT_EQ(SpriteName(Button().GetChild(0)), "work_2");
  EXPECT_EQ(TextOf(Button().GetChild(1)), "Lv.3");
  EXPECT_EQ(TextOf(Button().GetChild(2)), NumberText::GetStringNumber(CostOf(cushionB), 0));

  // One level more makes the first cushion the dearer one, so price now outweighs the order of
  // building.
  cushionA_->data->level = 4;
  ASSERT_TRUE(menu_->CheckRecommendUpgrade());
  EXPECT_EQ(menu_->recommendWork(), &cushionB);

  // Gold exactly the price affords it; a little less affords none.
  SetGold(CostOf(cushionB));
  EXPECT_TRUE(menu_->CheckRecommendUpgrade());
  SetGold(CostOf(cushionB) * 0.99f);
  EXPECT_FALSE(menu_->CheckRecommendUpgrade());
  EXPECT_FALSE(Button().activeSelf());

  // Plenty of gold again, so that the hidden HUD is the only reason left for the check to refuse.
  SetGold(BigNumber(1.0f, 30));
  hud_->MainUIOff(true, false);
  EXPECT_FALSE(menu_->CheckRecommendUpgrade()) << "not while the HUD is hidden";
  EXPECT_FALSE(Button().activeSelf());
  EXPECT_EQ(menu_->recommendWork(), nullptr) << "nothing left for a hold to raise";
  hud_->MainUIOff(false, false);
  EXPECT_TRUE(Button().activeSelf()) << "the HUD coming back checks again";
}

TEST_F(WorkMenuMoneyTest, UpgradingRaisesTheProposalTellsTheLevelsAndTheGoldProposesTheNext) {
  BuildTown();
  WorkPlace& cushionB = Build(2);
  FirstWork().data->level = 40;
  board_->data->level = 40;
  cushionA_->data->level = 3;
  cushionB.data->level = 4;
  // Paying for one raise out of three times its price leaves twice that price, which must still
  // cover the raise from level 4 for the follow-up to propose anything.
  SetGold(CostOf(*cushionA_) * 3.0f);
  ASSERT_TRUE(menu_->CheckRecommendUpgrade());
  const BigNumber before = Data().Currency().GetGold();

  menu_->UpgradeNow();
  EXPECT_EQ(int{cushionA_->data->level}, 4);
  EXPECT_TRUE(Data().Currency().GetGold() < before);
  EXPECT_EQ(Must(hud_->toastLabel()).text(), "Cushion upgraded: Lv.3 → Lv.4");
  // The gold's follow-up, a frame later, finds the tie again: the first built.
  Frames(2);
  EXPECT_EQ(menu_->recommendWork(), cushionA_);
  // Setting the level tells nobody. The refresh queues the new check, which then finds level 9
  // dearer than the other cushion's level 4.
  cushionA_->data->level = 9;
  hud_->RefreshGoldUI();
  Frames(2);
  EXPECT_EQ(menu_->recommendWork(), &cushionB);

  // Nothing to propose: the button goes.
  SetGold(BigNumber(0.0f, 0));
  ASSERT_FALSE(menu_->CheckRecommendUpgrade());
  // The failed check has already hidden the button. Showing it by hand proves that UpgradeNow
  // hides it as well when there is nothing to raise.
  Button().SetActive(true);
  menu_->UpgradeNow();
  EXPECT_FALSE(Button().activeSelf());
}

// Starts with six workplaces and a proposal on show, then works the button through real touches
// instead of calling UpgradeNow.
class HoldHintTest : public WorkMenuMoneyTest {
 protected:
  void SetUp() override {
    WorkMenuMoneyTest::SetUp();
    BuildTown();
    Build(2);
    // Far more gold than the other tests use, because a hold pays for many raises in a row and the
    // button must not run out of proposals.
    SetGold(BigNumber(1.0f, 60));
    ASSERT_TRUE(menu_->CheckRecommendUpgrade());
  }
  void TearDown() override {
    // The input is shared by the whole process, so it is emptied before the stage goes and no
    // touch reaches the next test.
    engine::Input::Instance().Clear();
    WorkMenuMoneyTest::TearDown();
  }
  // Frames as the game runs them: input first, the interface laid out as it is drawn.
  void Step(int frames = 1) {
    auto& canvas = Must(Must(GameManager::Instance().GetRootUI()).GetComponent<engine::UiRoot>());
    for (int i = 0; i < frames; ++i) {
      engine::Input::Instance().BeginFrame();
      Frames(1);
      canvas.Layout();
    }
  }
  void Press(int heldFrames) {
    // One step first, so the layout has placed the button before its corners are read. The touch
    // goes to the midpoint of two opposite corners.
    Step();
    engine::Vec2 corners[4];
    Must(engine::Widget::Find(Button())).PixelCorners(corners);
    const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    inject_.TouchDown(0, centre.x, centre.y);
    Step(heldFrames);
    inject_.TouchUp(0);
    Step();
  }
  bool HintShown() const { return Must(menu_->upgradeHoldHint()).activeSelf(); }

  engine::InputInjector inject_{engine::Input::Instance()};
};

TEST_F(HoldHintTest, TheSixthTapShowsTheHoldHintForThreeSecondsOnce) {
  for (int tap = 1; tap <= 5; ++tap) {
    Press(1);
    EXPECT_FALSE(HintShown()) << "tap " << tap;
  }
  EXPECT_EQ(menu_->upgradeTapCount(), 5);
  Press(1);
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(menu_->upgradeHintShown());
  // At 60 frames a second this is 2.8 s, and the 20 frames after it bring the total to about 3.1
  // s, so the two checks lie on either side of the 3 s limit.
  Step(static_cast<int>(2.8 * 60));
  EXPECT_TRUE(HintShown());
  Step(20);
  EXPECT_FALSE(HintShown()) << "gone after 3 s";
  // Six more taps would reach the threshold again if the count simply started over.
  for (int tap = 0; tap < 6; ++tap) Press(1);
  EXPECT_FALSE(HintShown()) << "never again";
}

TEST_F(HoldHintTest, HoldingTheButtonRepeatsTheUpgradeAndTheHintNeverShows) {
  const auto levels = [this] {
    // Summed over every workplace, since the proposal can move from one to another while the
    // button is held.
    int sum = 0;
    for (const auto& work : stage_->GetWorkAll()) sum += work->data->level;
    return sum;
  };
  const int before = levels();
  Press(90);
  EXPECT_GT(levels() - before, 100) << "a single raise is 100 levels here: the hold repeated";
  // The hold marks the hint as already given without putting it on screen, which is why the seven
  // taps below, one past the threshold, bring nothing up.
  EXPECT_TRUE(menu_->upgradeHintShown());
  EXPECT_FALSE(HintShown());
  for (int tap = 0; tap < 7; ++tap) Press(1);
  EXPECT_FALSE(HintShown()) << "whoever held it knows";
}

TEST_F(WorkMenuMoneyTest, TheRecipeBadgeComesFromTheThirdWorkplaceAndCountsOnlyOpenCategories) {
  HudButtons& buttons = Must(hud_->buttons());
  engine::Node& recipe = Must(buttons.recipeButton());
  const auto badged = [&] { return UI_DotMark::Find(recipe) != nullptr; };
  const Entity_Food::Param* rice = nullptr;
  const Entity_Food::Param* juice = nullptr;
  // Takes the first row of type 0 and the first of type 1, one recipe for each of the two kitchens
  // in this test.
  for (const Entity_Food::Param& row : AssetManager::Instance().Get<Entity_Food>().list) {
    if (!rice && row.type == 0) rice = &row;
    if (!juice && row.type == 1) juice = &row;
  }
  ASSERT_TRUE(rice && juice);
  // The kitchen's own recipe is out of reach; the juice recipe is affordable.
  const auto learn = [this](const Entity_Food::Param& row, int level) {
    auto learned = std::make_shared<RecipeData>();
    learned->index = int{row.index};
    learned->level = level;
    Data().Data().recipes.push_back(learned);
  };
  Data().Data().recipes.clear();
  learn(*rice, 9);
  learn(*juice, 1);
  const BigNumber juiceCost = FoodRules::GetRecipeCost(*juice, 1);
  ASSERT_TRUE(juiceCost < FoodRules::GetRecipeCost(*rice, 9));
  // Exactly the juice price, and less than the rice price as asserted above, so only the juice
  // recipe can light the badge.
  Data().Data().energy = juiceCost;

  Build(2);
  ASSERT_EQ(Data().Work().GetWorkDataList().size(), 2u);
  EXPECT_EQ(menu_->CheckRecipeUpgrade(), nullptr);
  EXPECT_FALSE(recipe.activeSelf()) << "two workplaces: no recipe button yet";

  // The third workplace brings the button but no badge: the juice is affordable, yet its category
  // is still closed.
  Build(6);  // rest places learn no recipe
  EXPECT_EQ(menu_->CheckRecipeUpgrade(), nullptr) << "one kitchen cooks no juice";
  EXPECT_TRUE(recipe.activeSelf());
  EXPECT_FALSE(badged());
  EXPECT_FALSE(menu_->recipeUpgradeReady());

  Build(FixedWork::JuiceKitchen);
  EXPECT_EQ(menu_->CheckRecipeUpgrade(), juice);
  EXPECT_TRUE(menu_->recipeUpgradeReady());
  EXPECT_TRUE(badged());

  // The energy refresh checks again a frame later.
  Data().Data().energy = juiceCost * 0.5f;
  hud_->RefreshEnergyUI();
  // Still badged right after the refresh, because the check has only been queued and runs with the
  // next frame.
  EXPECT_TRUE(badged());
  Frames(1);
  EXPECT_FALSE(badged());
}

}  // namespace
}  // namespace game::testing
