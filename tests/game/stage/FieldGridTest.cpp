/*
 * Checks the stage grid's arithmetic: world positions to cells and back, the order of a cell's
 * neighbours, and how a border piece turns for a direction index.
 */
#include "game/stage/FieldGrid.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/stage/TileField.h"

namespace {

using game::FieldGrid;
using game::GridCell;

TEST(FieldGridTest, WorldPositionsBelongToTheNearestCellWithHalvesToEven) {
  const struct {
    float x, z;
    GridCell cell;
  } cases[] = {
      {0.0f, 0.0f, {0, 0}},      {0.74f, -0.74f, {0, 0}}, {0.75f, 2.25f, {0, 2}},
      {-0.75f, -2.25f, {0, -2}}, {3.75f, 3.0f, {2, 2}},   {-3.8f, 14.9f, {-3, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    // Cells are 1.5 units wide: 0.75 is half a cell and goes to 0, 2.25 is one and a half and goes
    // to 2. The height of 5 must not matter.
    EXPECT_EQ(FieldGrid::WorldToCell({c.x, 5.0f, c.z}), c.cell);
  }
  EXPECT_EQ(FieldGrid::CellToWorld({2, -3}, 0.21f), engine::Vec3(3.0f, 0.21f, -4.5f));
}

TEST(FieldGridTest, NeighboursComeUpRightDownLeftThenTheDiagonalsBetween) {
  std::array<GridCell, 8> n;
  FieldGrid::GetNeighbours({5, 5}, n);
  const std::array<GridCell, 8> expected{
      {{5, 6}, {6, 5}, {5, 4}, {4, 5}, {6, 6}, {6, 4}, {4, 4}, {4, 6}}};
  EXPECT_EQ(n, expected);
}

TEST(FieldGridTest, BorderPiecesTurnOnlyForOrthogonalDirections) {
  engine::World world;
  engine::Node& piece = engine::Node::Create("piece");
  game::TileField::RotateBorderPiece(3, piece);
  EXPECT_NEAR(piece.transform().localEulerAngles().y, 90.0f, 1e-3f);
  // Index 5 is a diagonal in the neighbour order, so the turn set by direction 3 must stay.
  game::TileField::RotateBorderPiece(5, piece);
  EXPECT_NEAR(piece.transform().localEulerAngles().y, 90.0f, 1e-3f);
  game::TileField::RotateBorderPiece(0, piece);
  EXPECT_NEAR(std::abs(piece.transform().localEulerAngles().y), 180.0f, 1e-3f);
}

}  // namespace
