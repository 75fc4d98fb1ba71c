#include "engine/ui/Grid.h"

#include "engine/core/Node.h"

namespace engine {

void Grid::Reposition() {
  const Node& self = node();
  int index = 0;
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    Node& child = *self.GetChild(i);
    if (!child.activeSelf()) continue;
    const int line = maxPerLine > 0 ? index / maxPerLine : 0;
    const int place = maxPerLine > 0 ? index % maxPerLine : index;
    const int column = arrangement == Arrangement::Horizontal ? place : line;
    const int row = arrangement == Arrangement::Horizontal ? line : place;
    const float z = child.transform().localPosition().z;
    child.transform().SetLocalPosition(
        {static_cast<float>(column) * cellSize.x, -static_cast<float>(row) * cellSize.y, z});
    ++index;
  }
}

}  // namespace engine
