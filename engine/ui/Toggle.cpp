/*
 * A click and a call from code both end in SetValue, which ignores a value equal to the present
 * one and switches the checkmark's node before onChange fires.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace engine {

void Toggle::SetValue(bool value, bool notify) {
  if (value == value_) return;
  value_ = value;
  ShowValue();
  if (notify) onChange.Fire(value_);
}

void Toggle::SetCheckmark(Widget* checkmark) {
  checkmark_ = checkmark;
  ShowValue();
}

void Toggle::ShowValue() {
  if (Widget* mark = checkmark_.Get()) mark->node().SetActive(value_);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (interactable_) SetValue(!value_);
}

}  // namespace engine
