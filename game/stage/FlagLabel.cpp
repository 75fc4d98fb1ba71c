/*
 * Turns a text into a square picture and shows it through the renderer on the label's node.
 * SetText passes the text through Draw, puts the picture into a texture, and hangs that texture on
 * a material the label keeps to itself. Canvas side, pixel size and colour are read only while
 * SetText runs, so set them before it.
 */
#include "game/stage/FlagLabel.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextRasterizer.h"

namespace game {
namespace {

// The fonts the game's text cache draws with ($CATTOWN_FONT_DIR, else the system's), opened once.
engine::FontLibrary& Fonts() {
  static engine::FontLibrary fonts;
  return fonts;
}

engine::TextStyle StyleOf(int pixelSize, engine::Color color) {
  engine::TextStyle style;
  style.pixelSize = pixelSize;
  style.bold = true;
  style.color = color;
  style.effect = engine::TextEffect::Outline;
  style.effectColor = engine::Color(255, 243, 220, 255);
  // The rim grows with the text, 78 / 24 = 3 pixels at size 78, and never falls below 1.
  style.effectSize = std::max(1, pixelSize / 24);
  style.align = engine::TextAlign::Center;
  return style;
}

}  // namespace

// Text, picture, texture and material are left behind: with a shared texture, SetText on one label
// would repaint the other. The copy has no text until its own SetText.
FlagLabel::FlagLabel(const FlagLabel& other)
    : Component(other),
      canvas_(other.canvas_),
      pixelSize_(other.pixelSize_),
      color_(other.color_) {}

engine::Image FlagLabel::Draw(const std::string& text, int canvas, int pixelSize,
                              engine::Color color) {
  engine::Image image;
  image.width = canvas;
  image.height = canvas;
  // All zeros is fully transparent, and it is the whole result for an empty text.
  image.rgba.assign(static_cast<std::size_t>(canvas) * static_cast<std::size_t>(canvas) * 4, 0);
  if (text.empty()) return image;

  engine::TextRasterizer rasterizer(Fonts());
  // Shrunk until it fits across with a margin: "999" stays as legible as "1".
  const int room = canvas * 7 / 8;
  int size = std::max(pixelSize, 1);
  const engine::TextRasterizer::Size measured =
      rasterizer.Measure(text, StyleOf(size, color), engine::FontChain::Default);
  // With a canvas of 128 the room is 112: a text measured 160 wide at size 78 is drawn at 78 * 112
  // / 160 = 54. The floor of 8 can leave a long text wider than the room, which the clipping below
  // handles.
  if (measured.width > room) size = std::max(8, size * room / measured.width);
  const engine::RasterizedText drawn =
      rasterizer.Render(text, StyleOf(size, color), engine::FontChain::Default);
  const engine::Image& glyphs = drawn.image;

  // Negative when the glyphs are larger than the canvas. Glyphs 140 wide on 128 give left = -6, so
  // columns 6 to 133 are copied and both edges lose 6.
  const int left = (canvas - glyphs.width) / 2;
  const int bottom = (canvas - glyphs.height) / 2;
  for (int y = 0; y < glyphs.height; ++y) {
    const int row = bottom + y;
    if (row < 0 || row >= canvas) continue;
    const int from = std::max(0, -left);
    const int to = std::min(glyphs.width, canvas - left);
    if (from >= to) continue;
    const auto source = (static_cast<std::size_t>(y) * static_cast<std::size_t>(glyphs.width) +
                         static_cast<std::size_t>(from)) *
                        4;
    const auto target = (static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas) +
                         static_cast<std::size_t>(left + from)) *
                        4;
    std::memcpy(image.rgba.data() + target, glyphs.rgba.data() + source,
                static_cast<std::size_t>(to - from) * 4);
  }
  return image;
}

void FlagLabel::SetText(std::string text) {
  text_ = std::move(text);
  picture_ = Draw(text_, canvas_, pixelSize_, color_);
  if (!texture_) {
    texture_ = std::make_shared<engine::Texture>(picture_, "flag label");
  } else {
    // The same texture object is kept, so a material already pointing at it shows the new picture.
    texture_->SetImage(picture_);
  }
  engine::Renderable* renderer = GetComponent<engine::Renderable>();
  if (!renderer) {
    engine::LogWarning(DebugName(), ": no renderer to show the flag's number on");
    return;
  }
  // Its own material: copies of one template must not show each other's number.
  if (!material_ || renderer->material() != material_) {
    // Copying the renderer's material keeps its other settings. This runs again if something else
    // has since put another material on the renderer.
    material_ = renderer->material()
                    ? std::make_shared<engine::Material>(*renderer->material())
                    : std::make_shared<engine::Material>(engine::ShaderKind::Sprite);
    renderer->SetMaterial(material_);
  }
  material_->mainTexture = texture_;
}

}  // namespace game
