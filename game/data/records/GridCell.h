#pragma once
// One tile of the town's field. A cell is 1.5 world units wide; its centre is at world
// (1.5 x, height, 1.5 y).
#include <nlohmann/json_fwd.hpp>

namespace game {

struct GridCell {
  int x = 0;
  int y = 0;

  friend bool operator==(const GridCell&, const GridCell&) = default;
};

void to_json(nlohmann::json& json, const GridCell& cell);
void from_json(const nlohmann::json& json, GridCell& cell);

}  // namespace game
