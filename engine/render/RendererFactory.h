#pragma once
// Picks the renderer for a run: the null one headless, otherwise a window.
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
};

}  // namespace engine
