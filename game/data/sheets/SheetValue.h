#pragma once
// The value forms a sheet cell may take. Strict: no surrounding spaces, no leading '+', floats
// must be finite; a list is integers joined by commas with nothing between them, or empty.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class SheetValue {
 public:
  static std::optional<std::int32_t> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
  // true/false in any letter case, or 1/0.
  static std::optional<bool> ParseBool(std::string_view text);
  static std::optional<std::vector<std::int32_t>> ParseIntList(std::string_view text);
};

}  // namespace game
