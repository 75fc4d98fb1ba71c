#pragma once
// One piece of furniture standing in a cat's room; saved as part of its cat.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct PlacedFurniture {
  int index = 0;  // Entity_Furniture row index
  engine::Vec3 position{0.0f, 0.0f, 0.0f};
  int flip = 0;  // 1: mirrored, shown turned by 180 degrees
};

using PlacedFurnitureList = std::vector<std::shared_ptr<PlacedFurniture>>;

void to_json(nlohmann::json& json, const PlacedFurniture& piece);
void from_json(const nlohmann::json& json, PlacedFurniture& piece);

}  // namespace game
