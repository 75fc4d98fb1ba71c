/*
 * Stores an equipment record as a JSON object with masked numbers in plain form, and fills a
 * record back by the same key names.
 */
#include "game/data/records/EquipData.h"

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const EquipData& equip) {
  json = {{"index", equip.index}, {"pieces", equip.pieces}, {"level", equip.level}};
}

void from_json(const nlohmann::json& json, EquipData& equip) {
  ReadField(json, "index", equip.index);
  ReadField(json, "pieces", equip.pieces);
  ReadField(json, "level", equip.level);
}

}  // namespace game
