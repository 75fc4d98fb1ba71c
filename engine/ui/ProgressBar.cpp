/*
 * Keeps a clamped value and updates the foreground when the value changes or the sprite or
 * direction is set; onChange fires after the sprite has been updated.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

#include "engine/ui/UiSprite.h"

namespace engine {

void ProgressBar::SetValue(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == value_) return;
  value_ = value;
  ShowValue();
  onChange.Fire(value_);
}

void ProgressBar::SetForeground(UiSprite* foreground) {
  foreground_ = foreground;
  // Read before ShowValue resizes the sprite: 200 wide at value 0.25 becomes 50.
  if (foreground) fullSize_ = foreground->size();
  ShowValue();
}

void ProgressBar::SetVertical(bool vertical) {
  vertical_ = vertical;
  ShowValue();
}

void ProgressBar::ShowValue() {
  UiSprite* bar = foreground_.Get();
  if (!bar) return;
  if (bar->type() == UiSprite::Type::Filled) {
    bar->SetFillAmount(value_);
  } else if (vertical_) {
    bar->SetSize({fullSize_.x, fullSize_.y * value_});
  } else {
    bar->SetSize({fullSize_.x * value_, fullSize_.y});
  }
}

}  // namespace engine
