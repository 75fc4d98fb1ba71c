#pragma once
// The widget kit's text table: one table per language, each a CSV file "<name>.csv" with the
// header "key,text". A text may hold commas, quotes and line breaks when quoted as RFC 4180 says.
//
// A key missing from the current table falls back to the English table, which is meant to hold
// every key; a key missing there too reads as the key itself, reported once. Main thread only.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
 public:
  // The table every other one falls back to.
  static constexpr std::string_view kFallbackLanguage = "en";
  // Where Format puts its value.
  static constexpr std::string_view kPlaceholder = "{0}";

  static Localization& Instance();
  // Back to no tables at all (tests).
  static void ResetInstance();

  // Forgets every table, learns the tables of `folder` by their file names and selects English.
  // False, with a log line, when the folder cannot be read or has no usable English table; the
  // other tables stay selectable.
  bool LoadFolder(const std::filesystem::path& folder);
  // The table names found by the last LoadFolder, sorted.
  std::vector<std::string> Languages() const;
  bool HasLanguage(std::string_view name) const;

  // Selects a table, reading it on first use. An unknown or unreadable table is reported and
  // leaves the current one selected.
  bool SetLanguage(std::string_view name);
  // Empty until a table has been selected.
  const std::string& CurrentLanguage() const { return current_; }
  // Counts changes of the texts Get returns (loads and language switches), so labels holding a
  // key know when to read it again.
  std::uint64_t revision() const { return revision_; }

  std::string Get(std::string_view key) const;
  // Whether Get finds a text, in the current table or in English.
  bool Has(std::string_view key) const;

  // The key's text with every "{0}" replaced by value.
  std::string Format(std::string_view key, std::string_view value) const;
  template <typename T>
  requires(!std::convertible_to<const T&, std::string_view>) std::string
      Format(std::string_view key, const T& value)
  const {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return Format(key, std::string_view(text.str()));
  }

 private:
  using Table = std::map<std::string, std::string, std::less<>>;

  // Reads the table on first use; nullptr when it cannot be read.
  const Table* Load(std::string_view name);
  const std::string* Find(std::string_view key) const;

  std::filesystem::path folder_;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
  std::map<std::string, Table, std::less<>> loaded_;
  const Table* currentTable_ = nullptr;
  const Table* fallbackTable_ = nullptr;
  std::string current_;
  std::uint64_t revision_ = 0;
  mutable std::set<std::string, std::less<>> reportedMissing_;

  inline static std::unique_ptr<Localization> instance_;
};

}  // namespace engine
