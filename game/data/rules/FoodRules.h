#pragma once
// Recipes (learned and levelled with energy), the food price, and the counter where finished
// foods wait to be collected for gold. Food categories 0, 1, 2 are made by the kitchens 0, 7,
// 17 and priced up by the boosters 104, 105, 106.
#include <cstdint>
#include <memory>

#include "game/data/BigNumber.h"
#include "game/data/PlayerStore.h"
#include "game/data/sheets/Entity_Food.h"

namespace game {

class CurrencyRules;
class QuestRules;
class ShopRules;

class CatUnit;

class FoodRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  FoodRules(PlayerStore& store, CurrencyRules& currency, QuestRules& quest, ShopRules& shop);
  FoodRules(const FoodRules&) = delete;
  FoodRules& operator=(const FoodRules&) = delete;

  // The learned recipe of that food, or none.
  std::shared_ptr<RecipeData> GetRecipe(int foodIndex) const;
  // The energy price of one recipe level: the level-0 cost x 10^level.
  static BigNumber GetRecipeCost(const Entity_Food::Param& row, int level);
  // Learns the recipe, or raises it 1, 10 or 100 levels as the energy comfortably allows; the
  // new level, or 0 when nothing could be paid.
  int AddRecipeData(const Entity_Food::Param& row);
  // The food's price factor at the recipe level, in percent above the material.
  int GetFoodPriceFactor(const Entity_Food::Param& row, int level, bool withAbilities) const;
  // The price of one food made from this material at the recipe level.
  BigNumber GetFoodPrice(int level, const Entity_Food::Param& row, BigNumber material);
  BigNumber GetFoodPrice(int level, int foodIndex, BigNumber material);

  // Puts a food of a random learned recipe of the category on the counter (showing its icon
  // at the cat's workplace when asked); true when it came out a critical food. The caller
  // queues the counter's save.
  bool AddNewFood(CatUnit& cat, int category, BigNumber material, std::int64_t madeTicks,
                  bool showIcon);
  // Sorts the counter oldest first and keeps the 8 oldest.
  void SortFood();
  // Pays the food at that counter position and takes it off; its food index, or 0 when there
  // is none.
  int CollectFood(int position);
  // Takes the food off the counter; not saved here.
  void RemoveFood(FoodData& food);

  // Workplace 0, 7, 17 -> category 0, 1, 2; any other -1.
  static int GetFoodCategoryByWork(int workIndex);
  // Category 0, 1, 2 -> workplace 0, 7, 17; any other -1.
  static int GetWorkIndexByFoodCategory(int category);

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  CurrencyRules& currency_;
  QuestRules& quest_;
  ShopRules& shop_;
};

}  // namespace game
