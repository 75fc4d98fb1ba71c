#pragma once
// A random source that returns what the test scripted. Ints and floats are two separate queues:
// each int draw (GetRandom, int Range) takes the next int, each float draw (float Range, Value01)
// the next float. A scripted value outside the asked range is clamped into it. When a queue runs
// dry the draw comes from a seeded source and a warning is logged, so an under-scripted test shows
// in the log instead of crashing. A call rejected for bad arguments takes nothing from the script.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

#include "services/random/SeededRandom.h"

namespace services {

class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::uint32_t fallbackSeed = 1);

  void PushInts(std::initializer_list<int> values);
  void PushFloats(std::initializer_list<float> values);

  std::size_t IntsLeft() const { return ints_.size(); }
  std::size_t FloatsLeft() const { return floats_.size(); }

 protected:
  int NextInt(int minInclusive, int maxInclusive) override;
  float NextFloat(float min, float max) override;

 private:
  std::deque<int> ints_;
  std::deque<float> floats_;
  SeededRandom fallback_;
};

}  // namespace services
