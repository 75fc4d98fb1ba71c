#pragma once
// Reads the sound recipe file. Every entry is checked on its own: a bad one is reported as
// "file: entry: field: what was expected" and left out, and the rest load.
//
// The file: {"sounds": [{"name": "coin_pickup", "layers": [{"wave": "sine", ...}]}, ...]}.
// Names are lower_snake_case and unique. The fields and their ranges are those of SoundRecipe;
// notes are written "C5 E5:0.5 r:1 C4+E4+G4:2 |" (pitch, + for a chord, r for a rest, :beats,
// | between bars) at the sound's "tempo" in beats per minute.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

struct SoundRecipeFile {
  std::vector<SoundRecipe> recipes;
  std::vector<std::string> errors;
};

class SoundRecipeReader {
 public:
  static SoundRecipeFile ReadFile(const std::filesystem::path& file);
  // fileName only labels the messages.
  static SoundRecipeFile ReadText(std::string_view text, std::string_view fileName);
};

}  // namespace engine
