#include "game/data/rules/WorkRules.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/rules/NotBuilt.h"
#include "game/data/rules/QuestType.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("WorkRules", operation); }

constexpr int kCookingWork = 1;
constexpr int kIngredientWork = 2;
constexpr int kRestWork = 3;
constexpr int kTimerWork = 4;

// The food category a cooking workplace makes, or -1.
int CookingCategory(int workIndex) {
  switch (workIndex) {
    case 0:
      return 0;
    case 7:
      return 1;
    case 17:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

std::shared_ptr<WorkData> WorkRules::AddWorkData(const Entity_Work::Param& asset, int level,
                                                 GridCell cell) {
  auto work = std::make_shared<WorkData>();
  work->workIndex = asset.index;
  work->level = level;
  work->tile = cell;
  work->id = static_cast<int>(data_.works.size());
  work->count = asset.maxValue;
  // Rest and timer workplaces start with their first cycle already due.
  if (asset.type == kRestWork || asset.type == kTimerWork) {
    work->lastTime = work->lastTime.AddSeconds(-static_cast<double>(asset.completeTime));
  }
  if (asset.type == kIngredientWork || asset.type == kCookingWork) LearnBuiltRecipe(asset);

  data_.works.push_back(work);
  Manager().AddQuestValue(QuestType::BuildWork);
  SaveWorks();
  return work;
}

const Entity_Food::Param* WorkRules::FoodLearnedByBuilding(const Entity_Work::Param& asset) const {
  const auto& foods = AssetManager::Instance().Get<Entity_Food>().list;
  auto first = [&](auto&& matches) -> const Entity_Food::Param* {
    const auto it = std::find_if(foods.begin(), foods.end(), matches);
    return it == foods.end() ? nullptr : &*it;
  };
  if (asset.type == kIngredientWork) {
    // The n-th copy of an ingredient workplace supplies the n-th cooking workplace, so it
    // learns that category's food.
    const auto sameWorkCount =
        std::count_if(data_.works.begin(), data_.works.end(),
                      [&](const auto& work) { return work && work->workIndex == asset.index; });
    engine::LogDebug("Building workplace ", asset.index.Get(), ": ", sameWorkCount,
                     " of its kind already built");
    return first([&](const Entity_Food::Param& food) {
      return food.type == sameWorkCount && food.workIndex == asset.index;
    });
  }
  const int category = CookingCategory(asset.index);
  return first(
      [&](const Entity_Food::Param& food) { return food.grade == 0 && food.type == category; });
}

void WorkRules::LearnBuiltRecipe(const Entity_Work::Param& asset) {
  const Entity_Food::Param* food = FoodLearnedByBuilding(asset);
  if (!food) {
    engine::LogWarning("Workplace ", asset.index.Get(),
                       " has no recipe row in Entity_Food; building it learns nothing");
    return;
  }
  const bool known = std::any_of(data_.recipes.begin(), data_.recipes.end(),
                                 [&](const auto& r) { return r && r->index == food->index; });
  // A workplace built again after a lost save must not teach its recipe twice.
  if (known) return;

  auto recipe = std::make_shared<RecipeData>();
  recipe->index = food->index;
  recipe->level = 1;
  data_.recipes.push_back(recipe);
  if (food->type >= 0 && food->type < static_cast<int>(kRecipeCategories)) {
    recipesByCategory[static_cast<std::size_t>(food->type)].push_back(recipe);
  } else {
    engine::LogWarning("Food ", food->index.Get(), " has category ", food->type.Get(),
                       ", outside 0 to 2; its recipe is learned but in no category");
  }
  QueueSaveRecipes();
  Manager().AddQuestValue(QuestType::LearnRecipe);
}

const Entity_Work::Param* WorkRules::GetWorkAsset(int /*assetIndex*/) const {
  NotBuilt("GetWorkAsset");
  return nullptr;
}

const WorkList& WorkRules::GetWorkDataList() const {
  NotBuilt("GetWorkDataList");
  static const WorkList kNone;
  return kNone;
}

std::shared_ptr<WorkData> WorkRules::GetWorkDataAt(int /*position*/) const {
  NotBuilt("GetWorkDataAt");
  return nullptr;
}

std::shared_ptr<WorkData> WorkRules::GetWorkData(int /*assetIndex*/) const {
  NotBuilt("GetWorkData");
  return nullptr;
}

std::shared_ptr<WorkData> WorkRules::GetWorkDataAtTile(GridCell /*cell*/) const {
  NotBuilt("GetWorkDataAtTile");
  return nullptr;
}

BigNumber WorkRules::GetWorkBaseCost(const Entity_Work::Param& /*row*/) {
  NotBuilt("GetWorkBaseCost");
  return {};
}

WorkBuildCost WorkRules::GetWorkBuildCost(const Entity_Work::Param& /*asset*/,
                                          const WorkList* /*sameKind*/) {
  NotBuilt("GetWorkBuildCost");
  return {};
}

const Entity_Work::Param* WorkRules::GetJuiceAsset() {
  NotBuilt("GetJuiceAsset");
  return nullptr;
}

const Entity_Work::Param* WorkRules::GetFryAsset() {
  NotBuilt("GetFryAsset");
  return nullptr;
}

BigNumber WorkRules::GetWorkUpgradeCost(const Entity_Work::Param& /*row*/, int /*level*/) {
  NotBuilt("GetWorkUpgradeCost");
  return {};
}

bool WorkRules::UpgradeWork(WorkPlace& /*work*/, bool /*queueSave*/) {
  NotBuilt("UpgradeWork");
  return false;
}

bool WorkRules::MoveWork(WorkPlace& /*work*/, GridCell /*cell*/) {
  NotBuilt("MoveWork");
  return false;
}

void WorkRules::UnlockWork(int /*workIndex*/, bool /*save*/) { NotBuilt("UnlockWork"); }

bool WorkRules::IsWorkUnlocked(int /*workIndex*/) const {
  NotBuilt("IsWorkUnlocked");
  return false;
}

void WorkRules::SaveUnlockedWorks() { NotBuilt("SaveUnlockedWorks"); }

void WorkRules::CheckHighestWorkIndex() { NotBuilt("CheckHighestWorkIndex"); }

int WorkRules::GetMapLevel() const {
  NotBuilt("GetMapLevel");
  return 0;
}

void WorkRules::AddMapLevel() { NotBuilt("AddMapLevel"); }

void WorkRules::SetBuildCells(std::vector<GridCell> /*cells*/) { NotBuilt("SetBuildCells"); }

const std::vector<GridCell>& WorkRules::GetBuildCells() const {
  NotBuilt("GetBuildCells");
  static const std::vector<GridCell> kNone;
  return kNone;
}

void WorkRules::CheckFreeCell() { NotBuilt("CheckFreeCell"); }

}  // namespace game
