/*
 * Pure arithmetic from an icon's index to its offset, with no shared state. Columns come from the
 * remainder of index by columns and rows from the quotient.
 */
#include "game/shell/IconLayout.h"

#include <algorithm>

namespace game {

using engine::Vec3;

// Four icons spaced 100 apart land at -150, -50, 50 and 150.
Vec3 IconLayout::SetIconArrayPosX(int count, int index, float spacing) {
  const float x =
      static_cast<float>(index) * spacing - static_cast<float>(count - 1) * spacing / 2.0f;
  return {x, 0.0f, 0.0f};
}

Vec3 IconLayout::SetIconArrayPosX2(int index, float spacing, int offset) {
  return {static_cast<float>(index) * spacing + static_cast<float>(offset), 0.0f, 0.0f};
}

// The half height is an integer division, so an odd total loses half a unit: 4 icons spaced 25
// apart give 75 / 2 = 37, hence 37, 12, -13 and -38.
Vec3 IconLayout::SetIconArrayPosY(int count, int index, int spacing) {
  return {0.0f, static_cast<float>(((count - 1) * spacing) / 2 - index * spacing), 0.0f};
}

Vec3 IconLayout::SetIconArrayPosY2(int index, int spacing) {
  return {0.0f, static_cast<float>(index * spacing), 0.0f};
}

Vec3 IconLayout::SetIconArrayPosXY2(int columns, int index, float spacingX, float spacingY) {
  // Keeps the remainder and the division below from dividing by zero.
  columns = std::max(columns, 1);
  const float x = static_cast<float>(index % columns) * spacingX -
                  static_cast<float>(columns - 1) * spacingX / 2.0f;
  const float y = -static_cast<float>(index / columns) * spacingY;
  return {x, y, 0.0f};
}

Vec3 IconLayout::SetIconArrayPosXY(int count, int columns, int index, float spacingX,
                                   float spacingY) {
  columns = std::max(columns, 1);
  // With 7 icons in 3 columns, indices 0 to 5 are in full rows; index 6 is alone in its row, so
  // inRow is 1 and x is 0.
  const bool fullRow = index < (count / columns) * columns;
  const int inRow = fullRow ? columns : count % columns;
  const float x = static_cast<float>(index % columns) * spacingX -
                  static_cast<float>(inRow - 1) * spacingX / 2.0f;
  // Those 7 icons fill 3 rows, at spacingY, 0 and -spacingY.
  const float y = static_cast<float>((count - 1) / columns) * spacingY / 2.0f -
                  static_cast<float>(index / columns) * spacingY;
  return {x, y, 0.0f};
}

}  // namespace game
