#pragma once
// A picture the renderer draws into: colour and depth of a given size. It is a Texture, so
// materials and widgets show it like any other; its pixels live on the GPU only (image() holds the
// size and no pixels) and are read back through GlRenderer::ReadTexture.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, std::string name = {})
      : Texture(SizeOnly(width, height), std::move(name)) {}

  // Changes the size; what it held is lost.
  void Resize(int width, int height) {
    if (width != this->width() || height != this->height()) SetImage(SizeOnly(width, height));
  }

 private:
  static Image SizeOnly(int width, int height) {
    Image image;
    image.width = width > 0 ? width : 1;
    image.height = height > 0 ? height : 1;
    return image;
  }
};

}  // namespace engine
