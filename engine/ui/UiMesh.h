#pragma once
// The triangles one widget draws with one texture, in its own units before it is placed, or in
// screen pixels once placed, tinted and clipped.
#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Rect.h"
#include "engine/ui/Affine2.h"

namespace engine {

class Texture;

struct UiMesh {
  const Texture* texture = nullptr;
  bool greyscale = false;
  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  // An axis-aligned quad; an empty rectangle adds nothing.
  void AddRect(const Rect& area, const Rect& uv, Color color = {255, 255, 255, 255});
  void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);
};

// Channel by channel, as the tint of a parent applies to its children.
Color MultiplyColors(Color a, Color b);
Color WithAlpha(Color color, float alpha);

// Places a mesh on the screen: maps its points, multiplies its colours by tint and, with a clip,
// cuts its triangles at the rectangle (texture coordinates and colours follow the cut).
void PlaceMesh(const UiMesh& local, const Affine2& toPixels, Color tint, const Rect* clip,
               UiMesh& placed);

// The overlap of two rectangles; empty (zero size) when they do not meet.
Rect IntersectRects(const Rect& a, const Rect& b);
bool RectContains(const Rect& rect, Vec2 point);

}  // namespace engine
