#pragma once
// The game's only source of random numbers. Game code draws from Random::Current(); tests put a
// ScriptedRandom there to decide every draw.
//
// The checks on the arguments live here, once; a source only supplies draws from a valid range.
// Not thread-safe: draws happen on the game's main thread.
#include <memory>

namespace services {

class Random {
 public:
  virtual ~Random() = default;

  // Uniform in 0..n-1. n <= 0 is a caller's mistake: it logs and gives 0 without drawing.
  int GetRandom(int n);
  // Uniform in minInclusive..maxExclusive-1. An empty range logs and gives minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in min..max, both ends included. min > max or a bound that is not finite logs and
  // gives min (0 when min is not finite).
  float Range(float min, float max);
  // Uniform in 0..1, both ends included.
  float Value01();

  // The process-wide source; a SeededRandom with a fresh seed until SetCurrent is called.
  static Random& Current();
  // nullptr puts a freshly seeded source back.
  static void SetCurrent(std::shared_ptr<Random> random);

 protected:
  // Called only with minInclusive <= maxInclusive.
  virtual int NextInt(int minInclusive, int maxInclusive) = 0;
  // Called only with finite min <= max; both ends may be returned.
  virtual float NextFloat(float min, float max) = 0;
};

}  // namespace services
