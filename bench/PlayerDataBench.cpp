// What the player data costs to save and load: one int field through its saver, the works list of
// a big town, a flush of every deferred value, a whole start-up load, and the same single-int write
// made with bare SQLite calls, which the saver should stay within about 1.5 times of.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareSqliteUpsert.h"
#include "bench/BenchScene.h"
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

// A town late in the game: every list well filled.
void FillTown(GameData& data) {
  const auto& rows = game::AssetManager::Instance().Get<game::Entity_Work>().list;
  data.works.clear();
  for (int i = 0; i < 40; ++i) {
    auto work = std::make_shared<game::WorkData>();
    work->id = i;
    work->workIndex = rows[static_cast<std::size_t>(i) % rows.size()].index;
    work->level = 25 + i;
    work->tile = {i % 8, i / 8};
    work->investedGold = game::BigNumber(3.75f + 0.5f * static_cast<float>(i), 6 + i % 4);
    work->count = i * 3;
    data.works.push_back(work);
  }
  for (int i = 0; i < 40; ++i) {
    auto cat = std::make_shared<game::UnitData>();
    cat->index = i;
    cat->workId = i;
    cat->name = "cat " + std::to_string(i);
    cat->equipSlots = {1, 3, 5};
    cat->skills = {{1, 3}, {7, 1}};
    for (int f = 0; f < 4; ++f) {
      cat->roomFurniture.push_back(std::make_shared<game::PlacedFurniture>(
          game::PlacedFurniture{2 + f, {0.5f * static_cast<float>(f), 0, 1}, f % 2}));
    }
    data.units.push_back(cat);
  }
  for (int i = 0; i < 8; ++i) {
    data.counterFoods.push_back(std::make_shared<game::FoodData>(
        game::FoodData{1 + i % 3, game::BigNumber(2.5f, 7), 638'400'000'000'000'000LL + i, false}));
  }
  for (int i = 0; i < 20; ++i) {
    auto mail = std::make_shared<game::MailData>();
    mail->kind = 6;
    mail->rewardType = 7;
    mail->text = "Your fish inventory was full";
    data.mails.push_back(mail);
  }
  for (int i = 0; i < 40; ++i) data.fishes.push_back(1 + i % 4);
  for (int q = 0; q < 17; ++q) data.questProgress[q] = {q, 100 + q};
  for (int m = 0; m < 8; ++m) data.missionProgress[m] = {m % 2, 3};
  data.missionProgress[100] = {0, 1};
  for (int c = 1; c < 10; ++c) data.collection[c] = {true, false, true, true};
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
  FillTown(manager->Data());
  std::int32_t tick = 0;
  for (auto _ : state) {
    manager->Data().works[0]->count = ++tick;
    manager->Store().Save(SavedValue::Works);
  }
}
BENCHMARK(BM_SaveWorksOf40Workplaces);

void BM_FlushEveryDeferredValue(benchmark::State& state) {
  BenchScene scene("flush-deferred");
  if (!scene.Ok()) return state.SkipWithError("the sheets did not load");
  auto manager = Loaded(scene);
  FillTown(manager->Data());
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
    FillTown(manager->Data());
    manager->Store().Save(SavedValue::Works);
    manager->Store().Save(SavedValue::Units);
    manager->Store().Save(SavedValue::CounterFoods);
    manager->Store().Save(SavedValue::Mails);
    manager->Store().Save(SavedValue::Fishes);
    manager->Store().Save(SavedValue::QuestProgress);
    manager->Store().Save(SavedValue::MissionProgress);
    manager->File()->SaveJson(PlayerStore::KeyOf(SavedValue::Collection),
                              manager->Data().collection);
  }
  for (auto _ : state) {
    DataManager manager(scene.File());
    manager.LoadGameData();
    benchmark::DoNotOptimize(manager.Data().works.size());
  }
}
BENCHMARK(BM_LoadGameDataOfAFullRecord);

}  // namespace
