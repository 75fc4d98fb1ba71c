#pragma once
// Lays the active children of its node out in cells of one size: the first at the node's origin,
// then rightward along a row (Horizontal) or downward along a column (Vertical), starting a new
// line after maxPerLine cells (0: one line). Inactive children take no cell.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Grid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  Vec2 cellSize{100.0f, 100.0f};
  int maxPerLine = 0;

  // Places the children now; also done on Start.
  void Reposition();

 protected:
  void Start() override { Reposition(); }
};

}  // namespace engine
