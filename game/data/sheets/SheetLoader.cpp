/*
 * Holds the parts of the sheet loader that do not depend on the row type: reading the file,
 * checking header and row length, converting cells and wording the errors. The templates in the
 * header call them in a fixed order: CSV problems first, then the header, then each row's length,
 * its cells and their minimums. Problems are appended to the caller's `errors` and loading goes on
 * where it can, so one run shows many mistakes. No state is kept between calls.
 */
#include "game/data/sheets/SheetLoader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/data/sheets/SheetValue.h"

namespace game {

namespace {

std::string Quoted(std::string_view text) {
  return text.empty() ? std::string("nothing") : "\"" + std::string(text) + "\"";
}

// Indexes count from 0 in the code but from 1 in messages, so index 0 is shown as 1.
std::string Position(std::size_t index) { return std::to_string(index + 1); }

// A header cell with no name still needs something to point at.
std::string ColumnLabel(std::string_view name, std::size_t index) {
  return name.empty() ? "(column " + Position(index) + ")" : std::string(name);
}

template <typename Range, typename Value> bool Contains(const Range& range, const Value& value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

}  // namespace

std::string SheetLoader::FileName(std::string_view sheetName) {
  return std::string(sheetName) + ".csv";
}

// A file that cannot be opened gives nullopt, while an empty one gives an empty string, which
// CheckHeader reports later as a missing header row.
std::optional<std::string> SheetLoader::ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the line ends as they are in the file, leaving them to the CSV reader on
  // every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string SheetLoader::Error(std::string_view file, int line, std::string_view column,
                               std::string_view what) {
  std::ostringstream text;
  text << file << ':' << line << ": " << column << ": " << what;
  return text.str();
}

std::string SheetLoader::Expected(ColumnType type, std::string_view found) {
  switch (type) {
    case ColumnType::Int:
      return "an integer expected, found " + Quoted(found);
    case ColumnType::Float:
      return "a finite number expected, found " + Quoted(found);
    case ColumnType::Bool:
      return "true or false expected, found " + Quoted(found);
    case ColumnType::IntList:
      return "integers separated by commas expected, found " + Quoted(found);
    case ColumnType::Text:
      break;
  }
  return "a text expected";
}

void SheetLoader::ReportCsvProblems(std::string_view file, const engine::CsvTable& table,
                                    const std::vector<std::string_view>& names, Errors& errors) {
  for (const engine::CsvProblem& problem : table.problems) {
    // A problem can lie beyond the last known column: field 8 of a sheet with 8 columns has no
    // name and is shown as "(column 9)".
    const std::string column = problem.field < names.size() ? std::string(names[problem.field])
                                                            : ColumnLabel({}, problem.field);
    errors.push_back(Error(file, problem.line, column, problem.what));
  }
}

// Returns true only if the header has exactly the expected names in order, which lets LoadText
// match cells to columns by position alone.
bool SheetLoader::CheckHeader(std::string_view file, const engine::CsvTable& table,
                              const std::vector<std::string_view>& names, Errors& errors) {
  // Stopping here also protects LoadText, which later subtracts the header from the record count
  // and would wrap around at zero.
  if (table.records.empty()) {
    errors.push_back(Error(file, 1, names.front(), "a header row expected, the file is empty"));
    return false;
  }
  const engine::CsvRecord& header = table.records.front();
  if (header.broken) return false;  // already reported by the reader
  const std::vector<std::string>& found = header.fields;
  // `errors` may already hold entries from elsewhere, so success is judged by growth, not by
  // emptiness.
  const std::size_t before = errors.size();

  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!Contains(found, names[i])) {
      errors.push_back(Error(file, header.line, names[i],
                             "a column expected at position " + Position(i) + ", not found"));
    }
  }
  for (std::size_t j = 0; j < found.size(); ++j) {
    // A misspelt name gives two errors, one for the column missing and one for the unknown name.
    // For a repeated name, the search finds the earlier copy, so only the later ones are reported.
    const auto first = std::find(found.begin(), found.end(), found[j]);
    if (!Contains(names, found[j])) {
      errors.push_back(Error(file, header.line, ColumnLabel(found[j], j),
                             "no column of this name expected (position " + Position(j) + ")"));
    } else if (first != found.begin() + static_cast<std::ptrdiff_t>(j)) {
      errors.push_back(
          Error(file, header.line, found[j],
                "one column of this name expected, found another at position " + Position(j)));
    }
  }
  // Past this point each expected name occurs once and no other does, so both lists have the same
  // length and `found[i]` stays in range.
  if (errors.size() != before) return false;

  // The same names, so only the order can differ.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Two swapped columns give two errors, one for each position.
    if (found[i] != names[i]) {
      errors.push_back(Error(file, header.line, names[i],
                             "the column expected at position " + Position(i) + ", found " +
                                 Quoted(found[i]) + " there"));
    }
  }
  return errors.size() == before;
}

