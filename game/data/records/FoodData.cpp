/*
 * Gives a counter food two ways out to JSON, a tree and direct text, and one way back in.
 */
#include "game/data/records/FoodData.h"

#include "game/data/records/JsonSupport.h"
#include "game/data/records/JsonText.h"

namespace game {

void to_json(nlohmann::json& json, const FoodData& food) {
  json = {{"index", food.index},
          {"price", food.price},
          {"madeTicks", food.madeTicks},
          {"isCritical", food.isCritical}};
}

// The keys must stay the same as in to_json, because from_json reads both forms by name; their
// order is free. The price becomes a nested object.
void WriteJson(JsonText& json, const FoodData& food) {
  json.BeginObject()
      .Field("index", food.index)
      .Field("price", food.price)
      .Field("madeTicks", food.madeTicks)
      .Field("isCritical", food.isCritical)
      .EndObject();
}

void from_json(const nlohmann::json& json, FoodData& food) {
  ReadField(json, "index", food.index);
  ReadField(json, "price", food.price);
  ReadField(json, "madeTicks", food.madeTicks);
  ReadField(json, "isCritical", food.isCritical);
}

}  // namespace game
