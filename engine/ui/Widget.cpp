/*
 * Holds the node-to-widget table and the geometry shared by the widget types. A widget enters the
 * table in Awake and leaves it in its destructor. PlacedMesh caches in two stages, Fill's mesh in
 * own units and its placed copy, so a widget that merely moves is placed again without another
 * Fill.
 */
#include "engine/ui/Widget.h"

#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/ui/UiRoot.h"

namespace engine {
namespace {

std::unordered_map<const Node*, Widget*>& WidgetsByNode() {
  static std::unordered_map<const Node*, Widget*> table;
  return table;
}

}  // namespace

Widget::~Widget() {
  if (!registeredNode_) return;
  auto& table = WidgetsByNode();
  // The entry may belong to another widget of the same node, which must stay findable when this
  // one goes.
  if (auto found = table.find(registeredNode_); found != table.end() && found->second == this) {
    table.erase(found);
  }
}

void Widget::Awake() {
  registeredNode_ = &node();
  // The first widget of a node stays its widget, as GetComponent would find it.
  WidgetsByNode().try_emplace(registeredNode_, this);
}

Widget* Widget::Find(const Node& node) {
  const auto& table = WidgetsByNode();
  const auto found = table.find(&node);
  return found == table.end() || found->second->IsDestroying() ? nullptr : found->second;
}

// The table entry, layout results and mesh caches are left at their defaults: the copy registers
// in its own Awake and starts with a stale mesh.
Widget::Widget(const Widget& other)
    : Component(other),
      size_(other.size_),
      pivot_(other.pivot_),
      anchor_(other.anchor_),
      depth_(other.depth_),
      color_(other.color_),
      alpha_(other.alpha_),
      stateTint_(other.stateTint_),
      receivesPointer_(other.receivesPointer_),
      isPanel_(other.isPanel_) {}

void Widget::SetSize(Vec2 size) {
  size = glm::max(size, Vec2(0.0f));
  if (size == size_) return;
  size_ = size;
  MarkChanged();
}

void Widget::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  MarkChanged();
}

bool Widget::visible() const {
  // A widget the latest layout did not reach keeps an old stamp, so a leftover visible_ does not
  // count.
  const UiRoot* root = root_.Get();
  return visible_ && root && root->layoutCount() == layoutStamp_;
}

Rect Widget::LocalRect() const {
  // With pivot (0.5, 0.5) and size 100 x 40 the rectangle starts at (-50, -20).
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void Widget::PixelCorners(Vec2 (&corners)[4]) const {
  const Rect r = LocalRect();
  corners[0] = pixelMatrix_.Apply({r.x, r.y});
  corners[1] = pixelMatrix_.Apply({r.x + r.width, r.y});
  corners[2] = pixelMatrix_.Apply({r.x + r.width, r.y + r.height});
  corners[3] = pixelMatrix_.Apply({r.x, r.y + r.height});
}

bool Widget::ContainsPixel(Vec2 pixel) const {
  if (clipped_ && !RectContains(clip_, pixel)) return false;
  // Taking the point back into own units makes the test exact for turned and scaled widgets too.
  return RectContains(LocalRect(), pixelMatrix_.Inverse().Apply(pixel));
}

const UiMesh& Widget::PlacedMesh() {
  if (meshStale_) {
    localMesh_.Clear();
    localMesh_.texture = nullptr;
    localMesh_.greyscale = false;
    Fill(localMesh_);
    meshStale_ = false;
    // The first call raises this from 0 to 1 while the placed revision is still 0, which forces
    // the first placement.
    ++localRevision_;
  }
  // A leftover clip rectangle is ignored while the widget is unclipped.
  const bool clipChanged = placedClipped_ != clipped_ || (clipped_ && !(placedClip_ == clip_));
  if (placedLocalRevision_ != localRevision_ || !(placedMatrix_ == pixelMatrix_) ||
      placedColor_ != finalColor_ || clipChanged) {
    PlaceMesh(localMesh_, pixelMatrix_, finalColor_, clipped_ ? &clip_ : nullptr, placedMesh_);
    placedLocalRevision_ = localRevision_;
    placedMatrix_ = pixelMatrix_;
    placedColor_ = finalColor_;
    placedClipped_ = clipped_;
    placedClip_ = clip_;
  }
  return placedMesh_;
}

}  // namespace engine
