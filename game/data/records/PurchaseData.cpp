/*
 * Converts a purchase to a JSON object and back, looking fields up by name.
 */
#include "game/data/records/PurchaseData.h"

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const PurchaseData& purchase) {
  json = {{"index", purchase.index},
          {"count", purchase.count},
          {"productID", purchase.productID},
          {"time", purchase.time}};
}

void from_json(const nlohmann::json& json, PurchaseData& purchase) {
  ReadField(json, "index", purchase.index);
  ReadField(json, "count", purchase.count);
  ReadField(json, "productID", purchase.productID);
  // If the time is missing, a new record keeps the device clock's time from its construction.
  ReadField(json, "time", purchase.time);
}

}  // namespace game
