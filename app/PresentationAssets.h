#pragma once
// The art the program loads before its first frame: the sprite atlases and the object templates.
#include <filesystem>

namespace engine {
class World;
}

namespace app {

// The atlases ship beside the program (assets/atlas), or in the build tree for a build run in
// place. Templates are read from the asset folder when first used.
void LoadPresentationAssets(engine::World& world, const std::filesystem::path& assets,
                            const std::filesystem::path& program);

}  // namespace app
