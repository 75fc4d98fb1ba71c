/*
 * Lays out the widgets below its node, draws them and gives them pointer input. Layout walks the
 * tree, stores matrix, colour and clip on the widgets and sorts them into drawOrder_; drawing
 * reads that list forwards and hit testing backwards, so what is drawn last is hit first. Update
 * lays out afresh, then turns touches into Press, Move and Release on Finger records, and settles
 * the hover last. Handlers may change the tree or cancel presses while they are called, so the
 * code works on copies, checks handles before use and watches cancelCount_.
 */
#include "engine/ui/UiRoot.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Handlers of a node that are live, in component order.
std::vector<PointerHandler*> HandlersOf(const Node& node) {
  std::vector<PointerHandler*> handlers = node.GetComponents<PointerHandler>();
  std::erase_if(handlers, [](PointerHandler* h) { return !h->isActiveAndEnabled(); });
  return handlers;
}

// Rotation about the screen's axis; interface nodes turn only about z.
float TurnRadians(const Quat& q) { return 2.0f * std::atan2(q.z, q.w); }

}  // namespace

UiRoot::UiRoot() : input_(&Input::Instance()) {}
// Presses, hover and layout results are not carried over, as they belong to the other root's
// widgets.
UiRoot::UiRoot(const UiRoot& other)
    : Component(other), depth_(other.depth_), eventMask_(other.eventMask_), input_(other.input_) {}
// Repeated here for a root that goes away without OnDisable having run.
UiRoot::~UiRoot() { UiSystem::Unregister(this); }

void UiRoot::OnEnable() { UiSystem::Register(this); }
void UiRoot::OnDisable() {
  // Open presses and the hover are ended before the root leaves the list.
  CancelAll();
  UiSystem::Unregister(this);
}

// ---- fitting ------------------------------------------------------------------------------

float UiRoot::scale() const { return static_cast<float>(Screen::Height()) / kHeight; }

// The canvas is fitted to the screen's height and centred across it: where the screen is 200
// pixels wider than the scaled canvas, canvas x = 0 lands at pixel 100. ScreenToCanvas undoes the
// same steps in reverse.
Vec2 UiRoot::CanvasToScreen(Vec2 canvas) const {
  const float s = scale();
  return {canvas.x * s + (static_cast<float>(Screen::Width()) - kWidth * s) * 0.5f, canvas.y * s};
}

Vec2 UiRoot::ScreenToCanvas(Vec2 pixels) const {
  const float s = scale();
  return {(pixels.x - (static_cast<float>(Screen::Width()) - kWidth * s) * 0.5f) / s, pixels.y / s};
}

// In canvas units. On a screen wider than the canvas the left edge is negative: 100 units of extra
// width put it at -50.
Rect UiRoot::VisibleRect() const {
  const float width = static_cast<float>(Screen::Width()) / scale();
  return {(kWidth - width) * 0.5f, 0.0f, width, kHeight};
}

// ---- layout -------------------------------------------------------------------------------

void UiRoot::Layout() {
  // Visit stamps the widgets it reaches with this count, which tells them from those last reached
  // by an earlier layout.
  ++layoutCount_;
  entries_.clear();
  // Group 0 holds the widgets outside any panel, with depth 0 and order 0. Orders given out later
  // start at 1, so panels of depth 0 draw above it and panels of negative depth beneath it.
  groups_.assign(1, Group{0, 0});
  nextOrder_ = 1;
  const float s = scale();
  const Affine2 canvasToPixels{
      {s, 0.0f}, {0.0f, s}, {(static_cast<float>(Screen::Width()) - kWidth * s) * 0.5f, 0.0f}};
  const Rect visible = VisibleRect();
  const Node& self = node();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    Visit(*self.GetChild(i), canvasToPixels, visible, Color(255, 255, 255, 255), nullptr, 0);
  }

  // Panels by depth, then widgets by depth within their panel; tree order breaks ties.
  std::vector<std::size_t> byDepth(groups_.size());
  for (std::size_t i = 0; i < byDepth.size(); ++i) byDepth[i] = i;
  std::stable_sort(byDepth.begin(), byDepth.end(), [&](std::size_t a, std::size_t b) {
    return groups_[a].depth != groups_[b].depth ? groups_[a].depth < groups_[b].depth
                                                : groups_[a].order < groups_[b].order;
  });
  groupRank_.resize(groups_.size());
  // Turns the sorted list round into a rank for each group: byDepth of 2, 0, 1 gives group 2 rank
  // 0, group 0 rank 1 and group 1 rank 2.
  for (std::size_t rank = 0; rank < byDepth.size(); ++rank) groupRank_[byDepth[rank]] = rank;
  // No stable sort is needed here, as no two entries have the same order.
  std::sort(entries_.begin(), entries_.end(), [&](const Entry& a, const Entry& b) {
    const std::size_t ra = groupRank_[a.group];
    const std::size_t rb = groupRank_[b.group];
    if (ra != rb) return ra < rb;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  });
  drawOrder_.resize(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) drawOrder_[i] = entries_[i].widget;
}

