#pragma once
// A cat: its breed, its workplace, what it wears, its room and its skills.
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/data/records/PlacedFurniture.h"
#include "services/masked/Masked.h"

namespace game {

// Ability index to skill level, in the order the skills were drawn: the first entry is the
// first skill, so this keeps insertion order where a sorted map would not.
using SkillMap = std::vector<std::pair<int, services::MaskedInt>>;

struct UnitData {
  int index = 0;                           // its position in the cat list when it was hired
  int catType = 0;                         // Entity_CatType row index
  int workId = -1;                         // the `id` of its workplace; -1 none
  std::array<int, 3> equipSlots{0, 0, 0};  // Entity_Equip index per slot; 0 is empty
  std::string name;
  PlacedFurnitureList roomFurniture;
  int wallIndex = 1;   // Entity_Furniture index; 1 is the plain wall
  int floorIndex = 0;  // Entity_Furniture index; 0 is the plain floor
  services::MaskedInt heartPoints = 0;
  SkillMap skills;
};

using UnitList = std::vector<std::shared_ptr<UnitData>>;

void to_json(nlohmann::json& json, const UnitData& unit);
void from_json(const nlohmann::json& json, UnitData& unit);

}  // namespace game
