/*
 * Converts and combines time lengths, stopping at the ends of the int64 range instead of
 * overflowing. The From functions share FromUnits, and the arithmetic operators rest on the two
 * saturating helpers.
 */
#include "services/clock/TimeSpan.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace services {
namespace {

constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinTicks = std::numeric_limits<std::int64_t>::min();

TimeSpan FromUnits(double amount, std::int64_t ticksPerUnit) {
  // NaN has to be caught first: it fails both range tests below, and casting it to an integer is
  // undefined.
  if (std::isnan(amount)) return TimeSpan();
  const double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable as a double; anything at or past it would overflow the cast.
  if (ticks >= 9.223372036854775807e18) return TimeSpan(kMaxTicks);
  if (ticks <= -9.223372036854775807e18) return TimeSpan(kMinTicks);
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which end
  // was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMaxTicks : kMinTicks;
  return sum;
}

std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  // A difference overflows only when the signs differ; taking away a negative b then passes the
  // upper end.
  if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kMaxTicks : kMinTicks;
  return difference;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromUnits(milliseconds, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  return TimeSpan(SaturatingAdd(ticks_, other.ticks_));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  return TimeSpan(SaturatingSubtract(ticks_, other.ticks_));
}

// Subtracting from zero covers the minimum too: it becomes kMaxTicks, where a plain minus would
// overflow.
TimeSpan TimeSpan::operator-() const { return TimeSpan() - *this; }

std::ostream& operator<<(std::ostream& out, TimeSpan span) {
  return out << span.TotalSeconds() << " s";
}

}  // namespace services