Affine2 UiRoot::LocalPose(const Node& node, const Widget* widget, const Rect& parentRect) {
  const Transform& pose = node.transform();
  const Vec3& position = pose.localPosition();
  const Vec3& scaling = pose.localScale();
  Vec2 offset{position.x, position.y};
  if (widget && widget->anchor()) {
    const Vec2 anchor = *widget->anchor();
    // The anchor is a fraction of the parent's rectangle and the node's position is added to it:
    // 0.5 in a rectangle from -100 with width 200 gives an offset of 0.
    offset += Vec2(parentRect.x + anchor.x * parentRect.width,
                   parentRect.y + anchor.y * parentRect.height);
  }
  return Affine2::Pose(offset, TurnRadians(pose.localRotation()), {scaling.x, scaling.y});
}

void UiRoot::Visit(Node& node, const Affine2& parentMatrix, const Rect& parentRect,
                   Color parentColor, const Rect* clip, std::size_t group) {
  if (!node.activeInHierarchy() || node.IsDestroying()) return;
  Widget* widget = Widget::Find(node);
  // A disabled widget is not drawn or hit, but its node still passes its pose on to its children.
  if (widget && !widget->enabled()) widget = nullptr;
  // Comes before the pose and the rectangle are read, so that whatever it changes in them counts
  // in this layout.
  if (widget) widget->PrepareContent();

  const Affine2 matrix = parentMatrix * LocalPose(node, widget, parentRect);
  Color color = parentColor;
  Rect ownRect;
  const Rect* childClip = clip;
  Rect panelClip;
  std::size_t childGroup = group;
  if (widget) {
    // The result goes to the children as their parent colour, so fading a widget fades what is
    // below it in the tree as well.
    color = MultiplyColors(
        parentColor,
        WithAlpha(MultiplyColors(widget->color(), widget->stateTint()), widget->alpha()));
    widget->root_ = this;
    widget->visible_ = true;
    widget->layoutStamp_ = layoutCount_;
    widget->pixelMatrix_ = matrix;
    widget->finalColor_ = color;
    // This is the clip from outside; a clipping panel's own rectangle cuts its children, not the
    // panel itself.
    widget->clipped_ = clip != nullptr;
    if (clip) widget->clip_ = *clip;
    ownRect = widget->LocalRect();
    if (widget->isPanel_) {
      const auto* panel = static_cast<const Panel*>(widget);
      // A nested panel gets a group of its own, ranked by depth against the other groups of the
      // root. With a lower depth it draws beneath the panel that holds it.
      childGroup = groups_.size();
      groups_.push_back({panel->depth(), nextOrder_});
      // The panel's own rectangle sits beneath everything in it.
      entries_.push_back({widget, childGroup, INT_MIN, nextOrder_++});
      if (panel->clipping()) {
        // The clip is the upright box around the panel's corners on the screen, so a panel turned
        // by 45 degrees clips to more than its own shape.
        Vec2 corners[4];
        panel->PixelCorners(corners);
        Vec2 low = corners[0];
        Vec2 high = corners[0];
        for (const Vec2& corner : corners) {
          low = glm::min(low, corner);
          high = glm::max(high, corner);
        }
        panelClip = {low.x, low.y, high.x - low.x, high.y - low.y};
        // Cutting by the outer clip as well keeps nested content inside both panels.
        if (clip) panelClip = IntersectRects(*clip, panelClip);
        // Points at a local of this call, which lasts while the children are visited below;
        // widgets store the rectangle itself and not the pointer.
        childClip = &panelClip;
      }
    } else {
      entries_.push_back({widget, group, widget->depth(), nextOrder_++});
    }
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Visit(*node.GetChild(i), matrix, ownRect, color, childClip, childGroup);
  }
}

