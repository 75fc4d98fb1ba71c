#pragma once
// One mail in the mailbox and the reward it carries.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/data/BigNumber.h"
#include "services/clock/DeviceClock.h"
#include "services/masked/Masked.h"

namespace game {

struct MailData {
  int kind = 0;                                                      // decides its lifetime
  services::DateTime time = services::DeviceClock::Current().Now();  // when it arrived
  services::MaskedInt rewardType = 0;
  services::MaskedInt rewardValue = 0;  // for integer rewards
  std::string text;
  BigNumber amount;  // for big-number rewards
};

using MailList = std::vector<std::shared_ptr<MailData>>;

void to_json(nlohmann::json& json, const MailData& mail);
void from_json(const nlohmann::json& json, MailData& mail);

}  // namespace game
