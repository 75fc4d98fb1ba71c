// What a save costs: one field, a whole list of records, a batch of fields in one transaction, and
// the same single-field write made with bare SQLite calls, to show what the save file adds.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>
#include "bench/BareSqliteUpsert.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "services/save/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using services::SaveFile;

// A folder of its own for each benchmark, removed when it ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("cattown-bench-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  fs::path File() const { return path_ / "save.db"; }

 private:
  fs::path path_;
};

nlohmann::json FortyWorkRecords() {
  nlohmann::json works = nlohmann::json::array();
  for (int i = 0; i < 40; ++i) {
    works.push_back({{"id", 100 + i},
                     {"workIndex", i},
                     {"level", 25 + i},
                     {"tileX", i % 8},
                     {"tileY", i / 8},
                     {"investedGold", {{"m", 3.75 + i * 0.5}, {"e", 6 + i % 4}}},
                     {"count", i * 3},
                     {"lastTime", 638'400'000'000'000'000LL + i * 10'000'000LL}});
  }
  return works;
}

void BM_SaveOneInt(benchmark::State& state) {
  ScratchFolder folder("save-one-int");
  std::optional<SaveFile> file = SaveFile::Open(folder.File());
  if (!file) return state.SkipWithError("cannot open the save file");
  std::int32_t gem = 0;
  for (auto _ : state) {
    if (!file->SaveInt("gem", ++gem)) return state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveOneInt);

// The same bytes as BM_SaveOneInt: same pragmas, table, statement and values, no wrapper.
void BM_BareSqliteUpsertOneInt(benchmark::State& state) {
  ScratchFolder folder("bare-upsert");
  RunBareSqliteUpsertOneInt(state, folder.File());
}
BENCHMARK(BM_BareSqliteUpsertOneInt);

// The records are already JSON: the game's conversion is not what is measured here.
void BM_SaveJsonListOf40Records(benchmark::State& state) {
  ScratchFolder folder("save-json-list");
  std::optional<SaveFile> file = SaveFile::Open(folder.File());
  if (!file) return state.SkipWithError("cannot open the save file");
  nlohmann::json works = FortyWorkRecords();
  std::int64_t tick = 0;
  for (auto _ : state) {
    works[0]["count"] = ++tick;
    if (!file->SaveJson("works", works)) return state.SkipWithError("save failed");
  }
  state.counters["bytes"] = static_cast<double>(works.dump().size());
}
BENCHMARK(BM_SaveJsonListOf40Records);

// A save made at once together with a flushed queue of deferred saves.
void BM_BatchOf40MixedFields(benchmark::State& state) {
  ScratchFolder folder("batch-mixed");
  std::optional<SaveFile> file = SaveFile::Open(folder.File());
  if (!file) return state.SkipWithError("cannot open the save file");
  std::string keys[40];
  for (int i = 0; i < 40; ++i) keys[i] = "field" + std::to_string(i);
  std::int32_t round = 0;
  for (auto _ : state) {
    ++round;
    SaveFile::Batch batch(*file);
    for (int i = 0; i < 40; i += 5) {
      file->SaveInt(keys[i], round + i);
      file->SaveLong(keys[i + 1], 9'000'000'000LL + round);
      file->SaveFloat(keys[i + 2], 0.5f * static_cast<float>(round));
      file->SaveBool(keys[i + 3], (round & 1) != 0);
      file->SaveText(keys[i + 4], "2026-12-30 08:00:00");
    }
    if (!batch.Commit()) return state.SkipWithError("batch failed");
  }
}
BENCHMARK(BM_BatchOf40MixedFields);

}  // namespace
