/*
 * Keeps the list of built workplaces and the prices for extending it, working directly on the
 * player store's record. Building appends a record and may teach a recipe; raising a level pays
 * through the currency rules before the record changes, so a refused payment leaves the level
 * alone. Both report to the quest rules and then save at once or queue a save. The free-cell flag
 * and the highest built index are derived values, refreshed by their own Check methods and not by
 * building or moving, so callers run those after a change.
 */
#include "game/data/rules/WorkRules.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/Formulas.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/QuestType.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/ProductionRules.h"
#include "game/data/rules/QuestRules.h"
#include "game/data/rules/ShopRules.h"
#include "game/ports/Ports.h"
#include "game/stage/WorkPlace.h"

namespace game {
namespace {

// Owning this shop article takes a share off every level raise.

// The food category a cooking workplace makes, or -1.
int CookingCategory(int workIndex) {
  // The result doubles as the food type in Entity_Food and as the position in recipesByCategory,
  // so the three numbers must stay in step with both.
  switch (workIndex) {
    case FixedWork::Kitchen:
      return 0;
    case FixedWork::JuiceKitchen:
      return 1;
    case FixedWork::FryKitchen:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// data_ and derived_ are references into the store, bound once here, so the store must outlive
// these rules.
WorkRules::WorkRules(PlayerStore& store, CurrencyRules& currency, ProductionRules& production,
                     QuestRules& quest, ShopRules& shop)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      currency_(currency),
      production_(production),
      quest_(quest),
      shop_(shop) {}

// The order matters: the recipe is chosen by counting the copies already in the list, so the new
// record is appended after LearnBuiltRecipe. Appending first would make the first copy count
// itself and learn the second category's food.
std::shared_ptr<WorkData> WorkRules::AddWorkData(const Entity_Work::Param& asset, int level,
                                                 GridCell cell) {
  auto work = std::make_shared<WorkData>();
  work->workIndex = asset.index;
  work->level = level;
  work->tile = cell;
  // The id is the position the record is about to take: with four works built, the fifth gets id
  // 4.
  work->id = static_cast<int>(data_.works.size());
  work->count = asset.maxValue;
  if (asset.index == FixedWork::BoluJar) {
    // A full jar pays a lump of income: a new one starts empty and fills over its first cycle.
    work->count = 0;
  } else if (asset.type == WorkType::Rest || asset.type == WorkType::Timer) {
    // Rest and timer workplaces start with their first cycle already due.
    work->lastTime = work->lastTime.AddSeconds(-static_cast<double>(asset.completeTime));
  }
  // Other workplace types teach nothing, and asking for them would log a missing recipe row.
  if (asset.type == WorkType::Ingredient || asset.type == WorkType::Cooking)
    LearnBuiltRecipe(asset);

  data_.works.push_back(work);
  quest_.AddQuestValue(QuestType::BuildWork);
  store_.Save(SavedValue::Works);
  return work;
}

// Gives the first matching row in sheet order. For an ingredient workplace the copies already
// standing number the category: with none built it looks for type 0, with one built for type 1,
// and for a copy beyond the sheet's categories it finds none. A cooking workplace ignores the
// copies and takes the grade 0 food of its own category.
const Entity_Food::Param* WorkRules::FoodLearnedByBuilding(const Entity_Work::Param& asset) const {
  const auto& foods = AssetManager::Instance().Get<Entity_Food>().list;
  auto first = [&](auto&& matches) -> const Entity_Food::Param* {
    const auto it = std::find_if(foods.begin(), foods.end(), matches);
    return it == foods.end() ? nullptr : &*it;
  };
  // Both the type and the workplace index must match, since several ingredient workplaces can
  // supply the same category.
  if (asset.type == WorkType::Ingredient) {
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

// Learning is skipped without failing the build: a missing row or a recipe already known simply
// returns, and neither counts for the quest.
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

  // The same record is shared by the full recipe list and its category list, so a later change to
  // it shows in both.
  auto recipe = std::make_shared<RecipeData>();
  recipe->index = food->index;
  recipe->level = 1;
  data_.recipes.push_back(recipe);
  // Guards the index into the fixed set of category lists. A food outside the range still enters
  // the saved recipe list.
  if (food->type >= 0 && food->type < static_cast<int>(DerivedValues::kRecipeCategories)) {
    derived_.recipesByCategory[static_cast<std::size_t>(food->type)].push_back(recipe);
  } else {
    engine::LogWarning("Food ", food->index.Get(), " has category ", food->type.Get(),
                       ", outside 0 to 2; its recipe is learned but in no category");
  }
  store_.QueueSave(SavedValue::Recipes);
  quest_.AddQuestValue(QuestType::LearnRecipe);
}

const Entity_Work::Param* WorkRules::GetWorkAsset(int assetIndex) const {
  return AssetManager::Instance().Find<Entity_Work>(assetIndex);
}

const WorkList& WorkRules::GetWorkDataList() const { return data_.works; }

// A negative position gives none as well, which also keeps the cast to an unsigned index from
// wrapping.
std::shared_ptr<WorkData> WorkRules::GetWorkDataAt(int position) const {
  if (position < 0 || position >= static_cast<int>(data_.works.size())) return nullptr;
  return data_.works[static_cast<std::size_t>(position)];
}

std::shared_ptr<WorkData> WorkRules::GetWorkData(int assetIndex) const {
  const auto it = std::find_if(data_.works.begin(), data_.works.end(), [&](const auto& work) {
    return work && work->workIndex == assetIndex;
  });
  return it == data_.works.end() ? nullptr : *it;
}

std::shared_ptr<WorkData> WorkRules::GetWorkDataAtTile(GridCell cell) const {
  const auto it = std::find_if(data_.works.begin(), data_.works.end(),
                               [&](const auto& work) { return work && work->tile == cell; });
  return it == data_.works.end() ? nullptr : *it;
}

BigNumber WorkRules::GetWorkBaseCost(const Entity_Work::Param& row) {
  return BigNumber(row.cost, row.costDigit);
}

// Counts the entries of the list, then picks the price from that count: none gives the base cost
// and start level 1, one prices from the juice kitchen, two from the fry kitchen, and three or
// more fall back to the base cost. The start level is the highest among the copies, so with copies
// at levels 12 and 30 the next one starts at 30.
WorkBuildCost WorkRules::GetWorkBuildCost(const Entity_Work::Param& asset,
                                          const WorkList* sameKind) {
  WorkList built;
  if (!sameKind) {
    // Gathered only when the caller passes no list; the local list must live until the end of the
    // method because sameKind then points at it.
    std::copy_if(data_.works.begin(), data_.works.end(), std::back_inserter(built),
                 [&](const auto& work) { return work && work->workIndex == asset.index; });
    sameKind = &built;
  }
  WorkBuildCost result;
  result.sameKindCount = static_cast<int>(sameKind->size());
  result.cost = GetWorkBaseCost(asset);
  if (result.sameKindCount == 0) return result;

  for (const auto& work : *sameKind) {
    if (work) result.startLevel = std::max(result.startLevel, work->level.Get());
  }
  // The second and third copy are priced from the second and third kitchen; the sum is kept
  // as it is, not normalised.
  auto pricedWith = [&](const Entity_Work::Param* kitchen) {
    // Without the kitchen row the base cost set above stays in place, so building remains
    // possible.
    if (!kitchen) {
      engine::LogWarning("Workplace ", asset.index.Get(), ": copy ", result.sameKindCount + 1,
                         " is priced from a kitchen row that Entity_Work lacks; base cost used");
      return;
    }
    result.cost = WorkCopyCost(asset.cost, asset.costDigit, kitchen->cost);
  };
  if (result.sameKindCount == 1) pricedWith(GetJuiceAsset());
  if (result.sameKindCount == 2) pricedWith(GetFryAsset());
  return result;
}

const Entity_Work::Param* WorkRules::GetJuiceAsset() {
  // A row that was not found is looked up again on the next call, since null also means not yet
  // cached.
  if (!juiceRow_) juiceRow_ = GetWorkAsset(FixedWork::JuiceKitchen);
  return juiceRow_;
}

const Entity_Work::Param* WorkRules::GetFryAsset() {
  if (!fryRow_) fryRow_ = GetWorkAsset(FixedWork::FryKitchen);
  return fryRow_;
}

// The discount is read on every call, so buying the article lowers the next price asked for
// without any refresh.
BigNumber WorkRules::GetWorkUpgradeCost(const Entity_Work::Param& row, int level) {
  const float discount = shop_.IsAlreadyPurchase(ShopRow::BirdAndDiscount)
                             ? InitConstants::Instance().UpgradeDiscount()
                             : 0.0f;
  return WorkUpgradePrice(production_.GetWorkGradeValue(row, level, false), discount);
}

// Tries 100 levels, then 10, then settles for one. The first and last prices of a step are
// averaged and multiplied by its length: if one level costs 10 and the tenth costs 19, ten levels
// cost (19 + 10) x 5 = 145 and are offered above 2900 gold. The twentyfold test doesn't apply to a
// single level, where the payment itself decides.
bool WorkRules::UpgradeWork(WorkPlace& work, bool queueSave) {
  if (!work.data || !work.asset) {
    engine::LogError("UpgradeWork: the workplace has no record or no sheet row; nothing raised");
    return false;
  }
  const Entity_Work::Param& row = *work.asset;
  const int level = work.data->level;
  const BigNumber& gold = data_.gold;

  // The larger steps cost the trapezoid sum of their levels' prices and are offered only
  // while the gold covers them twenty times over.
  const BigNumber c1 = GetWorkUpgradeCost(row, level);
  int raise = 1;
  BigNumber price = c1;
  // The last of 100 levels is priced from level + 99, because raising from the current level is
  // the first of them.
  const BigNumber p100 = (GetWorkUpgradeCost(row, level + 99) + c1) * 50.0f;
  if (gold > p100 * 20.0f) {
    raise = 100;
    price = p100;
  } else {
    const BigNumber p10 = (GetWorkUpgradeCost(row, level + 9) + c1) * 5.0f;
    if (gold > p10 * 20.0f) {
      raise = 10;
      price = p10;
    }
  }

  // Nothing on the record has changed yet, so a refused payment can return here without undoing
  // anything.
  if (!currency_.AddGold(price * -1.0f)) return false;

  work.data->level = level + raise;
  // Adds the price actually paid, discount included, so the total follows the gold spent and not
  // the sheet price.
  work.data->investedGold = work.data->investedGold + price;
  // A caller that passes false has to queue the works itself, or the new level is not saved by
  // this call.
  if (queueSave) store_.QueueSave(SavedValue::Works);
  quest_.AddQuestValue(QuestType::UpgradeWork);
  Ports::Sound().Upgrade();
  return true;
}

bool WorkRules::MoveWork(WorkPlace& work, GridCell cell) {
  if (!work.data) {
    engine::LogError("MoveWork: the workplace has no record; nothing moved");
    return false;
  }
  work.data->tile = cell;
  store_.QueueSave(SavedValue::Works);
  return true;
}

// A repeated unlock returns before the save, so the list holds each index once. With save false,
// several unlocks can be added and written together by SaveUnlockedWorks.
void WorkRules::UnlockWork(int workIndex, bool save) {
  if (IsWorkUnlocked(workIndex)) return;
  data_.unlockedWorks.emplace_back(workIndex);
  if (save) SaveUnlockedWorks();
}

bool WorkRules::IsWorkUnlocked(int workIndex) const {
  return std::any_of(data_.unlockedWorks.begin(), data_.unlockedWorks.end(),
                     [&](const services::MaskedInt& unlocked) { return unlocked == workIndex; });
}

void WorkRules::SaveUnlockedWorks() { store_.Save(SavedValue::UnlockedWorks); }

// Facilities are left out so that building one doesn't open further entries in the build menu.
// Records whose row is gone are skipped too, and with nothing left the result is 0.
void WorkRules::CheckHighestWorkIndex() {
  int highest = 0;
  for (const auto& work : data_.works) {
    if (!work) continue;
    const Entity_Work::Param* row = GetWorkAsset(work->workIndex);
    if (row && row->type != WorkType::Facility) highest = std::max(highest, work->workIndex.Get());
  }
  derived_.highestWorkIndex = highest;
  engine::LogDebug("Highest built workplace: ", derived_.highestWorkIndex,
                   "; the build menu offers ", derived_.highestWorkIndex + 1);
}

int WorkRules::GetMapLevel() const { return data_.mapLevel; }

void WorkRules::AddMapLevel() {
  ++data_.mapLevel;
  store_.Save(SavedValue::MapLevel);
}

// Replaces the whole list but leaves hasFreeCell as it was; CheckFreeCell has to follow for the
// flag to match the new cells.
void WorkRules::SetBuildCells(std::vector<GridCell> cells) {
  derived_.buildCells = std::move(cells);
}

const std::vector<GridCell>& WorkRules::GetBuildCells() const { return derived_.buildCells; }

// Looks up each cell in the built works until one is unoccupied. An empty cell list counts as
// having no free cell.
void WorkRules::CheckFreeCell() {
  const auto freeCell = std::find_if(derived_.buildCells.begin(), derived_.buildCells.end(),
                                     [&](GridCell cell) { return !GetWorkDataAtTile(cell); });
  derived_.hasFreeCell = freeCell != derived_.buildCells.end();
  if (derived_.hasFreeCell) {
    engine::LogDebug("Build cells: (", freeCell->x, ", ", freeCell->y, ") is free");
  } else {
    engine::LogDebug("Build cells: all ", derived_.buildCells.size(), " taken; the map must grow");
  }
}

}  // namespace game