void UiRoot::BuildDrawList(DrawList2D& list) {
  Layout();
  for (Widget* widget : drawOrder_) {
    // Only drawing skips it: the widget stays in drawOrder_, and TopmostAt does not look at alpha.
    if (widget->finalColor().a == 0) continue;
    const UiMesh& mesh = widget->PlacedMesh();
    if (mesh.Empty()) continue;
    // Clipping is already cut into the triangles, so neighbours in different panels still batch.
    list.AddTriangles(mesh.texture, mesh.vertices, mesh.indices, nullptr, mesh.greyscale);
  }
}

// ---- pointer ------------------------------------------------------------------------------

void UiRoot::SetEventMask(int mask) {
  eventMask_ = mask;
  if (mask == 0) CancelAll();
}

Widget* UiRoot::TopmostAt(Vec2 pixel) const {
  if (eventMask_ == 0) return nullptr;
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    Widget* widget = *it;
    if (!widget->receivesPointer()) continue;
    // The mask has one bit per layer, so layer 5 is tested with 32. The & 31 keeps the shift
    // within the width of an int.
    if ((eventMask_ & (1 << (widget->node().layer() & 31))) == 0) continue;
    if (widget->ContainsPixel(pixel)) return widget;
  }
  return nullptr;
}

Widget* UiRoot::WidgetAt(Vec2 pixel) {
  // Rebuilds drawOrder_ and the widgets' placement, whereas TopmostAt relies on the latest layout.
  Layout();
  return TopmostAt(pixel);
}

bool UiRoot::IsPointerOverUi(int fingerId) {
  if (eventMask_ == 0) return false;
  for (const Finger& finger : fingers_) {
    // A finger that pressed a widget counts as over the interface even after it slid off, for as
    // long as that widget exists.
    if (finger.id == fingerId && finger.pressed) return true;
  }
  if (!input_) return false;
  for (int i = 0; i < input_->TouchCount(); ++i) {
    const Touch& touch = input_->GetTouch(i);
    if (touch.fingerId == fingerId) return WidgetAt(touch.position) != nullptr;
  }
  // When no touch has that id, 0 stands for the mouse.
  return fingerId == 0 && WidgetAt(input_->MousePosition()) != nullptr;
}

PointerEvent UiRoot::MakeEvent(const Finger& finger, Vec2 pixel) const {
  PointerEvent event;
  event.fingerId = finger.id;
  event.pixel = pixel;
  event.position = ScreenToCanvas(pixel);
  event.target = finger.pressed.Get();
  return event;
}

UiRoot::Finger* UiRoot::FindFinger(int fingerId) {
  for (Finger& finger : fingers_) {
    // A released finger stays in the list with id -1 until Update removes it, so negative ids must
    // not match.
    if (finger.id == fingerId && fingerId >= 0) return &finger;
  }
  return nullptr;
}

