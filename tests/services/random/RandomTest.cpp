/*
 * Tests the argument checks shared by random sources and the replaceable current source. A
 * scripted source serves as the probe, since its count of unused values shows whether a call drew
 * anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "services/random/Random.h"
#include "services/random/ScriptedRandom.h"
#include "services/random/SeededRandom.h"

namespace {

using services::Random;
using services::ScriptedRandom;

TEST(Random, BadArgumentsAreLoggedAndDrawNothing) {
  ScriptedRandom random;
  random.PushInts({7});
  random.PushFloats({0.5f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();

  struct IntCase {
    int (*draw)(Random&);
    int expected;
  };
  // An empty or reversed range gives back its lower bound, so Range(9, 2) is 9; GetRandom, which
  // starts at 0, gives 0.
  const IntCase ints[] = {
      {[](Random& r) { return r.GetRandom(0); }, 0},
      {[](Random& r) { return r.GetRandom(-4); }, 0},
      {[](Random& r) { return r.Range(5, 5); }, 5},
      {[](Random& r) { return r.Range(9, 2); }, 9},
  };
  for (const IntCase& c : ints) {
    engine::LogCapture capture;
    EXPECT_EQ(c.draw(random), c.expected);
    EXPECT_FALSE(capture.Lines().empty());
  }

  struct FloatCase {
    float min, max, expected;
  };
  // Reversed finite bounds return the minimum, but a bound that is NaN or infinite returns 0.
  const FloatCase floats[] = {
      {2.0f, 1.0f, 2.0f}, {nan, 1.0f, 0.0f}, {0.0f, inf, 0.0f}, {-inf, 0.0f, 0.0f}};
  for (const FloatCase& c : floats) {
    engine::LogCapture capture;
    EXPECT_EQ(random.Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
    EXPECT_FALSE(capture.Lines().empty());
  }

  EXPECT_EQ(random.IntsLeft(), 1u);
  EXPECT_EQ(random.FloatsLeft(), 1u);
}

TEST(Random, TheCurrentSourceCanBeSwapped) {
  auto scripted = std::make_shared<ScriptedRandom>();
  scripted->PushInts({4});
  Random::SetCurrent(scripted);
  EXPECT_EQ(Random::Current().GetRandom(10), 4);

  // Passing null goes back to a seeded source, which also keeps the scripted one from reaching
  // later tests.
  Random::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<services::SeededRandom*>(&Random::Current()), nullptr);
}

}  // namespace
