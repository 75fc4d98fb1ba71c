#pragma once
// The game's sound clips, synthesised once at start from assets/sounds/recipes.json and played by
// name (SoundManager asks here for each of its clips).
#include <filesystem>

#include "engine/audio/SoundBank.h"

namespace game {

class GameSounds {
 public:
  static engine::SoundBank& Bank();
  // Synthesises every recipe of the file into the bank; the number of clips made.
  static std::size_t Load(const std::filesystem::path& recipes);
  // An empty bank (tests).
  static void Reset();
};

}  // namespace game
