/*
 * Reads a file's raw bytes through a string stream.
 */
#include "engine/core/FileText.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets no bad bit here, so it gives an empty string.
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

}  // namespace engine
