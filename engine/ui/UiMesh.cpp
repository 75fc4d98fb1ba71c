/*
 * Builds the triangles of widgets and places them on the screen. PlaceMesh maps and tints the
 * vertices first, then does as little clipping as it can: a mesh inside the clip keeps its
 * indices, one apart from it ends empty, and otherwise triangles are kept, dropped or cut one by
 * one. A cut runs the triangle through the four edges of the clip in turn and splits what is left
 * into a fan.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

struct Bounds {
  float minX, minY, maxX, maxY;
};

// Position, texture coordinates and colour move by the same t, so a cut edge shows what the whole
// triangle would have shown there.
Vertex2D Lerp(const Vertex2D& a, const Vertex2D& b, float t) {
  const Vec4 color = a.color.ToFloat() + (b.color.ToFloat() - a.color.ToFloat()) * t;
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
          Color::FromFloat(color)};
}

// Keeps the part of a convex polygon on the inner side of one edge of the clip.
template <std::size_t N> std::size_t ClipEdge(const std::array<Vertex2D, N>& in, std::size_t count,
                                              std::array<Vertex2D, N>& out, int axis, float limit,
                                              bool keepAbove) {
  // Goes round the polygon, writing the vertices on the inner side and a new one wherever an edge
  // crosses the limit. A vertex exactly on the limit counts as inner.
  std::size_t written = 0;
  auto inside = [&](const Vertex2D& v) {
    return keepAbove ? v.position[axis] >= limit : v.position[axis] <= limit;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const Vertex2D& current = in[i];
    const Vertex2D& next = in[(i + 1) % count];
    const bool currentIn = inside(current);
    const bool nextIn = inside(next);
    if (currentIn && written < N) out[written++] = current;
    if (currentIn != nextIn && written < N) {
      // The two ends lie on different sides, so the divisor is not zero. From x = 10 to x = 30
      // with the limit at 15, t is 0.25.
      const float t =
          (limit - current.position[axis]) / (next.position[axis] - current.position[axis]);
      out[written++] = Lerp(current, next, t);
    }
  }
  return written;
}

void ClipTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Bounds& clip,
                  UiMesh& placed) {
  // Cutting a convex polygon by one edge adds at most one vertex, so four cuts give at most 3 + 4
  // = 7, within the room of 10.
  std::array<Vertex2D, 10> polygon{a, b, c};
  std::array<Vertex2D, 10> scratch{};
  std::size_t count = 3;
  // The arrays swap roles at each cut; after an even number of cuts the result is back in polygon.
  count = ClipEdge(polygon, count, scratch, 0, clip.minX, true);
  count = ClipEdge(scratch, count, polygon, 0, clip.maxX, false);
  count = ClipEdge(polygon, count, scratch, 1, clip.minY, true);
  count = ClipEdge(scratch, count, polygon, 1, clip.maxY, false);
  if (count < 3) return;
  const auto base = static_cast<std::uint32_t>(placed.vertices.size());
  placed.vertices.insert(placed.vertices.end(), polygon.begin(),
                         polygon.begin() + static_cast<std::ptrdiff_t>(count));
  // A convex polygon splits into a fan from its first vertex: five vertices give 0-1-2, 0-2-3 and
  // 0-3-4.
  for (std::uint32_t i = 1; i + 1 < count; ++i) {
    placed.indices.insert(placed.indices.end(), {base, base + i, base + i + 1});
  }
}

Bounds BoundsOf(const Vertex2D* vertices, std::size_t count) {
  Bounds bounds{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 p = vertices[i].position;
    bounds.minX = std::min(bounds.minX, p.x);
    bounds.minY = std::min(bounds.minY, p.y);
    bounds.maxX = std::max(bounds.maxX, p.x);
    bounds.maxY = std::max(bounds.maxY, p.y);
  }
  return bounds;
}

bool Inside(const Bounds& inner, const Bounds& outer) {
  return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY &&
         inner.maxY <= outer.maxY;
}

// Rectangles that only touch count as apart, since they share no area to draw.
bool Apart(const Bounds& a, const Bounds& b) {
  return a.maxX <= b.minX || a.minX >= b.maxX || a.maxY <= b.minY || a.minY >= b.maxY;
}

}  // namespace

void UiMesh::AddRect(const Rect& area, const Rect& uv, Color color) {
  if (area.width <= 0.0f || area.height <= 0.0f) return;
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({{area.x, area.y}, {uv.x, uv.y}, color});
  vertices.push_back({{area.x + area.width, area.y}, {uv.x + uv.width, uv.y}, color});
  vertices.push_back(
      {{area.x + area.width, area.y + area.height}, {uv.x + uv.width, uv.y + uv.height}, color});
  vertices.push_back({{area.x, area.y + area.height}, {uv.x, uv.y + uv.height}, color});
  // Two triangles that share the diagonal from the first corner to the third.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

Color MultiplyColors(Color a, Color b) {
  auto channel = [](std::uint8_t x, std::uint8_t y) {
    // Adding 127 rounds to nearest: 128 times 128 gives 64, and 255 leaves the other value as it
    // was.
    return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127u) / 255u);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// Scales the alpha the colour already has and does not replace it: 200 at 0.5 becomes 100.
Color WithAlpha(Color color, float alpha) {
  color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * color.a));
  return color;
}

void PlaceMesh(const UiMesh& local, const Affine2& toPixels, Color tint, const Rect* clip,
               UiMesh& placed) {
  placed.texture = local.texture;
  placed.greyscale = local.greyscale;
  // Emptied before local is read further, so placed must be a different mesh from local.
  placed.Clear();
  if (local.Empty()) return;
  const bool plainTint = tint == Color(255, 255, 255, 255);
  placed.vertices.resize(local.vertices.size());
  for (std::size_t i = 0; i < local.vertices.size(); ++i) {
    const Vertex2D& from = local.vertices[i];
    placed.vertices[i] = {toPixels.Apply(from.position), from.uv,
                          plainTint ? from.color : MultiplyColors(from.color, tint)};
  }
  if (!clip) {
    placed.indices = local.indices;
    return;
  }
  const Bounds limits{clip->x, clip->y, clip->x + clip->width, clip->y + clip->height};
  const Bounds all = BoundsOf(placed.vertices.data(), placed.vertices.size());
  if (Inside(all, limits)) {
    placed.indices = local.indices;
    return;
  }
  // The mapped points move aside so that placed can be refilled with only what survives. The
  // indices of local still refer to them by position.
  std::vector<Vertex2D> corners;
  corners.swap(placed.vertices);
  if (Apart(all, limits)) return;
  for (std::size_t i = 0; i + 2 < local.indices.size(); i += 3) {
    const Vertex2D& a = corners[local.indices[i]];
    const Vertex2D& b = corners[local.indices[i + 1]];
    const Vertex2D& c = corners[local.indices[i + 2]];
    const Vertex2D triangle[3] = {a, b, c};
    const Bounds bounds = BoundsOf(triangle, 3);
    if (Apart(bounds, limits)) continue;
    if (Inside(bounds, limits)) {
      // Kept triangles bring three vertices of their own; sharing between neighbours is lost once
      // a mesh is partly clipped.
      placed.AddTriangle(a, b, c);
    } else {
      ClipTriangle(a, b, c, limits, placed);
    }
  }
}

Rect IntersectRects(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float top = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || top <= bottom) return {left, bottom, 0.0f, 0.0f};
  return {left, bottom, right - left, top - bottom};
}

// The edges belong to the rectangle, so a point on a border shared by two rectangles is in both.
bool RectContains(const Rect& rect, Vec2 point) {
  return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y &&
         point.y <= rect.y + rect.height;
}

}  // namespace engine
