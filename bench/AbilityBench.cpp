// What the production rules cost: recomputing every ability of a late town (30 cats fully
// equipped, every item upgraded, every collection set started), and booking the offline
// production of a whole town, which must cost the same for 30 days away as for 30 minutes.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include "bench/BenchScene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/ManualDeviceClock.h"
#include "services/random/SeededRandom.h"
#include "tests/support/StandInStage.h"

namespace {

namespace fs = std::filesystem;
using game::DataManager;

// Everything above the state loop is set-up and is not timed; an iteration is one full
// UpdateAbilityAll over the same unchanged data.
void BM_UpdateAbilityAllOf30EquippedCats(benchmark::State& state) {
  BenchScene scene("abilities");
  if (!scene.Ok()) return state.SkipWithError("the sheets did not load");
  game::GameData& data = scene.Manager().Data();
  const auto& assets = game::AssetManager::Instance();
  for (const auto& row : assets.Get<game::Entity_Equip>().list) {
    // Row 0 is not added to the owned items.
    if (row.index == 0) continue;
    auto item = std::make_shared<game::EquipData>();
    item->index = row.index;
    item->pieces = 40;
    item->level = 10;
    data.equips.push_back(item);
  }
  for (int i = 0; i < 30; ++i) {
    auto cat = std::make_shared<game::UnitData>();
    cat->index = i;
    // The differing remainders spread the items and skills over the cats. Cat 12 gets items 102,
    // 206 and 303, with skill 13 at 5 and skill 33 at 1.
    cat->equipSlots = {101 + i % 11, 201 + i % 7, 301 + i % 10};
    cat->skills = {{1 + i % 22, 5}, {31 + i % 5, 1}};
    data.units.push_back(cat);
  }
  for (const auto& set : assets.Get<game::Entity_Collection>().list) {
    data.collection[set.index] = {true, false, true};
  }
  for (auto _ : state) {
    scene.Manager().Production().UpdateAbilityAll();
    // Reading a derived result keeps the compiler from dropping the work.
    benchmark::DoNotOptimize(scene.Manager().Derived().maxOfflineMinutes);
  }
}
BENCHMARK(BM_UpdateAbilityAllOf30EquippedCats);

// Argument: minutes away. Three kitchens, their suppliers, rest and timer workplaces, all manned
// where they take a cat.
void BM_OfflineProgressOfATown(benchmark::State& state) {
  BenchScene scene("offline");
  if (!scene.Ok()) return state.SkipWithError("the sheets did not load");
  engine::World world;
  auto& stage = game::testing::StandInStage::Install();
  DataManager& manager = scene.Manager();
  const auto& assets = game::AssetManager::Instance();

  for (const auto& food : assets.Get<game::Entity_Food>().list) {
    // Ends at the first index above 12, so the list has to be in rising order for every lower
    // recipe to be included.
    if (food.index > 12) break;
    auto recipe = std::make_shared<game::RecipeData>();
    recipe->index = food.index;
    recipe->level = 5;
    manager.Data().recipes.push_back(recipe);
    // The category list shares the recipe object with the player data, so both see the same level.
    manager.Derived().recipesByCategory[static_cast<std::size_t>(food.type.Get())].push_back(
        recipe);
  }
  const int kitchens[] = {0, 7, 17};
  const std::vector<int> town = {0, 7,  17, 1,  4,  9, 13, 16, 19, 21, 23,  2,
                                 6, 11, 15, 18, 20, 3, 5,  10, 12, 14, 103, 101};
  for (std::size_t i = 0; i < town.size(); ++i) {
    auto record = std::make_shared<game::WorkData>();
    record->id = static_cast<int>(i);
    record->workIndex = town[i];
    record->level = 40;
    // Hands the three kitchens out in turn. The first three entries of town are the kitchens
    // themselves and get their own index; after them, workplace 1 gets 0, 4 gets 7 and 9 gets 17.
    record->materialIndex = kitchens[i % 3];
    manager.Data().works.push_back(record);
    auto work = std::make_unique<game::WorkPlace>();
    work->data = record;
    work->asset = assets.Find<game::Entity_Work>(town[i]);
    if (work->asset && work->asset->needUnit > 0) {
      auto cat = std::make_unique<game::CatUnit>();
      cat->heartLevel = 3;
      // Cat and workplace point at each other with raw pointers. These stay valid when the
      // unique_ptrs move into the stage's lists, because the objects themselves do not move.
      cat->work = work.get();
      work->unit = cat.get();
      stage.GetUnits().push_back(std::move(cat));
    }
    stage.GetWorkAll().push_back(std::move(work));
  }
  // Has to follow the filling of recipes, works and cats, since the abilities are computed from
  // them.
  manager.Production().UpdateAbilityAll();

  const services::DateTime now = scene.Now();
  // The argument is in minutes: 30 puts the departure 1800 seconds before now.
  const services::DateTime left = now.AddSeconds(-60.0 * static_cast<double>(state.range(0)));
  for (auto _ : state) {
    // Clearing the counter and setting lastTime back gives every iteration the same absence to
    // book. Without it, later rounds could start from what the first one left behind.
    manager.Data().counterFoods.clear();
    for (const auto& work : stage.GetWorkAll()) {
      work->data->lastTime = left;
      manager.Offline().CalculateOfflineWork(*work, 0, now, now, false);
    }
    benchmark::DoNotOptimize(manager.Data().offlineGold);
  }
}
// 30 minutes against 43200, which is 30 days.
BENCHMARK(BM_OfflineProgressOfATown)->Arg(30)->Arg(30 * 24 * 60);

}  // namespace
