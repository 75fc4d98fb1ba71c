/*
 * Checks which log levels a shipping build keeps, and that the log file takes warnings and errors
 * and stays within its size limit by dropping its oldest lines. LogCapture collects lines in
 * memory, apart from the file. The minimum level and the log file are set through free functions
 * and outlast a test, so tests that change them set them again before they end.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileText.h"

namespace {

namespace fs = std::filesystem;
using engine::KeptInBuild;
using engine::LogLevel;

// The rule, as the compiler applies it: a shipping build keeps only warnings and errors.
static_assert(KeptInBuild(LogLevel::Warning, true) && KeptInBuild(LogLevel::Error, true));
static_assert(!KeptInBuild(LogLevel::Debug, true) && !KeptInBuild(LogLevel::Info, true));
static_assert(KeptInBuild(LogLevel::Debug, false) && KeptInBuild(LogLevel::Info, false));

// The second template argument picks the build kind, so one test program covers both. The minimum
// level is lowered to Debug first, so that a missing line was dropped by the build rule and not by
// the level.
TEST(LogTest, AShippingBuildDropsDebugAndInfoButKeepsWarningsAndErrors) {
  engine::SetMinLogLevel(LogLevel::Debug);
  engine::LogCapture capture;
  using engine::log_detail::LogIn;
  LogIn<LogLevel::Debug, true>("shipping debug");
  LogIn<LogLevel::Info, true>("shipping info");
  LogIn<LogLevel::Warning, true>("shipping warning");
  LogIn<LogLevel::Error, true>("shipping error");
  LogIn<LogLevel::Debug, false>("development debug");
  engine::SetMinLogLevel(LogLevel::Info);
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"warning: shipping warning", "error: shipping error",
                                      "debug: development debug"}));
}

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    folder_ = fs::path(testing::TempDir()) / ("log-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "log.txt";
  }
  void TearDown() override {
    // Lets go of the file before its folder is deleted, so later log lines do not go to a path
    // that is gone.
    engine::SetLogFile({});
    fs::remove_all(folder_);
  }
  std::string Read() { return engine::ReadFileText(file_).value_or(""); }

  fs::path folder_;
  fs::path file_;
};

TEST_F(LogFileTest, WarningsAndErrorsGoToTheFileWhichKeepsOnlyItsNewestLines) {
  constexpr std::size_t kLimit = 2000;
  engine::SetLogFile(file_, kLimit);
  engine::LogCapture capture;  // the file is written whatever the sink
  engine::LogInfo("an info line");
  for (int i = 0; i < 300; ++i) {
    if (i % 2) {
      engine::LogError("error line ", i);
    } else {
      engine::LogWarning("warning line ", i);
    }
  }
  const std::string text = Read();
  EXPECT_LE(text.size(), kLimit);
  EXPECT_GE(text.size(), kLimit / 4) << "trimming keeps the newest lines, not none";
  EXPECT_NE(text.find("[error] error line 299\n"), std::string::npos);
  EXPECT_NE(text.find("[warning] warning line 298\n"), std::string::npos);
  EXPECT_EQ(text.find("line 1\n"), std::string::npos);
  EXPECT_EQ(text.find("an info line"), std::string::npos);
  EXPECT_TRUE(text.starts_with("20")) << "the file starts on a whole line: " << text.substr(0, 40);
}

// 1000 lines of at least 11 bytes are more than ten times the limit. Nothing is logged before the
// file is read back, so the cut must happen in SetLogFile, and it must fall between two lines.
TEST_F(LogFileTest, AnOversizedFileFromAnEarlierRunIsCutBackWhenOpened) {
  {
    std::ofstream old(file_, std::ios::binary);
    for (int i = 0; i < 1000; ++i) old << "old line " << i << "\n";
  }
  engine::SetLogFile(file_, 1000);
  const std::string text = Read();
  EXPECT_LE(text.size(), 1000u);
  EXPECT_TRUE(text.ends_with("old line 999\n"));
  EXPECT_TRUE(text.starts_with("old line ")) << text.substr(0, 20);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsReportedAndLeftAlone) {
  fs::create_directories(file_);  // a folder in its place
  engine::SetLogFile(file_, 1000);
  engine::LogCapture capture;
  engine::LogError("still logged");
  EXPECT_TRUE(capture.Contains("still logged"));
  EXPECT_TRUE(fs::is_directory(file_));
}

}  // namespace
