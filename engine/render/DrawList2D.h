#pragma once
// Flat 2D drawing in screen pixels (origin at the bottom left, y up): indexed triangles with a
// texture and an optional clip rectangle per command. The interface kit fills one each frame and
// the renderer draws it after the cameras, in the order the commands were added.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture;

struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  Color color;
};

struct DrawCommand2D {
  const Texture* texture = nullptr;  // none: plain colour
  bool clipped = false;
  Rect clip;               // pixels, used when clipped
  bool greyscale = false;  // draw the texture's colours as grey
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class DrawList2D {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  bool Empty() const { return commands.empty(); }

  // A quad from four corners given counter-clockwise from the lower left, with their uvs. Joins the
  // last command when texture, clip and grey look match, so neighbouring widgets batch.
  void AddQuad(const Texture* texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color color,
               const Rect* clip = nullptr, bool greyscale = false) {
    const Vec2* position = corners;
    const Vec2* uv = uvs;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({position[i], uv[i], color});
    for (std::uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + offset);
    Extend(texture, clip, greyscale, 6);
  }
  // An axis-aligned quad.
  void AddRect(const Texture* texture, const Rect& pixels, const Rect& uv, Color color,
               const Rect* clip = nullptr, bool greyscale = false) {
    const Vec2 corners[4] = {{pixels.x, pixels.y},
                             {pixels.x + pixels.width, pixels.y},
                             {pixels.x + pixels.width, pixels.y + pixels.height},
                             {pixels.x, pixels.y + pixels.height}};
    const Vec2 uvs[4] = {{uv.x, uv.y},
                         {uv.x + uv.width, uv.y},
                         {uv.x + uv.width, uv.y + uv.height},
                         {uv.x, uv.y + uv.height}};
    AddQuad(texture, corners, uvs, color, clip, greyscale);
  }
  // Triangles already made (radial gauges): vertices appended, indices relative to them.
  void AddTriangles(const Texture* texture, const std::vector<Vertex2D>& triangleVertices,
                    const std::vector<std::uint32_t>& triangleIndices, const Rect* clip = nullptr,
                    bool greyscale = false) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), triangleVertices.begin(), triangleVertices.end());
    for (std::uint32_t index : triangleIndices) indices.push_back(base + index);
    Extend(texture, clip, greyscale, static_cast<std::uint32_t>(triangleIndices.size()));
  }

  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawCommand2D> commands;

 private:
  void Extend(const Texture* texture, const Rect* clip, bool greyscale, std::uint32_t count) {
    const bool clipped = clip != nullptr;
    if (!commands.empty()) {
      DrawCommand2D& last = commands.back();
      if (last.texture == texture && last.clipped == clipped && last.greyscale == greyscale &&
          (!clipped || last.clip == *clip)) {
        last.indexCount += count;
        return;
      }
    }
    DrawCommand2D command;
    command.texture = texture;
    command.clipped = clipped;
    if (clipped) command.clip = *clip;
    command.greyscale = greyscale;
    command.firstIndex = static_cast<std::uint32_t>(indices.size()) - count;
    command.indexCount = count;
    commands.push_back(command);
  }
};

}  // namespace engine
