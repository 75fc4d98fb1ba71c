#pragma once
// PNG files to and from RGBA pixels (rows from the bottom up, as in engine::Image). Failures are
// logged with the path and the reason, and reported as false or none.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/render/Image.h"

namespace engine {

class Png {
 public:
  // Writes beside the target first and renames it into place, so the target is either the old
  // file or the whole new picture. rgba holds width * height * 4 bytes.
  static bool Write(const std::filesystem::path& path, int width, int height,
                    std::span<const std::uint8_t> rgba);
  static bool Write(const std::filesystem::path& path, const Image& image) {
    return Write(path, image.width, image.height, image.rgba);
  }
  static std::optional<Image> Read(const std::filesystem::path& path);
};

}  // namespace engine
