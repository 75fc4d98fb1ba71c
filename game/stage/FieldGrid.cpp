/*
 * Maps grid cells to world positions and back: a cell's centre is its index times the cell size,
 * so cell 0 reaches 0.75 units either side of the origin. World height plays no part in finding a
 * cell.
 */
#include "game/stage/FieldGrid.h"

#include <cmath>

namespace game {

engine::Vec3 FieldGrid::CellToWorld(GridCell cell, float height) {
  return {kCellSize * static_cast<float>(cell.x), height, kCellSize * static_cast<float>(cell.y)};
}

int FieldGrid::RoundToCell(float worldCoordinate) {
  // rint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::rint(worldCoordinate / kCellSize));
}

GridCell FieldGrid::WorldToCell(const engine::Vec3& world) {
  return {RoundToCell(world.x), RoundToCell(world.z)};
}

void FieldGrid::GetNeighbours(GridCell cell, std::array<GridCell, 8>& neighbours) {
  for (std::size_t i = 0; i < neighbours.size(); ++i) {
    neighbours[i] = {cell.x + kNeighbourOffsets[i].x, cell.y + kNeighbourOffsets[i].y};
  }
}

}  // namespace game
