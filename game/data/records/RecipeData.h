#pragma once
// A learned recipe: the food it makes and its level.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "services/masked/Masked.h"

namespace game {

struct RecipeData {
  services::MaskedInt index = 0;  // Entity_Food row index
  services::MaskedInt level = 0;
};

using RecipeList = std::vector<std::shared_ptr<RecipeData>>;

void to_json(nlohmann::json& json, const RecipeData& recipe);
void from_json(const nlohmann::json& json, RecipeData& recipe);

}  // namespace game
