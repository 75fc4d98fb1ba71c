/*
 * Checks that ParseIntList tells an empty text, which is an empty list, from a malformed one,
 * which gives no list.
 */
#include "game/data/sheets/SheetValue.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(SheetValue, IntListsSplitAtCommas) {
  using List = std::vector<std::int32_t>;
  EXPECT_EQ(SheetValue::ParseIntList("3,-4,27"), List({3, -4, 27}));
  EXPECT_EQ(SheetValue::ParseIntList(""), List());
  EXPECT_EQ(SheetValue::ParseIntList("3,"), std::nullopt);
  EXPECT_EQ(SheetValue::ParseIntList("a"), std::nullopt);
}

}  // namespace
}  // namespace game
