/*
 * Loads atlases, each a PNG with a JSON index of the sprites in it, and finds sprites by name.
 * SpriteAtlas::Load reads both files and Parse turns the index into sprites; if either step fails,
 * the atlas is still returned, but empty. AtlasLibrary keeps the atlases by name and loads several
 * at once on threads of their own. Both kinds of lookup return a reference in every case: an
 * unknown sprite gives the atlas's placeholder, and an unknown atlas gives an empty one made on
 * the spot.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <future>
#include <utility>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"

namespace engine {
namespace {

using nlohmann::json;

// Big enough to be seen, small enough to cost nothing.
constexpr int kPlaceholderSide = 16;
// Must be smaller than kPlaceholderSide for the checks to show; 16 by 4 gives four squares a side.
constexpr int kCheckSide = 4;

Image CheckerImage() {
  Image image;
  image.width = kPlaceholderSide;
  image.height = kPlaceholderSide;
  image.rgba.resize(static_cast<std::size_t>(kPlaceholderSide * kPlaceholderSide) * 4);
  for (int y = 0; y < kPlaceholderSide; ++y) {
    for (int x = 0; x < kPlaceholderSide; ++x) {
      // Whole-number division gives the square a pixel is in, and an even sum makes it magenta:
      // pixel (5, 2) is in square (1, 0), sum 1, so it is black.
      const bool magenta = ((x / kCheckSide) + (y / kCheckSide)) % 2 == 0;
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * kPlaceholderSide + x) * 4)];
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  }
  return image;
}

// Held by pointer so that ResetInstance can destroy the library and a later Instance call can
// start a new, empty one.
std::unique_ptr<AtlasLibrary>& LibraryInstance() {
  static std::unique_ptr<AtlasLibrary> instance;
  return instance;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name)
    : name_(std::move(name)),
      placeholderTexture_(std::make_shared<Texture>(CheckerImage(), name_ + ":placeholder")) {
  // Nearest filtering keeps the edges of the squares sharp when the 16-pixel picture is drawn
  // larger.
  placeholderTexture_->SetFilter(TextureFilter::Nearest);
  placeholder_.name = "placeholder";
  placeholder_.texture = placeholderTexture_.get();
  placeholder_.uv = {0.0f, 0.0f, 1.0f, 1.0f};
  // Claims four times the texture's side, 64 x 64, as the size of the source art.
  placeholder_.size = {static_cast<float>(kPlaceholderSide * 4),
                       static_cast<float>(kPlaceholderSide * 4)};
}

// Never returns null. The index is read before the PNG, so a missing index costs no decoding.
std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& folder,
                                               const std::string& name) {
  auto atlas = std::make_unique<SpriteAtlas>(name);
  const std::filesystem::path pngFile = folder / (name + ".png");
  const std::filesystem::path indexFile = folder / (name + ".json");
  const std::optional<std::string> indexText = ReadFileText(indexFile);
  if (!indexText) {
    LogError("Atlas ", name, " not loaded: cannot read ", indexFile.string(),
             "; its sprites show as placeholders");
    return atlas;
  }
  std::optional<Image> image = Png::Read(pngFile);
  if (!image) {
    LogError("Atlas ", name, " not loaded: cannot read ", pngFile.string(),
             "; its sprites show as placeholders");
    return atlas;
  }
  atlas->texture_ = std::make_shared<Texture>(std::move(*image), name);
  if (!atlas->Parse(*indexText, indexFile)) {
    // Parse may have added some sprites before it failed. They point at the texture, so they are
    // dropped along with it, and the atlas is left either complete or empty.
    atlas->sprites_.clear();
    atlas->texture_.reset();
  }
  return atlas;
}

// Needs texture_ to be set already, since sizes are checked against it and each sprite keeps a
// plain pointer to it. Returns false at the first bad entry, leaving earlier ones in sprites_ for
// Load to clear.
bool SpriteAtlas::Parse(const std::string& indexText, const std::filesystem::path& indexFile) {
  const float width = static_cast<float>(texture_->width());
  const float height = static_cast<float>(texture_->height());
  try {
    const json root = json::parse(indexText);
    // The index gives positions in pixels, so they only hold for a picture of exactly the size it
    // names.
    if (root.at("width").get<int>() != texture_->width() ||
        root.at("height").get<int>() != texture_->height()) {
      LogError("Atlas ", name_, " not loaded: ", indexFile.string(), " is for a ",
               root.at("width").get<int>(), " x ", root.at("height").get<int>(),
               " picture, the PNG is ", texture_->width(), " x ", texture_->height());
      return false;
    }
    for (const auto& [spriteName, entry] : root.at("sprites").items()) {
      const int x = entry.at("x").get<int>();
      const int y = entry.at("y").get<int>();
      const int w = entry.at("w").get<int>();
      const int h = entry.at("h").get<int>();
      if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture_->width() ||
          y + h > texture_->height()) {
        LogError("Atlas ", name_, " not loaded: ", indexFile.string(), ": sprite ", spriteName,
                 " lies outside the picture");
        return false;
      }
      Sprite sprite;
      sprite.name = spriteName;
      sprite.texture = texture_.get();
      // The index counts rows from the top; uv counts from the bottom like Image.
      sprite.uv = {static_cast<float>(x) / width,
                   static_cast<float>(texture_->height() - y - h) / height,
                   static_cast<float>(w) / width, static_cast<float>(h) / height};
      sprite.size = {static_cast<float>(w), static_cast<float>(h)};
      if (entry.contains("border")) {
        const json& b = entry.at("border");
        // The order in the file is left, bottom, right, top.
        sprite.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                         b.at(3).get<float>()};
        const SpriteBorder& k = sprite.border;
        // Opposite borders may meet but not overlap: on a sprite 10 wide, 6 and 4 pass, while 6
        // and 5 are refused.
        if (k.left < 0 || k.bottom < 0 || k.right < 0 || k.top < 0 ||
            k.left + k.right > sprite.size.x || k.bottom + k.top > sprite.size.y) {
          LogError("Atlas ", name_, " not loaded: ", indexFile.string(), ": the border of ",
                   spriteName, " does not fit its ", w, " x ", h, " picture");
          return false;
        }
      }
      sprites_.emplace(spriteName, std::move(sprite));
    }
  } catch (const json::exception& e) {
    // A missing key or a value of the wrong type also ends up here, because at() and get() throw.
    LogError("Atlas ", name_, " not loaded: ", indexFile.string(), ": ", e.what());
    return false;
  }
  return true;
}

bool SpriteAtlas::Has(std::string_view sprite) const { return sprites_.contains(sprite); }

const Sprite& SpriteAtlas::Find(std::string_view sprite) const {
  if (auto it = sprites_.find(sprite); it != sprites_.end()) return it->second;
  // The insert succeeds only the first time a name is missed, so a sprite asked for every frame is
  // logged once.
  if (missing_.emplace(sprite).second) {
    LogWarning("Atlas ", name_, " has no sprite ", sprite, "; drawing a placeholder");
  }
  return placeholder_;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& [spriteName, sprite] : sprites_) names.push_back(spriteName);
  return names;
}

AtlasLibrary& AtlasLibrary::Instance() {
  std::unique_ptr<AtlasLibrary>& instance = LibraryInstance();
  if (!instance) instance = std::make_unique<AtlasLibrary>();
  return *instance;
}

// References obtained from Instance, or from the library's Find, must not be used after this.
void AtlasLibrary::ResetInstance() { LibraryInstance().reset(); }

void AtlasLibrary::Load(const std::filesystem::path& folder,
                        const std::vector<std::string>& names) {
  // Decoding the pictures is most of the start-up cost, and each is independent of the others.
  std::vector<std::future<std::unique_ptr<SpriteAtlas>>> loads;
  loads.reserve(names.size());
  for (const std::string& atlasName : names) {
    // The tasks hold references to the caller's folder and names. That works because this function
    // does not return before each task has ended.
    loads.push_back(std::async(std::launch::async, [&folder, &atlasName] {
      return SpriteAtlas::Load(folder, atlasName);
    }));
  }
  // Waits for the atlases in the order of names and adds them on the calling thread, so atlases_
  // needs no lock. If a name is listed twice, the later one stays.
  for (auto& load : loads) Add(load.get());
}

// The atlas must not be null. One already held under the same name is destroyed, along with the
// sprites that references from Find point to.
void AtlasLibrary::Add(std::unique_ptr<SpriteAtlas> atlas) {
  std::string atlasName = atlas->name();
  atlases_[std::move(atlasName)] = std::move(atlas);
}

const SpriteAtlas& AtlasLibrary::Find(std::string_view atlas) {
  if (auto it = atlases_.find(atlas); it != atlases_.end()) return *it->second;
  LogWarning("No atlas named ", atlas, " is loaded; its sprites show as placeholders");
  auto empty = std::make_unique<SpriteAtlas>(std::string(atlas));
  // Refers to the atlas itself, not to the pointer, so it stays good after ownership moves into
  // the map.
  const SpriteAtlas& result = *empty;
  // Storing the empty atlas means the next lookup finds it and the warning is not repeated. A
  // later Add under this name replaces it.
  atlases_.emplace(std::string(atlas), std::move(empty));
  return result;
}

}  // namespace engine
