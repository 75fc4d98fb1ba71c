#pragma once
// The beginner event pass of one season: days counted and the steps already claimed.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "services/masked/Masked.h"

namespace game {

struct EventPassData {
  services::MaskedInt type = 0;  // not used by the rules
  services::MaskedInt season = 0;
  services::MaskedInt progress = 0;  // days counted while the pass is active
  std::vector<services::MaskedInt> claimedFree;
  std::vector<services::MaskedInt> claimedPremium;
  services::MaskedBool isActive = false;
};

void to_json(nlohmann::json& json, const EventPassData& pass);
void from_json(const nlohmann::json& json, EventPassData& pass);

}  // namespace game
