#include "services/random/SeededRandom.h"

#include <algorithm>
#include <cmath>

namespace services {

SeededRandom::SeededRandom(std::uint32_t seed) : engine_(seed) {}

int SeededRandom::NextInt(int minInclusive, int maxInclusive) {
  return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(engine_);
}

float SeededRandom::NextFloat(float min, float max) {
  // The distribution's range is half-open; widening it by one step makes 1 reachable. Scaling in
  // double keeps (max - min) from overflowing for very wide ranges, and the clamp absorbs both the
  // extra step and rounding to float.
  const double unit =
      std::min(std::uniform_real_distribution<double>(0.0, std::nextafter(1.0, 2.0))(engine_), 1.0);
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
  return std::clamp(static_cast<float>(value), min, max);
}

}  // namespace services
