// The stage asks every workplace once a second whether a cycle has completed: UpdateWorkTime over a
// town of 40 workplaces of every kind, a cycle due at each pass, reported per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/ManualDeviceClock.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSheets = fs::path(__FILE__).parent_path().parent_path() / "assets" / "sheets";

game::Entity_Work::Param Row(int index, int type, int maxValue) {
  game::Entity_Work::Param row;
  row.index = index;
  row.type = type;
  row.completeTime = 10;
  row.maxValue = maxValue;
  row.cost = 2.5f;
  row.costDigit = 5;
  return row;
}

void BM_UpdateWorkTime(benchmark::State& state) {
  engine::SetMinLogLevel(engine::LogLevel::Warning);
  if (!game::AssetManager::Instance().LoadAll(kSheets).empty()) {
    state.SkipWithError("the shipped sheets do not load");
    return;
  }
  auto clock = std::make_shared<services::ManualDeviceClock>();
  services::DeviceClock::SetCurrent(clock);
  const fs::path folder =
      fs::temp_directory_path() / ("cattown-bench-worktimer-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    // Not loaded: the queued works save stays queued and nothing touches the disk.
    game::DataManager manager(folder / "save.db");
    // Kitchens and ingredient workplaces with their cats, rest and timer workplaces without.
    const std::vector<game::Entity_Work::Param> rows = {Row(0, 1, 0), Row(1, 2, 0), Row(2, 3, 0),
                                                        Row(10, 4, 5), Row(4, 2, 0)};
    game::CatUnit cat;
    std::vector<game::WorkPlace> works(40);
    for (std::size_t i = 0; i < works.size(); ++i) {
      game::WorkPlace& work = works[i];
      work.asset = &rows[i % rows.size()];
      work.data = std::make_shared<game::WorkData>();
      work.data->workIndex = work.asset->index;
      if (work.asset->type <= 2) work.unit = &cat;
    }
    for (auto _ : state) {
      clock->Advance(10);
      for (game::WorkPlace& work : works) {
        benchmark::DoNotOptimize(manager.WorkTimer().UpdateWorkTime(work));
        work.onComplete = nullptr;
        work.data->count = 0;
      }
      manager.Derived().restWorks.clear();
    }
    state.counters["per_call"] = benchmark::Counter(
        static_cast<double>(works.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  game::InitConstants::ResetInstance();
  game::AssetManager::ResetInstance();
  services::DeviceClock::SetCurrent(nullptr);
  fs::remove_all(folder);
}
BENCHMARK(BM_UpdateWorkTime);

}  // namespace
