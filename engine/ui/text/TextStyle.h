#pragma once
// How a piece of text is drawn: size in pixels, colour, an outline or shadow around the glyphs,
// alignment of its lines, and the width it wraps at. Sizes are clamped where drawing them would
// cost without bound: pixel size to 1..512, effect size to 0..16.
#include "engine/render/Color.h"

namespace engine {

enum class TextEffect { None, Outline, Shadow };
enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  Color color{255, 255, 255, 255};
  TextEffect effect = TextEffect::None;
  Color effectColor{0, 0, 0, 255};
  int effectSize = 2;  // pixels of outline width or shadow offset
  TextAlign align = TextAlign::Left;
  int wrapWidth = 0;    // pixels; 0 keeps every line whole
  int lineSpacing = 0;  // extra pixels between lines

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
