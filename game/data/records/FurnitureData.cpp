/*
 * Carries the unplaced furniture count to and from JSON; a key absent on reading leaves its member
 * as it was.
 */
#include "game/data/records/FurnitureData.h"

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const FurnitureData& furniture) {
  json = {{"index", furniture.index}, {"count", furniture.count}};
}

void from_json(const nlohmann::json& json, FurnitureData& furniture) {
  ReadField(json, "index", furniture.index);
  ReadField(json, "count", furniture.count);
}

}  // namespace game
