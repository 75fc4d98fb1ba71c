#pragma once
// Lays a UTF-8 text out in lines and draws it into a picture: each glyph from the first font of
// the language's chain that has it (runs of one font share the line's baseline), lines broken at
// the wrap width on spaces and, in Chinese and Japanese, between characters, aligned one by one,
// with an outline or a shadow under the glyphs. With no usable font the text is drawn as boxes.
#include <string_view>

#include "engine/render/Image.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextStyle.h"

namespace engine {

struct RasterizedText {
  Image image;     // straight RGBA, rows bottom-up, the text in its own colours
  int width = 0;   // the laid-out size, effect included; larger than the image only when the text
  int height = 0;  // was too large to draw whole (clipped, with a log line)
};

class TextRasterizer {
 public:
  // Pictures are clipped to this many pixels a side.
  static constexpr int kMaxImageSide = 4096;

  explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

  struct Size {
    int width = 0;
    int height = 0;
  };
  Size Measure(std::string_view utf8, const TextStyle& style, FontChain chain);
  RasterizedText Render(std::string_view utf8, const TextStyle& style, FontChain chain);

  // Whether the last Measure or Render had no font and drew boxes.
  bool lastUsedPlaceholder() const { return lastUsedPlaceholder_; }

  // The lines of a text, as the source file lays them out.
  struct Layout;

 private:
  Layout Lay(std::string_view utf8, const TextStyle& style, FontChain chain);

  FontLibrary& fonts_;
  bool lastUsedPlaceholder_ = false;
  bool reportedPlaceholder_ = false;
};

}  // namespace engine
