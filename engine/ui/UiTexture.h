#pragma once
// A whole picture or a part of one (uv, 0..1 with v up) stretched over the widget: a loaded image
// or a render texture. With no texture it is a rectangle of its colour.
#include "engine/render/Rect.h"
#include "engine/ui/Widget.h"

namespace engine {

class Texture;

class UiTexture : public Widget {
 public:
  const Texture* texture() const { return texture_; }
  // The texture must outlive the widget.
  void SetTexture(const Texture* texture);
  const Rect& uvRect() const { return uv_; }
  void SetUvRect(const Rect& uv);
  bool greyscale() const { return greyscale_; }
  void SetGreyscale(bool greyscale);

 protected:
  void Fill(UiMesh& mesh) override;

 private:
  const Texture* texture_ = nullptr;
  Rect uv_{0.0f, 0.0f, 1.0f, 1.0f};
  bool greyscale_ = false;
};

}  // namespace engine
