#include "game/screens/economy/UI_Food.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/ui/Label.h"
#include "game/data/AssetManager.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Tabs.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/UIId.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

// The foods the tests buy: the first of each tab (one level costs 100, 1000 and 10000 energy
// times ten to the level) and a second food of tab 0 (560 times ten to the level).
constexpr int kOnigiri = 1;
constexpr int kJuice = 2;
constexpr int kFriedFish = 3;
constexpr int kFishBowl = 4;

class UI_FoodTest : public EconomyTest {
 protected:
  // A kitchen of that index built on a free tile of the town; it teaches its first recipe.
  void BuildKitchen(int workIndex) {
    WorkRules& works = Data().Work();
    const Entity_Work::Param& row = Must(works.GetWorkAsset(workIndex));
    works.AddWorkData(row, 1,
                      GridCell{3 + 3 * static_cast<int>(works.GetWorkDataList().size()), 3});
    ASSERT_NE(stage_->LoadWork(static_cast<int>(works.GetWorkDataList().size()) - 1, true),
              nullptr);
  }
  static const Entity_Food::Param& Food(int index) {
    return Must(AssetManager::Instance().Find<Entity_Food>(index));
  }
  // The food's recipe at that level, learned first when it is not.
  static void SetLevel(int food, int level) {
    if (!Data().Food().GetRecipe(food)) {
      Data().Data().energy = BigNumber(1, 30);
      ASSERT_EQ(Data().Food().AddRecipeData(Food(food)), 1);
    }
    Data().Food().GetRecipe(food)->level = level;
  }
  static int Level(int food) {
    const auto recipe = Data().Food().GetRecipe(food);
    return recipe ? recipe->level.Get() : 0;
  }
  static void SetEnergy(BigNumber energy) { Data().Data().energy = energy; }
  static BigNumber Energy() { return Data().Data().energy; }

  UI_Food& Open(int tab = -1) {
    Windows().OpenRecipe(tab);
    return Window<UI_Food>(UIId::Food);
  }
  static bool Dotted(const engine::Node* tab) { return tab && UI_DotMark::Find(*tab) != nullptr; }
  static std::string LabelText(engine::Node* from, const char* path) {
    return Must(Must(Must(from).Find(path)).GetComponent<engine::Label>()).text();
  }
};

