/*
 * Tests a point against a rectangle in x and y around the object's position; z is ignored.
 */
#include "game/stage/motion/FurnitureArea.h"

#include "engine/core/Transform.h"

namespace game {

bool FurnitureArea::IsInside(const engine::Vec3& point) const {
  const engine::Vec3 p = transform().position();
  return p.x + minX <= point.x && point.x <= p.x + maxX && p.y + minY <= point.y &&
         point.y <= p.y + maxY;
}

}  // namespace game
