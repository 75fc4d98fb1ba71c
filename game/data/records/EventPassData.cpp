/*
 * Converts an event pass to a JSON object and back, the claimed steps becoming arrays of plain
 * numbers.
 */
#include "game/data/records/EventPassData.h"

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const EventPassData& pass) {
  json = {{"type", pass.type},
          {"season", pass.season},
          {"progress", pass.progress},
          {"claimedFree", pass.claimedFree},
          {"claimedPremium", pass.claimedPremium},
          {"isActive", pass.isActive}};
}

void from_json(const nlohmann::json& json, EventPassData& pass) {
  ReadField(json, "type", pass.type);
  ReadField(json, "season", pass.season);
  ReadField(json, "progress", pass.progress);
  // A list is read as a whole: a single text entry among the numbers makes it unreadable, and the
  // list keeps what it held.
  ReadField(json, "claimedFree", pass.claimedFree);
  ReadField(json, "claimedPremium", pass.claimedPremium);
  ReadField(json, "isActive", pass.isActive);
}

}  // namespace game