void UiRoot::Update() {
  if (!input_) return;
  if (eventMask_ == 0) {
    CancelAll();
    return;
  }
  // With no touch and a still mouse there is nothing to hit: the draw lays out anyway.
  const bool idle =
      input_->TouchCount() == 0 && fingers_.empty() && input_->MousePosition() == lastMouse_;
  lastMouse_ = input_->MousePosition();
  if (idle) return;
  // The presses below are tested against drawOrder_, which has to match where the widgets are now
  // and not where the last draw had them.
  Layout();
  const float deltaTime = Time::unscaledDeltaTime();
  // Handlers may switch events off (cancelling every press) while this runs: then it stops.
  const std::uint64_t epoch = cancelCount_;
  std::vector<int> seen;
  for (int i = 0; i < input_->TouchCount() && cancelCount_ == epoch; ++i) {
    const Touch touch = input_->GetTouch(i);
    seen.push_back(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
      // A touch that begins under an id still held means its lift was missed; the old press is
      // ended without a click before the new one starts.
      if (Finger* stale = FindFinger(touch.fingerId)) Release(*stale, stale->lastPixel, false);
      if (cancelCount_ == epoch) Press(touch.fingerId, touch.position);
      continue;
    }
    Finger* finger = FindFinger(touch.fingerId);
    // A touch that began off the interface has no record, so the rest of its life is ignored here.
    if (!finger) continue;
    const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A lift where the finger already was is no motion: a fling keeps its speed.
    if (!lifted || touch.position != finger->lastPixel) Move(*finger, touch.position, deltaTime);
    if (!lifted) continue;
    if (cancelCount_ != epoch) break;
    // Looked up again because handlers called by Move may have changed fingers_.
    if ((finger = FindFinger(touch.fingerId))) {
      Release(*finger, touch.position, touch.phase == TouchPhase::Ended);
    }
  }
  // A finger that vanished without a release (the input was cleared) ends with no click.
  std::vector<int> vanished;
  for (const Finger& finger : fingers_) {
    if (std::find(seen.begin(), seen.end(), finger.id) == seen.end()) vanished.push_back(finger.id);
  }
  // Goes by id and not by iterator, since Release calls handlers that may change fingers_.
  for (int id : vanished) {
    if (Finger* finger = FindFinger(id)) Release(*finger, finger->lastPixel, false);
  }
  // Release only marks a finger as gone; the erasing waits until no loop or reference above still
  // uses the list.
  std::erase_if(fingers_, [](const Finger& f) { return f.id < 0; });
  UpdateHover();
}

bool UiRoot::CoveredByAnotherCanvas(Vec2 pixel) const {
  // Canvases draw by depth, then in the order they became live: the later one is on top.
  const std::vector<UiRoot*> roots = UiSystem::roots();
  bool later = false;
  for (UiRoot* other : roots) {
    if (other == this) {
      later = true;
      continue;
    }
    // At equal depth the root further along the list wins. With A before B, A finds B above it,
    // while B does not find A.
    const bool above = other->depth_ > depth_ || (other->depth_ == depth_ && later);
    if (above && other->eventsEnabled() && other->WidgetAt(pixel)) return true;
  }
  return false;
}

void UiRoot::Press(int fingerId, Vec2 pixel) {
  Widget* target = TopmostAt(pixel);
  if (!target || CoveredByAnotherCanvas(pixel)) return;
  Finger finger;
  finger.id = fingerId;
  finger.pressed = target;
  finger.pressPixel = pixel;
  finger.lastPixel = pixel;
  // The pressed widget's own handlers all hear the press; from the nodes above it only those that
  // take drags do. The climb stops at this root's node, which is included.
  for (PointerHandler* handler : HandlersOf(target->node())) finger.down.emplace_back(handler);
  for (Node* above = target->node().parent(); above; above = above->parent()) {
    for (PointerHandler* handler : HandlersOf(*above)) {
      if (handler->TakesDrags()) finger.down.emplace_back(handler);
    }
    if (above == &node()) break;
  }
  fingers_.push_back(finger);
  // Handlers may open or close things; work on a copy of what heard the press.
  const Finger pressed = fingers_.back();
  const PointerEvent event = MakeEvent(pressed, pixel);
  for (const auto& handle : pressed.down) {
    if (PointerHandler* handler = handle.Get()) handler->OnPointerDown(event);
  }
}

