/*
 * Checks which border piece, and which way round, is chosen for a cell from the eight neighbours
 * that may be field. Indices 0 to 3 are the sides up, right, down and left; 4 to 7 are the
 * diagonals, with 4 + d following side d and 7 lying between left and up. Each table row becomes
 * eight flags for Choose, and a separate test fixes the yaw of a direction.
 */
#include "game/stage/BorderTiler.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using game::BorderChoice;
using game::BorderTiler;

// A row refers to its index list without owning it, so rows should stay within the scope that
// declares the table.
struct Pattern {
  const char* what;
  std::initializer_list<int> fieldNeighbours;
  BorderChoice expected;
};

// Unlisted neighbours stay false. Order and duplicates make no difference, but an index must lie
// in 0 to 7 because the access is unchecked.
std::array<bool, 8> Neighbours(std::initializer_list<int> indices) {
  std::array<bool, 8> field{};
  for (int i : indices) field[static_cast<std::size_t>(i)] = true;
  return field;
}

TEST(BorderTilerTest, EveryPatternGetsOnePieceFacingTheField) {
  // Side 2 has diagonal 5 before it and 6 after it: {2, 5, 6} is a straight edge, while losing one
  // diagonal leaves an edge end. An inner corner is named by the earlier of its two sides, so {0,
  // 3, 7} gives 3 across the wrap.
  const Pattern patterns[] = {
      {"outer corner", {6}, {BorderTiler::kOuterCorner, 2}},
      {"outer corner up-right", {4}, {BorderTiler::kOuterCorner, 0}},
      {"edge end, diagonal before", {2, 5}, {BorderTiler::kEdgeEndBefore, 2}},
      {"edge end, diagonal after", {2, 6}, {BorderTiler::kEdgeEndAfter, 2}},
      {"edge end before, wrapping", {0, 7}, {BorderTiler::kEdgeEndBefore, 0}},
      {"edge end after, up", {0, 4}, {BorderTiler::kEdgeEndAfter, 0}},
      {"straight edge down", {2, 5, 6}, {BorderTiler::kStraightEdge, 2}},
      {"straight edge left", {3, 6, 7}, {BorderTiler::kStraightEdge, 3}},
      {"straight edge up", {0, 4, 7}, {BorderTiler::kStraightEdge, 0}},
      {"inner corner", {2, 3, 6}, {BorderTiler::kInnerCorner, 2}},
      {"inner corner up-left", {0, 3, 7}, {BorderTiler::kInnerCorner, 3}},
      {"inner corner, extra after", {2, 3, 6, 7}, {BorderTiler::kInnerCornerExtraAfter, 2}},
      {"inner corner, extra before", {0, 1, 4, 7}, {BorderTiler::kInnerCornerExtraBefore, 0}},
      {"inner corner up-left, extra after", {0, 3, 4, 7}, {BorderTiler::kInnerCornerExtraAfter, 3}},
      {"inner corner up-left, extra before",
       {0, 3, 6, 7},
       {BorderTiler::kInnerCornerExtraBefore, 3}},
      // Patterns without a shaped piece: one fallback piece each.
      {"beside a lone cell", {1}, {BorderTiler::kFallback, 1}},
      {"between two arms", {0, 2}, {BorderTiler::kFallback, 0}},
      {"two corners only", {4, 6}, {BorderTiler::kFallback, 0}},
      {"orthogonal with the far diagonal", {0, 6}, {BorderTiler::kFallback, 0}},
      {"edge with a stray diagonal", {2, 4, 6}, {BorderTiler::kFallback, 2}},
      {"corner without its diagonal", {2, 3, 4}, {BorderTiler::kFallback, 2}},
      {"corner with the opposite diagonal", {2, 3, 4, 6}, {BorderTiler::kFallback, 2}},
      {"an arm's tip across", {1, 3, 4, 5}, {BorderTiler::kFallback, 1}},
      {"a hole in the field", {0, 1, 2, 3, 4, 5, 6, 7}, {BorderTiler::kFallback, 0}},
      {"five around", {0, 1, 2, 4, 5}, {BorderTiler::kFallback, 0}},
  };
  for (const Pattern& pattern : patterns) {
    SCOPED_TRACE(pattern.what);
    const BorderChoice choice = BorderTiler::Choose(Neighbours(pattern.fieldNeighbours));
    EXPECT_EQ(choice.piece, pattern.expected.piece);
    EXPECT_EQ(choice.direction, pattern.expected.direction);
  }
}

// Directions 0 to 3 add quarter turns to 180, so 2 reaches 360 and is given as 0. Direction 7 is
// out of range and gives 0, where the same sum would give 90.
TEST(BorderTilerTest, PiecesTurnToFaceTheirDirection) {
  EXPECT_EQ(BorderTiler::YawOf(0), 180.0f);
  EXPECT_EQ(BorderTiler::YawOf(1), 270.0f);
  EXPECT_EQ(BorderTiler::YawOf(2), 0.0f);
  EXPECT_EQ(BorderTiler::YawOf(3), 90.0f);
  EXPECT_EQ(BorderTiler::YawOf(7), 0.0f);
}

}  // namespace
