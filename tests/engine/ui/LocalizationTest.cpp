/*
 * Writes small CSV tables into a temporary folder, loads them through the shared Localization
 * instance and checks the texts and the log lines that come back. A lookup goes from the current
 * language to English and then to the key itself. The instance outlives a single test, so it is
 * reset before and after each one. Where a test expects a report, the log capture has to start
 * before the call that makes it.
 */
#include "engine/ui/Localization.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Localization;

class LocalizationTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two runs of the same test at the same time out of each other's folder.
    folder_ = fs::path(testing::TempDir()) /
              ("lang-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Localization::ResetInstance();
  }
  void TearDown() override {
    Localization::ResetInstance();
    fs::remove_all(folder_);
  }

  void Write(const std::string& name, const std::string& text) {
    // Binary mode writes the bytes as given, so the line ends and the byte order mark reach the
    // parser unchanged.
    std::ofstream(folder_ / (name + ".csv"), std::ios::binary) << text;
  }
  Localization& Loaded() {
    Localization& texts = Localization::Instance();
    // ASSERT would not compile here, since it needs a function that returns void.
    EXPECT_TRUE(texts.LoadFolder(folder_));
    return texts;
  }

  fs::path folder_;
};

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKeyReportedOnce) {
  Write("en", "key,text\ngreeting,Hello\nfarewell,Bye\n");
  Write("ko", "key,text\ngreeting,안녕\n");
  Localization& texts = Loaded();
  EXPECT_EQ(texts.CurrentLanguage(), "en");
  EXPECT_EQ(texts.Languages(), (std::vector<std::string>{"en", "ko"}));

  ASSERT_TRUE(texts.SetLanguage("ko"));
  EXPECT_EQ(texts.CurrentLanguage(), "ko");
  EXPECT_EQ(texts.Get("greeting"), "안녕");
  EXPECT_EQ(texts.Get("farewell"), "Bye");
  // Has also counts a key that only the English table holds.
  EXPECT_TRUE(texts.Has("farewell"));
  EXPECT_FALSE(texts.Has("title"));

  engine::LogCapture capture;
  EXPECT_EQ(texts.Get("title"), "title");
  EXPECT_EQ(texts.Get("title"), "title");
  // Two lookups of the same unknown key leave a single line.
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("'title'"));

  ASSERT_TRUE(texts.SetLanguage("en"));
  EXPECT_EQ(texts.Get("greeting"), "Hello");
}

TEST_F(LocalizationTest, ReadsQuotedTexts) {
  // The table starts with a UTF-8 byte order mark and has CRLF line ends and a blank row. A
  // doubled quote inside quotes stands for one quote, a CRLF inside quotes is read as a plain line
  // feed, and spaces around an unquoted text are kept.
  Write("en",
        "\xEF\xBB\xBF"
        "key,text\r\n"
        "comma,\"Gold, energy\"\r\n"
        "\r\n"
        "quotes,\"Say \"\"meow\"\"\"\r\n"
        "lines,\"First\r\nSecond\"\r\n"
        "empty,\r\n"
        "spaces, kept \r\n"
        "last,no line end");
  engine::LogCapture capture;
  Localization& texts = Loaded();
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"comma", "Gold, energy"},  {"quotes", "Say \"meow\""},
      {"lines", "First\nSecond"}, {"empty", ""},
      {"spaces", " kept "},       {"last", "no line end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(texts.Has(c.key));
    EXPECT_EQ(texts.Get(c.key), c.text);
  }
  // Neither the blank row nor the empty text counts as an error.
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(LocalizationTest, ReportsBrokenRowsWithTheirLinesAndKeepsTheRest) {
  Write("en",
        "key,text\n"
        "good,Fine\n"
        "split,Gold, energy\n"
        ",No key\n"
        "good,Again\n"
        "after,Still read\n"
        "open,\"never closed\nlost,Gone\n");
  engine::LogCapture capture;
  Localization& texts = Loaded();
  // When a key repeats, the first text wins.
  EXPECT_EQ(texts.Get("good"), "Fine");
  EXPECT_EQ(texts.Get("after"), "Still read");
  EXPECT_FALSE(texts.Has("split"));
  EXPECT_FALSE(texts.Has("open"));
  EXPECT_FALSE(texts.Has("lost"));
  const std::string file = (folder_ / "en.csv").string();
  EXPECT_TRUE(capture.Contains(file + ":3: expected 2 fields"));
  EXPECT_TRUE(capture.Contains(file + ":4: empty key"));
  EXPECT_TRUE(capture.Contains(file + ":5: key 'good' repeats"));
  EXPECT_TRUE(capture.Contains(file + ":7: a closing quote expected before the end of the file"));
}

TEST_F(LocalizationTest, KeepsTheCurrentTableWhenAnotherCannotBeUsed) {
  Write("en", "key,text\ngreeting,Hello\n");
  Write("ja", "name,value\ngreeting,こんにちは\n");
  Localization& texts = Loaded();

  // The capture starts after the folder was loaded, so the complaint about the header has to come
  // from SetLanguage.
  engine::LogCapture capture;
  EXPECT_FALSE(texts.SetLanguage("ja"));
  EXPECT_TRUE(capture.Contains("ja.csv:1: expected the header row \"key,text\""));
  EXPECT_FALSE(texts.SetLanguage("xx"));
  EXPECT_TRUE(capture.Contains("no table 'xx'"));
  EXPECT_EQ(texts.CurrentLanguage(), "en");
  EXPECT_EQ(texts.Get("greeting"), "Hello");
}

TEST_F(LocalizationTest, AFolderWithoutEnglishIsReportedButItsTablesStillServe) {
  Write("ko", "key,text\ngreeting,안녕\n");
  Localization& texts = Localization::Instance();
  engine::LogCapture capture;
  // The load reports failure for want of English, yet the Korean table can still be chosen below.
  EXPECT_FALSE(texts.LoadFolder(folder_));
  EXPECT_TRUE(capture.Contains("no usable English table"));
  EXPECT_EQ(texts.CurrentLanguage(), "");

  ASSERT_TRUE(texts.SetLanguage("ko"));
  EXPECT_EQ(texts.Get("greeting"), "안녕");
  // With no English table to fall back on, a key missing from Korean gives the key itself.
  EXPECT_EQ(texts.Get("farewell"), "farewell");

  EXPECT_FALSE(texts.LoadFolder(folder_ / "missing"));
  EXPECT_TRUE(capture.Contains("cannot read the folder"));
  // A failed load also drops the tables found by the earlier one.
  EXPECT_TRUE(texts.Languages().empty());
}

TEST_F(LocalizationTest, FormatFillsThePlaceholder) {
  Write("en", "key,text\nhours,{0}h\nboth,{0} of {0}\nplain,Just now\n");
  Localization& texts = Loaded();
  EXPECT_EQ(texts.Format("hours", 12), "12h");
  EXPECT_EQ(texts.Format("hours", "three"), "threeh");
  // This number does not fit into 32 bits, so it shows that the value is not narrowed on the way.
  EXPECT_EQ(texts.Format("hours", std::int64_t{-40000000000}), "-40000000000h");
  EXPECT_EQ(texts.Format("both", 2), "2 of 2");
  EXPECT_EQ(texts.Format("plain", 5), "Just now");
  // An unknown key serves as its own pattern, so its placeholder is filled too.
  EXPECT_EQ(texts.Format("missing {0}", 5), "missing 5");
}

}  // namespace
