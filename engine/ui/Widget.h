#pragma once
// A rectangle of the interface on a node. Its place is the node's local position in canvas units
// (1080 x 1920 for the whole screen), measured from its parent's origin, or from a point of the
// parent's rectangle when anchored; its pivot says which point of its own rectangle sits there.
// Colour, tint and alpha multiply down the tree. It draws while enabled on an active node, in the
// order of its depth within its panel, and takes pointer events when receivesPointer is set.
//
// A node holds at most one widget.
//
// Subclasses describe what they draw in their own units (Fill); the canvas places, tints and clips
// that, and redoes it only when something it depends on changed.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class UiRoot;

class Widget : public Component {
 public:
  Widget() = default;
  Widget(const Widget& other);
  ~Widget() override;

  // The widget of a node that has woken (the first when it has several), or none: a table look-up,
  // since the canvas asks for every node of its tree each frame.
  static Widget* Find(const Node& node);

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  // 0..1 of its own rectangle; (0.5, 0.5), the centre, unless set.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  // 0..1 of the parent's rectangle (the canvas's visible area at the top): the point its
  // position counts from. None: the parent's origin.
  const std::optional<Vec2>& anchor() const { return anchor_; }
  void SetAnchor(std::optional<Vec2> anchor) { anchor_ = anchor; }

  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // A second colour multiplied in, owned by the button that shows its state on this widget.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

  bool receivesPointer() const { return receivesPointer_; }
  void SetReceivesPointer(bool receives) { receivesPointer_ = receives; }

  // Its rectangle in its own units: the pivot at (0, 0).
  Rect LocalRect() const;

  // ---- as the canvas last laid it out ----
  UiRoot* root() const { return root_.Get(); }
  // Whether the last layout of its canvas placed it: enabled on an active node under the canvas.
  bool visible() const;
  // Own units to screen pixels.
  const Affine2& pixelMatrix() const { return pixelMatrix_; }
  // Colour, tints and alphas of the tree above and of itself.
  Color finalColor() const { return finalColor_; }
  // The clip its panels put on it, in pixels.
  const Rect* clip() const { return clipped_ ? &clip_ : nullptr; }
  // Its four corners on the screen, counter-clockwise from its lower left.
  void PixelCorners(Vec2 (&corners)[4]) const;
  // Inside its rectangle and any clip around it.
  bool ContainsPixel(Vec2 pixel) const;

  // The geometry as the canvas draws it (pixels, tinted, clipped); rebuilt when stale.
  const UiMesh& PlacedMesh();

 protected:
  // What it draws, in its own units with LocalRect() as its rectangle.
  virtual void Fill(UiMesh& /*mesh*/) {}
  // Called by the canvas before it lays the widget out: a label measures its text here.
  virtual void PrepareContent() {}
  // Asks for Fill again before the next draw.
  void MarkChanged() { meshStale_ = true; }
  // Enters the widget in the table of Find; final so no subclass forgets to.
  void Awake() final;

 private:
  friend class UiRoot;

  Vec2 size_{100.0f, 100.0f};
  Vec2 pivot_{0.5f, 0.5f};
  std::optional<Vec2> anchor_;
  int depth_ = 0;
  Color color_{255, 255, 255, 255};
  float alpha_ = 1.0f;
  Color stateTint_{255, 255, 255, 255};
  bool receivesPointer_ = false;

  const Node* registeredNode_ = nullptr;

 protected:
  bool isPanel_ = false;  // spares the canvas a cast per widget

 private:
  // Layout, set by the canvas.
  Handle<UiRoot> root_;
  bool visible_ = false;
  std::uint64_t layoutStamp_ = 0;
  Affine2 pixelMatrix_;
  Color finalColor_{255, 255, 255, 255};
  bool clipped_ = false;
  Rect clip_;

  // Caches: the mesh in own units, and placed as last drawn with what placing it used.
  bool meshStale_ = true;
  UiMesh localMesh_;
  UiMesh placedMesh_;
  std::uint64_t placedLocalRevision_ = 0;
  std::uint64_t localRevision_ = 0;
  Affine2 placedMatrix_;
  Color placedColor_;
  bool placedClipped_ = false;
  Rect placedClip_;
};

}  // namespace engine
