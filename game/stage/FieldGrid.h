#pragma once
// The town's grid: cells 1.5 world units wide, grid x along world x and grid y along world z, and
// the eight neighbours of a cell in the order every field rule uses (up, right, down, left, then
// the diagonals between 0 and 1, 1 and 2, 2 and 3, 3 and 0).
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "game/data/records/GridCell.h"

namespace game {

class FieldGrid {
 public:
  static constexpr float kCellSize = 1.5f;
  static constexpr std::array<GridCell, 8> kNeighbourOffsets{
      {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};

  // The centre of the cell at height h.
  static engine::Vec3 CellToWorld(GridCell cell, float height = 0.0f);
  // The cell a world position lies in: each axis to the nearest cell, halves to even.
  static GridCell WorldToCell(const engine::Vec3& world);
  // A world length in cells, to the nearest whole cell, halves to even.
  static int RoundToCell(float worldCoordinate);
  static void GetNeighbours(GridCell cell, std::array<GridCell, 8>& neighbours);
  // One number per cell, for sets of cells.
  static std::uint64_t Key(GridCell cell) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.x)) << 32) |
           static_cast<std::uint32_t>(cell.y);
  }
};

}  // namespace game
