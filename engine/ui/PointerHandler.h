#pragma once
// A component that hears the pointer events of the widget on its node. The canvas sends press,
// release and click to the handlers on the pressed widget's node; a drag goes to the nearest
// handler from that node upward that takes drags (a scroll view under its buttons), which also
// hears the presses and releases below it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Widget;

struct PointerEvent {
  int fingerId = 0;
  Vec2 pixel{0.0f};          // screen pixels
  Vec2 position{0.0f};       // canvas units
  Vec2 delta{0.0f};          // canvas units moved since the last drag event
  float deltaTime = 0.0f;    // real seconds since the last drag event
  Widget* target = nullptr;  // the pressed widget
  // A release that ends a press with no click: a drag took over, or events were switched off.
  bool cancelled = false;
};

class PointerHandler : public Component {
 public:
  // True for handlers that take drags beginning on their node or below it.
  virtual bool TakesDrags() const { return false; }

  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  // Every press ends with exactly one release.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  // Pressed and released on the same widget without moving more than the drag threshold.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
  // The mouse came over or left the widget while no button was held.
  virtual void OnHover(bool /*over*/) {}
  virtual void OnDragStart(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnDragEnd(const PointerEvent& /*event*/) {}
};

}  // namespace engine
