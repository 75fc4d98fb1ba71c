#pragma once
// What the game loop draws through: a frame begins with a clear and ends with a present. Draw
// calls take screen pixels with the origin at the bottom left and y up, as engine::Screen does.
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Rect.h"

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;

  bool operator==(const PixelSize&) const = default;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;

  virtual void FillRect(const Rect& pixels, Color color) = 0;
  virtual void DrawLine(const Vec2& from, const Vec2& to, Color color) = 0;
  // Flat 2D triangles in screen pixels, drawn over what the frame holds so far.
  virtual void Draw2D(const DrawList2D& list) = 0;
  // Every enabled camera draws the renderables it sees (engine::Camera, engine::Renderable), in
  // order of depth, over what the frame holds so far. Renderers that draw nothing ignore it.
  virtual void RenderWorld() {}
  // The cameras drawn over the interface, after Draw2D of the frame's interface.
  virtual void RenderOverInterface() {}

  // Size of what a frame covers, in pixels.
  virtual PixelSize OutputSize() const = 0;
};

}  // namespace engine
