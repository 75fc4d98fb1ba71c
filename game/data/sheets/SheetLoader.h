#pragma once
// Reads a sheet from its CSV file into its row list, checking the header against the sheet's
// columns (names and order) and every value against its column's type and lowest value. Each
// problem is reported as
//   "Entity_Work.csv:7: cost: a finite number expected, found \"1,5\""
//   "Entity_Work.csv:9: maxValue: a value of at least 0 expected, found \"-5\""
// and all of them are collected; the rows that passed are kept.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/CsvReader.h"
#include "game/data/sheets/SheetSchema.h"

namespace game {

class SheetLoader {
 public:
  using Errors = std::vector<std::string>;

  template <typename Sheet>
  static void LoadFile(const std::filesystem::path& folder, Sheet& sheet, Errors& errors) {
    const std::string file = FileName(Sheet::Schema().name);
    const std::optional<std::string> text = ReadFile(folder / file);
    if (!text) {
      sheet.list.clear();
      errors.push_back(file + ": the file expected in " + folder.string() + ", not found");
      return;
    }
    LoadText(*text, sheet, errors);
  }

  template <typename Sheet>
  static void LoadText(std::string_view text, Sheet& sheet, Errors& errors) {
    using Row = typename Sheet::Param;
    const SheetSchema<Row>& schema = Sheet::Schema();
    const std::string file = FileName(schema.name);
    std::vector<std::string_view> names;
    for (const auto& column : schema.columns) names.push_back(column.name);

    sheet.list.clear();
    const engine::CsvTable table = engine::CsvReader::Parse(text);
    ReportCsvProblems(file, table, names, errors);
    if (!CheckHeader(file, table, names, errors)) return;

    std::unordered_map<std::int32_t, int> indexLines;
    for (std::size_t r = 1; r < table.records.size(); ++r) {
      const engine::CsvRecord& record = table.records[r];
      if (record.broken || !CheckFieldCount(file, record, names, errors)) continue;
      Row row;
      bool valid = true;
      for (std::size_t c = 0; c < schema.columns.size(); ++c) {
        const SheetColumn<Row>& column = schema.columns[c];
        const std::string& value = record.fields[c];
        const Fault fault = std::visit(
            [&](auto member) { return Fill(column.type, value, row.*member); }, column.member);
        if (fault == Fault::None && column.minimum && Below(column.type, value, *column.minimum)) {
          valid = false;
          errors.push_back(Error(file, record.line, column.name,
                                 "a value of at least " + std::to_string(*column.minimum) +
                                     " expected, found \"" + value + "\""));
        } else if (fault != Fault::None) {
          valid = false;
          errors.push_back(Error(file, record.line, column.name, Expected(column.type, value)));
        }
      }
      if (!valid) continue;
      const auto [seen, added] = indexLines.emplace(row.index.Get(), record.line);
      if (!added) {
        errors.push_back(Error(file, record.line, "index",
                               "a unique index expected, " + std::to_string(row.index.Get()) +
                                   " is already on line " + std::to_string(seen->second)));
        continue;
      }
      sheet.list.push_back(std::move(row));
    }
    // Counted over every row of the file, so a bad value is not reported twice.
    const std::size_t rowCount = table.records.size() - 1;
    if (rowCount < schema.minRows) {
      errors.push_back(Error(file, table.records.back().line + 1, names.front(),
                             "at least " + std::to_string(schema.minRows) +
                                 " rows expected, found " + std::to_string(rowCount)));
    }
  }

  static std::string FileName(std::string_view sheetName);

 private:
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);
  static std::string Error(std::string_view file, int line, std::string_view column,
                           std::string_view what);
  static std::string Expected(ColumnType type, std::string_view found);
  static void ReportCsvProblems(std::string_view file, const engine::CsvTable& table,
                                const std::vector<std::string_view>& names, Errors& errors);
  static bool CheckHeader(std::string_view file, const engine::CsvTable& table,
                          const std::vector<std::string_view>& names, Errors& errors);
  static bool CheckFieldCount(std::string_view file, const engine::CsvRecord& record,
                              const std::vector<std::string_view>& names, Errors& errors);

  enum class Fault { None, NotOfItsType };
  static Fault Fill(ColumnType type, std::string_view text, services::MaskedInt& out);
  static Fault Fill(ColumnType type, std::string_view text, services::MaskedFloat& out);
  static Fault Fill(ColumnType type, std::string_view text, services::MaskedBool& out);
  static Fault Fill(ColumnType type, std::string_view text, services::MaskedString& out);
  // Whether a number already read (or any number of a list) is below `minimum`.
  static bool Below(ColumnType type, std::string_view text, std::int32_t minimum);
};

}  // namespace game
