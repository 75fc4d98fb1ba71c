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

// The picture carries the style's colours (glyphs, outline, shadow): draw it with a white tint,
// times the widget's alpha.
struct TextSprite {
  const Texture* texture = nullptr;  // the page, none when the text is empty
  Rect uv;                           // where the text lies on the page, 0..1, v up
  Vec2 size{0.0f, 0.0f};             // pixels the rendered text covers, effect included
};

class TextCache {
 public:
  // The game's cache (a TextAtlasCache), made on first use.
  static TextCache& Instance();
  static void ResetInstance();
  // Tests install their own; nullptr goes back to making the default on next use.
  static void SetInstance(std::unique_ptr<TextCache> cache);

  // Renders (or finds) a text; the sprite stays valid while the handle lives.
  virtual std::shared_ptr<const TextSprite> Get(std::string_view utf8, const TextStyle& style) = 0;
  // The size the text would cover, without rendering it onto a page.
  virtual Vec2 Measure(std::string_view utf8, const TextStyle& style) = 0;
  // The language texts are in from now on ("en", "ja", "zh-Hans"...): it picks the fonts tried
  // first, so Chinese, Japanese and Korean characters take their own forms.
  virtual void SetLanguage(std::string_view /*language*/) {}

  virtual ~TextCache() = default;
};

}  // namespace engine
