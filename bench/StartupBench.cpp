// Start-up as the player waits for it: from nothing to the first frame of the stage scene, with the
// shipped sheets, texts, art and sounds and a save file of a full town, headless (no window, no
// sound card), each frame laid out as the program does. The loader's split (art, texts, sheets,
// save, sound) is reported beside the total. The floor beside it: reading every file that start-up
// reads, raw, into memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/FullTown.h"
#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSystem.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"
#include "game/ports/Ports.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameScenes.h"
#include "game/shell/GameSounds.h"
#include "game/shell/InitLoading.h"
#include "game/shell/ScenePorts.h"

namespace {

namespace fs = std::filesystem;
using game::GameLoader;

const fs::path kAssets = CATTOWN_ASSETS;
const fs::path kAtlases = CATTOWN_ATLAS_DIR;

// Everything a start-up fills, back to a fresh process.
void ResetProcess() {
  game::InitLoading::SetLoader(nullptr);
  game::DataManager::ResetInstance();
  game::InitConstants::ResetInstance();
  game::LevelFactorTable::ResetInstance();
  game::AssetManager::ResetInstance();
  game::GameSounds::Reset();
  engine::Localization::ResetInstance();
  engine::PlayerPrefs::ResetInstance();
  engine::AtlasLibrary::ResetInstance();
  game::Ports::Reset();
}

class StartupFolder {
 public:
  StartupFolder()
      : dir_(fs::temp_directory_path() / ("cattown-bench-startup-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::SetMinLogLevel(engine::LogLevel::Warning);
    engine::Application::SetDataFolder(dir_);
    engine::Application::SetHeadless(true);
    // The full town, written once with the shipped sheets.
    game::AssetManager::Instance().LoadAll(kAssets / "sheets");
    {
      game::DataManager manager(dir_ / "save.db");
      manager.LoadGameData();
      bench::SaveFullTown(manager);
    }
    ResetProcess();
  }
  ~StartupFolder() {
    ResetProcess();
    fs::remove_all(dir_);
  }
  StartupFolder(const StartupFolder&) = delete;
  StartupFolder& operator=(const StartupFolder&) = delete;
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

void BM_StartupToTheFirstStageFrame(benchmark::State& state) {
  StartupFolder folder;
  double split[GameLoader::kStepCount] = {};
  double frames = 0;
  for (auto _ : state) {
    auto world = std::make_unique<engine::World>();
    engine::DrawList2D interface;
    world->SetRenderCallback([&interface] { engine::UiSystem::BuildDrawList(interface); });
    game::InstallScenePorts();
    auto loader = std::make_shared<GameLoader>(GameLoader::Paths{kAssets, kAtlases});
    if (!loader->RunAll(GameLoader::kScreenSteps)) return state.SkipWithError("loading failed");
    game::InitLoading::SetLoader(loader);
    game::GameScenes::Register(world->scenes());
    world->scenes().LoadScene(game::GameManager::kReadySceneName);
    world->scenes().ApplyPendingLoad();
    int frame = 0;
    for (; frame < 600 && !game::GameManager::Instance().IsStageScene(); ++frame) {
      world->Step(1.0 / 60.0);
    }
    world->Step(1.0 / 60.0);  // the stage's first frame, ready for a touch
    if (!loader->Done() || !game::GameManager::Instance().IsStageScene()) {
      return state.SkipWithError("the stage was not reached");
    }
    for (int step = 0; step < GameLoader::kStepCount; ++step) {
      split[step] += loader->Seconds(static_cast<GameLoader::Step>(step));
    }
    frames += frame + 1;

    state.PauseTiming();
    world.reset();
    ResetProcess();
    state.ResumeTiming();
  }
  const auto ms = [&](double seconds) {
    return benchmark::Counter(seconds * 1000.0 / static_cast<double>(state.iterations()));
  };
  for (int step = 0; step < GameLoader::kStepCount; ++step) {
    state.counters[std::string(GameLoader::Name(static_cast<GameLoader::Step>(step))) + "_ms"] =
        ms(split[step]);
  }
  state.counters["frames"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StartupToTheFirstStageFrame)->Unit(benchmark::kMillisecond);

// The floor: the bytes of every file start-up reads, read whole into memory and nothing else.
void BM_ReadEveryStartupFileRaw(benchmark::State& state) {
  StartupFolder folder;
  std::vector<fs::path> files;
  for (const fs::path& dir :
       {kAssets / "sheets", kAssets / "lang", kAssets / "templates", kAtlases}) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  files.push_back(kAssets / "sounds" / "recipes.json");
  files.push_back(folder.dir() / "save.db");
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary | std::ios::ate);
      std::string content(static_cast<std::size_t>(in.tellg()), '\0');
      in.seekg(0);
      in.read(content.data(), static_cast<std::streamsize>(content.size()));
      bytes += content.size();
      benchmark::DoNotOptimize(content.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadEveryStartupFileRaw)->Unit(benchmark::kMillisecond);

}  // namespace
