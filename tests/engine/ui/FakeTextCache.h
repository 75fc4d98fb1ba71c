#pragma once
// A text cache for tests: every character is half the font size wide and one font size high, lines
// break at the wrap width between any two characters, and all texts share one page.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/text/TextCache.h"

class FakeTextCache : public engine::TextCache {
 public:
  std::shared_ptr<const engine::TextSprite> Get(std::string_view utf8,
                                                const engine::TextStyle& style) override {
    ++renders;
    auto sprite = std::make_shared<engine::TextSprite>();
    sprite->texture = &page;
    sprite->uv = {0.0f, 0.0f, 1.0f, 1.0f};
    sprite->size = Measure(utf8, style);
    return sprite;
  }

  engine::Vec2 Measure(std::string_view utf8, const engine::TextStyle& style) override {
    const float glyph = static_cast<float>(style.pixelSize) * 0.5f;
    const auto count = static_cast<int>(utf8.size());
    if (count == 0) return {0.0f, 0.0f};
    int perLine = count;
    if (style.wrapWidth > 0) {
      perLine =
          std::max(1, static_cast<int>(std::floor(static_cast<float>(style.wrapWidth) / glyph)));
    }
    const int lines = (count + perLine - 1) / perLine;
    return {static_cast<float>(std::min(count, perLine)) * glyph,
            static_cast<float>(lines * style.pixelSize)};
  }

  engine::Texture page;
  int renders = 0;
};
