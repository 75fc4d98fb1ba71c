/*
 * A base fixture that gives each test its own folder, services and world. SetUp clears the shared
 * singletons, points the application at the test's folder, installs the service doubles as the
 * current ones and creates the world last. A test then moves time with Frames and scripts or
 * inspects the doubles through the members. TearDown destroys the world first, while the services
 * it may use are still installed.
 */
#pragma once
// What the shell's tests stand on: a fresh data folder, a settable clock, scripted draws, the
// recording platform services, a text cache that measures without fonts, a 1080 x 1920 screen,
// and an engine world stepped at a fixed 1/60 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSystem.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"
#include "game/ports/Ports.h"
#include "game/shell/InitLoading.h"
#include "game/shell/ScenePorts.h"
#include "services/analytics/Analytics.h"
#include "services/clock/ManualDeviceClock.h"
#include "services/mobile/RecordingGameServices.h"
#include "services/mobile/RecordingLocalNotifications.h"
#include "services/random/ScriptedRandom.h"
#include "tests/engine/ui/FakeTextCache.h"

namespace game::testing {

// Measures like FakeTextCache and keeps the language the fonts were last chosen for.
struct LanguageTextCache : FakeTextCache {
  // Stores a copy, since the view need not outlive the call.
  void SetLanguage(std::string_view name) override { language = name; }
  std::string language;
};

class ShellTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  void SetUp() override {
    ResetShared();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep tests and parallel runs out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("cattown-shell-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Comes before the folder and headless settings so that it cannot undo them.
    engine::Application::Reset();
    engine::Application::SetDataFolder(dir_);
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(1080, 1920);
    clock_ = std::make_shared<services::ManualDeviceClock>(services::DateTime(2024, 3, 1, 12));
    services::DeviceClock::SetCurrent(clock_);
    random_ = std::make_shared<services::ScriptedRandom>();
    services::Random::SetCurrent(random_);
    notifications_ = std::make_shared<services::RecordingLocalNotifications>();
    services::LocalNotifications::SetCurrent(notifications_);
    platform_ = std::make_shared<services::RecordingGameServices>();
    services::GameServices::SetCurrent(platform_);
    analytics_ = std::make_shared<services::RecordingAnalytics>();
    services::Analytics::SetCurrent(analytics_);
    // The cache is a member passed by pointer, so TearDown has to take it out before the fixture
    // is destroyed.
    engine::UiSystem::SetTextCache(&texts_);
    world_.emplace();
  }

  void TearDown() override {
    world_.reset();
    ResetShared();
    engine::UiSystem::SetTextCache(nullptr);
    services::DeviceClock::SetCurrent(nullptr);
    services::Random::SetCurrent(nullptr);
    services::LocalNotifications::SetCurrent(nullptr);
    services::GameServices::SetCurrent(nullptr);
    services::Analytics::SetCurrent(nullptr);
    engine::Screen::SetSize(540, 960);
    engine::Application::Reset();
    std::filesystem::remove_all(dir_);
  }

  // Runs both before and after a test, so neither side depends on what its neighbour left behind.
  // The scene ports go in after Ports::Reset, which would otherwise clear them again.
  static void ResetShared() {
    InitLoading::SetLoader(nullptr);
    DataManager::ResetInstance();
    InitConstants::ResetInstance();
    LevelFactorTable::ResetInstance();
    AssetManager::ResetInstance();
    engine::Localization::ResetInstance();
    engine::PlayerPrefs::ResetInstance();
    Ports::Reset();
    InstallScenePorts();
  }

  // Sixty frames make one second of world time; a count of zero does nothing.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_->Step(kDt);
  }
  // Valid between SetUp and TearDown only, while the optional holds a world.
  engine::World& world() { return *world_; }

  std::filesystem::path dir_;
  std::shared_ptr<services::ManualDeviceClock> clock_;
  std::shared_ptr<services::ScriptedRandom> random_;
  std::shared_ptr<services::RecordingLocalNotifications> notifications_;
  std::shared_ptr<services::RecordingGameServices> platform_;
  std::shared_ptr<services::RecordingAnalytics> analytics_;
  LanguageTextCache texts_;
  // Optional so that it can be built after the services and destroyed before them.
  std::optional<engine::World> world_;
};

}  // namespace game::testing
