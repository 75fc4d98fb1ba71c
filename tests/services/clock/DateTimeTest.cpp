/*
 * Pins down DateTime as a count of ticks from the first day of year 1: building it from calendar
 * parts, reading them back, adding to it, comparing it and turning it into text and back. A table
 * of known dates drives the parameterized round trip, and the other tests bring their own cases.
 * Trouble shows in three ways that are kept apart: parts off the calendar throw std::out_of_range,
 * text that does not fit makes Parse return nullopt, and arithmetic past either end stops at that
 * end and logs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "services/clock/DateTime.h"

namespace {

using services::DateTime;
using services::TimeSpan;

struct CalendarCase {
  int year, month, day, hour, minute, second, millisecond;
  int dayOfWeek;  // 0 = Sunday
  // Counted from 1, so December 31 is 365 in a common year and 366 in a leap year.
  int dayOfYear;
};

class DateTimeCalendar : public testing::TestWithParam<CalendarCase> {};

TEST_P(DateTimeCalendar, PartsRoundTripThroughTicksAndText) {
  const CalendarCase& c = GetParam();
  const DateTime time(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);

  EXPECT_EQ(time.Year(), c.year);
  EXPECT_EQ(time.Month(), c.month);
  EXPECT_EQ(time.Day(), c.day);
  EXPECT_EQ(time.Hour(), c.hour);
  EXPECT_EQ(time.Minute(), c.minute);
  EXPECT_EQ(time.Second(), c.second);
  EXPECT_EQ(time.Millisecond(), c.millisecond);
  EXPECT_EQ(time.DayOfWeek(), c.dayOfWeek);
  EXPECT_EQ(time.DayOfYear(), c.dayOfYear);
  // Date drops the time of day, which equals the same day built with the time parts left out.
  EXPECT_EQ(time.Date(), DateTime(c.year, c.month, c.day));

  EXPECT_EQ(DateTime::FromTicks(time.Ticks()), time);
  // Parse gives an optional, and an empty one never equals a value, so a failed parse fails here
  // too.
  EXPECT_EQ(DateTime::Parse(time.ToString()), time);
}

// March 1, 1900 is day 31 + 28 + 1 = 60, while in 2000 and 2024 day 60 is February 29, 31 + 29.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, DateTimeCalendar,
    testing::Values(CalendarCase{1, 1, 1, 0, 0, 0, 0, 1, 1},      // the first day, a Monday
                    CalendarCase{1900, 3, 1, 6, 0, 0, 0, 4, 60},  // 1900 is no leap year
                    CalendarCase{1970, 1, 1, 0, 0, 0, 0, 4, 1},
                    CalendarCase{2000, 2, 29, 8, 15, 0, 0, 2, 60},  // 2000 is one
                    CalendarCase{2023, 12, 31, 23, 59, 59, 999, 0, 365},
                    CalendarCase{2024, 2, 29, 12, 34, 56, 789, 4, 60},
                    CalendarCase{2024, 12, 31, 18, 0, 0, 0, 2, 366},
                    CalendarCase{9999, 12, 31, 23, 59, 59, 999, 5, 365}));

TEST(DateTime, TicksCountFromYearOne) {
  EXPECT_EQ(DateTime().Ticks(), 0);
  EXPECT_EQ(DateTime::MinValue(), DateTime(1, 1, 1));
  // 719,162 days lie between the two dates, at 864,000,000,000 ticks a day.
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
  // One tick, 100 ns, before the year 10000, hence seven nines after the point.
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59.9999999");
  EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).Ticks(), DateTime::MaxTicks);
}

struct AddCase {
  const char* name;
  DateTime start;
  // A plain function pointer, so the lambdas in the table cannot capture; each holds its own
  // amount.
  DateTime (*add)(DateTime);
  DateTime expected;
};

TEST(DateTime, AddingCrossesDayMonthAndYearEnds) {
  // Both leap rules show here: February 28 is followed by the 29th in 2024, but by March 1 in 2023
  // and 1900. January 1, 2024 plus 365 days is day 366, still December 31 of that year. Half a
  // millisecond is 5,000 ticks.
  const AddCase cases[] = {
      {"second into new year", DateTime(2023, 12, 31, 23, 59, 59),
       [](DateTime t) { return t.AddSeconds(1); }, DateTime(2024, 1, 1)},
      {"hour back into old year", DateTime(2024, 1, 1, 0, 30),
       [](DateTime t) { return t.AddHours(-1); }, DateTime(2023, 12, 31, 23, 30)},
      {"day onto leap day", DateTime(2024, 2, 28, 10), [](DateTime t) { return t.AddDays(1); },
       DateTime(2024, 2, 29, 10)},
      {"day past Feb 28 in a common year", DateTime(2023, 2, 28),
       [](DateTime t) { return t.AddDays(1); }, DateTime(2023, 3, 1)},
      {"day past Feb 28 in 1900", DateTime(1900, 2, 28), [](DateTime t) { return t.AddDays(1); },
       DateTime(1900, 3, 1)},
      {"fractional minutes", DateTime(2024, 5, 5, 10), [](DateTime t) { return t.AddMinutes(1.5); },
       DateTime(2024, 5, 5, 10, 1, 30)},
      {"fractional days", DateTime(2024, 5, 5), [](DateTime t) { return t.AddDays(0.25); },
       DateTime(2024, 5, 5, 6)},
      {"a year of days over a leap year", DateTime(2024, 1, 1),
       [](DateTime t) { return t.AddDays(365); }, DateTime(2024, 12, 31)},
      {"half a millisecond rounds to ticks", DateTime(2024, 5, 5),
       [](DateTime t) { return t.AddMilliseconds(0.5); }, DateTime(2024, 5, 5).AddTicks(5'000)},
      {"time span", DateTime(2024, 5, 5), [](DateTime t) { return t - TimeSpan::FromHours(36); },
       DateTime(2024, 5, 3, 12)},
  };
  for (const AddCase& c : cases) {
    EXPECT_EQ(c.add(c.start), c.expected) << c.name;
  }
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheCalendarAndSaysSo) {
  engine::LogCapture capture;
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  // Far more days than a 64-bit tick count can hold: the result has to stop at the end, not wrap
  // round to an early date.
  EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1e300), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
  // MaxTicks itself is still a valid time; one more is the first that is cut back.
  EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks + 1), DateTime::MaxValue());
  EXPECT_TRUE(capture.Contains("outside the calendar"));
}

TEST(DateTime, PartsOffTheCalendarAreRefused) {
  struct Bad {
    int year, month, day, hour, minute, second, millisecond;
    // The word the exception text must contain, so that the message names the part that was wrong.
    const char* field;
  };
  // Each row has just one bad part, so the field named in the error is unambiguous.
  const Bad cases[] = {
      {2023, 2, 29, 0, 0, 0, 0, "day"},           {1900, 2, 29, 0, 0, 0, 0, "day"},
      {2024, 4, 31, 0, 0, 0, 0, "day"},           {2024, 1, 0, 0, 0, 0, 0, "day"},
      {2024, 13, 1, 0, 0, 0, 0, "month"},         {0, 1, 1, 0, 0, 0, 0, "year"},
      {10000, 1, 1, 0, 0, 0, 0, "year"},          {2024, 1, 1, 24, 0, 0, 0, "hour"},
      {2024, 1, 1, 0, 60, 0, 0, "minute"},        {2024, 1, 1, 0, 0, 60, 0, "second"},
      {2024, 1, 1, 0, 0, 0, 1000, "millisecond"},
  };
  for (const Bad& c : cases) {
    try {
      DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
      // Reached only if the constructor did not throw; the object itself is not needed.
      ADD_FAILURE() << c.year << "-" << c.month << "-" << c.day << " was accepted";
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
    }
  }
}

TEST(DateTime, TextFormKeepsEveryTick) {
  // 1,234,567 ticks are 0.1234567 s, finer than the millisecond the constructor takes, so they
  // have to be added.
  const DateTime time = DateTime(2024, 2, 29, 7, 5, 3).AddTicks(1'234'567);
  EXPECT_EQ(time.ToString(), "2024-02-29 07:05:03.1234567");
  EXPECT_EQ(DateTime::Parse("2024-02-29 07:05:03.1234567"), time);
  EXPECT_EQ(DateTime::Parse("0001-01-01 00:00:00.0000000"), DateTime::MinValue());
}

TEST(DateTime, ParseRejectsAnythingElse) {
  // The first ten have the wrong shape: a part missing, a digit too few or too many, a wrong
  // separator, or a blank or sign where a digit belongs, which a lenient number reader would let
  // through. The rest have the right shape but name no real time, and must give nullopt instead of
  // the constructor's exception.
  const char* garbage[] = {
      "",
      "2024-02-29",
      "2024-02-29 07:05:03",
      "2024-02-29 07:05:03.123456",
      "2024-02-29 07:05:03.12345678",
      "2024-02-29T07:05:03.1234567",
      " 024-02-29 07:05:03.1234567",
      "-024-02-29 07:05:03.1234567",
      "2024-02-29 07:05:03.12345-7",
      "abcd-ef-gh ij:kl:mn.opqrstu",
      "2023-02-29 00:00:00.0000000",
      "2024-13-01 00:00:00.0000000",
      "2024-00-10 00:00:00.0000000",
      "0000-01-01 00:00:00.0000000",
      "2024-01-01 24:00:00.0000000",
      "2024-01-01 23:60:00.0000000",
      "2024-01-01 23:59:60.0000000",
  };
  for (const char* text : garbage) {
    EXPECT_EQ(DateTime::Parse(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(DateTime, ComparesByInstant) {
  const DateTime early(2024, 1, 1, 23, 59, 59, 999);
  const DateTime late(2024, 1, 2);
  EXPECT_LT(early, late);
  EXPECT_GT(late, early);
  EXPECT_NE(early, late);
  // One millisecond before midnight, so the addition carries through seconds, minutes and hours
  // into the next day.
  EXPECT_EQ(early.AddMilliseconds(1), late);
  EXPECT_LE(DateTime::MinValue(), early);
  EXPECT_GE(DateTime::MaxValue(), late);
}

}  // namespace
