// What the player data costs to save and load: one int field through its saver, the works list of
// a big town, a flush of every deferred value, a whole start-up load, and the same single-int write
// and works bytes written with bare SQLite calls, which the savers should stay within about 1.5
// and 3 times of.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareSqliteUpsert.h"
#include "bench/BenchScene.h"
#include "bench/FullTown.h"
#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/records/JsonSupport.h"
#include "services/clock/ManualDeviceClock.h"
#include "services/random/SeededRandom.h"

namespace {

namespace fs = std::filesystem;
using game::DataManager;
using game::GameData;
using game::PlayerStore;
using game::SavedValue;

std::unique_ptr<DataManager> Loaded(const BenchScene& scene) {
  auto manager = std::make_unique<DataManager>(scene.File());
  manager->LoadGameData();
  manager->FlushPendingSaves();
  return manager;
}

void BM_SaveOneIntField(benchmark::State& state) {
  BenchScene scene("save-int-field");
  if (!scene.Ok()) return state.SkipWithError("the sheets did not load");
  auto manager = Loaded(scene);
  std::int32_t gem = 0;
  for (auto _ : state) {
    manager->Data().gem = ++gem;
    manager->Store().Save(SavedValue::Gem);
  }
}
BENCHMARK(BM_SaveOneIntField);

// The same bytes as BM_SaveOneIntField: the save file's table and statement, no wrapper.
void BM_BareSqliteUpsertOneInt(benchmark::State& state) {
  BenchScene scene("bare-upsert-int");
  RunBareSqliteUpsertOneInt(state, scene.File());
}
BENCHMARK(BM_BareSqliteUpsertOneInt);

void BM_SaveWorksOf40Workplaces(benchmark::State& state) {
  BenchScene scene("save-works");
  if (!scene.Ok()) return state.SkipWithError("the sheets did not load");
  auto manager = Loaded(scene);
  bench::FillTown(manager->Data());
  std::int32_t tick = 0;
  for (auto _ : state) {
    manager->Data().works[0]->count = ++tick;
    manager->Store().Save(SavedValue::Works);
  }
}
BENCHMARK(BM_SaveWorksOf40Workplaces);

// The yardstick of BM_SaveWorksOf40Workplaces: the bytes that save writes, upserted with bare
// SQLite calls. The saver should stay within 3 times of it.
void BM_BareSqliteUpsertTheWorksBytes(benchmark::State& state) {
  BenchScene scene("bare-upsert-works");
  if (!scene.Ok()) return state.SkipWithError("the sheets did not load");
  std::string text;
  {
    auto manager = Loaded(scene);
    bench::FillTown(manager->Data());
    manager->Store().Save(SavedValue::Works);
    text = manager->File()->LoadJson(PlayerStore::KeyOf(SavedValue::Works))->dump();
  }
  RunBareSqliteUpsertText(state, fs::path(scene.File()).replace_filename("bare.db"),
                          std::move(text));
}
BENCHMARK(BM_BareSqliteUpsertTheWorksBytes);

void BM_FlushEveryDeferredValue(benchmark::State& state) {
  BenchScene scene("flush-deferred");
  if (!scene.Ok()) return state.SkipWithError("the sheets did not load");
  auto manager = Loaded(scene);
  bench::FillTown(manager->Data());
  for (auto _ : state) {
    manager->Store().QueueSave(SavedValue::Gold);
    manager->Store().QueueSave(SavedValue::CounterFoods);
    manager->Store().QueueSave(SavedValue::Works);
    manager->Store().QueueSave(SavedValue::Recipes);
    manager->Store().QueueSave(SavedValue::QuestProgress);
    manager->Store().QueueSave(SavedValue::MissionProgress);
    manager->FlushPendingSaves();
  }
}
BENCHMARK(BM_FlushEveryDeferredValue);

// A start-up: opening the file (with its integrity check) and reading every value of a full town.
void BM_LoadGameDataOfAFullRecord(benchmark::State& state) {
  BenchScene scene("load-full");
  if (!scene.Ok()) return state.SkipWithError("the sheets did not load");
  {
    auto manager = Loaded(scene);
    bench::SaveFullTown(*manager);
  }
  for (auto _ : state) {
    DataManager manager(scene.File());
    manager.LoadGameData();
    benchmark::DoNotOptimize(manager.Data().works.size());
  }
}
BENCHMARK(BM_LoadGameDataOfAFullRecord);

}  // namespace
