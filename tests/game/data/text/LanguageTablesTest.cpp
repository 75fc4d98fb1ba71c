// The shipped text tables: each one must load cleanly, speak of the same keys as English and keep
// every placeholder, or a label shows a key, an English word or a value in the wrong place.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CsvReader.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/ui/Localization.h"

namespace game {
namespace {

using engine::Localization;

const std::filesystem::path kFolder = CATTOWN_ASSETS "/lang";
const std::string kEnglish(Localization::kFallbackLanguage);

// Every table the game ships, sorted as Localization::Languages lists them.
const std::vector<std::string> kTables = {"en", "es", "fr", "id", "it", "ja",      "ko",
                                          "nl", "pt", "ru", "th", "vi", "zh-Hans", "zh-Hant"};

// The languages a player can pick besides English; their tables must really be translated.
const std::vector<std::string> kSelectable = {"ko", "ja", "nl"};

// Keys whose text is the same in every table: the Korean object particles are grammar data that
// only Korean words ever pick up.
const std::set<std::string> kSharedKeys = {"korean_particle_final", "korean_particle_open"};

// Words a language takes over from English as they stand.
const std::map<std::string, std::set<std::string>> kSameAsEnglish = {
    {"nl", {"work_name_28" /* Kotatsu */, "equip_name_skateboard"}},
};

struct Row {
  std::string key;
  std::string text;
};

// The rows of a table in file order, as the engine's CSV reader sees them.
std::optional<std::vector<Row>> ReadRows(const std::string& table) {
  const std::optional<std::string> text = engine::ReadFileText(kFolder / (table + ".csv"));
  if (!text) return std::nullopt;
  const engine::CsvTable csv = engine::CsvReader::Parse(*text);
  std::vector<Row> rows;
  for (std::size_t r = 1; r < csv.records.size(); ++r) {
    // A broken record is left out as the engine leaves it out; loading reports it.
    const engine::CsvRecord& record = csv.records[r];
    if (!record.broken && record.fields.size() == 2) {
      rows.push_back({record.fields[0], record.fields[1]});
    }
  }
  return rows;
}

std::map<std::string, std::string> ByKey(const std::vector<Row>& rows) {
  std::map<std::string, std::string> texts;
  for (const Row& row : rows) texts.emplace(row.key, row.text);
  return texts;
}

std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{[0-9]+\})");
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
    found.insert(it->str());
  }
  return found;
}

std::string Join(const std::set<std::string>& items) {
  std::string text = "[";
  for (const std::string& item : items) text += (text.size() > 1 ? " " : "") + item;
  return text + "]";
}

// Numbers, placeholders, signs and a unit mark of up to two Latin letters ("{0}m", "{0} x{1}")
// read the same in many languages.
bool HoldsNoWords(const std::string& text) {
  static const std::regex placeholder(R"(\{[0-9]+\})");
  int letters = 0;
  for (const char c : std::regex_replace(text, placeholder, "")) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return false;
    if (std::isalpha(byte)) ++letters;
  }
  return letters <= 2;
}

class LanguageTablesTest : public testing::Test {
 protected:
  void SetUp() override {
    Localization::ResetInstance();
    ASSERT_TRUE(Localization::Instance().LoadFolder(kFolder));
    const std::optional<std::vector<Row>> english = ReadRows(kEnglish);
    ASSERT_TRUE(english.has_value()) << "cannot read the English table";
    english_ = ByKey(*english);
    ASSERT_FALSE(english_.empty());
  }
  void TearDown() override { Localization::ResetInstance(); }

  std::map<std::string, std::string> english_;
};

TEST_F(LanguageTablesTest, EveryTableLoadsWithoutComplaintAndReadsBackAsWritten) {
  Localization& texts = Localization::Instance();
  EXPECT_EQ(texts.Languages(), kTables);
  for (const std::string& table : kTables) {
    std::vector<std::string> complaints;
    {
      engine::LogCapture capture;
      EXPECT_TRUE(texts.SetLanguage(table)) << table << ": the table does not load";
      complaints = capture.Lines();
    }
    for (const std::string& line : complaints) ADD_FAILURE() << table << ": " << line;

    const std::optional<std::vector<Row>> rows = ReadRows(table);
    ASSERT_TRUE(rows.has_value()) << table << ": cannot be read";
    for (const Row& row : *rows) {
      EXPECT_EQ(texts.Get(row.key), row.text) << table << ": key '" << row.key << "'";
    }
  }
}

TEST_F(LanguageTablesTest, EveryTableHasTheKeysAndPlaceholdersOfEnglish) {
  for (const std::string& table : kTables) {
    if (table == kEnglish) continue;
    const std::optional<std::vector<Row>> rows = ReadRows(table);
    ASSERT_TRUE(rows.has_value()) << table << ": cannot be read";
    const std::map<std::string, std::string> texts = ByKey(*rows);

    for (const auto& [key, englishText] : english_) {
      const auto found = texts.find(key);
      if (found == texts.end()) {
        ADD_FAILURE() << table << ": key '" << key << "' is missing";
        continue;
      }
      const std::set<std::string> want = Placeholders(englishText);
      const std::set<std::string> have = Placeholders(found->second);
      if (have != want) {
        ADD_FAILURE() << table << ": key '" << key << "' has placeholders " << Join(have)
                      << " where English has " << Join(want) << " (\"" << found->second << "\")";
      }
    }
    for (const auto& [key, text] : texts) {
      if (!english_.contains(key)) {
        ADD_FAILURE() << table << ": key '" << key << "' is not in the English table";
      }
    }
  }
}

TEST_F(LanguageTablesTest, SelectableTablesAreTranslated) {
  for (const std::string& table : kSelectable) {
    const std::optional<std::vector<Row>> rows = ReadRows(table);
    ASSERT_TRUE(rows.has_value()) << table << ": cannot be read";
    const auto allowed = kSameAsEnglish.find(table);
    for (const Row& row : *rows) {
      const auto englishText = english_.find(row.key);
      if (englishText == english_.end() || row.text != englishText->second) continue;
      if (HoldsNoWords(row.text) || kSharedKeys.contains(row.key)) continue;
      if (allowed != kSameAsEnglish.end() && allowed->second.contains(row.key)) continue;
      ADD_FAILURE() << table << ": key '" << row.key << "' still reads as English: \"" << row.text
                    << "\"";
    }
  }
}

}  // namespace
}  // namespace game
