#pragma once
// A built workplace. Its fixed properties come from the Entity_Work row named by workIndex.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "game/data/BigNumber.h"
#include "game/data/records/GridCell.h"
#include "services/clock/DeviceClock.h"
#include "services/masked/Masked.h"

namespace game {

class JsonText;

struct WorkData {
  int id = 0;  // its position in the works list when it was built; cats name it by this
  services::MaskedInt workIndex = 0;
  int materialIndex = -1;  // the cooking workplace it supplies; set by the stage
  services::MaskedInt level = 1;
  GridCell tile;
  BigNumber investedGold;
  services::MaskedInt count = 0;  // stock, daily charges or tries, by workplace type
  services::DateTime lastTime = services::DeviceClock::Current().Now();
};

using WorkList = std::vector<std::shared_ptr<WorkData>>;

void to_json(nlohmann::json& json, const WorkData& work);
// The same object as to_json, written straight to text.
void WriteJson(JsonText& json, const WorkData& work);
void from_json(const nlohmann::json& json, WorkData& work);

}  // namespace game
