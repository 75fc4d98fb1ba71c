/*
 * Moves a content node along one axis by changing its local position, and measures how far its
 * bounds lie outside the view. A press stops coasting and gliding, drag events move the content
 * and build up velocity_, and Update takes over once the drag ends. Update runs one kind of motion
 * per frame: a glide goes before the spring, the spring before coasting. Bounds are placed by the
 * content node's own pose alone, so it should be a direct child of this node.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Closer than this to where it should be, content snaps there and stops.
constexpr float kSettle = 0.5f;
constexpr float kStopSpeed = 1.0f;

// Widens bounds to hold rect as mapped by matrix. All four corners are needed because a rotated
// rectangle can reach furthest at any of them. any stays false until the first corner, so the
// initial empty box is not counted in.
void Grow(Rect& bounds, bool& any, const Affine2& matrix, const Rect& rect) {
  const Vec2 corners[4] = {matrix.Apply({rect.x, rect.y}),
                           matrix.Apply({rect.x + rect.width, rect.y}),
                           matrix.Apply({rect.x + rect.width, rect.y + rect.height}),
                           matrix.Apply({rect.x, rect.y + rect.height})};
  for (const Vec2& corner : corners) {
    if (!any) {
      bounds = {corner.x, corner.y, 0.0f, 0.0f};
      any = true;
      continue;
    }
    // The far edges are taken before x and y change, since they derive from them: a box from 0 to
    // 10 that meets a corner at -5 becomes x -5, width 15.
    const float right = std::max(bounds.x + bounds.width, corner.x);
    const float top = std::max(bounds.y + bounds.height, corner.y);
    bounds.x = std::min(bounds.x, corner.x);
    bounds.y = std::min(bounds.y, corner.y);
    bounds.width = right - bounds.x;
    bounds.height = top - bounds.y;
  }
}

// The rectangles of the widgets at and below a node, mapped by matrix (the node's parent frame).
void Gather(const Node& node, const Affine2& parent, const Rect& parentRect, Rect& bounds,
            bool& any) {
  if (!node.activeSelf()) return;
  const Widget* widget = Widget::Find(node);
  // A disabled widget adds no rectangle, but the nodes below it are still measured; an inactive
  // node drops its whole subtree.
  if (widget && !widget->enabled()) widget = nullptr;
  const Affine2 matrix = parent * UiRoot::LocalPose(node, widget, parentRect);
  const Rect rect = widget ? widget->LocalRect() : Rect{};
  if (widget) Grow(bounds, any, matrix, rect);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Gather(*node.GetChild(i), matrix, rect, bounds, any);
  }
}

}  // namespace

// The copy starts at rest, with no content node set and no onContentMoved handlers, so its
// content() gives its own first child.
ScrollView::ScrollView(const ScrollView& other)
    : PointerHandler(other),
      decelerationRate(other.decelerationRate),
      springStrength(other.springStrength),
      elasticity(other.elasticity),
      movement_(other.movement_) {}

Node* ScrollView::content() const {
  if (Node* set = content_.Get()) return set;
  return node().ChildCount() > 0 ? node().GetChild(0) : nullptr;
}

bool ScrollView::isMoving() const {
  // Overshoot is tested too, since springing back sets no flag and leaves no velocity.
  return dragging_ || gliding_ || velocity_ != Vec2(0.0f) || Overshoot() != 0.0f;
}

Rect ScrollView::ViewRect() const {
  const Widget* view = GetComponent<Widget>();
  return view ? view->LocalRect() : Rect{};
}

Rect ScrollView::ContentBounds() const {
  const Node* moving = content();
  if (!moving) return {};
  Rect bounds;
  bool any = false;
  const Rect view = ViewRect();
  if (const Widget* own = moving->GetComponent<Widget>(); own && own->enabled()) {
    Grow(bounds, any, UiRoot::LocalPose(*moving, own, view), own->LocalRect());
  } else {
    Gather(*moving, Affine2{}, view, bounds, any);
  }
  if (!any) {
    const Vec3 at = moving->transform().localPosition();
    return {at.x, at.y, 0.0f, 0.0f};
  }
  return bounds;
}

// The result is signed, and moving the content by its negative puts it right. With a view from 0
// to 100 and content 300 tall, a top at 80 gives -20 and a bottom at 30 gives 30. Content no
// taller than the view is measured by its top alone, so it returns there from either side.
float ScrollView::Overshoot() const {
  if (!content()) return 0.0f;
  const Rect view = ViewRect();
  const Rect bounds = ContentBounds();
  if (movement_ == Movement::Vertical) {
    const float viewTop = view.y + view.height;
    const float contentTop = bounds.y + bounds.height;
    if (bounds.height <= view.height || contentTop < viewTop) return contentTop - viewTop;
    if (bounds.y > view.y) return bounds.y - view.y;
    return 0.0f;
  }
  if (bounds.width <= view.width || bounds.x > view.x) return bounds.x - view.x;
  const float viewRight = view.x + view.width;
  const float contentRight = bounds.x + bounds.width;
  return contentRight < viewRight ? contentRight - viewRight : 0.0f;
}

void ScrollView::MoveContent(float along) {
  Node* moving = content();
  if (!moving || along == 0.0f) return;
  Vec3 position = moving->transform().localPosition();
  position[Axis()] += along;
  moving->transform().SetLocalPosition(position);
  onContentMoved.Fire();
}

void ScrollView::SetDragAmount(float x, float y) {
  if (!content()) return;
  gliding_ = false;
  velocity_ = Vec2(0.0f);
  const Rect view = ViewRect();
  const Rect bounds = ContentBounds();
  if (movement_ == Movement::Vertical) {
    const float range = std::max(0.0f, bounds.height - view.height);
    // Content moves up to show what lies below: with a view 100 tall and content 300 tall, y 0.5
    // puts its top 100 units above the view's top.
    const float wantedTop = view.y + view.height + std::clamp(y, 0.0f, 1.0f) * range;
    MoveContent(wantedTop - (bounds.y + bounds.height));
  } else {
    const float range = std::max(0.0f, bounds.width - view.width);
    const float wantedLeft = view.x - std::clamp(x, 0.0f, 1.0f) * range;
    MoveContent(wantedLeft - bounds.x);
  }
}

// The target is not limited to the scrollable range; a glide that ends outside it is sprung back
// by Update.
void ScrollView::ScrollTo(Vec2 contentPosition, bool animated) {
  Node* moving = content();
  if (!moving) return;
  velocity_ = Vec2(0.0f);
  if (animated) {
    gliding_ = true;
    glideTarget_ = contentPosition;
    return;
  }
  gliding_ = false;
  const Vec3 at = moving->transform().localPosition();
  moving->transform().SetLocalPosition({contentPosition.x, contentPosition.y, at.z});
  onContentMoved.Fire();
}

void ScrollView::StopMovement() {
  velocity_ = Vec2(0.0f);
  gliding_ = false;
}

void ScrollView::OnPointerDown(const PointerEvent& /*event*/) { StopMovement(); }

