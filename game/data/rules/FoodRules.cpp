#include "game/data/rules/FoodRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("FoodRules", operation); }

}  // namespace

std::shared_ptr<RecipeData> FoodRules::GetRecipe(int /*foodIndex*/) const {
  NotBuilt("GetRecipe");
  return nullptr;
}

BigNumber FoodRules::GetRecipeCost(const Entity_Food::Param& /*row*/, int /*level*/) {
  NotBuilt("GetRecipeCost");
  return {};
}

int FoodRules::AddRecipeData(const Entity_Food::Param& /*row*/) {
  NotBuilt("AddRecipeData");
  return 0;
}

int FoodRules::GetFoodPriceFactor(const Entity_Food::Param& /*row*/, int /*level*/,
                                  bool /*withAbilities*/) const {
  NotBuilt("GetFoodPriceFactor");
  return 0;
}

BigNumber FoodRules::GetFoodPrice(int /*level*/, const Entity_Food::Param& /*row*/,
                                  BigNumber /*material*/) {
  NotBuilt("GetFoodPrice");
  return {};
}

BigNumber FoodRules::GetFoodPrice(int /*level*/, int /*foodIndex*/, BigNumber /*material*/) {
  NotBuilt("GetFoodPrice");
  return {};
}

bool FoodRules::AddNewFood(CatUnit& /*cat*/, int /*category*/, BigNumber /*material*/,
                           std::int64_t /*madeTicks*/, bool /*showIcon*/) {
  NotBuilt("AddNewFood");
  return false;
}

void FoodRules::SortFood() { NotBuilt("SortFood"); }

int FoodRules::CollectFood(int /*position*/) {
  NotBuilt("CollectFood");
  return 0;
}

void FoodRules::RemoveFood(FoodData& /*food*/) { NotBuilt("RemoveFood"); }

int FoodRules::GetFoodCategoryByWork(int /*workIndex*/) {
  NotBuilt("GetFoodCategoryByWork");
  return -1;
}

int FoodRules::GetWorkIndexByFoodCategory(int /*category*/) {
  NotBuilt("GetWorkIndexByFoodCategory");
  return -1;
}

}  // namespace game
