#pragma once
// Filling a localised text's "{0}" and "{1}" marks, shared by every rule that words a title.
#include <string>
#include <string_view>

namespace game {

// Every "{0}" replaced by first and every "{1}" by second, in one pass, so a value is never
// filled again.
inline std::string FillTwo(std::string_view format, std::string_view first,
                           std::string_view second) {
  std::string text;
  for (std::size_t i = 0; i < format.size();) {
    const std::string_view rest = format.substr(i);
    if (rest.starts_with("{0}")) {
      text += first;
      i += 3;
    } else if (rest.starts_with("{1}")) {
      text += second;
      i += 3;
    } else {
      text += format[i++];
    }
  }
  return text;
}

}  // namespace game
