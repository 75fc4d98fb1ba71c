/*
 * Stores a recipe's food row and level as plain numbers and reads each back independently of the
 * other.
 */
#include "game/data/records/RecipeData.h"

#include "game/data/records/JsonSupport.h"

namespace game {

void to_json(nlohmann::json& json, const RecipeData& recipe) {
  json = {{"index", recipe.index}, {"level", recipe.level}};
}

void from_json(const nlohmann::json& json, RecipeData& recipe) {
  ReadField(json, "index", recipe.index);
  ReadField(json, "level", recipe.level);
}

}  // namespace game
