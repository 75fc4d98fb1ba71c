/*
 * Saves a workplace as a JSON tree or straight as text, and loads it from either through one
 * reader. The tile and the invested gold are nested objects, and the time is a tick count.
 */
#include "game/data/records/WorkData.h"

#include "game/data/records/JsonSupport.h"
#include "game/data/records/JsonText.h"

namespace game {

void to_json(nlohmann::json& json, const WorkData& work) {
  json = {
      {"id", work.id},       {"workIndex", work.workIndex}, {"materialIndex", work.materialIndex},
      {"level", work.level}, {"tile", work.tile},           {"investedGold", work.investedGold},
      {"count", work.count}, {"lastTime", work.lastTime}};
}

// A field added to to_json must be added here under the same key, or records saved as text would
// load with its default. After EndObject the writer puts a comma before the next value, so calls
// can follow one another inside a list.
void WriteJson(JsonText& json, const WorkData& work) {
  json.BeginObject()
      .Field("id", work.id)
      .Field("workIndex", work.workIndex)
      .Field("materialIndex", work.materialIndex)
      .Field("level", work.level)
      .Field("tile", work.tile)
      .Field("investedGold", work.investedGold)
      .Field("count", work.count)
      .Field("lastTime", work.lastTime)
      .EndObject();
}

void from_json(const nlohmann::json& json, WorkData& work) {
  ReadField(json, "id", work.id);
  ReadField(json, "workIndex", work.workIndex);
  ReadField(json, "materialIndex", work.materialIndex);
  // A save without a level leaves a new record at 1, not 0.
  ReadField(json, "level", work.level);
  ReadField(json, "tile", work.tile);
  ReadField(json, "investedGold", work.investedGold);
  ReadField(json, "count", work.count);
  ReadField(json, "lastTime", work.lastTime);
}

}  // namespace game
