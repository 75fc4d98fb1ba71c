#pragma once
// Picks the renderer for a run: the null one headless, the GL one in a window or off screen.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

class RendererFactory {
 public:
  // Headless always succeeds. A window that cannot open gives none, with the reason in error;
  // the caller decides whether to print it and stop.
  static std::unique_ptr<Renderer> Create(bool headless, std::string_view windowTitle,
                                          std::string& error);
  // Draws with no window into a picture of the given size (GlRenderer); none, with the reason,
  // where no off-screen context can be made.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string& error);
};

}  // namespace engine
