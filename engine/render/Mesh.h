#pragma once
// Triangles in the space of their node: positions with normals, uvs and vertex colours, and for a
// skinned mesh up to four bone influences per vertex. The renderer uploads a mesh on first draw and
// again after MarkChanged.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;           // one per position, or empty
  std::vector<Vec2> uvs;               // one per position, or empty
  std::vector<Color> colors;           // one per position, or empty (white)
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
  std::vector<std::array<std::uint8_t, 4>> boneIndices;  // skinned meshes only
  std::vector<Vec4> boneWeights;                         // skinned meshes only, summing to 1

  bool skinned() const { return !boneIndices.empty(); }
  std::size_t triangleCount() const { return indices.size() / 3; }

  // Call after changing the vertex lists so the renderer uploads them again.
  void MarkChanged() { ++revision_; }
  std::uint64_t revision() const { return revision_; }

  Bounds bounds() const { return bounds_; }
  void RecalculateBounds() {
    if (positions.empty()) {
      bounds_ = {};
      return;
    }
    bounds_.min = bounds_.max = positions.front();
    for (const Vec3& p : positions) {
      bounds_.min = glm::min(bounds_.min, p);
      bounds_.max = glm::max(bounds_.max, p);
    }
  }

  // Set by the renderer that holds the GPU copy.
  std::uint32_t gpuHandle = 0;
  std::uint64_t gpuRevision = 0;
  // The renderer's record of its GPU copy; releasing it frees the copy. A copied mesh shares it
  // until its first draw, when the renderer sees the record belongs to the original.
  std::shared_ptr<void> gpuCache;

 private:
  std::uint64_t revision_ = 1;
  Bounds bounds_;
};

}  // namespace engine
