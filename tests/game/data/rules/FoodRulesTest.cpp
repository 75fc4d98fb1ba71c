/*
 * Tests buying recipes, pricing food, putting food on the counter and collecting it, mostly
 * through the Food() part of a DataManager. A test sets up the player data directly, calls a rule,
 * then compares the returned number, the record in memory and, in some cases, the save file.
 * Recipes sit in two lists that must agree, the saved one and a derived one per category. Random
 * choices come from a scripted source that has to be filled before the call that draws from it.
 * Amounts are BigNumber, a mantissa and a power of ten, so they are mostly compared with a
 * tolerance.
 */
#include "game/data/rules/FoodRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "services/random/ScriptedRandom.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/support/StandInStage.h"

namespace game::testing {
namespace {

double Value(const BigNumber& n) {
  return static_cast<double>(n.Mantissa()) * std::pow(10.0, n.Exponent());
}

// Equal to about float precision, whatever the magnitude.
void ExpectAbout(const BigNumber& actual, double expected, const char* what) {
  // The absolute 1e-3 keeps the tolerance above zero when the expected amount is 0. The relative
  // part grows with the amount: near 1e14 it is about 1e9, so a payment of 1e3 does not show in
  // the balance there and the recipe level has to prove the purchase.
  EXPECT_NEAR(Value(actual), expected, std::abs(expected) * 1e-5 + 1e-3) << what;
}

// Records the food icons asked for, so a test can count them. The index and the critical flag are
// copied out of the food, while work stays a plain pointer that is only good as long as the test's
// WorkPlace lives.
class FoodIconHud : public NullStageHud {
 public:
  struct Icon {
    WorkPlace* work;
    int food;
    bool critical;
  };
  void AddFoodIcon(WorkPlace* work, const FoodData& food) override {
    icons.push_back({work, food.index, food.isCritical});
  }
  std::vector<Icon> icons;
};

class FoodRulesTest : public PlayerDataTest {
 protected:
  // Throws when the row is absent, so a changed sheet ends the test with the index in the message.
  static const Entity_Food::Param& Row(int index) {
    const auto* row = AssetManager::Instance().Find<Entity_Food>(index);
    if (!row) throw std::runtime_error("no food row " + std::to_string(index));
    return *row;
  }
  // Teaches a recipe without payment. The same shared record goes into the saved list and the
  // category list, so a level changed through one is seen through the other. The food must have a
  // row, since the category comes from it.
  static std::shared_ptr<RecipeData> Learn(DataManager& m, int food, int level) {
    auto recipe = std::make_shared<RecipeData>();
    recipe->index = food;
    recipe->level = level;
    m.Data().recipes.push_back(recipe);
    const auto* row = AssetManager::Instance().Find<Entity_Food>(food);
    m.Derived().recipesByCategory[static_cast<std::size_t>(row->type.Get())].push_back(recipe);
    return recipe;
  }
  static std::shared_ptr<FoodData> MadeAt(std::int64_t made, int index = 1, float price = 10) {
    auto food = std::make_shared<FoodData>();
    food->index = index;
    food->madeTicks = made;
    food->price = BigNumber(price, 0);
    return food;
  }
  // A first start on a save file of its own, so the cases of a table do not meet.
  std::unique_ptr<DataManager> FirstStart() {
    // Counting up before use names the files case1.db, case2.db and so on within one test.
    const std::string name = "case" + std::to_string(++cases_) + ".db";
    auto manager = std::make_unique<DataManager>(dir_ / name);
    manager->LoadGameData();
    return manager;
  }
  // Installs a source that answers draws with the numbers pushed into it, ints and floats apart.
  // The caller keeps the pointer to push more or to ask how many are left.
  std::shared_ptr<services::ScriptedRandom> Script() {
    auto random = std::make_shared<services::ScriptedRandom>();
    services::Random::SetCurrent(random);
    return random;
  }

