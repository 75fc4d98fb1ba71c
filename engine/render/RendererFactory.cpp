/*
 * Makes a NullRenderer or a GlRenderer that the caller then owns, clearing error first so that
 * text left from an earlier call can't be read as a new failure.
 */
#include "engine/render/RendererFactory.h"

#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace engine {

std::unique_ptr<Renderer> RendererFactory::Create(bool headless, std::string_view windowTitle,
                                                  std::string& error) {
  error.clear();
  if (headless) return std::make_unique<NullRenderer>();
  return GlRenderer::OpenWindow(windowTitle, error);
}

std::unique_ptr<Renderer> RendererFactory::CreateOffscreen(int width, int height,
                                                           std::string& error) {
  error.clear();
  return GlRenderer::OpenOffscreen(width, height, error);
}

}  // namespace engine
