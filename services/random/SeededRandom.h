#pragma once
// Random numbers from std::mt19937, repeatable for a seed.
//
// Repeatable with this standard library only: the standard fixes the engine's sequence but not
// how the uniform distributions turn it into numbers, so another library (libc++, MSVC) gives
// different draws for the same seed. Nothing saves a seed or replays draws across builds, so this
// is acceptable; tests that need exact numbers use ScriptedRandom.
#include <cstdint>
#include <random>

#include "services/random/Random.h"

namespace services {

class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed);

 protected:
  int NextInt(int minInclusive, int maxInclusive) override;
  float NextFloat(float min, float max) override;

 private:
  std::mt19937 engine_;
};

}  // namespace services
