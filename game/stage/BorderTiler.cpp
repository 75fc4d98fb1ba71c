/*
 * Choose sorts the field neighbours into orthogonal and diagonal ones, then matches their number
 * and relative position against the shaped pieces. Directions count around in a ring of four, so 3
 * and 0 are neighbours and need care in each comparison.
 */
#include "game/stage/BorderTiler.h"

#include <vector>

namespace game {

namespace {

// Diagonal 4 + k lies between the orthogonal directions k and k + 1.
int Next(int direction) { return (direction + 1) % 4; }
// Adding 3 instead of subtracting 1 keeps the result from going negative: Previous(0) is 3.
int Previous(int direction) { return (direction + 3) % 4; }

}  // namespace

BorderChoice BorderTiler::Choose(const std::array<bool, 8>& field) {
  int orthogonal[4];
  int diagonal[4];  // as k, the orthogonal direction the diagonal follows
  int o = 0;
  int d = 0;
  for (int i = 0; i < 4; ++i) {
    if (field[static_cast<std::size_t>(i)]) orthogonal[o++] = i;
    if (field[static_cast<std::size_t>(i + 4)]) diagonal[d++] = i;
  }
  // With no neighbour at all the direction is 2, which YawOf leaves unturned.
  const BorderChoice fallback{kFallback, o > 0 ? orthogonal[0] : (d > 0 ? diagonal[0] : 2)};
  // Two orthogonal neighbours side by side, and the first of them in turning order.
  const bool corner =
      o == 2 && (orthogonal[1] == orthogonal[0] + 1 || (orthogonal[0] == 0 && orthogonal[1] == 3));
  // The lists are filled in rising order, so the pair 3 and 0 is stored as 0, 3 although 3 comes
  // first in turning order.
  const int cornerFirst = corner && orthogonal[0] == 0 && orthogonal[1] == 3 ? 3 : orthogonal[0];

  switch (o + d) {
    case 1:
      if (d == 1) return {kOuterCorner, diagonal[0]};
      return fallback;
    case 2:
      if (o == 1 && d == 1) {
        if (diagonal[0] == Previous(orthogonal[0])) return {kEdgeEndBefore, orthogonal[0]};
        if (diagonal[0] == orthogonal[0]) return {kEdgeEndAfter, orthogonal[0]};
      }
      return fallback;
    case 3:
      if (o == 1 && diagonal[0] == Previous(orthogonal[0]) && diagonal[1] == orthogonal[0]) {
        return {kStraightEdge, orthogonal[0]};
      }
      // For direction 0 the flanking diagonals 3 and 0 are stored as 0, 3, which the test above
      // does not match.
      if (o == 1 && orthogonal[0] == 0 && diagonal[0] == 0 && diagonal[1] == 3) {
        return {kStraightEdge, 0};
      }
      if (corner && diagonal[0] == cornerFirst) return {kInnerCorner, cornerFirst};
      return fallback;
    case 4:
      if (corner && d == 2 && (diagonal[0] == cornerFirst || diagonal[1] == cornerFirst)) {
        // For a corner of 1 and 2 with diagonals 1 and 2, the extra one is 2, the next after 1.
        const int extra = diagonal[0] == cornerFirst ? diagonal[1] : diagonal[0];
        if (extra == Next(cornerFirst)) return {kInnerCornerExtraAfter, cornerFirst};
        if (extra == Previous(cornerFirst)) return {kInnerCornerExtraBefore, cornerFirst};
      }
      return fallback;
    default:
      return fallback;
  }
}

float BorderTiler::YawOf(int direction) {
  switch (direction) {
    case 0:
      return 180.0f;
    case 1:
      return 270.0f;
    case 2:
      return 0.0f;
    case 3:
      return 90.0f;
    default:
      return 0.0f;
  }
}

}  // namespace game
