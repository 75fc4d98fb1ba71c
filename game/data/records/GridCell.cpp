/*
 * Stores a tile as an object with the same two keys that JsonText writes for a cell.
 */
#include "game/data/records/GridCell.h"

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const GridCell& cell) { json = {{"x", cell.x}, {"y", cell.y}}; }

void from_json(const nlohmann::json& json, GridCell& cell) {
  ReadField(json, "x", cell.x);
  ReadField(json, "y", cell.y);
}

}  // namespace game
