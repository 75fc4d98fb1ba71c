#pragma once
// How one sheet's file maps onto its row type: the columns in file order, each naming the member
// it fills. The value type a column accepts follows from the member's masked type.
//
//   Column("index", &Param::index)          int, from a MaskedInt
//   Column("cost", &Param::cost)            float, from a MaskedFloat
//   IntListColumn("subIndex", &Param::subIndex)   text holding "1,2,3" (or nothing)
//
// Numbers are never negative (indexes, counts, costs, chances, levels) unless the column says so:
//   Column("needWork", &Param::needWork).AtLeast(-1)   -1 stands for "none"
//   Column("offset", &Param::offset).AnySign()
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "services/masked/Masked.h"

namespace game {

enum class ColumnType { Int, Float, Bool, Text, IntList };

template <typename Row> struct SheetColumn {
  using Member = std::variant<services::MaskedInt Row::*, services::MaskedFloat Row::*,
                              services::MaskedBool Row::*, services::MaskedString Row::*>;
  std::string_view name;
  ColumnType type;
  Member member;
  // The lowest number the column (or each number of a list) may hold; none for any sign.
  std::optional<std::int32_t> minimum = 0;

  SheetColumn AtLeast(std::int32_t lowest) const {
    SheetColumn column = *this;
    column.minimum = lowest;
    return column;
  }
  SheetColumn AnySign() const {
    SheetColumn column = *this;
    column.minimum.reset();
    return column;
  }
};

template <typename Row> struct SheetSchema {
  std::string_view name;  // the sheet's name; its file is <name>.csv
  std::vector<SheetColumn<Row>> columns;
  std::size_t minRows = 0;  // fewer rows than the rules read by position is an error
};

template <typename Row>
SheetColumn<Row> Column(std::string_view name, services::MaskedInt Row::*member) {
  return {name, ColumnType::Int, member};
}
template <typename Row>
SheetColumn<Row> Column(std::string_view name, services::MaskedFloat Row::*member) {
  return {name, ColumnType::Float, member};
}
template <typename Row>
SheetColumn<Row> Column(std::string_view name, services::MaskedBool Row::*member) {
  return {name, ColumnType::Bool, member};
}
template <typename Row>
SheetColumn<Row> Column(std::string_view name, services::MaskedString Row::*member) {
  return {name, ColumnType::Text, member};
}
// Kept as text, as the rules split it themselves, but checked to be comma-separated integers.
template <typename Row>
SheetColumn<Row> IntListColumn(std::string_view name, services::MaskedString Row::*member) {
  return {name, ColumnType::IntList, member};
}

// The first row whose `index` equals the wanted value, or none.
template <typename Sheet>
const typename Sheet::Param* FindByIndex(const Sheet& sheet, std::int32_t index) {
  for (const auto& row : sheet.list) {
    if (row.index.Get() == index) return &row;
  }
  return nullptr;
}

// The row at a list position, or none past the end.
template <typename Sheet>
const typename Sheet::Param* RowAt(const Sheet& sheet, std::size_t position) {
  return position < sheet.list.size() ? &sheet.list[position] : nullptr;
}

}  // namespace game
