/*
 * Reports the current Screen width and height as the output size.
 */
#include "engine/render/NullRenderer.h"

#include "engine/app/Screen.h"

namespace engine {

PixelSize NullRenderer::OutputSize() const { return {Screen::Width(), Screen::Height()}; }

}  // namespace engine
