/*
 * Checks that version texts parse into whole-number parts that are compared one by one, and that
 * malformed text gives no version.
 */
#include <gtest/gtest.h>

#include "game/data/VersionNumber.h"

namespace game {
namespace {

TEST(VersionNumberTest, ComparesPartByPart) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // sign of a <=> b
  };
  const Case cases[] = {
      {"1.10.0", "2.0.0", -1},  // equal under a x 100 + b x 10 + c
      {"1.10.0", "1.9.9", 1},   {"1.1.11", "1.2.0", -1}, {"1.0.10", "1.1.0", -1},
      {"0.9.99", "1.0.9", -1},  {"1.2", "1.2.0", 0},     {"2.0.0", "2.0.0", 0},
      {"10.0.0", "9.99.99", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const auto a = VersionNumber::Parse(c.a);
    const auto b = VersionNumber::Parse(c.b);
    // Stops the test here, since the next line dereferences both results.
    ASSERT_TRUE(a && b);
    const auto order = *a <=> *b;
    // Folds the ordering to -1, 0 or 1, the form the table uses.
    EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.order);
  }
}

TEST(VersionNumberTest, RefusesTextThatIsNotAVersion) {
  for (const char* text :
       {"", "1..0", ".1", "1.", "1.a.0", "1.0.0-beta", "-1.0", "99999999999.0"}) {
    // The last text has a part above the 32-bit int range, which must be refused, not wrapped.
    EXPECT_FALSE(VersionNumber::Parse(text)) << text;
  }
  EXPECT_EQ(VersionNumber::Parse("1.10.3")->Parts(), (std::vector<int>{1, 10, 3}));
}

}  // namespace
}  // namespace game
