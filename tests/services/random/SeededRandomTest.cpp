/*
 * Tests the seeded generator for repeatability, range and coverage. The seeds are fixed, so a run
 * gives the same outcome each time and the coverage check cannot fail by chance on some later run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "services/random/SeededRandom.h"

namespace {

using services::SeededRandom;

// Mixes the four kinds of draw in a fixed order, so equal lists also show that each kind uses up
// the generator's state alike.
std::vector<double> Draws(SeededRandom& random) {
  std::vector<double> out;
  for (int i = 0; i < 100; ++i) {
    out.push_back(random.GetRandom(1000));
    out.push_back(random.Range(-50, 50));
    out.push_back(random.Range(0.0f, 100.0f));
    out.push_back(random.Value01());
  }
  return out;
}

TEST(SeededRandom, TheSameSeedGivesTheSameDraws) {
  SeededRandom a(20240229), b(20240229), other(1);
  const std::vector<double> first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  EXPECT_NE(first, Draws(other));
}

TEST(SeededRandom, DrawsStayInRangeAndCoverIt) {
  SeededRandom random(99);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.GetRandom(7);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 7);
    seen.insert(value);
    EXPECT_EQ(random.GetRandom(1), 0);

    const int ranged = random.Range(-3, 2);
    ASSERT_GE(ranged, -3);
    ASSERT_LT(ranged, 2);

    const float percent = random.Range(0.0f, 100.0f);
    ASSERT_GE(percent, 0.0f);
    ASSERT_LE(percent, 100.0f);
  }
  // Seven distinct values, each checked to be 0 to 6, mean that every possible result came up.
  EXPECT_EQ(seen.size(), 7u);

  // Extreme bounds neither overflow nor leave the range.
  const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
  // The width of this range is twice the largest float, so a plain max minus min would become
  // infinite.
  const float widest =
      random.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isfinite(widest));
  EXPECT_EQ(random.Range(3.5f, 3.5f), 3.5f);
}

}  // namespace
