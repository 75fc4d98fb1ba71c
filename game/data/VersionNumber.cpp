/*
 * Splits dotted text into ints and orders two such lists, the first differing part deciding.
 */
#include "game/data/VersionNumber.h"

#include <algorithm>
#include <charconv>

namespace game {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  std::vector<int> parts;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    // An empty part is refused, so "", "1." and "1..2" all give none. A sign is refused here too,
    // since from_chars would accept a minus.
    if (part.empty() ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Digits alone can still overflow: 2147483648 is out of range for int, and the whole text is
    // refused.
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return VersionNumber(std::move(parts));
}

std::strong_ordering operator<=>(const VersionNumber& a, const VersionNumber& b) {
  const std::size_t count = std::max(a.parts_.size(), b.parts_.size());
  for (std::size_t i = 0; i < count; ++i) {
    const int left = i < a.parts_.size() ? a.parts_[i] : 0;
    const int right = i < b.parts_.size() ? b.parts_[i] : 0;
    // Parts compare as numbers, not text: for 1.10 against 1.9, 1 ties and 10 is above 9.
    if (left != right) return left <=> right;
  }
  return std::strong_ordering::equal;
}

}  // namespace game
