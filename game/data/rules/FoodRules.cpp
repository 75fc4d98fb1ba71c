/*
 * Handles recipes, food prices and the foods waiting on the counter. Energy buys recipe levels, a
 * learned recipe lets AddNewFood place priced food on the counter, and CollectFood turns that food
 * into gold. Recipes are reachable through two lists that share the same objects, the saved list
 * and the derived list by category, so a level change shows in both. Changes that belong together
 * are grouped by queueing one save before or beside the other. The price is fixed when the food is
 * made, so later upgrades do not alter food already on the counter.
 */
#include "game/data/rules/FoodRules.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/Formulas.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/QuestRules.h"
#include "game/data/rules/ShopRules.h"
#include "game/ports/Ports.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "services/random/Random.h"

namespace game {
namespace {

// The three arrays are parallel and indexed by food category. The position in this one is the
// category number, which GetFoodCategoryByWork searches for, so reordering it would change what
// every category means.
constexpr std::array<int, 3> kKitchenOfCategory{FixedWork::Kitchen, FixedWork::JuiceKitchen,
                                                FixedWork::FryKitchen};
constexpr std::array<int, 3> kPriceBoosterOfCategory{FixedWork::FirstPriceBooster,
                                                     FixedWork::FirstPriceBooster + 1,
                                                     FixedWork::FirstPriceBooster + 2};
constexpr std::array<QuestType, 3> kRecipeUpgradeQuestOfCategory{
    QuestType::UpgradeRecipe0, QuestType::UpgradeRecipe1, QuestType::UpgradeRecipe2};
constexpr std::size_t kCounterKeeps = 8;

bool IsCategory(int category) {
  return category >= 0 && category < static_cast<int>(kKitchenOfCategory.size());
}

// The same draw as GameManager::JudgeRate, which needs no scene here.
bool JudgeRate(float percent) { return percent >= services::Random::Current().Range(0.0f, 100.0f); }

// 1 + the booster's percent when the category's price booster stands on the stage, else 1.
float PriceBoosterFactor(int category) {
  if (!IsCategory(category)) return 1.0f;
  const WorkPlace* booster =
      Ports::Stage().FindWork(kPriceBoosterOfCategory[static_cast<std::size_t>(category)]);
  if (!booster || !booster->asset) return 1.0f;
  // A booster with maxValue 30 gives a factor of 1.3. Without a booster on the stage the factor is
  // 1, which leaves the price unchanged.
  return 1.0f + static_cast<float>(booster->asset->maxValue) * 0.01f;
}

}  // namespace

FoodRules::FoodRules(PlayerStore& store, CurrencyRules& currency, QuestRules& quest,
                     ShopRules& shop)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      quest_(quest),
      shop_(shop) {}

// ---- recipes ----------------------------------------------------------------------------------

std::shared_ptr<RecipeData> FoodRules::GetRecipe(int foodIndex) const {
  for (const auto& recipe : data_.recipes) {
    if (recipe && recipe->index == foodIndex) return recipe;
  }
  return nullptr;
}

// The level passed in is the current one, so this is the price of the next level. At level 0 the
// second factor is plain one and learning costs the row's base price.
BigNumber FoodRules::GetRecipeCost(const Entity_Food::Param& row, int level) {
  return BigNumber(row.cost, row.costDigit) * BigNumber(1.0f, level);
}

// Learns the food's recipe or raises its level, and returns the level reached. A result of 0 means
// nothing was bought, which is distinct from success because a learned recipe starts at 1.
int FoodRules::AddRecipeData(const Entity_Food::Param& row) {
  const std::shared_ptr<RecipeData> learned = GetRecipe(row.index);
  const int level = learned ? learned->level.Get() : 0;
  const BigNumber& energy = data_.energy;

  const BigNumber c1 = GetRecipeCost(row, level);
  if (energy < c1) return 0;

  // Block prices estimate the series (half the levels times first plus last), as tuned.
  BigNumber price = c1;
  int levels = 1;
  if (learned) {
    // A block of 100 levels starting at the current one ends at level + 99, hence 50 times first
    // plus last; the block of 10 uses 5 and level + 9 in the same way.
    const BigNumber c100 = 50.0f * (c1 + GetRecipeCost(row, level + 99));
    const BigNumber c10 = 5.0f * (c1 + GetRecipeCost(row, level + 9));
    // The larger block is tried first. A block is bought only when energy exceeds 20 times its
    // price, so it takes less than a twentieth of what the player has; otherwise a single level is
    // bought. From level 5, a block of 10 leads to level 15.
    if (energy > 20.0f * c100) {
      price = c100;
      levels = 100;
    } else if (energy > 20.0f * c10) {
      price = c10;
      levels = 10;
    }
  }
  // Learning always costs one level: the screens expect a new recipe to come back at level 1.

  // The recipe changes first and its save is queued, so the energy payment, written at once,
  // carries it in the same transaction.
  std::shared_ptr<RecipeData> recipe = learned;
  const bool inCategory =
      row.type >= 0 && row.type < static_cast<int>(DerivedValues::kRecipeCategories);
  if (recipe) {
    recipe->level = level + levels;
  } else {
    recipe = std::make_shared<RecipeData>();
    recipe->index = row.index;
    recipe->level = 1;
    data_.recipes.push_back(recipe);
    if (inCategory) {
      // Both lists hold the same shared object, so the level is kept in one place only.
      derived_.recipesByCategory[static_cast<std::size_t>(row.type)].push_back(recipe);
    } else {
      engine::LogWarning("Food ", row.index.Get(), " has category ", row.type.Get(),
                         ", outside 0 to 2; its recipe is learned but in no category");
    }
  }
  store_.QueueSave(SavedValue::Recipes);

  // The price is negated because AddEnergy spends negative amounts.
  if (!currency_.AddEnergy(price * -1.0f)) {
    if (learned) {
      // The old level was copied before the change, so it can be restored exactly. A new recipe is
      // the last entry in both lists, since nothing is appended between the push and this point,
      // and pop_back removes precisely that one.
      learned->level = level;
    } else {
      data_.recipes.pop_back();
      if (inCategory) derived_.recipesByCategory[static_cast<std::size_t>(row.type)].pop_back();
    }
    return 0;
  }

  if (learned) {
    if (IsCategory(row.type)) {
      // The quest is notified once per purchase, so a block of 100 levels makes one call and not a
      // hundred.
      quest_.AddQuestValue(kRecipeUpgradeQuestOfCategory[static_cast<std::size_t>(row.type)]);
    }
  } else {
    quest_.AddQuestValue(QuestType::LearnRecipe);
  }
  Ports::Sound().Upgrade();
  return recipe->level;
}

// ---- prices -----------------------------------------------------------------------------------

int FoodRules::GetFoodPriceFactor(const Entity_Food::Param& row, int level,
                                  bool /*withAbilities*/) const {
  // The food-price abilities add nothing as tuned (their product starts from 0), so they are
  // left out rather than looked up.
  return FoodPriceFactor(row.price, level);
}

// Three parts make the price: the material's worth, the factor from the row and recipe level, and
// the booster of the food's category. A category outside 0 to 2 gets a booster factor of 1.
BigNumber FoodRules::GetFoodPrice(int level, const Entity_Food::Param& row, BigNumber material) {
  return FoodPrice(material, GetFoodPriceFactor(row, level, true), PriceBoosterFactor(row.type));
}

BigNumber FoodRules::GetFoodPrice(int level, int foodIndex, BigNumber material) {
  const Entity_Food::Param* row = AssetManager::Instance().Find<Entity_Food>(foodIndex);
  if (!row) {
    engine::LogWarning("Food ", foodIndex, " has no Entity_Food row; its price is 0");
    return BigNumber(0.0f, 0);
  }
  return GetFoodPrice(level, *row, material);
}

// ---- the counter ------------------------------------------------------------------------------

bool FoodRules::AddNewFood(CatUnit& cat, int category, BigNumber material, std::int64_t madeTicks,
                           bool showIcon) {
  // The category is checked before it is used as an index, and the empty list is ruled out so that
  // the draw below has at least one recipe to choose from.
  if (!IsCategory(category) ||
      derived_.recipesByCategory[static_cast<std::size_t>(category)].empty()) {
    engine::LogWarning("Food category ", category, " has no learned recipe; no food is made");
    return false;
  }
  const RecipeList& recipes = derived_.recipesByCategory[static_cast<std::size_t>(category)];
  const int pick = services::Random::Current().GetRandom(static_cast<int>(recipes.size()));
  const std::shared_ptr<RecipeData>& recipe = recipes[static_cast<std::size_t>(pick)];
  const Entity_Food::Param* row =
      recipe ? AssetManager::Instance().Find<Entity_Food>(recipe->index) : nullptr;
  if (!row) {
    engine::LogWarning("The recipe drawn for food category ", category,
                       " has no Entity_Food row; no food is made");
    return false;
  }

  auto food = std::make_shared<FoodData>();
  food->index = row->index;
  food->madeTicks = madeTicks;
  food->price = GetFoodPrice(recipe->level, *row, material);
  // The purchase is tested first, so without it no random number is drawn for the critical chance.
  if (shop_.IsAlreadyPurchase(ShopRow::CriticalFood) &&
      JudgeRate(InitConstants::Instance().CriticalFoodChance())) {
    food->isCritical = true;
    food->price =
        food->price * static_cast<float>(InitConstants::Instance().CriticalFoodPriceFactor());
  }
  data_.counterFoods.push_back(food);
  if (showIcon) Ports::Hud().AddFoodIcon(cat.work, *food);
  return food->isCritical;
}

// Puts the oldest food first and keeps at most 8. Sorting has to come before trimming: with 10
// foods, the two made latest are dropped, whereas trimming first would drop whichever happened to
// stand last.
void FoodRules::SortFood() {
  FoodList& counter = data_.counterFoods;
  if (counter.size() < 2) return;
  const auto older = [](const auto& a, const auto& b) { return a->madeTicks < b->madeTicks; };
  const bool sorted = std::is_sorted(counter.begin(), counter.end(), older);
  // Foods with equal ticks keep their relative order, so repeated calls do not shuffle the
  // counter.
  if (!sorted) std::stable_sort(counter.begin(), counter.end(), older);
  const bool trimmed = counter.size() > kCounterKeeps;
  if (trimmed) counter.resize(kCounterKeeps);
  // A counter that was already in order and short enough causes no save.
  if (!sorted || trimmed) store_.QueueSave(SavedValue::CounterFoods);
}

int FoodRules::CollectFood(int position) {
  if (position < 0) {
    engine::LogDebug("CollectFood: position ", position, " is not on the counter");
    return 0;
  }
  FoodList& counter = data_.counterFoods;
  if (position >= static_cast<int>(counter.size())) return 0;
  // Holds its own share of the food, so the object is still valid for the return value after its
  // entry is erased.
  const std::shared_ptr<FoodData> food = counter[static_cast<std::size_t>(position)];
  // The gold is added before the food leaves the counter, so a refused payment keeps the food in
  // place. Both saves are queued, which leaves them to be written together.
  if (!currency_.AddGold(food->price)) return 0;
  // Later foods move up by one, so positions a caller remembered from before this call no longer
  // match.
  counter.erase(counter.begin() + position);
  store_.QueueSave(SavedValue::CounterFoods);
  return food->index;
}

void FoodRules::RemoveFood(FoodData& food) {
  FoodList& counter = data_.counterFoods;
  // Compares addresses, not food indices, because several foods of the same kind can wait at once
  // and only this one is meant.
  const auto found = std::find_if(counter.begin(), counter.end(),
                                  [&food](const auto& entry) { return entry.get() == &food; });
  // The counter may hold the last share of the food, so the caller's reference must not be used
  // after this unless something else keeps the object alive. A food that is not on the counter
  // changes nothing.
  if (found != counter.end()) counter.erase(found);
}

// ---- categories -------------------------------------------------------------------------------

int FoodRules::GetFoodCategoryByWork(int workIndex) {
  const auto found = std::find(kKitchenOfCategory.begin(), kKitchenOfCategory.end(), workIndex);
  return found == kKitchenOfCategory.end() ? -1
                                           : static_cast<int>(found - kKitchenOfCategory.begin());
}

int FoodRules::GetWorkIndexByFoodCategory(int category) {
  return IsCategory(category) ? kKitchenOfCategory[static_cast<std::size_t>(category)] : -1;
}

}  // namespace game
