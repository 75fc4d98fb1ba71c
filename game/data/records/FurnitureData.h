#pragma once
// Owned furniture of one kind that stands in no room yet.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

struct FurnitureData {
  int index = 0;  // Entity_Furniture row index
  int count = 0;  // pieces owned and not placed
};

using FurnitureList = std::vector<std::shared_ptr<FurnitureData>>;

void to_json(nlohmann::json& json, const FurnitureData& furniture);
void from_json(const nlohmann::json& json, FurnitureData& furniture);

}  // namespace game
