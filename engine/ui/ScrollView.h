#pragma once
// Scrolls a content node inside the widget on its node (usually a clipping Panel) along one axis:
// dragged by the pointer, coasting after a release with a speed that decays, and springing back
// when dragged or thrown past an end. Content that is shorter than the view rests at its start
// (the top, or the left). Steps by real time, so it scrolls while the game is paused.
//
// The content's extent is the rectangle of the widget on the content node when it has one (a
// recycled list sets it to the whole list), else the rectangles of the widgets below it.
#include "engine/core/Object.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Node;

class ScrollView : public PointerHandler {
 public:
  enum class Movement { Horizontal, Vertical };

  ScrollView() = default;
  ScrollView(const ScrollView& other);

  Movement movement() const { return movement_; }
  void SetMovement(Movement movement) { movement_ = movement; }
  // The node that moves; the first child unless set.
  Node* content() const;
  void SetContent(Node* content) { content_ = content; }

  // Share of its speed a coasting content keeps after one second.
  float decelerationRate = 0.135f;
  // How quickly content past an end returns: 1/s of the remaining way.
  float springStrength = 12.0f;
  // Share of the pointer's motion content follows while dragged past an end.
  float elasticity = 0.5f;

  // Canvas units per second along the axis (the other component is zero).
  Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return dragging_; }
  bool isMoving() const;

  // 0..1 of the scrollable range: 0 at the start (top or left), 1 at the end.
  void SetDragAmount(float x, float y);
  // Moves the content to a local position: glides there, or jumps.
  void ScrollTo(Vec2 contentPosition, bool animated = true);
  void StopMovement();

  // In this node's units: the view (its widget's rectangle) and the content where it is now.
  Rect ViewRect() const;
  Rect ContentBounds() const;

  // After every move of the content (recycled lists re-use their rows here).
  EventDelegate<> onContentMoved;

  bool TakesDrags() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDragStart(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& event) override;

 protected:
  void Update() override;

 private:
  // How far the content lies past its allowed range along the axis (0 within it).
  float Overshoot() const;
  int Axis() const { return movement_ == Movement::Vertical ? 1 : 0; }
  void MoveContent(float along);

  Movement movement_ = Movement::Vertical;
  Handle<Node> content_;
  Vec2 velocity_{0.0f};
  bool dragging_ = false;
  bool gliding_ = false;
  Vec2 glideTarget_{0.0f};
};

}  // namespace engine
