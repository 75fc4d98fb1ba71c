#pragma once
// A food waiting on the counter to be sold.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "game/data/BigNumber.h"

namespace game {

class JsonText;

struct FoodData {
  int index = 0;  // Entity_Food row index
  BigNumber price;
  std::int64_t madeTicks = 0;  // when it was made, as DateTime ticks; the counter sorts by it
  bool isCritical = false;
};

using FoodList = std::vector<std::shared_ptr<FoodData>>;

void to_json(nlohmann::json& json, const FoodData& food);
// The same object as to_json, written straight to text.
void WriteJson(JsonText& json, const FoodData& food);
void from_json(const nlohmann::json& json, FoodData& food);

}  // namespace game
