/*
 * Loads the three sprite atlases into the shared AtlasLibrary, then registers the object templates
 * with the world's resources. The template readers and the sprite lookup are installed before the
 * folder is registered, so both are in place whenever a template is read.
 */
#include "app/PresentationAssets.h"

#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/RenderTemplateReaders.h"
#include "engine/render/SpriteAtlas.h"

namespace app {

namespace {

const std::vector<std::string> kAtlases = {"common", "furniture", "equipment"};

std::filesystem::path FindAtlasFolder(const std::filesystem::path& program) {
  std::error_code ignored;
  const auto beside =
      std::filesystem::absolute(program, ignored).parent_path() / "assets" / "atlas";
  if (std::filesystem::is_regular_file(beside / "common.json", ignored)) return beside;
  return CATTOWN_ATLAS_DIR;
}

}  // namespace

void LoadPresentationAssets(engine::World& world, const std::filesystem::path& assets,
                            const std::filesystem::path& program) {
  engine::AtlasLibrary::Instance().Load(FindAtlasFolder(program), kAtlases);
  engine::RegisterRenderTemplateReaders();
  // Asks the shared library on each call and hands out a pointer to its own sprite, so templates
  // depend on the library's contents staying loaded.
  engine::SetTemplateSpriteLookup([](std::string_view atlas, std::string_view sprite) {
    return &engine::AtlasLibrary::Instance().FindSprite(atlas, sprite);
  });
  const std::vector<std::string> templates =
      engine::TemplateReader::RegisterFolder(world.resources(), assets / "templates");
  engine::LogInfo("Loaded ", kAtlases.size(), " atlases and registered ", templates.size(),
                  " templates");
}

}  // namespace app
