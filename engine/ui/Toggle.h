#pragma once
// A switch on a widget: a click flips its value, and its checkmark widget shows while it is on.
#include "engine/core/Object.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Widget;

class Toggle : public PointerHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other)
      : PointerHandler(other), value_(other.value_), interactable_(other.interactable_) {}

  bool value() const { return value_; }
  // Fires onChange when the value changes and notify is set.
  void SetValue(bool value, bool notify = true);
  Widget* checkmark() const { return checkmark_.Get(); }
  void SetCheckmark(Widget* checkmark);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  EventDelegate<bool> onChange;

  void OnPointerClick(const PointerEvent& event) override;

 private:
  void ShowValue();

  Handle<Widget> checkmark_;
  bool value_ = false;
  bool interactable_ = true;
};

}  // namespace engine
