#pragma once
// Where the program finds the art it draws: the sprite atlases the build packs.
#include <filesystem>

namespace app {

// The atlases ship beside the program (assets/atlas), or in the build tree for a build run in
// place.
std::filesystem::path FindAtlasFolder(const std::filesystem::path& program);

}  // namespace app
