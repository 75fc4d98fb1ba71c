/*
 * Turns the text of one sheet cell into a typed value, or nullopt when it does not fit. Numbers go
 * through ParseWhole, and a list runs ParseInt on each piece, so its items follow the rules of a
 * lone integer.
 */
#include "game/data/sheets/SheetValue.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

// from_chars stops quietly at the first character it cannot use, so the stop check is what rejects
// "12x". A number outside T's range, such as 3000000000 for an int32, comes back as an error.
template <typename T, typename... Options>
std::optional<T> ParseWhole(std::string_view text, Options... options) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, options...);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Only text is folded, so word must be given in lowercase.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != word[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> SheetValue::ParseInt(std::string_view text) {
  return ParseWhole<std::int32_t>(text, 10);
}

std::optional<float> SheetValue::ParseFloat(std::string_view text) {
  // from_chars would also take "inf" and "nan", which no tuning value can mean.
  const auto value = ParseWhole<float>(text, std::chars_format::general);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<bool> SheetValue::ParseBool(std::string_view text) {
  if (text == "1" || EqualsIgnoringCase(text, "true")) return true;
  if (text == "0" || EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<std::vector<std::int32_t>> SheetValue::ParseIntList(std::string_view text) {
  std::vector<std::int32_t> values;
  if (text.empty()) return values;
  for (;;) {
    const std::size_t comma = text.find(',');
    // With no comma left, substr takes the rest. "1," leaves an empty last piece, which ParseInt
    // refuses.
    const auto value = ParseInt(text.substr(0, comma));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) return values;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace game