void ScrollView::OnDragStart(const PointerEvent& /*event*/) {
  StopMovement();
  dragging_ = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  // Pointer motion in this node's units (canvas units unless a parent is scaled).
  Vec2 delta = event.delta;
  if (const Widget* view = GetComponent<Widget>(); view && view->root()) {
    delta = view->pixelMatrix().InverseApplyVector(event.delta * view->root()->scale());
  }
  float along = delta[Axis()];
  const float over = Overshoot();
  // Past an end, and pulled further out: follow only part of the way.
  if (over != 0.0f && (over > 0.0f) == (along > 0.0f)) along *= elasticity;
  MoveContent(along);
  if (event.deltaTime > 0.0f) {
    Vec2 speed{0.0f};
    speed[Axis()] = along / event.deltaTime;
    // Averaging with the previous velocity smooths uneven events: from rest, a steady 600 units
    // per second reads 300, 450, then 525.
    velocity_ = (velocity_ + speed) * 0.5f;
  }
}

void ScrollView::OnDragEnd(const PointerEvent& /*event*/) { dragging_ = false; }

void ScrollView::Update() {
  if (dragging_) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  // The exponential keeps the approach independent of frame rate: strength 12 and dt 1/60 cover
  // about 18% of the remaining way, and two half steps cover the same.
  const float spring = 1.0f - std::exp(-springStrength * dt);
  Node* moving = content();
  if (!moving) return;
  if (gliding_) {
    const Vec3 at = moving->transform().localPosition();
    const Vec2 from{at.x, at.y};
    Vec2 next = from + (glideTarget_ - from) * spring;
    if (glm::length(glideTarget_ - next) < kSettle) {
      next = glideTarget_;
      gliding_ = false;
    }
    moving->transform().SetLocalPosition({next.x, next.y, at.z});
    onContentMoved.Fire();
    return;
  }
  const float over = Overshoot();
  if (over != 0.0f) {
    velocity_ = Vec2(0.0f);
    MoveContent(std::abs(over) < kSettle ? -over : -over * spring);
    return;
  }
  const float speed = velocity_[Axis()];
  if (std::abs(speed) < kStopSpeed) {
    velocity_ = Vec2(0.0f);
    return;
  }
  MoveContent(speed * dt);
  // A power of dt makes the decay independent of frame rate: at 0.135, a speed of 1000 is 135
  // after one second, however many frames that took.
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  if (std::abs(velocity_[Axis()]) < kStopSpeed) velocity_ = Vec2(0.0f);
}

}  // namespace engine
