/*
 * Exercises cloud saves kept in a plain folder, first directly and then through two simulated
 * devices that share it. The fixture gives each test its own folder and a queue: Poster hands the
 * devices a function that just appends work, and Drain runs that work, so answers arrive when the
 * test chooses. A device has to be initialised and signed in, with the queue drained, before a
 * saved game opens. Opening earlier yields a null slot and an error.
 */
#include "services/mobile/CloudFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "services/mobile/SimulatedGameServices.h"

namespace {

using services::CloudFolder;

class CloudFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("cattown-cloud-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    // The application settings are static and outlast a test object, so they are reset on both
    // sides of a test; otherwise one test's data folder or environment getter would leak into the
    // next.
    engine::Application::Reset();
  }
  void TearDown() override {
    engine::Application::Reset();
    std::filesystem::remove_all(dir_);
  }
  // Takes the queue away before running it, because a callback may post more work and growing the
  // vector would break the loop over it. The outer loop goes on until nothing new was posted, so a
  // write begun inside an open callback is answered in the same Drain.
  void Drain() {
    while (!queue_.empty()) {
      auto now = std::move(queue_);
      queue_.clear();
      for (auto& w : now) w();
    }
  }
  services::SimulatedGameServices::Post Poster() {
    return [this](std::function<void()> w) { queue_.push_back(std::move(w)); };
  }

  std::filesystem::path dir_;
  std::vector<std::function<void()>> queue_;
};

TEST_F(CloudFolderTest, FolderComesFromTheFlagThenTheEnvironmentThenTheDataFolder) {
  engine::Application::SetDataFolder(dir_ / "data");
  std::string environment;
  // The getter captures the variable by reference, so assigning to it later changes what the next
  // Resolve sees.
  engine::Application::SetEnvironmentGetter([&](const char* name) {
    return std::string(name) == "CATTOWN_CLOUD_DIR" ? environment : "";
  });
  EXPECT_EQ(CloudFolder::Resolve(), dir_ / "data" / "cloud");
  environment = "/tmp/from-env";
  EXPECT_EQ(CloudFolder::Resolve(), std::filesystem::path("/tmp/from-env"));
  EXPECT_EQ(CloudFolder::Resolve("/tmp/from-flag"), std::filesystem::path("/tmp/from-flag"));
}

TEST_F(CloudFolderTest, SlotsAreWholeFilesAndTheIdIsKeptForEveryDevice) {
  CloudFolder cloud(dir_);
  std::string error;
  EXPECT_EQ(cloud.Read("main", error), CloudFolder::Bytes{}) << "a slot never written is empty";
  const CloudFolder::Bytes first{1, 2, 3}, second{9, 8};
  ASSERT_TRUE(cloud.Write("main", first, "Day 1", std::chrono::seconds(60), error)) << error;
  ASSERT_TRUE(cloud.Write("main", second, "Day 2", std::chrono::seconds(120), error)) << error;
  EXPECT_EQ(cloud.Read("main", error), second);
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "no temporary file left";
  }
  // Slot names that would lead out of the folder or into a subfolder are refused: Write returns
  // false and Read returns no value, which differs from the empty bytes of a slot not yet written.
  EXPECT_FALSE(cloud.Write("../outside", first, "", std::chrono::seconds(0), error));
  EXPECT_FALSE(cloud.Read("a/b", error).has_value());

  const auto id = cloud.PlayerId(error);
  ASSERT_TRUE(id.has_value()) << error;
  EXPECT_FALSE(id->empty());
  EXPECT_EQ(CloudFolder(dir_).PlayerId(error), id) << "another device sees the same player";
}

TEST_F(CloudFolderTest, TwoDevicesOnOneFolderShareTheSlotThroughTheMainLoop) {
  auto deviceA = services::SimulatedGameServices::WithCloudFolder(dir_, Poster());
  auto deviceB = services::SimulatedGameServices::WithCloudFolder(dir_, Poster());
  for (auto* device : {deviceA.get(), deviceB.get()}) {
    device->Initialize();
    device->SignIn();
  }
  Drain();
  ASSERT_TRUE(deviceA->IsSignedIn());
  EXPECT_EQ(deviceA->LocalUserId(), deviceB->LocalUserId());

  // Starts as a marker that is neither empty nor a likely error, so "not answered yet" can be told
  // from the empty string that means success.
  std::string written = "?";
  deviceA->OpenSavedGame("main", [&](services::SavedGameHandle slot, const std::string& error) {
    ASSERT_TRUE(error.empty()) << error;
    deviceA->WriteSavedGame(slot, {4, 5, 6}, "saved", std::chrono::seconds(30),
                            [&](services::SavedGameHandle, const std::string& e) { written = e; });
  });
  EXPECT_EQ(written, "?") << "nothing answers inside the call";
  Drain();
  EXPECT_EQ(written, "");

  services::GameServices::Bytes read;
  deviceB->OpenSavedGame("main", [&](services::SavedGameHandle slot, const std::string&) {
    deviceB->ReadSavedGame(slot,
                           [&](services::SavedGameHandle, const services::GameServices::Bytes& b,
                               const std::string&) { read = b; });
  });
  Drain();
  EXPECT_EQ(read, (services::GameServices::Bytes{4, 5, 6}));
}

TEST_F(CloudFolderTest, OpeningBeforeSignInIsRefused) {
  auto device = services::SimulatedGameServices::WithCloudFolder(dir_, Poster());
  std::string error;
  device->OpenSavedGame("main", [&](services::SavedGameHandle slot, const std::string& e) {
    EXPECT_EQ(slot, nullptr);
    error = e;
  });
  Drain();
  EXPECT_FALSE(error.empty());
}

}  // namespace
