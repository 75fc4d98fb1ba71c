/*
 * Sets up process-wide state (log level, clock, random source, scene ports, sheet singletons) in
 * the constructor and takes most of it down in the destructor, so two scenes must not overlap. The
 * constructor reports a failed sheet load only through Ok(), which a benchmark checks before
 * relying on the data.
 */
#pragma once
// What a player-data benchmark stands on: the shipped sheets, a fixed clock, seeded draws and a
// save folder of its own, removed at the end.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"
#include "game/ports/Ports.h"
#include "game/shell/ScenePorts.h"
#include "services/clock/DeviceClock.h"
#include "services/clock/ManualDeviceClock.h"
#include "services/random/Random.h"
#include "services/random/SeededRandom.h"

class BenchScene {
 public:
  explicit BenchScene(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() /
                ("cattown-bench-" + name + "-" + std::to_string(::getpid()))) {
    // A process id can come round again, so a folder left by a run that died may still hold an old
    // save.db.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::SetMinLogLevel(engine::LogLevel::Warning);  // one "created" line per load otherwise
    clock_ = std::make_shared<services::ManualDeviceClock>();
    services::DeviceClock::SetCurrent(clock_);
    services::Random::SetCurrent(std::make_shared<services::SeededRandom>(11));
    ResetSheets();
    game::InstallScenePorts();
    ok_ = game::AssetManager::Instance().LoadAll(kSheets()).empty();
  }
  ~BenchScene() {
    // The manager goes first, while the singletons, ports and clock are still installed; left to
    // member destruction, it would outlive them and its folder.
    manager_.reset();
    ResetSheets();
    game::AssetManager::ResetInstance();
    game::Ports::Reset();
    services::DeviceClock::SetCurrent(nullptr);
    services::Random::SetCurrent(nullptr);
    std::filesystem::remove_all(folder_);
  }
  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;

  bool Ok() const { return ok_; }
  std::filesystem::path File() const { return folder_ / "save.db"; }
  services::DateTime Now() { return clock_->Now(); }
  // A player-data owner on the scene's save file, made on first use.
  game::DataManager& Manager() {
    if (!manager_) manager_ = std::make_unique<game::DataManager>(File());
    return *manager_;
  }

 private:
  static std::filesystem::path kSheets() {
    // Two parent steps lead from bench/BenchScene.h to bench and then to the source root, so the
    // sheets are read from the source tree.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "sheets";
  }
  static void ResetSheets() {
    game::InitConstants::ResetInstance();
    game::LevelFactorTable::ResetInstance();
  }

  std::filesystem::path folder_;
  std::shared_ptr<services::ManualDeviceClock> clock_;
  std::unique_ptr<game::DataManager> manager_;
  bool ok_ = false;
};
