/*
 * Turns a pointer position into a value along the track widget and places the knob by the reverse
 * mapping. Each event sets the value from the absolute position, so no error builds up over a
 * drag.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace engine {

void Slider::SetKnob(Widget* knob) {
  knob_ = knob;
  ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event.pixel); }

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.pixel); }

void Slider::SetFromPointer(Vec2 pixel) {
  const Widget* track = GetComponent<Widget>();
  if (!track) return;
  const Rect rect = track->LocalRect();
  const Vec2 local = track->pixelMatrix().Inverse().Apply(pixel);
  // SetValue clamps the share, so a pointer beyond the track gives an end value. On a track from
  // -100 to 100, local x 50 gives 0.75; a track of no size gives 0 instead of dividing by zero.
  const float value = vertical() ? (rect.height > 0.0f ? (local.y - rect.y) / rect.height : 0.0f)
                                 : (rect.width > 0.0f ? (local.x - rect.x) / rect.width : 0.0f);
  SetValue(value);
}

void Slider::ShowValue() {
  ProgressBar::ShowValue();
  Widget* knobWidget = knob_.Get();
  const Widget* track = GetComponent<Widget>();
  if (!knobWidget || !track) return;
  const Rect rect = track->LocalRect();
  Transform& pose = knobWidget->node().transform();
  Vec3 position = pose.localPosition();
  if (vertical()) {
    position.y = rect.y + rect.height * value();
  } else {
    position.x = rect.x + rect.width * value();
  }
  pose.SetLocalPosition(position);
}

}  // namespace engine
