#pragma once
// Feature switches fixed when the game is built.
#include <array>

namespace game {

struct SharedIntConfig {
  static constexpr std::array<int, 4> allowedLanguages{1, 0, 2, 5};
  static constexpr bool furnitureEnabled = true;
  static constexpr int maxMainEventIndex = 0;
};

}  // namespace game
