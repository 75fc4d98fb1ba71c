#pragma once
// A progress bar the pointer sets: pressing or dragging along the widget on its node moves the
// value to the pointer, and its knob widget follows the value.
#include "engine/ui/ProgressBar.h"

namespace engine {

class Widget;

class Slider : public ProgressBar {
 public:
  Widget* knob() const { return knob_.Get(); }
  // The knob should be a child of the slider's node.
  void SetKnob(Widget* knob);

  bool TakesDrags() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 protected:
  void ShowValue() override;

 private:
  void SetFromPointer(Vec2 pixel);

  Handle<Widget> knob_;
};

}  // namespace engine
