#pragma once
// Rendered texts kept on shared atlas pages, so labels batch and a label is rendered again only
// when its text or style changes. A handle keeps its place on the page until it is released.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/text/TextStyle.h"

namespace engine {

class Texture;

struct TextSprite {
  const Texture* texture = nullptr;  // the page, none when the text is empty
  Rect uv;                           // where the text lies on the page, 0..1, v up
  Vec2 size{0.0f, 0.0f};             // pixels the rendered text covers, effect included
};

class TextCache {
 public:
  static TextCache& Instance();
  static void ResetInstance();

  // Renders (or finds) a text; the sprite stays valid while the handle lives.
  virtual std::shared_ptr<const TextSprite> Get(std::string_view utf8, const TextStyle& style) = 0;
  // The size the text would cover, without rendering it onto a page.
  virtual Vec2 Measure(std::string_view utf8, const TextStyle& style) = 0;

  virtual ~TextCache() = default;
};

}  // namespace engine
