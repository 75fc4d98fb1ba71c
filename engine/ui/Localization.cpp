/*
 * Indexes a folder of CSV files by file stem, parses a language only when it is first needed, and
 * looks keys up in the current table, then in English. LoadFolder must come first: it fills the
 * index, loads English and clears everything taken from an earlier folder. SetLanguage then only
 * repoints the current table; parsed tables stay in memory, so switching back reads no file.
 */
#include "engine/ui/Localization.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/core/CsvReader.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kExtension = ".csv";

// Inserted text is not searched again, so a value that itself holds the placeholder goes in as it
// is: "{0} of {0}" with "7" gives "7 of 7". from must not be empty, or the search would never
// advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos;
       at = text.find(from, start)) {
    result.append(text, start, at - start);
    result.append(to);
    start = at + from.size();
  }
  result.append(text, start);
  return result;
}

}  // namespace

Localization& Localization::Instance() {
  if (!instance_) instance_ = std::make_unique<Localization>();
  return *instance_;
}

void Localization::ResetInstance() { instance_.reset(); }

bool Localization::LoadFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  files_.clear();
  loaded_.clear();
  // Both pointers lead into loaded_, whose tables were just destroyed, so they must be dropped
  // with it.
  currentTable_ = nullptr;
  fallbackTable_ = nullptr;
  current_.clear();
  reportedMissing_.clear();
  // Counted before anything can fail, because even a failed load changes what Get returns: with no
  // tables, keys read as themselves.
  ++revision_;

  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    LogError("text tables: cannot read the folder ", folder.string(), ": ", error.message());
    return false;
  }
  for (const auto& entry : entries) {
    const std::filesystem::path& file = entry.path();
    if (file.extension() == kExtension && entry.is_regular_file(error)) {
      files_[file.stem().string()] = file;
    }
  }

  fallbackTable_ = Load(kFallbackLanguage);
  // Without English both table pointers stay null, but files_ is kept, so SetLanguage can still
  // select another table, which then has no fallback.
  if (!fallbackTable_) {
    LogError("text tables: ", folder.string(), " has no usable English table (", kFallbackLanguage,
             kExtension, "); missing texts will show their keys");
    return false;
  }
  currentTable_ = fallbackTable_;
  current_ = kFallbackLanguage;
  return true;
}

std::vector<std::string> Localization::Languages() const {
  std::vector<std::string> names;
  for (const auto& [name, file] : files_) names.push_back(name);
  return names;
}

bool Localization::HasLanguage(std::string_view name) const { return files_.contains(name); }

bool Localization::SetLanguage(std::string_view name) {
  if (!HasLanguage(name)) {
    LogError("text tables: no table '", name, "' in ", folder_.string(), "; keeping '", current_,
             "'");
    return false;
  }
  // Loaded before any member changes, so a table that cannot be used leaves the language and the
  // revision as they were.
  const Table* table = Load(name);
  if (!table) return false;
  currentTable_ = table;
  current_ = name;
  ++revision_;
  return true;
}

// A table that fails is not remembered, so the next request reads its file again. The returned
// pointer stays valid until LoadFolder clears loaded_, since a std::map does not move its elements
// when others are added.
const Localization::Table* Localization::Load(std::string_view name) {
  if (auto found = loaded_.find(name); found != loaded_.end()) return &found->second;
  const auto file = files_.find(name);
  if (file == files_.end()) return nullptr;

  const std::string fileName = file->second.string();
  const std::optional<std::string> text = ReadFileText(file->second);
  if (!text) {
    LogError(fileName, ": cannot be read");
    return nullptr;
  }

  const CsvTable csv = CsvReader::Parse(*text);
  for (const CsvProblem& problem : csv.problems) {
    LogError(fileName, ":", problem.line, ": ", problem.what);
  }
  if (csv.records.empty() || csv.records[0].broken ||
      csv.records[0].fields != std::vector<std::string>{"key", "text"}) {
    LogError(fileName, ":", csv.records.empty() ? 1 : csv.records[0].line,
             ": expected the header row \"key,text\"");
    return nullptr;
  }

  Table table;
  for (std::size_t r = 1; r < csv.records.size(); ++r) {
    const CsvRecord& record = csv.records[r];
    // A broken row is skipped so one slip does not cost the whole language.
    if (record.broken) continue;
    if (record.fields.size() != 2) {
      LogError(fileName, ":", record.line, ": expected 2 fields (key,text), found ",
               record.fields.size(), "; quote a text that holds commas");
      continue;
    }
    const std::string& key = record.fields[0];
    if (key.empty()) {
      LogError(fileName, ":", record.line, ": empty key");
      continue;
    }
    if (table.contains(key)) {
      LogWarning(fileName, ":", record.line, ": key '", key, "' repeats; the first text is kept");
      continue;
    }
    table.emplace(key, record.fields[1]);
  }
  return &loaded_.emplace(std::string(name), std::move(table)).first->second;
}

const std::string* Localization::Find(std::string_view key) const {
  for (const Table* table : {currentTable_, fallbackTable_}) {
    if (!table) continue;
    if (auto found = table->find(key); found != table->end()) return &found->second;
  }
  return nullptr;
}

std::string Localization::Get(std::string_view key) const {
  if (const std::string* text = Find(key)) return *text;
  // insert tells whether the key is new to the set. Only LoadFolder empties the set, so a language
  // switch does not repeat the warning.
  if (reportedMissing_.insert(std::string(key)).second) {
    LogWarning("text tables: no text for key '", key, "' in '", current_, "'",
               current_ == kFallbackLanguage ? "" : " nor in English");
  }
  return std::string(key);
}

bool Localization::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Localization::Format(std::string_view key, std::string_view value) const {
  return ReplaceAll(Get(key), kPlaceholder, value);
}

}  // namespace engine
