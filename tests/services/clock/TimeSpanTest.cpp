/*
 * Checks TimeSpan as a signed 64-bit count of ticks: splitting a difference into parts and totals,
 * converting from units, and arithmetic at the limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "services/clock/DateTime.h"
#include "services/clock/TimeSpan.h"

namespace {

using services::DateTime;
using services::TimeSpan;

TEST(TimeSpan, DifferenceOfTwoTimesHasTotalsAndSignedComponents) {
  // Across a leap day: Feb 28 to Mar 1 is two days in 2024.
  const TimeSpan span = DateTime(2024, 3, 1, 6, 30, 15, 250) - DateTime(2024, 2, 28);
  EXPECT_EQ(span.Days(), 2);
  EXPECT_EQ(span.Hours(), 6);
  EXPECT_EQ(span.Minutes(), 30);
  EXPECT_EQ(span.Seconds(), 15);
  EXPECT_EQ(span.Milliseconds(), 250);
  // The parts are remainders, each below the next larger unit, while a total expresses the whole
  // span in one unit.
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 2 * 86400 + 6 * 3600 + 30 * 60 + 15.25);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), span.TotalSeconds() / 60);
  EXPECT_DOUBLE_EQ(span.TotalHours(), span.TotalSeconds() / 3600);
  EXPECT_DOUBLE_EQ(span.TotalDays(), span.TotalSeconds() / 86400);

  const TimeSpan back = DateTime(2024, 2, 28) - DateTime(2024, 3, 1, 6, 30, 15, 250);
  EXPECT_EQ(back, -span);
  // Parts are cut toward zero and share the sign: -2 days and -6 hours, not -3 days and +17 hours.
  EXPECT_EQ(back.Days(), -2);
  EXPECT_EQ(back.Hours(), -6);
  EXPECT_EQ(back.Seconds(), -15);
  EXPECT_LT(back.TotalSeconds(), 0);
}

TEST(TimeSpan, FromUnitsRoundsToTicksAndSaturates) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  EXPECT_EQ(TimeSpan::FromMinutes(-2).Ticks(), -2 * TimeSpan::TicksPerMinute);
  // A tick is 0.0001 ms, so this is 0.4 ticks and rounds to 0; the next is 0.6 and rounds to 1.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00006).Ticks(), 1);
  EXPECT_EQ(TimeSpan::FromDays(std::numeric_limits<double>::quiet_NaN()), TimeSpan());
  EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), std::numeric_limits<std::int64_t>::min());

  const TimeSpan most(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(most + TimeSpan(1), most);
  // -most is one above the minimum, so taking away 5 would overflow and stops at the minimum.
  EXPECT_EQ(-most - TimeSpan(5), TimeSpan(std::numeric_limits<std::int64_t>::min()));
}

}  // namespace
