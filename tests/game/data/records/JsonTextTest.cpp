/*
 * Checks that records written straight to text by JsonText read back as the same JSON as the trees
 * to_json builds, and that nested lists and objects get their commas.
 */
#include "game/data/records/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/data/records/FoodData.h"
#include "game/data/records/JsonSupport.h"
#include "game/data/records/WorkData.h"

namespace game {
namespace {

template <typename Record> nlohmann::json Written(const Record& record) {
  JsonText text;
  WriteJson(text, record);
  // nlohmann's parse throws on malformed text, so this also proves the written JSON well formed.
  return nlohmann::json::parse(text.Text());
}

// The tree as the save file held it: written out and read back.
template <typename Record> nlohmann::json Tree(const Record& record) {
  // dump writes a NaN as null, and null equals null after reading back, whereas a NaN left in the
  // tree would never equal itself.
  nlohmann::json json;
  to_json(json, record);
  return nlohmann::json::parse(json.dump());
}

// The text written straight reads as the same JSON as the tree, values at their edges included.
TEST(JsonText, RecordsWrittenStraightReadAsTheirTree) {
  const float floats[] = {0.0f,
                          0.1f,
                          -3.75f,
                          9.99999f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::nanf("")};
  for (const float m : floats) {
    SCOPED_TRACE(m);
    WorkData work;
    work.id = -7;
    work.workIndex = 104;
    work.tile = {-3, 12};
    work.investedGold = BigNumber(m, 2147483647);
    work.count = std::numeric_limits<int>::min();
    work.lastTime = services::DateTime::FromTicks(638'400'000'123'456'789LL);
    EXPECT_EQ(Written(work), Tree(work));

    // The int64 maximum lies above 2^53, so a detour through double would change it.
    const FoodData food{3, BigNumber(m, -12), std::numeric_limits<std::int64_t>::max(), true};
    EXPECT_EQ(Written(food), Tree(food));
  }
}

TEST(JsonText, ListsAndNestingTakeTheirCommas) {
  JsonText text;
  text.BeginList();
  for (int i = 0; i < 3; ++i) text.BeginObject().Field("i", i).Field("b", i == 1).EndObject();
  // The empty list needs a comma before it, as the fourth element, but none inside.
  text.BeginList().EndList().EndList();
  EXPECT_EQ(text.Text(), R"([{"i":0,"b":false},{"i":1,"b":true},{"i":2,"b":false},[]])");
}

}  // namespace
}  // namespace game
