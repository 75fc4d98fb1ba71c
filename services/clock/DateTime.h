#pragma once
// A local calendar date and time, held as 100-ns ticks since 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar. The tick count is what the save file stores for made times, so it must not
// change meaning: 10,000 ticks a millisecond, years 1 to 9999.
//
// There is deliberately no Now(): the time of day comes from DeviceClock::Current().
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "services/clock/TimeSpan.h"

namespace services {

class DateTime {
 public:
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

  // 0001-01-01 00:00:00, the same as MinValue().
  constexpr DateTime() = default;

  // Throws std::out_of_range naming the field when a part is outside the calendar (month 13,
  // 2023-02-29, hour 24, ...).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0);

  // Ticks outside 0..MaxTicks (a damaged save value) are clamped into range and logged.
  static DateTime FromTicks(std::int64_t ticks);

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks, RawTicks{}); }

  constexpr std::int64_t Ticks() const { return ticks_; }

  int Year() const;
  int Month() const;        // 1..12
  int Day() const;          // 1..31
  int Hour() const;         // 0..23
  int Minute() const;       // 0..59
  int Second() const;       // 0..59
  int Millisecond() const;  // 0..999
  int DayOfWeek() const;    // 0 = Sunday .. 6 = Saturday
  int DayOfYear() const;    // 1..366
  DateTime Date() const;    // midnight at the start of the same day

  // Fractions are rounded to the nearest tick. A result past MinValue or MaxValue stops there
  // and is logged, rather than wrapping into a nonsense date.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

  constexpr auto operator<=>(const DateTime&) const = default;

  // "yyyy-MM-dd HH:mm:ss.fffffff": exact to the tick, so Parse(ToString()) gives the same value.
  std::string ToString() const;
  // Accepts exactly that form; anything else, or a date not on the calendar, gives nullopt.
  static std::optional<DateTime> Parse(std::string_view text);

 private:
  struct RawTicks {};
  constexpr DateTime(std::int64_t ticks, RawTicks) : ticks_(ticks) {}

  std::int64_t ticks_ = 0;
};

std::ostream& operator<<(std::ostream& out, const DateTime& time);

}  // namespace services
