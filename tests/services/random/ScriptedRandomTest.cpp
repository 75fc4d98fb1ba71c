/*
 * Tests a random source that replays values queued by the test. Ints and floats wait in separate
 * scripts, so the order of int draws does not depend on the float draws between them. A scripted
 * value outside the requested range is clamped into it, and an empty script falls back to seeded
 * draws with a log line.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "services/random/ScriptedRandom.h"

namespace {

using services::ScriptedRandom;

TEST(ScriptedRandom, IntsAndFloatsComeFromTheirOwnScriptsInOrder) {
  ScriptedRandom random;
  random.PushInts({3, 0});
  random.PushFloats({0.25f, 42.5f});
  random.PushInts({-7});

  // An empty log at the end shows that no draw had to fall back.
  engine::LogCapture capture;
  EXPECT_EQ(random.GetRandom(10), 3);
  EXPECT_FLOAT_EQ(random.Value01(), 0.25f);
  EXPECT_EQ(random.Range(0, 5), 0);
  EXPECT_FLOAT_EQ(random.Range(0.0f, 100.0f), 42.5f);
  EXPECT_EQ(random.Range(-10, 10), -7);
  EXPECT_EQ(random.IntsLeft(), 0u);
  EXPECT_EQ(random.FloatsLeft(), 0u);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(ScriptedRandom, ValuesOutsideTheRangeAreClampedIntoIt) {
  struct IntCase {
    int scripted, min, maxExclusive, expected;
  };
  // The upper int bound is exclusive, so the largest result is one below it: 15 in 0 to 10 becomes
  // 9, and INT_MAX in 0 to 1000 becomes 999.
  const IntCase ints[] = {{15, 0, 10, 9},
                          {-3, 0, 10, 0},
                          {5, 5, 6, 5},
                          {-100, -10, -5, -10},
                          {std::numeric_limits<int>::max(), 0, 1000, 999}};
  for (const IntCase& c : ints) {
    ScriptedRandom random;
    random.PushInts({c.scripted});
    EXPECT_EQ(random.Range(c.min, c.maxExclusive), c.expected) << c.scripted;
  }
  ScriptedRandom random;
  random.PushInts({9});
  EXPECT_EQ(random.GetRandom(4), 3);

  struct FloatCase {
    float scripted, min, max, expected;
  };
  // Float ranges include their upper bound, so 100 stays 100 and 1.5 becomes 1. NaN has no place
  // in the order and gives the minimum.
  const FloatCase floats[] = {{1.5f, 0.0f, 1.0f, 1.0f},
                              {-0.5f, 0.0f, 1.0f, 0.0f},
                              {150.0f, 0.0f, 100.0f, 100.0f},
                              {100.0f, 0.0f, 100.0f, 100.0f},
                              {std::numeric_limits<float>::quiet_NaN(), 2.0f, 3.0f, 2.0f}};
  for (const FloatCase& c : floats) {
    random.PushFloats({c.scripted});
    EXPECT_EQ(random.Range(c.min, c.max), c.expected) << c.scripted;
  }
}

TEST(ScriptedRandom, RunningOutFallsBackToSeededDrawsAndSaysSo) {
  ScriptedRandom random;
  random.PushInts({2});
  EXPECT_EQ(random.GetRandom(6), 2);

  // The one scripted int is already used up, so the draws below come from the fallback and must
  // still keep to their ranges.
  engine::LogCapture capture;
  for (int i = 0; i < 20; ++i) {
    const int value = random.GetRandom(6);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 6);
    const float unit = random.Value01();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LE(unit, 1.0f);
  }
  EXPECT_TRUE(capture.Contains("no scripted int left"));
  EXPECT_TRUE(capture.Contains("no scripted float left"));

  // The fallback is seeded too, so an under-scripted test still behaves the same every run.
  ScriptedRandom first(7), second(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(first.Range(0, 1'000'000), second.Range(0, 1'000'000));
}

}  // namespace