 private:
  int cases_ = 0;
};

// Food 1: cost 1.0 x 10^2, so one level from L costs 10^(L + 2).
TEST_F(FoodRulesTest, RecipeLevelsAreBoughtInTheBlockTheEnergyComfortablyAllows) {
  // result is the level after the purchase, or 0 when nothing was bought. A block of ten or a
  // hundred levels is taken only when the energy is above twenty times its cost; otherwise one
  // level is bought if it can be paid.
  struct Case {
    const char* what;
    int level;
    BigNumber energy;
    int result;
    double energyLeft;
  };
  const Case cases[] = {
      {"short of one level", 1, BigNumber(9.99f, 2), 0, 999},
      {"exactly one level", 1, BigNumber(1, 3), 2, 0},
      // 20 x c10 = 20 x 5 x (10^3 + 10^12), which float makes 10^14: not above it.
      {"exactly 20 x c10", 1, BigNumber(1, 14), 2, 1e14 - 1e3},
      {"just above 20 x c10", 1, BigNumber(2, 14), 11, 2e14 - 5 * (1e3 + 1e12)},
      {"above 20 x c100", 1, BigNumber(2, 105), 101, 2e105 - 50 * (1e3 + 1e102)},
      {"from a higher level", 3, BigNumber(1, 5), 4, 0},
  };
  // A block costs half its number of levels times the sum of the first and last price. From level
  // 1, ten levels end with level 10 at 10^12, so 5 x (10^3 + 10^12) is about 5 x 10^12. Twenty
  // times that is 10^14, and 2 x 10^14 is above it, so the level goes to 11.
  for (const Case& c : cases) {
    auto manager = FirstStart();
    const auto recipe = manager->Food().GetRecipe(1);  // the first kitchen taught it
    ASSERT_TRUE(recipe);
    recipe->level = c.level;
    manager->Data().energy = c.energy;

    EXPECT_EQ(manager->Food().AddRecipeData(Row(1)), c.result) << c.what;
    // A refusal returns 0 but leaves the level where it was, so the expected level is then the
    // starting one.
    EXPECT_EQ(recipe->level, c.result ? c.result : c.level) << c.what;
    ExpectAbout(manager->Data().energy, c.energyLeft, c.what);
    // One count of the category-0 recipe quest per purchase.
    EXPECT_EQ(manager->Quest().GetQuestProgress(QuestType::UpgradeRecipe0)[1], c.result ? 1 : 0)
        << c.what;
  }
}

TEST_F(FoodRulesTest, RecipeCostGrowsTenfoldPerLevel) {
  // The price is the row's cost times 10 to the power of the level: food 4 costs 2000, so level 3
  // costs 2000 x 10^3 = 2 x 10^6.
  ExpectAbout(FoodRules::GetRecipeCost(Row(1), 0), 100, "food 1 level 0");
  ExpectAbout(FoodRules::GetRecipeCost(Row(4), 3), 2e6, "food 4 level 3");
  ExpectAbout(FoodRules::GetRecipeCost(Row(9), 50), 2.5e56, "food 9 level 50");
}

TEST_F(FoodRulesTest, LearningARecipeStartsItAtLevelOneForOneLevelsPrice) {
  // Food 4, category 0: level 0 costs 2000. Rich or not, learning pays that and gives level 1.
  for (const BigNumber& energy : {BigNumber(2, 3), BigNumber(1, 30)}) {
    // The second amount, 10^30, would be enough for a block of ten under the upgrade rule, yet a
    // first purchase still gives one level.
    auto manager = FirstStart();
    manager->Data().energy = energy;
    ASSERT_FALSE(manager->Food().GetRecipe(4));

    EXPECT_EQ(manager->Food().AddRecipeData(Row(4)), 1);
    const auto learned = manager->Food().GetRecipe(4);
    ASSERT_TRUE(learned);
    EXPECT_EQ(learned->level, 1);
    // Shared pointers are compared, so this asks for the very same record in both lists, not an
    // equal copy.
    EXPECT_EQ(manager->Derived().recipesByCategory[0].back(), learned);
    ExpectAbout(manager->Data().energy, Value(energy) - 2000, "energy after learning");
    // Quest 3 counts the learned recipes: the kitchen's and this one.
    EXPECT_EQ(manager->Quest().GetQuestProgress(QuestType::LearnRecipe)[1], 2);
  }

  auto poor = FirstStart();
  poor->Data().energy = BigNumber(1999, 0);
  // One short of the price: 0 comes back, no record is made, and the category still holds just the
  // recipe it started with.
  EXPECT_EQ(poor->Food().AddRecipeData(Row(4)), 0);
  EXPECT_FALSE(poor->Food().GetRecipe(4));
  EXPECT_EQ(poor->Derived().recipesByCategory[0].size(), 1u);
}

TEST_F(FoodRulesTest, TheEnergyPaymentWritesTheRecipeWithIt) {
  auto manager = LoadedManager();
  manager->Data().energy = BigNumber(1, 4);
  // Nothing flushes the pending saves after this call, so what the file holds below was written by
  // the purchase itself: 10000 - 2000 = 8000 energy.
  ASSERT_EQ(manager->Food().AddRecipeData(Row(4)), 1);

  // Energy is saved at once; the queued recipe list went into the same transaction.
  const auto recipes = OpenFile().LoadJson("recipes");
  ASSERT_TRUE(recipes);
  EXPECT_EQ(*recipes, nlohmann::json::parse(R"([{"index":1,"level":1},{"index":4,"level":1}])"));
  ExpectAbout(OpenFile().LoadJson("energy")->get<BigNumber>(), 8000, "saved energy");
}

TEST_F(FoodRulesTest, PriceFactorAndPriceFollowTheLevelAndTheCategorysBooster) {
  engine::World world;
  engine::Application::SetDataFolder(dir_);
  DataManager& manager = DataManager::Instance();

  // The first category's price booster stands on the stage with maxValue 10.
  Entity_Work works = AssetManager::Instance().Get<Entity_Work>();
  // works is a copy of the sheet, so the new maxValue takes effect only through the Set below,
  // which comes before the stage loads its works.
  for (auto& row : works.list) {
    if (row.index == 104) row.maxValue = 10;
  }
  AssetManager::Instance().Set(std::move(works));
  auto booster = std::make_shared<WorkData>();
  booster->workIndex = 104;
  manager.Data().works.push_back(booster);
  StandInStage& stage = StandInStage::Install();
  ASSERT_TRUE(stage.LoadWork(0, false));

  Entity_Food::Param row = Row(1);
  // The factor moves by 10 per level around level 1: price 100 gives 120 at level 3 and 90 at
  // level 0. With 100 of material the food price is 100 plus the factor, and the booster's
  // maxValue of 10 adds ten percent in category 0, so 220 becomes 242.
  struct Case {
    int category, price, level, factor;
    double foodPrice;
  };
  const Case cases[] = {
      {1, 50, 1, 50, 150},  // no booster for this category
      {0, 50, 1, 50, 165},  // x 1.1
      {1, 100, 3, 120, 220}, {0, 100, 3, 120, 242}, {1, 100, 0, 90, 190},
  };
  for (const Case& c : cases) {
    row.type = c.category;
    row.price = c.price;
    EXPECT_EQ(manager.Food().GetFoodPriceFactor(row, c.level, true), c.factor);
    ExpectAbout(manager.Food().GetFoodPrice(c.level, row, BigNumber(100, 0)), c.foodPrice, "price");
  }
  // By index: food 1 is category 0, price 100.
  ExpectAbout(manager.Food().GetFoodPrice(1, 1, BigNumber(100, 0)), 220, "food 1 by index");
  engine::LogCapture capture;
  // A missing row does not throw: the price is zero and the log names the index.
  EXPECT_TRUE(manager.Food().GetFoodPrice(1, 99, BigNumber(100, 0)).IsZero());
  EXPECT_TRUE(capture.Contains("Food 99 has no Entity_Food row"));
}

TEST_F(FoodRulesTest, ANewFoodComesFromARandomRecipeAndMayBeCritical) {
  // pick is a position among the category's recipes in the order they were learned, so 0 is food 1
  // and 1 is food 4. A critical food is worth three times its price, 230 x 3 = 690. The chance
  // includes its limit: 5.0 is critical, 5.01 is not.
  struct Case {
    int pick;
    bool perk;
    float judge;  // the critical draw, 0 to 100; the chance is 5
    int food;
    double price;
    bool critical;
  };
  // Material 100. Food 1 at level 1: factor 100, 200 gold. Food 4 at level 2: factor 130.
  const Case cases[] = {
      {0, false, 0.0f, 1, 200, false},
      {1, false, 0.0f, 4, 230, false},
      {1, true, 5.0f, 4, 690, true},
      {0, true, 5.01f, 1, 200, false},
  };
  for (const Case& c : cases) {
    services::Random::SetCurrent(nullptr);  // the record's own draws come before the script
    auto manager = NewManager();
    auto hud = std::make_shared<FoodIconHud>();
    Ports::SetHud(hud);
    auto random = Script();
    Learn(*manager, 1, 1);
    Learn(*manager, 4, 2);
    if (c.perk) {
      auto perk = std::make_shared<PurchaseData>();
      perk->index = 5;
      manager->Data().purchases.push_back(perk);
    }
    random->PushInts({c.pick});
    // The float is queued in every case, so that one left over afterwards shows the draw was
    // skipped.
    random->PushFloats({c.judge});
    WorkPlace kitchen;
    CatUnit cat;
    cat.work = &kitchen;

    EXPECT_EQ(manager->Food().AddNewFood(cat, 0, BigNumber(100, 0), 12345, true), c.critical);
    ASSERT_EQ(manager->Data().counterFoods.size(), 1u);
    const FoodData& food = *manager->Data().counterFoods[0];
    EXPECT_EQ(food.index, c.food);
    EXPECT_EQ(food.madeTicks, 12345);
    EXPECT_EQ(food.isCritical, c.critical);
    ExpectAbout(food.price, c.price, "food price");
    // Without the perk there is no critical draw at all.
    EXPECT_EQ(random->FloatsLeft(), c.perk ? 0u : 1u);
    ASSERT_EQ(hud->icons.size(), 1u);
    EXPECT_EQ(hud->icons[0].work, &kitchen);
    EXPECT_EQ(hud->icons[0].food, c.food);

    random->PushInts({0});
    // 100 is far above the chance of 5, so this second food is plain.
    if (c.perk) random->PushFloats({100.0f});
    manager->Food().AddNewFood(cat, 0, BigNumber(100, 0), 1, false);  // offline: no icon
    EXPECT_EQ(hud->icons.size(), 1u);
    EXPECT_EQ(manager->Data().counterFoods.size(), 2u);
  }
}

TEST_F(FoodRulesTest, NoFoodIsMadeForACategoryWithoutRecipes) {
  auto manager = NewManager();
  Learn(*manager, 1, 1);
  CatUnit cat;
  engine::LogCapture capture;
  // Categories 1 and 2 have a kitchen but no recipe here; 3 and -1 are not categories at all. The
  // four are refused the same way and leave the counter empty.
  for (int category : {1, 2, 3, -1}) {
    EXPECT_FALSE(manager->Food().AddNewFood(cat, category, BigNumber(100, 0), 1, true)) << category;
  }
  EXPECT_TRUE(manager->Data().counterFoods.empty());
  EXPECT_TRUE(capture.Contains("Food category 1 has no learned recipe"));
}

TEST_F(FoodRulesTest, SortingKeepsTheEightOldestFoodsOldestFirst) {
  auto manager = NewManager();
  FoodList& counter = manager->Data().counterFoods;
  for (std::int64_t made : {50, 10, 120, 30, 90, 70, 20, 110, 40, 100, 60, 80}) {
    counter.push_back(MadeAt(made));
  }
  // Twelve foods go in and the four youngest, 90 to 120, are dropped. The change is only queued
  // for saving, hence one pending save.
  manager->Food().SortFood();
  std::vector<std::int64_t> kept;
  for (const auto& food : counter) kept.push_back(food->madeTicks);
  EXPECT_EQ(kept, (std::vector<std::int64_t>{10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(manager->PendingSaveCount(), 1u);

  auto single = NewManager();
  const auto only = MadeAt(5);
  single->Data().counterFoods.push_back(only);
  // With a single food there is nothing to reorder or drop, so no save is queued.
  single->Food().SortFood();
  EXPECT_EQ(single->Data().counterFoods, FoodList{only});
  EXPECT_EQ(single->PendingSaveCount(), 0u);
}

TEST_F(FoodRulesTest, CollectingPaysTheFoodAndTakesItOffTheCounter) {
  auto manager = LoadedManager();
  FoodList& counter = manager->Data().counterFoods;
  counter = {MadeAt(1, 1, 10), MadeAt(2, 4, 20), MadeAt(3, 7, 30)};
  const BigNumber gold = manager->Data().gold;

  // Position 3 is the first one past the three foods. A refusal returns 0, a success the index of
  // the food that was sold.
  for (int outside : {-1, 3, 100}) EXPECT_EQ(manager->Food().CollectFood(outside), 0) << outside;
  EXPECT_EQ(counter.size(), 3u);
  EXPECT_EQ(manager->Data().gold, gold);

  // Taking the end first leaves position 0 where it was. The two prices, 30 and 10, make the 40
  // gold checked below.
  EXPECT_EQ(manager->Food().CollectFood(2), 7);  // the last one
  EXPECT_EQ(manager->Food().CollectFood(0), 1);
  ASSERT_EQ(counter.size(), 1u);
  EXPECT_EQ(counter[0]->index, 4);
  ExpectAbout(manager->Data().gold, Value(gold) + 40, "gold");

  // Both the counter and the gold wait for the end of the frame.
  manager->FlushPendingSaves();
  EXPECT_EQ(OpenFile().LoadJson("counterFoods")->size(), 1u);
  ExpectAbout(OpenFile().LoadJson("gold")->get<BigNumber>(), Value(gold) + 40, "saved gold");

  manager->Food().RemoveFood(*counter[0]);
  EXPECT_TRUE(counter.empty());
  EXPECT_EQ(manager->PendingSaveCount(), 0u);  // removing saves nothing of its own
}

TEST_F(FoodRulesTest, CategoriesMapToTheirKitchens) {
  const int kitchens[] = {0, 7, 17};
  for (int category = 0; category < 3; ++category) {
    EXPECT_EQ(FoodRules::GetWorkIndexByFoodCategory(category), kitchens[category]);
    EXPECT_EQ(FoodRules::GetFoodCategoryByWork(kitchens[category]), category);
  }
  // Work 7 is a kitchen but not a category, and works 1, 2 and 104 belong to no category, so
  // numbers of the wrong sort give -1 instead of a false match.
  for (int category : {-1, 3, 7}) EXPECT_EQ(FoodRules::GetWorkIndexByFoodCategory(category), -1);
  for (int work : {-1, 1, 2, 104}) EXPECT_EQ(FoodRules::GetFoodCategoryByWork(work), -1);
}

}  // namespace
}  // namespace game::testing
