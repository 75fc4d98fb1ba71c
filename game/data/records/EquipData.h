#pragma once
// One equipment item of the sheet: the pieces collected and its upgrade level.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "services/masked/Masked.h"

namespace game {

struct EquipData {
  int index = -1;  // Entity_Equip row index; -1 until a rule sets it
  services::MaskedInt pieces = 0;
  services::MaskedInt level = 0;  // 0 to 10; 0 is not yet upgraded
};

using EquipList = std::vector<std::shared_ptr<EquipData>>;

void to_json(nlohmann::json& json, const EquipData& equip);
void from_json(const nlohmann::json& json, EquipData& equip);

}  // namespace game
