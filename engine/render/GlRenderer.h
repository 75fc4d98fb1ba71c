#pragma once
// The renderer that draws: OpenGL ES 3.0 in the desktop window, or off screen into a framebuffer
// of a chosen size (tests, captures, benchmarks), with no display server. A frame is BeginFrame
// (clear), RenderWorld (the cameras), any 2D lists, EndFrame (present, or finish off screen).
//
// 2D lists and transparent materials blend with straight (not premultiplied) alpha: the pictures
// they draw, PNG files and SDL_ttf text, come that way.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/GlResources.h"
#include "engine/render/GlShaderLibrary.h"
#include "engine/render/GlState.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class GlContext;
class RenderTexture;
class SceneRenderer;

// What one frame cost, counted from BeginFrame.
struct RenderStats {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  // CPU time spent choosing, sorting and batching what to draw, before any GL call.
  double prepareMilliseconds = 0.0;
  // Times the merged buffers of static renderables were built again.
  int batchRebuilds = 0;
};

class GlRenderer : public Renderer {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // None, with the reason in error fit to show the player, when no window or context can be made.
  static std::unique_ptr<GlRenderer> OpenWindow(std::string_view title, std::string& error);
  static std::unique_ptr<GlRenderer> OpenOffscreen(int width, int height, std::string& error);

  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void FillRect(const Rect& pixels, Color color) override;
  void DrawLine(const Vec2& from, const Vec2& to, Color color) override;
  void Draw2D(const DrawList2D& list) override;
  void RenderWorld() override;
  void RenderOverInterface() override;
  PixelSize OutputSize() const override;

  bool offscreen() const;
  // The frame drawn so far (off screen: the last frame after EndFrame).
  Image ReadFrame();
  // Draws one camera at once, inside a frame or outside one (a screenshot into the camera's target
  // texture); false when the context cannot be made current.
  bool RenderCamera(Camera& camera);
  // What a render texture holds; an empty image if it cannot be read.
  Image ReadTexture(const RenderTexture& texture);
  const RenderStats& stats() const { return stats_; }

  // ---- for the scene renderer and the benchmark's yardstick ----
  GlShaderLibrary& shaders() { return *shaders_; }
  GlResources& resources() { return *resources_; }
  GlState& state() { return state_; }
  RenderStats& mutableStats() { return stats_; }
  // The framebuffer a frame ends up in: the window's, or the off-screen one.
  GLuint mainFramebuffer() const { return framebuffer_; }
  // Draws a triangle covering the viewport with a full-screen program bound.
  void DrawFullScreen();

 private:
  GlRenderer(std::unique_ptr<GlContext> context, int width, int height);
  bool Initialise(std::string& error);
  void SyncSize();
  Image ReadBound(int width, int height);

  std::unique_ptr<GlContext> context_;
  GlState state_;
  std::unique_ptr<GlShaderLibrary> shaders_;
  std::unique_ptr<GlResources> resources_;
  std::unique_ptr<SceneRenderer> scene_;
  PixelSize size_;
  GLuint framebuffer_ = 0;
  GLuint colorBuffer_ = 0;
  GLuint depthBuffer_ = 0;
  GLuint flatVertexArray_ = 0;
  GLuint flatVertices_ = 0;
  GLuint flatIndices_ = 0;
  GLuint emptyVertexArray_ = 0;
  bool inFrame_ = false;
  bool reportedBadList_ = false;
  RenderStats stats_;
};

}  // namespace engine
