#pragma once
// What the player-data tests share: the fixture sheets, a settable clock, seeded random numbers,
// a fresh folder that is also the application's data folder (so nothing reaches the user's own
// save file, settings or cloud slot), and every shared instance reset before and after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"
#include "game/data/text/NumberText.h"
#include "game/ports/Ports.h"
#include "game/shell/ScenePorts.h"
#include "game/shell/UIManager.h"
#include "services/clock/ManualDeviceClock.h"
#include "services/random/SeededRandom.h"
#include "services/save/SaveFile.h"

namespace game::testing {

namespace fs = std::filesystem;

inline const std::string kFixtureSheets = std::string(CATTOWN_FIXTURES) + "/sheets";

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShared();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = fs::temp_directory_path() / ("cattown-data-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Application::Reset();
    engine::Application::SetDataFolder(dir_);
    clock_ = std::make_shared<services::ManualDeviceClock>(services::DateTime(2024, 3, 1, 12));
    services::DeviceClock::SetCurrent(clock_);
    services::Random::SetCurrent(std::make_shared<services::SeededRandom>(7));
    ASSERT_EQ(AssetManager::Instance().LoadAll(kFixtureSheets), std::vector<std::string>{});
  }

  void TearDown() override {
    ResetShared();
    services::DeviceClock::SetCurrent(nullptr);
    services::Random::SetCurrent(nullptr);
    engine::Application::Reset();
    fs::remove_all(dir_);
  }

  // Every shared instance the player data reaches, back to its first state, and the ports with
  // the scene-backed implementations the program installs. The clock, the random source and the
  // application's settings (its data folder) are set by SetUp and put back by TearDown.
  static void ResetShared() {
    DataManager::ResetInstance();
    InitConstants::ResetInstance();
    LevelFactorTable::ResetInstance();
    AssetManager::ResetInstance();
    UIManager::ResetInstance();
    engine::Localization::ResetInstance();
    engine::PlayerPrefs::ResetInstance();
    NumberText::SetStorePriceSource(nullptr);
    NumberText::SetAverageIncomeSource(nullptr);
    Ports::Reset();
    InstallScenePorts();
  }

  fs::path SavePath() const { return dir_ / "save.db"; }

  std::unique_ptr<DataManager> NewManager() const {
    return std::make_unique<DataManager>(SavePath());
  }
  std::unique_ptr<DataManager> LoadedManager() const {
    auto manager = NewManager();
    manager->LoadGameData();
    return manager;
  }

  // A connection of the test's own to the save file, to seed it or to read what was written.
  services::SaveFile OpenFile() const {
    std::optional<services::SaveFile> file = services::SaveFile::Open(SavePath());
    if (!file) throw std::runtime_error("cannot open " + SavePath().string());
    return std::move(*file);
  }

  static nlohmann::json Json(const GameData& data) {
    nlohmann::json json;
    to_json(json, data);
    return json;
  }

  std::shared_ptr<services::ManualDeviceClock> clock_;
  fs::path dir_;
};

}  // namespace game::testing
