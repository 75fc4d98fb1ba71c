#pragma once
// One shop offer the player has bought, and how often.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "services/clock/DeviceClock.h"
#include "services/masked/Masked.h"

namespace game {

struct PurchaseData {
  services::MaskedInt index = 0;  // Entity_Shop row index
  services::MaskedInt count = 0;
  std::string productID;  // the row's store product id, copied at purchase
  services::DateTime time = services::DeviceClock::Current().Now();  // of the first purchase
};

using PurchaseList = std::vector<std::shared_ptr<PurchaseData>>;

void to_json(nlohmann::json& json, const PurchaseData& purchase);
void from_json(const nlohmann::json& json, PurchaseData& purchase);

}  // namespace game
