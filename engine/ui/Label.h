#pragma once
// A piece of text in the widget's box, rendered by the text cache (UiSystem::textCache()) at its
// font size in canvas units. Lines wrap at the widget's width unless wrapping is off. What does
// not fit: shrink-to-fit lowers the font size until it does, clamp cuts it at the box, and
// resize-height grows or shrinks the box to the text. With a localisation key the text comes from
// Localization and follows language changes.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/text/TextCache.h"
#include "engine/ui/text/TextStyle.h"

namespace engine {

class Label : public Widget {
 public:
  enum class Overflow { ShrinkContent, ClampContent, ResizeHeight };
  enum class VerticalAlign { Top, Middle, Bottom };

  Label() = default;
  Label(const Label& other);

  const std::string& text() const { return text_; }
  // Also forgets the localisation key.
  void SetText(std::string text);
  const std::string& key() const { return key_; }
  // Takes the text from Localization now and after every change of language; empty: stop.
  void SetKey(std::string key);

  // The style as set; its wrap width is ignored (the widget's width is used).
  const TextStyle& style() const { return style_; }
  void SetStyle(const TextStyle& style);
  int fontSize() const { return style_.pixelSize; }
  void SetFontSize(int size);
  Color textColor() const { return style_.color; }
  void SetTextColor(Color color);
  void SetEffect(TextEffect effect, Color effectColor, int effectSize = 2);
  TextAlign alignment() const { return style_.align; }
  void SetAlignment(TextAlign align);
  VerticalAlign verticalAlign() const { return verticalAlign_; }
  void SetVerticalAlign(VerticalAlign align);
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  Overflow overflow() const { return overflow_; }
  void SetOverflow(Overflow overflow);

  // ---- as last prepared ----
  // The font size the text was rendered at (smaller than fontSize() when shrunk).
  int printedFontSize();
  // The size of the rendered text, canvas units.
  Vec2 printedSize();

 protected:
  void PrepareContent() override;
  void Fill(UiMesh& mesh) override;

 private:
  void TextChanged() { textStale_ = true; }

  std::string text_;
  std::string key_;
  TextStyle style_;
  VerticalAlign verticalAlign_ = VerticalAlign::Middle;
  bool wrap_ = true;
  Overflow overflow_ = Overflow::ClampContent;

  bool textStale_ = true;
  std::uint64_t localizationRevision_ = 0;
  bool localized_ = false;
  Vec2 preparedBox_{-1.0f, -1.0f};
  int printedFontSize_ = 0;
  std::shared_ptr<const TextSprite> sprite_;
};

}  // namespace engine
