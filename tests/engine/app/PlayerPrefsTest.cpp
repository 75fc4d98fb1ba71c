/*
 * Checks that settings survive in a JSON file and that trouble with that file neither stops the
 * game nor destroys data. Each test gets its own folder, writes through one PlayerPrefs and reads
 * back through a new one, so the answers come from disk and not from memory. Save writes a
 * temporary file and renames it over the old one, and tests replace the rename step to make it
 * fail. A file that cannot be read is moved aside under a numbered name.
 */
#include "engine/app/PlayerPrefs.h"
#include "engine/core/FileText.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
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
  // A file that is missing reads as an empty text.
  std::string Read(const fs::path& path) { return engine::ReadFileText(path).value_or(""); }
  // A file holding volume 0.25 and language 2, as a finished earlier save left it.
  void SaveKnownSettings() {
    PlayerPrefs prefs(file_);
    prefs.SetFloat("volume", 0.25f);
    prefs.SetInt("language", 2);
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on and is
    // still marked as failed.
    ASSERT_TRUE(prefs.Save());
  }
  // The defaults of -1 differ from the saved values, so a lost key cannot pass for a kept one.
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
    // Escaped quotes and bytes outside ASCII must come back unchanged.
    prefs.SetString("player", "Ko \"Ne\" \xEB\x83\xA5");
    prefs.SetString("empty", "");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());
  }
  PlayerPrefs prefs(file_);
  EXPECT_EQ(prefs.GetInt("language"), 5);
  EXPECT_EQ(prefs.GetInt("lowest"), std::numeric_limits<std::int32_t>::min());
  // Compared exactly, not nearly: the text in the file has to give back the same float.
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
  // The return value tells whether a write took place, so the second call, with nothing changed
  // since, gives false.
  EXPECT_TRUE(prefs.FlushIfDirty());
  EXPECT_EQ(PlayerPrefs(file_).GetInt("language"), 1);
  EXPECT_FALSE(prefs.FlushIfDirty());

  prefs.SetInt("language", 1);  // the same value is no change
  EXPECT_FALSE(prefs.FlushIfDirty());
}

TEST_F(PlayerPrefsTest, AnUnfinishedTempFileIsIgnoredAndTheOldFileKept) {
  SaveKnownSettings();
  Write(folder_ / "prefs.json.tmp", "{\"volume\": 0.9, \"langu");  // torn mid-write
  // Opening the settings here is also what deletes the temporary file, so the check below has to
  // come after it.
  ExpectKnownSettings();
  EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
}

TEST_F(PlayerPrefsTest, AFailedRenameKeepsTheOldFileAndRetriesAfterTheNextChange) {
  SaveKnownSettings();
  const std::string before = Read(file_);

  PlayerPrefs prefs(file_);
  // Stands in for the rename and reports an error, so Save gets as far as a complete temporary
  // file and then fails.
  prefs.SetRenameStep(
      [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::io_error); });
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
  // The volume of 0.75 is still unsaved in memory, yet the failed attempt has cleared the need to
  // write.
  EXPECT_FALSE(prefs.FlushIfDirty());
  // Has to differ from the stored 2, since setting an equal value is no change. The write it
  // causes takes the waiting volume along.
  prefs.SetInt("language", 3);
  EXPECT_TRUE(prefs.FlushIfDirty());
  PlayerPrefs reloaded(file_);
  EXPECT_EQ(reloaded.GetFloat("volume"), 0.75f);
  EXPECT_EQ(reloaded.GetInt("language"), 3);
}

TEST_F(PlayerPrefsTest, EachDamagedFileIsMovedAsideToItsOwnCopyAndSettingsStartEmpty) {
  // The last two are valid JSON but not objects, which counts as damage too. The unclosed object
  // shows that no part of a broken file is used.
  const std::string damaged[] = {"not json at all", "", "{\"volume\": 0.5", "[1, 2, 3]",
                                 "\"text\""};
  int n = 0;
  for (const std::string& text : damaged) {
    Write(file_, text);
    engine::LogCapture capture;
    PlayerPrefs prefs(file_);
    EXPECT_FALSE(prefs.HasKey("volume")) << text;
    EXPECT_FALSE(fs::exists(file_)) << text;
    EXPECT_TRUE(capture.Contains("is damaged")) << text;
    // Earlier copies stay in the folder, so the five files become bad-1 to bad-5 in turn.
    EXPECT_EQ(Read(folder_ / ("prefs.json.bad-" + std::to_string(++n))), text)
        << "an earlier copy is never replaced";
  }
  EXPECT_EQ(Read(folder_ / "prefs.json.bad-1"), damaged[0]);
}

