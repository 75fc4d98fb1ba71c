#pragma once
// The canvas: 1080 x 1920 units fitted to the screen by its height and centred across, with the
// origin at the lower left of that area. Widgets on the nodes below it are laid out, ordered (panels
// by depth, then widgets by depth within their panel, then tree order) and drawn into one
// DrawList2D a frame. Each frame it also turns the touches of its Input into pointer events for
// the topmost widget that receives the pointer.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Rect.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Input;
class Widget;

class UiRoot : public Component {
 public:
  static constexpr float kWidth = 1080.0f;
  static constexpr float kHeight = 1920.0f;
  // How far a press may travel, in canvas units, and still be a click.
  static constexpr float kDragThreshold = 20.0f;
  static constexpr int kEverything = ~0;

  UiRoot();
  UiRoot(const UiRoot& other);
  ~UiRoot() override;

  // ---- fitting to the screen (engine::Screen) ----
  // Screen pixels per canvas unit.
  float scale() const;
  Vec2 ScreenToCanvas(Vec2 pixels) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // The canvas units the screen shows: 1920 high, as wide as the screen's shape allows.
  Rect VisibleRect() const;

  // Canvases draw in order of depth, lowest first.
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // ---- pointer events ----
  // Layers (of widget nodes) that take pointer events; none switches the canvas's events off.
  int eventMask() const { return eventMask_; }
  void SetEventMask(int mask);
  bool eventsEnabled() const { return eventMask_ != 0; }
  void SetEventsEnabled(bool enabled) { SetEventMask(enabled ? kEverything : 0); }
  // Where touches come from; Input::Instance() unless set.
  void SetInput(const Input* input) { input_ = input; }
  const Input* input() const { return input_; }
  // The topmost widget at a screen point that takes pointer events, or none.
  Widget* WidgetAt(Vec2 pixel);
  // Whether the finger (0 also the mouse) is on one of its widgets, or holds one pressed.
  bool IsPointerOverUi(int fingerId);

  // ---- drawing ----
  // Brings every widget's placement up to date and orders them.
  void Layout();
  // Lays out and appends the frame's triangles.
  void BuildDrawList(DrawList2D& list);
  // The widgets of the last layout, in drawing order.
  const std::vector<Widget*>& drawOrder() const { return drawOrder_; }
  std::uint64_t layoutCount() const { return layoutCount_; }

  // A node's pose in its parent's units: its local position (counted from the anchor point of the
  // parent's rectangle when its widget is anchored), its turn about z and its scale.
  static Affine2 LocalPose(const Node& node, const Widget* widget, const Rect& parentRect);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Entry {
    Widget* widget;
    std::size_t group;
    int depth;
    std::uint32_t order;
  };
  struct Group {
    int depth;
    std::uint32_t order;
  };
  struct Finger {
    int id = 0;
    Handle<Widget> pressed;
    Vec2 pressPixel{0.0f};
    Vec2 lastPixel{0.0f};
    bool dragging = false;
    bool clickAllowed = true;
    std::vector<Handle<PointerHandler>> down;  // heard the press, not yet the release
    Handle<PointerHandler> dragHandler;
  };

  void Visit(Node& node, const Affine2& parentMatrix, const Rect& parentRect, Color parentColor,
             const Rect* clip, std::size_t group);
  Widget* TopmostAt(Vec2 pixel) const;
  Finger* FindFinger(int fingerId);
  // Whether a canvas drawn above this one has a widget taking the pointer there.
  bool CoveredByAnotherCanvas(Vec2 pixel) const;
  PointerEvent MakeEvent(const Finger& finger, Vec2 pixel) const;
  void Press(int fingerId, Vec2 pixel);
  void Move(Finger& finger, Vec2 pixel, float deltaTime);
  void Release(Finger& finger, Vec2 pixel, bool allowClick);
  void CancelAll();
  void UpdateHover();

  int depth_ = 0;
  int eventMask_ = kEverything;
  const Input* input_;

  std::vector<Entry> entries_;
  std::vector<Group> groups_;
  std::vector<std::size_t> groupRank_;
  std::vector<Widget*> drawOrder_;
  std::uint64_t layoutCount_ = 0;
  std::uint32_t nextOrder_ = 0;

  std::vector<Finger> fingers_;
  std::uint64_t cancelCount_ = 0;
  Handle<Widget> hovered_;
  Vec2 lastMouse_{-1.0f};
};

}  // namespace engine
