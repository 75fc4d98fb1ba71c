#include "engine/app/PlayerPrefs.h"
#include "engine/core/FileText.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(testing::TempDir()) /
              ("prefs-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "prefs.json";
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Read(const fs::path& path) {
    return engine::ReadFileText(path).value_or("");
  }
  // A file holding volume 0.25 and language 2, as a finished earlier save left it.
  void SaveKnownSettings() {
    PlayerPrefs prefs(file_);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetInt("language", 2);
    ASSERT_TRUE(prefs.Save());
  }
  void ExpectKnownSettings() {
    PlayerPrefs prefs(file_);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume", -1.0f), 0.25f);
    EXPECT_EQ(prefs.GetInt("language", -1), 2);
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFileWithTheirTypes) {
  {
    PlayerPrefs prefs(file_);
    prefs.SetInt("language", 5);
    prefs.SetInt("lowest", std::numeric_limits<std::int32_t>::min());
    prefs.SetFloat("bgm", 0.1f);
    prefs.SetFloat("whole", 1.0f);
    prefs.SetString("player", "Ko \"Ne\" \xEB\x83\xA5");
    prefs.SetString("empty", "");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());
  }
  PlayerPrefs prefs(file_);
  EXPECT_EQ(prefs.GetInt("language"), 5);
  EXPECT_EQ(prefs.GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(prefs.GetFloat("bgm"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("whole", -1.0f), 1.0f);  // a whole float stays a float
  EXPECT_EQ(prefs.GetString("player"), "Ko \"Ne\" \xEB\x83\xA5");
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_FALSE(prefs.HasKey("gone"));

  // Read as another type, a value gives the default.
  EXPECT_EQ(prefs.GetInt("bgm", 7), 7);
  EXPECT_EQ(prefs.GetFloat("language", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("language", "none"), "none");
  EXPECT_EQ(prefs.GetInt("missing", 3), 3);

  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(PlayerPrefs(file_).HasKey("language"));
}

TEST_F(PlayerPrefsTest, FlushWritesOnlyAfterAChange) {
  PlayerPrefs prefs(file_);
  EXPECT_FALSE(prefs.FlushIfDirty());
  EXPECT_FALSE(fs::exists(file_));

  prefs.SetInt("language", 1);
  EXPECT_TRUE(prefs.FlushIfDirty());
  EXPECT_EQ(PlayerPrefs(file_).GetInt("language"), 1);
  EXPECT_FALSE(prefs.FlushIfDirty());

  prefs.SetInt("language", 1);  // the same value is no change
  EXPECT_FALSE(prefs.FlushIfDirty());
}

TEST_F(PlayerPrefsTest, AnUnfinishedTempFileIsIgnoredAndTheOldFileKept) {
  SaveKnownSettings();
  Write(folder_ / "prefs.json.tmp", "{\"volume\": 0.9, \"langu");  // torn mid-write
  ExpectKnownSettings();
  EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, AFailedRenameKeepsTheOldFileAndRetriesAfterTheNextChange) {
  SaveKnownSettings();
  const std::string before = Read(file_);

  PlayerPrefs prefs(file_);
  prefs.SetRenameStep([](const fs::path&, const fs::path&) {
    return std::make_error_code(std::errc::io_error);
  });
  prefs.SetFloat("volume", 0.75f);
  {
    engine::LogCapture capture;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(capture.Contains("Cannot replace the settings file"));
  }
  EXPECT_EQ(Read(file_), before);
  EXPECT_FALSE(fs::exists(prefs.TempPath()));
  ExpectKnownSettings();

  // No retry every frame while nothing changed; the next change writes again.
  prefs.SetRenameStep(nullptr);
  EXPECT_FALSE(prefs.FlushIfDirty());
  prefs.SetInt("language", 3);
  EXPECT_TRUE(prefs.FlushIfDirty());
  PlayerPrefs reloaded(file_);
  EXPECT_EQ(reloaded.GetFloat("volume"), 0.75f);
  EXPECT_EQ(reloaded.GetInt("language"), 3);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideAndSettingsStartEmpty) {
  const std::string damaged[] = {"not json at all", "", "{\"volume\": 0.5", "[1, 2, 3]", "\"text\""};
  for (const std::string& text : damaged) {
    Write(file_, text);
    engine::LogCapture capture;
    PlayerPrefs prefs(file_);
    EXPECT_FALSE(prefs.HasKey("volume")) << text;
    EXPECT_FALSE(fs::exists(file_)) << text;
    EXPECT_EQ(Read(folder_ / "prefs.json.bad"), text);
    EXPECT_TRUE(capture.Contains("is damaged")) << text;
  }
}

TEST_F(PlayerPrefsTest, ValuesTheSettingsCannotHoldAreLeftOut) {
  Write(file_, R"({"flag": true, "list": [1], "huge": 3000000000, "far": 1e300, "volume": 0.5})");
  engine::LogCapture capture;
  PlayerPrefs prefs(file_);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  for (const char* key : {"flag", "list", "huge", "far"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
  EXPECT_TRUE(capture.Contains("\"huge\" holds 3000000000"));

  prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("bgm", std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_FALSE(prefs.HasKey("bgm"));
}

}  // namespace