// What happens on every start when the settings file is not a file the game can use.
TEST_F(PlayerPrefsTest, AFileThatCannotBeUsedLeavesTheDefaultsAndNeverThrows) {
  struct Case {
    const char* name;
    std::string fileName;
    const char* logged;
    bool saves;  // whether this run can still write its settings
  };
  const Case cases[] = {
      {"a folder", "prefs.json", "is a folder", true},
      // The name of its copy would be too long for the file system: it cannot be moved aside.
      {"a folder that cannot be moved aside", std::string(250, 'p'), "could not be moved aside",
       false},
  };
  for (const Case& c : cases) {
    const fs::path file = folder_ / c.fileName;
    // The inner folder gives the unusable one some content, which later shows that it was kept
    // whole.
    fs::create_directories(file / "inside");
    engine::LogCapture capture;
    // The optional lets the constructor run inside the no-throw check and the object live on after
    // it.
    std::optional<PlayerPrefs> prefs;
    ASSERT_NO_THROW(prefs.emplace(file)) << c.name;
    EXPECT_TRUE(capture.Contains(c.logged)) << c.name;
    EXPECT_EQ(prefs->GetInt("language", 4), 4) << c.name;
    prefs->SetInt("language", 1);
    EXPECT_EQ(prefs->GetInt("language", 4), 1) << c.name;
    bool saved = false;
    ASSERT_NO_THROW(saved = prefs->Save()) << c.name;
    EXPECT_EQ(saved, c.saves) << c.name;
    EXPECT_TRUE(fs::is_directory(c.saves ? folder_ / (c.fileName + ".bad-1") : file / "inside"))
        << c.name << ": the folder is kept";
  }
}

TEST_F(PlayerPrefsTest, ValuesOfOtherTypesAreKeptThroughARewrite) {
  // The numbers are picked for their limits: big is 2^53 + 1, which a double would round to
  // ...992, low is below the 32-bit range, and far is beyond the largest float.
  Write(file_, R"({"flag": true, "list": [1, "a"], "object": {"x": {"y": null}},
                   "big": 9007199254740993, "low": -3000000000, "far": 1e300, "volume": 0.5})");
  {
    PlayerPrefs prefs(file_);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_TRUE(prefs.HasKey("flag"));
    EXPECT_EQ(prefs.GetInt("big", 7), 7) << "read as a type it is not, a value gives the default";
    EXPECT_EQ(prefs.GetFloat("far", 2.0f), 2.0f);
    // A real change, so that Save rewrites the file and the untouched keys have to pass through
    // it.
    prefs.SetFloat("volume", 0.25f);
    ASSERT_TRUE(prefs.Save());
  }
  const auto json = nlohmann::json::parse(Read(file_));
  EXPECT_EQ(json["flag"], true);
  EXPECT_TRUE(json["flag"].is_boolean());
  EXPECT_EQ(json["list"], nlohmann::json::parse(R"([1, "a"])"));
  EXPECT_EQ(json["object"], nlohmann::json::parse(R"({"x": {"y": null}})"));
  EXPECT_EQ(json["big"].get<std::uint64_t>(), 9007199254740993u) << "not rounded through a double";
  EXPECT_EQ(json["low"].get<std::int64_t>(), -3000000000);
  EXPECT_EQ(json["far"].get<double>(), 1e300);
  EXPECT_EQ(json["volume"].get<float>(), 0.25f);

  // A setting written by these calls replaces a kept value of the same key.
  PlayerPrefs prefs(file_);
  prefs.SetInt("flag", 3);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(PlayerPrefs(file_).GetInt("flag"), 3);
}

TEST_F(PlayerPrefsTest, FloatsTheFileCannotHoldAreRefused) {
  Write(file_, R"({"volume": 0.5})");
  PlayerPrefs prefs(file_);
  prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  prefs.SetFloat("bgm", std::numeric_limits<float>::infinity());
  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_FALSE(prefs.HasKey("bgm"));
}

}  // namespace
