#include "engine/render/RendererFactory.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

std::unique_ptr<Renderer> RendererFactory::Create(bool headless, std::string_view windowTitle,
                                                  std::string& error) {
  error.clear();
  if (headless) return std::make_unique<NullRenderer>();
  return SdlRenderer::Open(windowTitle, error);
}

}  // namespace engine
