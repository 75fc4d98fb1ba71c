#include "services/random/ScriptedRandom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace services {

ScriptedRandom::ScriptedRandom(std::uint32_t fallbackSeed) : fallback_(fallbackSeed) {}

void ScriptedRandom::PushInts(std::initializer_list<int> values) {
  ints_.insert(ints_.end(), values);
}

void ScriptedRandom::PushFloats(std::initializer_list<float> values) {
  floats_.insert(floats_.end(), values);
}

int ScriptedRandom::NextInt(int minInclusive, int maxInclusive) {
  if (ints_.empty()) {
    engine::LogWarning("ScriptedRandom: no scripted int left for a draw in ", minInclusive, "..",
                       maxInclusive, "; using a seeded draw");
    // maxInclusive is below INT_MAX here: it came from an exclusive bound.
    return fallback_.Range(minInclusive, maxInclusive + 1);
  }
  const int value = ints_.front();
  ints_.pop_front();
  return std::clamp(value, minInclusive, maxInclusive);
}

float ScriptedRandom::NextFloat(float min, float max) {
  if (floats_.empty()) {
    engine::LogWarning("ScriptedRandom: no scripted float left for a draw in ", min, "..", max,
                       "; using a seeded draw");
    return fallback_.Range(min, max);
  }
  const float value = floats_.front();
  floats_.pop_front();
  // A scripted NaN would slip through the clamp and out of the range.
  return std::isnan(value) ? min : std::clamp(value, min, max);
}

}  // namespace services
