#pragma once
// A picture the renderer can draw from: pixels kept in memory and uploaded to the GPU on first
// use and again after every change. The GPU side belongs to the renderer that uploaded it and is
// freed when the texture goes (or with the renderer, if that goes first).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Image.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

class Texture {
 public:
  Texture() = default;
  explicit Texture(Image image, std::string name = {})
      : image_(std::move(image)), name_(std::move(name)) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const std::string& name() const { return name_; }
  const Image& image() const { return image_; }

  // Replaces the pixels; the renderer uploads them again before the next draw that uses them.
  void SetImage(Image image) {
    image_ = std::move(image);
    ++revision_;
  }
  // Writes `pixels` with their lower-left corner at (x, y), clipped to the texture, so a shared
  // page changes one rectangle without copying the rest; the renderer uploads again as after
  // SetImage.
  void SetRegion(int x, int y, const Image& pixels) {
    const int left = std::max(x, 0);
    const int bottom = std::max(y, 0);
    const int right = std::min(x + pixels.width, image_.width);
    const int top = std::min(y + pixels.height, image_.height);
    if (left >= right || bottom >= top) return;
    const auto rowBytes = static_cast<std::size_t>(right - left) * 4;
    for (int row = bottom; row < top; ++row) {
      const auto from =
          (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(pixels.width) +
           static_cast<std::size_t>(left - x)) *
          4;
      const auto to = (static_cast<std::size_t>(row) * static_cast<std::size_t>(image_.width) +
                       static_cast<std::size_t>(left)) *
                      4;
      std::memcpy(image_.rgba.data() + to, pixels.rgba.data() + from, rowBytes);
    }
    ++revision_;
  }
  // Counts changes of the pixels, so a renderer knows when its copy is stale.
  std::uint64_t revision() const { return revision_; }

  TextureFilter filter() const { return filter_; }
  void SetFilter(TextureFilter filter) { filter_ = filter; }

  // Set by the renderer that holds the GPU copy: its handle and the revision it uploaded.
  // Mutable: a renderer uploads textures it is handed as const (2D draw lists).
  mutable std::uint32_t gpuHandle = 0;
  mutable std::uint64_t gpuRevision = 0;
  // The renderer's record of its GPU copy; releasing it frees the copy.
  mutable std::shared_ptr<void> gpuCache;

 private:
  Image image_;
  std::string name_;
  std::uint64_t revision_ = 1;
  TextureFilter filter_ = TextureFilter::Linear;
};

}  // namespace engine
