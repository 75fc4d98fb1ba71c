#include <gtest/gtest.h>

#include "game/data/rules/FurnitureRules.h"

namespace game {
namespace {

TEST(FurnitureRulesTest, EachTypeGoesToItsRoomSlot) {
  const int expected[] = {-1, 0, 1, 2, 3, 2, 4, -1};  // types 0 to 7
  for (int type = 0; type < 8; ++type) {
    EXPECT_EQ(FurnitureRules::GetFurnitureListIndex(type), expected[type]) << type;
  }
}

}  // namespace
}  // namespace game
