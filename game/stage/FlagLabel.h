#pragma once
// The number on a level flag: a text drawn into a square picture, centred, and shown by the
// renderer on the label's node (a quad facing the flag camera). The picture covers the whole
// quad, so the text keeps its shape whatever the quad's size.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace game {

class FlagLabel : public engine::Component {
 public:
  static constexpr int kDefaultCanvas = 128;

  FlagLabel() = default;
  // A copy draws its own picture on its own material.
  FlagLabel(const FlagLabel& other);

  const std::string& text() const { return text_; }
  // Draws the text at once and puts the picture on the node's renderer.
  void SetText(std::string text);

  // The side of the square picture, in pixels.
  int canvas() const { return canvas_; }
  void SetCanvas(int pixels) { canvas_ = pixels > 0 ? pixels : kDefaultCanvas; }
  // The text's height in pixels before it is shrunk to fit the picture's width.
  int pixelSize() const { return pixelSize_; }
  void SetPixelSize(int pixels) { pixelSize_ = pixels; }
  engine::Color color() const { return color_; }
  void SetColor(engine::Color color) { color_ = color; }

  // The picture last drawn (straight RGBA, rows bottom-up), and the texture that shows it.
  const engine::Image& picture() const { return picture_; }
  const std::shared_ptr<engine::Texture>& texture() const { return texture_; }

  // The text drawn into a canvas x canvas picture, centred, on a clear ground.
  static engine::Image Draw(const std::string& text, int canvas, int pixelSize,
                            engine::Color color);

 private:
  std::string text_;
  int canvas_ = kDefaultCanvas;
  int pixelSize_ = 78;
  // Dark cocoa, with a cream rim so it reads on any badge colour.
  engine::Color color_{66, 38, 24, 255};
  engine::Image picture_;
  std::shared_ptr<engine::Texture> texture_;
  std::shared_ptr<engine::Material> material_;
};

}  // namespace game
