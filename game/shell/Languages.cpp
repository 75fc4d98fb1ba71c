#include "game/shell/Languages.h"

namespace game {

int Languages::IndexForDeviceLanguage(std::string_view code) {
  // "in" is the older code of Indonesian, still reported by some systems.
  if (code == "in") return 10;
  for (int i = 0; i < kCount; ++i) {
    if (kTableNames[static_cast<std::size_t>(i)] == code) return i;
  }
  return kEnglish;
}

std::string_view Languages::TableName(int index) {
  if (index < 0 || index >= kCount) return {};
  return kTableNames[static_cast<std::size_t>(index)];
}

}  // namespace game
