/*
 * Checks the arguments of each draw, then passes a valid closed range to the current source's
 * NextInt or NextFloat. The process-wide source is created on first use and can be swapped; one
 * mutex guards the pointer to it, not the draws.
 */
#include "services/random/Random.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <utility>

#include "engine/core/Log.h"
#include "services/random/SeededRandom.h"

namespace services {
namespace {

// Built on first use, so a draw made during static initialisation elsewhere still finds it ready.
std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<Random>& CurrentRandom() {
  static std::shared_ptr<Random> random;
  return random;
}

std::uint32_t FreshSeed() {
  try {
    return std::random_device{}();
  } catch (const std::exception& error) {
    // Some platforms have no entropy device; the steady clock still differs from run to run.
    engine::LogWarning("Random: no entropy source (", error.what(),
                       "); seeding from the steady clock");
    // The cast keeps the low 32 bits, the part of the tick count that changes fastest.
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

}  // namespace

int Random::GetRandom(int n) {
  if (n <= 0) {
    engine::LogError("Random: GetRandom(", n, ") needs n >= 1; giving 0");
    return 0;
  }
  // NextInt includes both ends, hence the minus one: GetRandom(6) asks for 0..5.
  return NextInt(0, n - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    engine::LogError("Random: Range(", minInclusive, ", ", maxExclusive, ") is empty; giving ",
                     minInclusive);
    return minInclusive;
  }
  return NextInt(minInclusive, maxExclusive - 1);
}

float Random::Range(float min, float max) {
  // The finiteness tests are needed beside min > max, because a comparison with NaN is false and
  // would let it through. Range(5, infinity) gives 5 and Range(NaN, 2) gives 0.
  if (!std::isfinite(min) || !std::isfinite(max) || min > max) {
    const float fallback = std::isfinite(min) ? min : 0.0f;
    engine::LogError("Random: Range(", min, ", ", max,
                     ") needs finite bounds with min <= max; giving ", fallback);
    return fallback;
  }
  return NextFloat(min, max);
}

float Random::Value01() { return NextFloat(0.0f, 1.0f); }

Random& Random::Current() {
  std::lock_guard lock(CurrentMutex());
  auto& random = CurrentRandom();
  if (!random) random = std::make_shared<SeededRandom>(FreshSeed());
  return *random;
}

void Random::SetCurrent(std::shared_ptr<Random> random) {
  // Declared outside the locked block so that the old source's destructor may itself call Current
  // without deadlocking.
  std::shared_ptr<Random> previous;
  {
    std::lock_guard lock(CurrentMutex());
    previous = std::exchange(CurrentRandom(), std::move(random));
  }
  // The old source is released outside the lock.
}

}  // namespace services
