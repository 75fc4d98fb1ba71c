/*
 * Checks that level n reads row n - 1, that levels outside the table take its first or last
 * factor, and that an empty table gives zero.
 */
#include "game/data/LevelFactorTable.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace game {
namespace {

Entity_LFactor SheetOf(const std::vector<std::int32_t>& values) {
  Entity_LFactor sheet;
  for (std::size_t i = 0; i < values.size(); ++i) {
    sheet.list.push_back({static_cast<std::int32_t>(i), values[i]});
  }
  return sheet;
}

TEST(LevelFactorTable, LevelReadsTheEntryBelowIt) {
  const LevelFactorTable table(SheetOf({1, 2, 3, 5}));
  ASSERT_EQ(table.Factors().size(), 4u);
  EXPECT_EQ(table.Factors()[3], 5);

  struct Lookup {
    int level;
    int factor;
  };
  engine::LogCapture capture;
  // Level 4 reads row 3, which holds 5. Levels 5 and 1000 both run past the end, and the order
  // matters: the single logged line names the first of them.
  for (const Lookup& l :
       std::vector<Lookup>{{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {4, 5}, {5, 5}, {1000, 5}}) {
    SCOPED_TRACE(l.level);
    EXPECT_EQ(table.FactorOfLevel(l.level), l.factor);
  }
  // Past the end is a gap in the data: said once, not on every lookup.
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("level 5 is past the 4 rows of Entity_LFactor"));
}

TEST(LevelFactorTable, EmptyTableGivesZero) {
  EXPECT_EQ(LevelFactorTable(Entity_LFactor{}).FactorOfLevel(1), 0);
}

}  // namespace
}  // namespace game
