#pragma once
// Where OpenGL ES 3.0 draws: the desktop window through SDL2's GL context, or nowhere visible
// through an EGL context with no surface (Mesa's surfaceless platform), for tests and captures. A
// context that cannot be made gives none and the reason; nothing here crashes for want of a GPU.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace engine {

class GlContext {
 public:
  static std::unique_ptr<GlContext> OpenWindow(std::string_view title, int width, int height,
                                               std::string& error);
  static std::unique_ptr<GlContext> OpenOffscreen(std::string& error);

  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool offscreen() const { return window_ == nullptr; }
  // Several contexts may live in one program (tests); each frame makes its own current.
  bool MakeCurrent();
  void Present();
  // The window's drawable pixels; zero off screen.
  PixelSize DrawableSize() const;

 private:
  GlContext() = default;
  static std::unique_ptr<GlContext> TryWindow(std::string_view title, int width, int height,
                                              std::string& error);

  SDL_Window* window_ = nullptr;
  void* sdlContext_ = nullptr;
  void* eglDisplay_ = nullptr;
  void* eglContext_ = nullptr;
};

}  // namespace engine
