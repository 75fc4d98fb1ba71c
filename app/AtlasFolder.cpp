/*
 * Picks the folder with common.json beside the program's absolute path, else the one compiled in
 * as CATTOWN_ATLAS_DIR.
 */
#include "app/AtlasFolder.h"

#include <system_error>

namespace app {

std::filesystem::path FindAtlasFolder(const std::filesystem::path& program) {
  std::error_code ignored;
  const auto beside =
      std::filesystem::absolute(program, ignored).parent_path() / "assets" / "atlas";
  if (std::filesystem::is_regular_file(beside / "common.json", ignored)) return beside;
  return CATTOWN_ATLAS_DIR;
}

}  // namespace app
