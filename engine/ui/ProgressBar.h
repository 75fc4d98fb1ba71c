#pragma once
// A gauge: a value 0..1 drives its foreground sprite, by the fill amount of a filled sprite or by
// the width (height when vertical) of any other, as a share of the size it had when set.
#include "engine/core/Object.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class UiSprite;

class ProgressBar : public PointerHandler {
 public:
  ProgressBar() = default;
  ProgressBar(const ProgressBar& other)
      : PointerHandler(other), value_(other.value_), vertical_(other.vertical_) {}

  float value() const { return value_; }
  // Clamped to 0..1; fires onChange when it changes.
  void SetValue(float value);
  UiSprite* foreground() const { return foreground_.Get(); }
  // Its current size is the size at value 1.
  void SetForeground(UiSprite* foreground);
  bool vertical() const { return vertical_; }
  void SetVertical(bool vertical);

  EventDelegate<float> onChange;

 protected:
  // Shows the value on the foreground (and on the knob, for a slider).
  virtual void ShowValue();

 private:
  Handle<UiSprite> foreground_;
  Vec2 fullSize_{0.0f};
  float value_ = 0.0f;
  bool vertical_ = false;
};

}  // namespace engine
