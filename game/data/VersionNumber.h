#pragma once
// An app version text such as "1.10.0", compared part by part: 1.10.0 is above 1.9.9 and below
// 2.0.0, and a missing part counts as 0 (1.2 equals 1.2.0).
#include <compare>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class VersionNumber {
 public:
  explicit VersionNumber(std::vector<int> parts) : parts_(std::move(parts)) {}

  // None unless the text is one or more dot-separated runs of digits, each within int.
  static std::optional<VersionNumber> Parse(std::string_view text);

  const std::vector<int>& Parts() const { return parts_; }

  friend std::strong_ordering operator<=>(const VersionNumber& a, const VersionNumber& b);
  friend bool operator==(const VersionNumber& a, const VersionNumber& b) {
    return (a <=> b) == std::strong_ordering::equal;
  }

 private:
  std::vector<int> parts_;
};

}  // namespace game
