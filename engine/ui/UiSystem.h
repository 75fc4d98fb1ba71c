#pragma once
// What the rest of the program asks of the interface as a whole: whether a pointer is on it (the
// stage ignores touches that are), the frame's 2D triangles of every canvas, and the text cache
// labels render with.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class TextCache;
class UiRoot;

class UiSystem {
 public:
  // Whether the finger (0 also the mouse) is on a widget that takes the pointer, or holds one
  // pressed, on any canvas whose events are on.
  static bool IsPointerOverUi(int fingerId = 0);
  // The same for a screen point, in pixels.
  static bool IsScreenPointOverUi(Vec2 pixel);

  // Clears the list and fills it from every live canvas, lowest depth first.
  static void BuildDrawList(DrawList2D& list);

  // Labels render through this cache: the shared one unless another is set (tests).
  static TextCache* textCache();
  static void SetTextCache(TextCache* cache) { textCache_ = cache; }

  // Live canvases, in the order they became live.
  static const std::vector<UiRoot*>& roots() { return roots_; }

 private:
  friend class UiRoot;
  static void Register(UiRoot* root);
  static void Unregister(UiRoot* root);

  inline static std::vector<UiRoot*> roots_;
  inline static TextCache* textCache_ = nullptr;
};

}  // namespace engine
