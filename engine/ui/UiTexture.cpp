/*
 * Draws one quad over the widget's rectangle with the chosen part of a texture; a changed setting
 * marks the mesh stale, and a null texture is passed on as it is.
 */
#include "engine/ui/UiTexture.h"

namespace engine {

void UiTexture::SetTexture(const Texture* texture) {
  if (texture == texture_) return;
  texture_ = texture;
  MarkChanged();
}

void UiTexture::SetUvRect(const Rect& uv) {
  if (uv == uv_) return;
  uv_ = uv;
  MarkChanged();
}

void UiTexture::SetGreyscale(bool greyscale) {
  if (greyscale == greyscale_) return;
  greyscale_ = greyscale;
  MarkChanged();
}

void UiTexture::Fill(UiMesh& mesh) {
  mesh.texture = texture_;
  mesh.greyscale = greyscale_;
  mesh.AddRect(LocalRect(), uv_);
}

}  // namespace engine