TEST_F(UI_FoodTest, TheRecommendationIsTheCheapestNextLevelOfTheOpenTabsAffordableOrNot) {
  BuildKitchen(7);
  BuildKitchen(17);
  ASSERT_EQ(Level(kJuice), 1);
  ASSERT_EQ(Level(kFriedFish), 1);
  struct Case {
    const char* what;
    std::array<int, 3> levels;  // onigiri, juice, fried fish
    BigNumber energy;
    int recommended;
    std::array<bool, 3> dots;
  };
  const Case cases[] = {
      {"the cheapest, though the energy covers nothing",
       {1, 1, 1},
       BigNumber(),
       kOnigiri,
       {false, false, false}},
      {"a tie goes to the earlier tab", {2, 1, 1}, BigNumber(1, 4), kOnigiri, {true, true, false}},
      {"a cheaper level of a later tab", {5, 1, 1}, BigNumber(1, 5), kJuice, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLevel(kOnigiri, c.levels[0]);
    SetLevel(kJuice, c.levels[1]);
    SetLevel(kFriedFish, c.levels[2]);
    SetEnergy(c.energy);
    UI_Food& shop = Open();
    EXPECT_EQ(shop.kitchenCount(), 3);
    ASSERT_NE(shop.recommendFood(), nullptr);
    EXPECT_EQ(shop.recommendFood()->index, c.recommended);
    for (std::size_t tab = 0; tab < 3; ++tab) {
      EXPECT_EQ(Dotted(shop.tabButton(static_cast<int>(tab))), c.dots[tab]) << tab;
    }
    const BigNumber cost = FoodRules::GetRecipeCost(Food(c.recommended), Level(c.recommended));
    EXPECT_EQ(LabelText(shop.recommendButton(), "Cost"), NumberText::GetStringNumber(cost, 0));
    Windows().CloseAll();
  }
}

TEST_F(UI_FoodTest, TabsOfKitchensNotBuiltStayLockedAndNeverRecommendOrBadge) {
  SetLevel(kOnigiri, 3);  // 100 000 a level
  SetLevel(kJuice, 1);    // 10 000, but its kitchen is not built
  SetEnergy(BigNumber(1, 9));
  UI_Food& shop = Open();
  EXPECT_EQ(shop.kitchenCount(), 1);
  EXPECT_EQ(Must(shop.recommendFood()).index, kOnigiri);
  for (int tab = 0; tab < 3; ++tab) {
    engine::Node& button = Must(shop.tabButton(tab));
    EXPECT_EQ(Must(button.FindChild("Open")).activeSelf(), tab == 0) << tab;
    EXPECT_EQ(Must(button.FindChild("Lock")).activeSelf(), tab != 0) << tab;
    EXPECT_EQ(Dotted(&button), tab == 0) << tab;
  }

  // A tap on a locked tab snaps the strip back and shows the same tab.
  Tap(Must(shop.tabButton(1)));
  EXPECT_EQ(shop.currentTab(), 0);
  EXPECT_EQ(Must(shop.tabs()).selectIndex, 0);
}

TEST_F(UI_FoodTest, ThePriceShownIsThePriceTheRuleCharges) {
  // Onigiri at level 3: one level costs 1e5, ten cost 5 x (1e5 + 1e14), a hundred
  // 50 x (1e5 + 1e104).
  struct Case {
    const char* what;
    BigNumber energy;
    int levels;
  };
  const BigNumber c10 = 5.0f * (BigNumber(1, 5) + BigNumber(1, 14));
  const BigNumber c100 = 50.0f * (BigNumber(1, 5) + BigNumber(1, 104));
  const Case cases[] = {
      {"just one level", BigNumber(1, 5), 1},
      {"twenty times the ten-level price exactly", 20.0f * c10, 1},
      {"above twenty times the ten-level price", 21.0f * c10, 10},
      {"above twenty times the hundred-level price", 21.0f * c100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLevel(kOnigiri, 3);
    SetEnergy(c.energy);
    UI_Food& shop = Open();
    const UI_Food::NextBuy next =
        UI_Food::GetNextBuy(Food(kOnigiri), Data().Food().GetRecipe(kOnigiri).get(), Energy());
    EXPECT_EQ(next.levels, c.levels);
    EXPECT_EQ(LabelText(shop.recommendButton(), "Cost"),
              NumberText::GetStringNumber(next.price, 0));
    EXPECT_EQ(LabelText(shop.recommendPanel(), "Next"),
              engine::Localization::Instance().Format(UI_Food::kNextLevelKey, 3 + c.levels));

    Tap(Must(shop.recommendButton()));
    EXPECT_EQ(Level(kOnigiri), 3 + c.levels);
    EXPECT_EQ(Energy(), c.energy - next.price) << "paid what was shown";
    Windows().CloseAll();
  }
}

TEST_F(UI_FoodTest, AHeldBuyButtonRepeatsAndNeverPaysForALevelItDoesNotGet) {
  // Energy for exactly three more levels of the onigiri: 1000 + 10 000 + 100 000.
  SetEnergy(BigNumber(111000, 0));
  UI_Food& shop = Open();
  engine::Node& buy = Must(shop.recommendButton());
  Press(buy);
  Step(59);  // held just under a second: the press alone buys nothing
  EXPECT_EQ(Level(kOnigiri), 1);
  Step(3 * 60);  // about fifteen repeats
  EXPECT_EQ(Level(kOnigiri), 4);
  EXPECT_TRUE(Energy().IsZero()) << Energy();
  Release();
  EXPECT_EQ(Level(kOnigiri), 4) << "the release buys nothing it cannot pay";
  EXPECT_TRUE(Energy().IsZero());

  // Held while the window closes: nothing more is bought.
  SetEnergy(BigNumber(1, 12));
  Press(buy);
  Windows().CloseAll();
  Step(3 * 60);
  Release();
  EXPECT_EQ(Level(kOnigiri), 4);
  EXPECT_EQ(Energy(), BigNumber(1, 12));
}

TEST_F(UI_FoodTest, OnlyLearningARecipeShowsTheNewRecipePopup) {
  CommonPopupManager& popups = CommonPopupManager::Instance();
  UI_Food& shop = Open();
  SetEnergy(BigNumber(1, 30));
  shop.BuyComplete(Food(kFishBowl), nullptr);
  EXPECT_EQ(Level(kFishBowl), 1);
  EXPECT_EQ(popups.CurrentKind(), PopupType::Result);
  EXPECT_EQ(popups.Text(), Text(UI_Food::kNewRecipeKey));
  EXPECT_EQ(popups.Text1(), Text("food_fish_bowl"));
  popups.ClosePopup();

  // Far more energy than a level: the rule adds a block of levels, which is no new recipe.
  shop.BuyComplete(Food(kFishBowl), shop.recommendButton());
  EXPECT_GT(Level(kFishBowl), 2);
  EXPECT_EQ(popups.CurrentKind(), PopupType::None);

  // Short of energy: nothing is bought and nothing shows.
  SetEnergy(BigNumber());
  const int level = Level(kOnigiri);
  shop.BuyComplete(Food(kOnigiri), nullptr);
  EXPECT_EQ(Level(kOnigiri), level);
  EXPECT_EQ(popups.CurrentKind(), PopupType::None);
}

TEST_F(UI_FoodTest, BuyingTheRecommendationOfAnotherTypeShowsThatTab) {
  BuildKitchen(7);
  SetLevel(kOnigiri, 6);  // the juice's level is cheaper
  SetEnergy(BigNumber(1, 5));
  UI_Food& shop = Open(0);
  ASSERT_EQ(Must(shop.recommendFood()).index, kJuice);
  Tap(Must(shop.recommendButton()));
  EXPECT_EQ(Level(kJuice), 2);
  EXPECT_EQ(shop.currentTab(), 1);
  EXPECT_EQ(Must(shop.tabs()).selectIndex, 1);
  EXPECT_EQ(Must(shop.titleLabel()).text(),
            engine::Localization::Instance().Format(UI_Food::kHeaderKey, Text("food_type_1")));
}

TEST_F(UI_FoodTest, RowsShowLockedLearnedAndLevelZeroRecipes) {
  // A level-0 record cannot come from play; the shop still lists it with the learn text.
  auto unlearned = std::make_shared<RecipeData>();
  unlearned->index = kFishBowl;
  unlearned->level = 0;
  Data().Data().recipes.push_back(unlearned);
  SetEnergy(BigNumber(1, 3));
  UI_Food& shop = Open();
  UIWrapContent& list = Must(shop.list());
  const BigNumber material = Data().Production().GetMaterialAmountAll(0);
  auto rowOf = [&](int dataIndex) -> engine::Node& {
    for (std::size_t i = 0; i < list.RowCount(); ++i) {
      engine::Node& row = Must(list.Row(i));
      if (!row.activeSelf()) continue;
      const float place = row.transform().localPosition().y / static_cast<float>(list.itemSize);
      const int shown = list.maxIndex - static_cast<int>(std::lround(place));
      if (shown == dataIndex) return row;
    }
    ADD_FAILURE() << "no row shows item " << dataIndex;
    return Must(list.Row(0));
  };
  // Tab 0 in sheet order: the onigiri (learned), the fish bowl (level 0), the radish bowl.
  ASSERT_GE(shop.tabFoods(0).size(), 3u);
  engine::Node& learned = rowOf(0);
  EXPECT_TRUE(Must(learned.FindChild("Content")).activeSelf());
  EXPECT_EQ(LabelText(&learned, "Content/Level/Name"), Text("food_fish_onigiri"));
  const int bonus = Data().Food().GetFoodPriceFactor(Food(kOnigiri), 1, true);
  EXPECT_EQ(LabelText(&learned, "Content/Price/Amount"),
            NumberText::GetStringNumber(material * (1.0f + bonus * 0.01f), 0));
  EXPECT_EQ(LabelText(&learned, "Content/Buy/Cost"),
            NumberText::GetStringNumber(BigNumber(1, 3), 0));

  engine::Node& levelZero = rowOf(1);
  EXPECT_EQ(LabelText(&levelZero, "Content/Buy/LevelText"), Text(UI_Food::kLearnKey));
  // Priced as level 1 all the same.
  const int zeroBonus = Data().Food().GetFoodPriceFactor(Food(kFishBowl), 1, true);
  EXPECT_EQ(LabelText(&levelZero, "Content/Bonus"),
            engine::Localization::Instance().Format(UI_Food::kBonusKey, zeroBonus));

  engine::Node& locked = rowOf(2);
  EXPECT_FALSE(Must(locked.FindChild("Content")).activeSelf());
  EXPECT_TRUE(Must(locked.FindChild("Lock")).activeSelf());
}

TEST_F(UI_FoodTest, TheWindowOpensOnTheAskedTabAndClosesWithTheBackKey) {
  BuildKitchen(7);
  UI_Food& shop = Open(1);
  EXPECT_TRUE(Windows().IsOpen(UIId::Food));
  EXPECT_EQ(shop.currentTab(), 1);
  EXPECT_TRUE(Must(hud_->titlePanel()).activeSelf());
  EXPECT_EQ(Must(hud_->titlePanel()->GetChild(0)->GetComponent<engine::Label>()).text(),
            Text(UI_Food::kTitleKey));

  EXPECT_TRUE(Windows().BackAction(true));
  EXPECT_FALSE(Windows().IsOpen(UIId::Food));
  EXPECT_FALSE(Must(hud_->titlePanel()).activeSelf());

  // Without a tab the shop opens where it was left; the port's tab switch works on it too.
  UI_Food& again = Open();
  EXPECT_EQ(again.currentTab(), 1);
  Ports::Economy().FoodSetTab(0);
  EXPECT_EQ(again.currentTab(), 0);
  EXPECT_EQ(Must(again.tabs()).selectIndex, 0);
}

}  // namespace
}  // namespace game::testing
