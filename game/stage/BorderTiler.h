#pragma once
// Which border piece a cell beside the field gets, and which way it faces, from which of its
// eight neighbours (in FieldGrid order) are field cells. Pieces 0 to 6 are the shaped ones: a
// straight edge, the two ends of an edge, an inner corner, two inner corners with a further
// diagonal, and an outer corner. Every pattern none of them fits (a lone cell's sides, the tip
// of a one-cell arm, cells meeting only at corners, a hole in the field) gets the fallback piece,
// which looks right from every side, so each border cell has exactly one piece.
#include <array>

namespace game {

struct BorderChoice {
  int piece = 0;
  // An orthogonal direction, 0 to 3.
  int direction = 0;
  friend bool operator==(const BorderChoice&, const BorderChoice&) = default;
};

class BorderTiler {
 public:
  static constexpr int kStraightEdge = 0;
  static constexpr int kEdgeEndAfter = 1;
  static constexpr int kEdgeEndBefore = 2;
  static constexpr int kInnerCorner = 3;
  static constexpr int kInnerCornerExtraBefore = 4;
  static constexpr int kInnerCornerExtraAfter = 5;
  static constexpr int kOuterCorner = 6;
  static constexpr int kFallback = 7;
  static constexpr int kPieceCount = 8;

  static BorderChoice Choose(const std::array<bool, 8>& fieldNeighbours);
  // The yaw, in degrees, that turns a piece to face the direction: 0 -> 180, 1 -> 270, 2 -> 0,
  // 3 -> 90; any other direction leaves it unturned.
  static float YawOf(int direction);
};

}  // namespace game
