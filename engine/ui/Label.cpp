#include "engine/ui/Label.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr float kFitSlack = 0.01f;

bool Fits(Vec2 text, Vec2 box) {
  return text.x <= box.x + kFitSlack && text.y <= box.y + kFitSlack;
}

}  // namespace

Label::Label(const Label& other)
    : Widget(other),
      text_(other.text_),
      key_(other.key_),
      style_(other.style_),
      verticalAlign_(other.verticalAlign_),
      wrap_(other.wrap_),
      overflow_(other.overflow_) {}

void Label::SetText(std::string text) {
  key_.clear();
  localized_ = false;
  if (text == text_) return;
  text_ = std::move(text);
  TextChanged();
}

void Label::SetKey(std::string key) {
  key_ = std::move(key);
  localized_ = false;  // read on the next preparation
  if (key_.empty()) return;
  TextChanged();
}

void Label::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  TextChanged();
}

void Label::SetFontSize(int size) {
  TextStyle style = style_;
  style.pixelSize = size;
  SetStyle(style);
}

void Label::SetTextColor(Color color) {
  TextStyle style = style_;
  style.color = color;
  SetStyle(style);
}

void Label::SetEffect(TextEffect effect, Color effectColor, int effectSize) {
  TextStyle style = style_;
  style.effect = effect;
  style.effectColor = effectColor;
  style.effectSize = effectSize;
  SetStyle(style);
}

void Label::SetAlignment(TextAlign align) {
  TextStyle style = style_;
  style.align = align;
  SetStyle(style);
}

void Label::SetVerticalAlign(VerticalAlign align) {
  if (align == verticalAlign_) return;
  verticalAlign_ = align;
  MarkChanged();
}

void Label::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  TextChanged();
}

void Label::SetOverflow(Overflow overflow) {
  if (overflow == overflow_) return;
  overflow_ = overflow;
  TextChanged();
}

int Label::printedFontSize() {
  PrepareContent();
  return printedFontSize_;
}

Vec2 Label::printedSize() {
  PrepareContent();
  return sprite_ ? sprite_->size : Vec2(0.0f);
}

void Label::PrepareContent() {
  if (!key_.empty()) {
    const Localization& texts = Localization::Instance();
    if (!localized_ || texts.revision() != localizationRevision_) {
      localized_ = true;
      localizationRevision_ = texts.revision();
      std::string text = texts.Get(key_);
      if (text != text_) {
        text_ = std::move(text);
        TextChanged();
      }
    }
  }
  // The box matters for wrapping and shrinking; a height it set itself does not.
  const Vec2 box = size();
  const bool boxMatters = wrap_ || overflow_ == Overflow::ShrinkContent;
  if (boxMatters && (box.x != preparedBox_.x ||
                     (overflow_ == Overflow::ShrinkContent && box.y != preparedBox_.y))) {
    textStale_ = true;
  }
  if (!textStale_) return;
  textStale_ = false;
  preparedBox_ = box;
  MarkChanged();

  TextCache* cache = UiSystem::textCache();
  TextStyle style = style_;
  style.pixelSize = std::max(style.pixelSize, 1);
  style.wrapWidth = wrap_ ? std::max(1, static_cast<int>(std::floor(box.x))) : 0;
  if (text_.empty()) {
    sprite_.reset();
    printedFontSize_ = style.pixelSize;
    return;
  }
  if (overflow_ == Overflow::ShrinkContent && !Fits(cache->Measure(text_, style), box)) {
    // The largest size that fits; size 1 when none does (the quad is then cut at the box).
    int low = 1;
    int high = style.pixelSize - 1;
    while (low < high) {
      TextStyle trial = style;
      trial.pixelSize = (low + high + 1) / 2;
      if (Fits(cache->Measure(text_, trial), box)) {
        low = trial.pixelSize;
      } else {
        high = trial.pixelSize - 1;
      }
    }
    style.pixelSize = low;
  }
  sprite_ = cache->Get(text_, style);
  printedFontSize_ = style.pixelSize;
  if (overflow_ == Overflow::ResizeHeight && sprite_) SetSize({box.x, sprite_->size.y});
}

void Label::Fill(UiMesh& mesh) {
  if (!sprite_ || !sprite_->texture) return;
  const Rect box = LocalRect();
  const Vec2 text = sprite_->size;
  float x = box.x;
  if (style_.align == TextAlign::Center) x += (box.width - text.x) * 0.5f;
  if (style_.align == TextAlign::Right) x += box.width - text.x;
  float y = box.y + (box.height - text.y) * 0.5f;
  if (verticalAlign_ == VerticalAlign::Top) y = box.y + box.height - text.y;
  if (verticalAlign_ == VerticalAlign::Bottom) y = box.y;
  // Cut at the box, taking the matching part of the rendered text.
  const Rect placed{x, y, text.x, text.y};
  const Rect shown = IntersectRects(placed, box);
  if (shown.width <= 0.0f || shown.height <= 0.0f || text.x <= 0.0f || text.y <= 0.0f) return;
  const Rect& uv = sprite_->uv;
  const Rect part{uv.x + uv.width * (shown.x - placed.x) / text.x,
                  uv.y + uv.height * (shown.y - placed.y) / text.y, uv.width * shown.width / text.x,
                  uv.height * shown.height / text.y};
  mesh.texture = sprite_->texture;
  mesh.AddRect(shown, part);
}

}  // namespace engine
