/*
 * Converts a mail to a JSON object and back, with its arrival time held as a tick count.
 */
#include "game/data/records/MailData.h"

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const MailData& mail) {
  json = {{"kind", mail.kind},
          {"time", mail.time},
          {"rewardType", mail.rewardType},
          {"rewardValue", mail.rewardValue},
          {"text", mail.text},
          {"amount", mail.amount}};
}

void from_json(const nlohmann::json& json, MailData& mail) {
  ReadField(json, "kind", mail.kind);
  // Without a readable time the mail keeps the one set at construction, so a freshly made record
  // counts as arriving at load.
  ReadField(json, "time", mail.time);
  ReadField(json, "rewardType", mail.rewardType);
  ReadField(json, "rewardValue", mail.rewardValue);
  ReadField(json, "text", mail.text);
  ReadField(json, "amount", mail.amount);
}

}  // namespace game
