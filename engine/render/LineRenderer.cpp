#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Vertex colours with alpha, drawn after the opaque scene; shared so lines can be drawn together.
std::shared_ptr<Material> DefaultLineMaterial() {
  static std::weak_ptr<Material> shared;
  if (auto existing = shared.lock()) return existing;
  auto material = std::make_shared<Material>(ShaderKind::Unlit);
  material->name = "Line";
  material->transparent = true;
  shared = material;
  return material;
}

Vec3 NormalizedOr(const Vec3& v, const Vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-9f ? v / length : fallback;
}

// Any direction square to v (of unit length).
Vec3 Perpendicular(const Vec3& v) {
  const Vec3 other = std::fabs(v.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

LineRenderer::LineRenderer() {
  SetMesh(std::make_shared<Mesh>());
  SetMaterial(DefaultLineMaterial());
}

LineRenderer::LineRenderer(const LineRenderer& other)
    : Renderable(other),
      positions_(other.positions_),
      useWorldSpace_(other.useWorldSpace_),
      startWidth_(other.startWidth_),
      endWidth_(other.endWidth_),
      startColor_(other.startColor_),
      endColor_(other.endColor_) {
  SetMesh(std::make_shared<Mesh>());
}

void LineRenderer::SetWidth(float start, float end) {
  startWidth_ = std::max(0.0f, start);
  endWidth_ = std::max(0.0f, end);
}

void LineRenderer::PrepareForDraw(const Camera& camera) {
  if (!mesh()) SetMesh(std::make_shared<Mesh>());
  Mesh& strip = *mesh();
  strip.name = "Line";
  strip.positions.clear();
  strip.normals.clear();
  strip.uvs.clear();
  strip.colors.clear();
  strip.indices.clear();
  const std::size_t count = positions_.size();
  if (count >= 2) {
    // The camera in the points' space.
    const Transform& eye = camera.transform();
    const Transform& own = transform();
    const Vec3 eyePosition =
        useWorldSpace_ ? eye.position() : own.InverseTransformPoint(eye.position());
    const Vec3 eyeForward =
        useWorldSpace_ ? eye.forward() : own.InverseTransformDirection(eye.forward());

    std::vector<float> along(count, 0.0f);  // distance from the start
    for (std::size_t i = 1; i < count; ++i) {
      along[i] = along[i - 1] + glm::distance(positions_[i - 1], positions_[i]);
    }
    const float length = along[count - 1];
    const Vec4 start = startColor_.ToFloat(), end = endColor_.ToFloat();

    Vec3 lastDirection = Perpendicular(eyeForward);  // for points where the line stands still
    for (std::size_t i = 0; i < count; ++i) {
      const Vec3& p = positions_[i];
      const Vec3 in = i > 0 ? NormalizedOr(p - positions_[i - 1], Vec3(0.0f)) : Vec3(0.0f);
      const Vec3 out = i + 1 < count ? NormalizedOr(positions_[i + 1] - p, Vec3(0.0f)) : Vec3(0.0f);
      const Vec3 tangent = NormalizedOr(in + out, lastDirection);
      lastDirection = tangent;
      const Vec3 view =
          camera.orthographic() ? eyeForward : NormalizedOr(p - eyePosition, eyeForward);
      const Vec3 side = NormalizedOr(glm::cross(view, tangent), Perpendicular(tangent));
      // At a corner the strip widens along the bisector, so each side stays at half the width
      // from its segment; a very sharp turn is capped at twice that.
      const float cosHalfTurn = glm::dot(tangent, glm::length(out) > 0.0f ? out : in);
      const float mitre = 1.0f / std::max(cosHalfTurn, 0.5f);
      const float t =
          length > 0.0f ? along[i] / length : static_cast<float>(i) / static_cast<float>(count - 1);
      const float halfWidth = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t) * mitre;
      const Color color = Color::FromFloat(start + (end - start) * t);
      strip.positions.push_back(p - side * halfWidth);
      strip.positions.push_back(p + side * halfWidth);
      strip.normals.insert(strip.normals.end(), 2, -view);
      strip.uvs.push_back({t, 0.0f});
      strip.uvs.push_back({t, 1.0f});
      strip.colors.insert(strip.colors.end(), 2, color);
    }
    // With side = cross(view, tangent) pointing up the screen when the line runs right, the
    // lower edge, then the upper one, go counter-clockwise as the camera sees them.
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
      const std::uint32_t low = 2 * i, high = 2 * i + 1, nextLow = 2 * i + 2, nextHigh = 2 * i + 3;
      strip.indices.insert(strip.indices.end(), {low, nextLow, nextHigh, low, nextHigh, high});
    }
  }
  strip.RecalculateBounds();
  strip.MarkChanged();
}

}  // namespace engine
