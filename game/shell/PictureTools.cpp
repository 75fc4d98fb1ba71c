/*
 * Two independent edits: MergeTexture leaves its inputs untouched and builds a new texture, while
 * MeshExtend_Head changes the given mesh in place, so calling it again widens the mesh further.
 */
#include "game/shell/PictureTools.h"

#include <cstring>

#include "engine/core/Log.h"

namespace game {

std::shared_ptr<engine::Texture> PictureTools::MergeTexture(
    const std::shared_ptr<engine::Texture>& a, const std::shared_ptr<engine::Texture>& b) {
  // When a itself is missing, the result is null.
  if (!a || !b) {
    engine::LogError("MergeTexture needs two pictures; the first is kept as it is");
    return a;
  }
  const engine::Image& first = a->image();
  const engine::Image& second = b->image();
  // Four bytes per pixel. Checking both buffers against this size keeps the copies below within
  // bounds, even if an image's pixel data is absent.
  const std::size_t bytes =
      static_cast<std::size_t>(first.width) * static_cast<std::size_t>(first.height) * 4;
  if (first.width != second.width || first.height != second.height || first.rgba.size() != bytes ||
      second.rgba.size() != bytes) {
    engine::LogError("MergeTexture cannot lay '", b->name(), "' (", second.width, " x ",
                     second.height, ") over '", a->name(), "' (", first.width, " x ", first.height,
                     "): the pictures must be of one size and readable; the first is kept");
    return a;
  }
  engine::Image merged;
  merged.width = first.width;
  merged.height = first.height;
  // Starting from zeros leaves every pixel that neither picture covers fully transparent.
  merged.rgba.assign(bytes, 0);
  // Alpha above one half: more than 127.5 of 255.
  constexpr std::uint8_t kHalf = 127;
  for (std::size_t at = 0; at < bytes; at += 4) {
    // Whole pixels are copied with no blending: alpha 127 is skipped, 128 is taken. The second
    // picture must come last so that it wins where both are solid.
    if (first.rgba[at + 3] > kHalf) std::memcpy(&merged.rgba[at], &first.rgba[at], 4);
    if (second.rgba[at + 3] > kHalf) std::memcpy(&merged.rgba[at], &second.rgba[at], 4);
  }
  auto texture = std::make_shared<engine::Texture>(std::move(merged), a->name() + "+" + b->name());
  texture->SetFilter(engine::TextureFilter::Linear);
  return texture;
}

void PictureTools::MeshExtend_Head(engine::Mesh& mesh, float amount) {
  for (engine::Vec3& v : mesh.positions) {
    const float s = glm::dot(v, v);
    // s is the squared distance from the mesh origin, and k falls with its square: s = 0.1 gives
    // 0.1 * amount, s = 0.2 only 0.025 * amount. The fixed value for tiny s avoids a division by
    // zero.
    const float k = s > 0.001f ? amount * 0.001f / (s * s) : amount;
    v = {v.x + k * v.x, v.y, v.z + k * v.z};
  }
  // The bounds still describe the old positions until they are recalculated.
  mesh.RecalculateBounds();
  mesh.MarkChanged();
}

}  // namespace game
