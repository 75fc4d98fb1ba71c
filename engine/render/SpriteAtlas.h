#pragma once
// Named sprites cut from one atlas picture: <name>.png with its index <name>.json, as the
// build's atlas packer writes them. A name the atlas lacks, or an atlas whose files are missing or
// broken, answers with a magenta and black checker sprite and one log line, never a crash.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteAtlas {
 public:
  // An atlas with no sprites: every name finds the placeholder.
  explicit SpriteAtlas(std::string name);
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Reads <folder>/<name>.png and <folder>/<name>.json. On a fault the log says which file and
  // why, and the atlas is empty.
  static std::unique_ptr<SpriteAtlas> Load(const std::filesystem::path& folder,
                                           const std::string& name);

  const std::string& name() const { return name_; }
  // The picture every sprite is cut from; none when the atlas is empty.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  bool Has(std::string_view sprite) const;
  // The sprite, or the placeholder (the first miss of each name is logged).
  const Sprite& Find(std::string_view sprite) const;
  const Sprite& placeholder() const { return placeholder_; }
  std::vector<std::string> Names() const;

 private:
  bool Parse(const std::string& indexText, const std::filesystem::path& indexFile);

  std::string name_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Texture> placeholderTexture_;
  Sprite placeholder_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  mutable std::set<std::string, std::less<>> missing_;
};

// The game's atlases by name, loaded from one folder.
class AtlasLibrary {
 public:
  static AtlasLibrary& Instance();
  static void ResetInstance();

  // Loads each named atlas from the folder (side by side on worker threads), replacing one of
  // the same name.
  void Load(const std::filesystem::path& folder, const std::vector<std::string>& names);
  void Add(std::unique_ptr<SpriteAtlas> atlas);

  bool Has(std::string_view atlas) const { return atlases_.find(atlas) != atlases_.end(); }
  // The atlas, or an empty one that answers every name with the placeholder (logged once).
  const SpriteAtlas& Find(std::string_view atlas);
  const Sprite& FindSprite(std::string_view atlas, std::string_view sprite) {
    return Find(atlas).Find(sprite);
  }

 private:
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases_;
};

}  // namespace engine
