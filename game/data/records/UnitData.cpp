/*
 * Converts a cat to a JSON object and back, with its room furniture nested inside it as a list of
 * objects.
 */
#include "game/data/records/UnitData.h"

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const UnitData& unit) {
  nlohmann::json room;
  // The list overload skips null pieces and gives an empty array, not null, for a bare room.
  to_json(room, unit.roomFurniture);
  json = {{"index", unit.index},
          {"catType", unit.catType},
          {"workId", unit.workId},
          {"equipSlots", unit.equipSlots},
          {"name", unit.name},
          {"roomFurniture", std::move(room)},
          {"wallIndex", unit.wallIndex},
          {"floorIndex", unit.floorIndex},
          {"heartPoints", unit.heartPoints},
          {"skills", unit.skills}};
}

void from_json(const nlohmann::json& json, UnitData& unit) {
  ReadField(json, "index", unit.index);
  ReadField(json, "catType", unit.catType);
  ReadField(json, "workId", unit.workId);
  ReadField(json, "equipSlots", unit.equipSlots);
  ReadField(json, "name", unit.name);
  ReadField(json, "roomFurniture", unit.roomFurniture);
  ReadField(json, "wallIndex", unit.wallIndex);
  ReadField(json, "floorIndex", unit.floorIndex);
  ReadField(json, "heartPoints", unit.heartPoints);
  // Skills are stored as an array of pairs, not an object, which keeps the order they were drawn
  // in: ability 7 at level 2, then 3 at level 1, is [[7,2],[3,1]].
  ReadField(json, "skills", unit.skills);
}

}  // namespace game
