#pragma once
// Where the icon with a given index sits in a row, a column or a grid of icons, as an offset from
// the group's origin (z = 0). Integer divisions truncate toward zero.
#include "engine/core/Math.h"

namespace game {

class IconLayout {
 public:
  // A row of count icons centred on 0.
  static engine::Vec3 SetIconArrayPosX(int count, int index, float spacing);
  // A row starting at offset.
  static engine::Vec3 SetIconArrayPosX2(int index, float spacing, int offset);
  // A column of count icons centred on 0, top first, in whole units.
  static engine::Vec3 SetIconArrayPosY(int count, int index, int spacing);
  static engine::Vec3 SetIconArrayPosY2(int index, int spacing);
  // A grid filled row by row, top row at 0, every row centred as if full.
  static engine::Vec3 SetIconArrayPosXY2(int columns, int index, float spacingX, float spacingY);
  // A grid of count icons, each row centred by its own length, the block centred vertically.
  static engine::Vec3 SetIconArrayPosXY(int count, int columns, int index, float spacingX,
                                        float spacingY);
};

}  // namespace game