// LoadText reads one field per schema column without a further check, so a short row must be
// stopped here.
bool SheetLoader::CheckFieldCount(std::string_view file, const engine::CsvRecord& record,
                                  const std::vector<std::string_view>& names, Errors& errors) {
  const std::size_t count = record.fields.size();
  if (count < names.size()) {
    // The first missing column gets the blame: a row with 5 of 7 values points at `names[5]`, the
    // sixth.
    errors.push_back(Error(file, record.line, names[count],
                           "a value expected, the row has only " + std::to_string(count) + " of " +
                               std::to_string(names.size())));
    return false;
  }
  if (count > names.size()) {
    errors.push_back(Error(file, record.line, names.back(),
                           "the end of the row expected after " + std::to_string(names.size()) +
                               " values, found " + std::to_string(count)));
    return false;
  }
  return true;
}

// LoadText picks the overload by the type of the bound member; the column's declared type must
// agree as well. `out` is written only on success.
SheetLoader::Fault SheetLoader::Fill(ColumnType type, std::string_view text,
                                     services::MaskedInt& out) {
  const auto value = SheetValue::ParseInt(text);
  if (type != ColumnType::Int || !value) return Fault::NotOfItsType;
  out = *value;
  return Fault::None;
}

SheetLoader::Fault SheetLoader::Fill(ColumnType type, std::string_view text,
                                     services::MaskedFloat& out) {
  const auto value = SheetValue::ParseFloat(text);
  if (type != ColumnType::Float || !value) return Fault::NotOfItsType;
  out = *value;
  return Fault::None;
}

SheetLoader::Fault SheetLoader::Fill(ColumnType type, std::string_view text,
                                     services::MaskedBool& out) {
  const auto value = SheetValue::ParseBool(text);
  if (type != ColumnType::Bool || !value) return Fault::NotOfItsType;
  out = *value;
  return Fault::None;
}

// A list is parsed just to check it; the original text is stored. Plain text is taken as it is,
// even when empty.
SheetLoader::Fault SheetLoader::Fill(ColumnType type, std::string_view text,
                                     services::MaskedString& out) {
  if (type == ColumnType::IntList && !SheetValue::ParseIntList(text)) return Fault::NotOfItsType;
  out = std::string(text);
  return Fault::None;
}

// Called after Fill has accepted the text, so the fallback values for failed parsing do not decide
// a result there. The minimum itself is allowed: with -1, the value -1 passes and -2 is below.
bool SheetLoader::Below(ColumnType type, std::string_view text, std::int32_t minimum) {
  switch (type) {
    case ColumnType::Int:
      return SheetValue::ParseInt(text).value_or(minimum) < minimum;
    case ColumnType::Float:
      return SheetValue::ParseFloat(text).value_or(0.0f) < static_cast<float>(minimum);
    case ColumnType::IntList: {
      const auto values = SheetValue::ParseIntList(text);
      // One low number is enough to refuse the list; an empty list has none and passes.
      return values && std::any_of(values->begin(), values->end(),
                                   [minimum](std::int32_t v) { return v < minimum; });
    }
    case ColumnType::Bool:
    case ColumnType::Text:
      break;
  }
  return false;
}

}  // namespace game