void UiRoot::Move(Finger& finger, Vec2 pixel, float deltaTime) {
  const float s = scale();
  PointerEvent event = MakeEvent(finger, pixel);
  event.deltaTime = deltaTime;
  event.delta = (pixel - finger.lastPixel) / s;
  // Measured in canvas units, so the drag threshold means the same at any resolution: 30 pixels at
  // a scale of 2 are 15 units.
  const Vec2 travelled = (pixel - finger.pressPixel) / s;
  finger.lastPixel = pixel;
  if (finger.dragging) {
    if (PointerHandler* handler = finger.dragHandler.Get()) handler->OnDrag(event);
    return;
  }
  if (glm::length(travelled) <= kDragThreshold) return;
  // Holds for the rest of the press, even if the finger comes back or nothing takes the drag.
  finger.clickAllowed = false;
  Widget* target = finger.pressed.Get();
  PointerHandler* dragger = nullptr;
  // The nearest handler that takes drags wins, beginning at the pressed widget itself and ending
  // at this root's node.
  for (Node* at = target ? &target->node() : nullptr; at && !dragger; at = at->parent()) {
    for (PointerHandler* handler : HandlersOf(*at)) {
      if (handler->TakesDrags()) {
        dragger = handler;
        break;
      }
    }
    if (at == &node()) break;
  }
  if (!dragger) return;
  finger.dragging = true;
  finger.dragHandler = dragger;
  // What only hears presses lets go: the drag took the pointer.
  std::vector<Handle<PointerHandler>> released;
  // Taken out of down as well as told, so Release does not send them a second OnPointerUp.
  std::erase_if(finger.down, [&](const Handle<PointerHandler>& h) {
    const PointerHandler* handler = h.Get();
    if (handler && handler->TakesDrags()) return false;
    released.push_back(h);
    return true;
  });
  // The finger may be gone once handlers ran; nothing below touches it.
  const Handle<PointerHandler> dragHandler = finger.dragHandler;
  PointerEvent cancel = event;
  cancel.cancelled = true;
  for (const auto& handle : released) {
    if (PointerHandler* handler = handle.Get()) handler->OnPointerUp(cancel);
  }
  if (PointerHandler* handler = dragHandler.Get()) handler->OnDragStart(event);
  // The first drag carries the way travelled while under the threshold.
  event.delta = travelled;
  if (PointerHandler* handler = dragHandler.Get()) handler->OnDrag(event);
}

void UiRoot::Release(Finger& finger, Vec2 pixel, bool allowClick) {
  if (finger.id < 0) return;
  PointerEvent event = MakeEvent(finger, pixel);
  event.cancelled = !allowClick;
  // Handlers may change fingers_ and leave the reference dangling, so everything below reads this
  // copy.
  const Finger released = finger;
  finger.id = -1;  // gone, even if a handler below presses again
  // The order heard is drag end, then pointer up, then click.
  if (released.dragging) {
    if (PointerHandler* handler = released.dragHandler.Get()) handler->OnDragEnd(event);
  }
  for (const auto& handle : released.down) {
    if (PointerHandler* handler = handle.Get()) handler->OnPointerUp(event);
  }
  Widget* target = released.pressed.Get();
  if (!allowClick || !released.clickAllowed || !target || released.dragging) return;
  // A click needs the lift to land on the pressed widget while it is still topmost there; sliding
  // off or being covered loses it.
  if (TopmostAt(pixel) != target) return;
  // Fetched anew, so a handler that was disabled during OnPointerUp gets no click.
  for (PointerHandler* handler : HandlersOf(target->node())) handler->OnPointerClick(event);
}

void UiRoot::CancelAll() {
  // Copied first: a handler may press again or switch events back on.
  ++cancelCount_;
  std::vector<Finger> fingers = fingers_;
  // Emptied before handlers run, so a press they start goes into a fresh list and is not cancelled
  // by the loop below.
  fingers_.clear();
  for (Finger& finger : fingers) Release(finger, finger.lastPixel, false);
  if (Widget* hovered = hovered_.Get()) {
    // Reset first, so a nested CancelAll does not report the end of the hover twice.
    hovered_.Reset();
    for (PointerHandler* handler : HandlersOf(hovered->node())) handler->OnHover(false);
  }
}

void UiRoot::UpdateHover() {
  Widget* over = nullptr;
  // Hover belongs to the mouse: while a finger is down over stays null, and the widget hovered
  // before is let go.
  if (input_ && input_->TouchCount() == 0) over = TopmostAt(input_->MousePosition());
  Widget* before = hovered_.Get();
  if (over == before) return;
  // Stored before the handlers run, so they see the new state. The old widget hears the end of its
  // hover before the new one hears the start.
  hovered_ = over;
  if (before) {
    for (PointerHandler* handler : HandlersOf(before->node())) handler->OnHover(false);
  }
  if (over) {
    for (PointerHandler* handler : HandlersOf(over->node())) handler->OnHover(true);
  }
}

}  // namespace engine
