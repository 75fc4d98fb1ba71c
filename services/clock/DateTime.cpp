/*
 * Represents a moment as one count of ticks since the start of year 1, and works out each calendar
 * field from it on request. Bad input is met in three ways: the constructor from parts throws,
 * Parse returns nullopt, and tick counts or sums outside the calendar are clamped with a warning.
 * Keeping ticks_ between 0 and MaxTicks is what lets the getters divide without checks.
 */
#include "services/clock/DateTime.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "engine/core/Log.h"

namespace services {
namespace {

namespace chrono = std::chrono;

// Day 0 of the tick count; the standard calendar does the leap-year work from here.
constexpr chrono::sys_days kEpoch = chrono::sys_days(chrono::year(1) / chrono::January / 1);

// Needs a count of zero or more, since integer division rounds toward zero and would put a
// negative tick on the wrong day.
chrono::year_month_day CalendarDay(std::int64_t ticks) {
  return chrono::year_month_day(kEpoch + chrono::days(ticks / TimeSpan::TicksPerDay));
}

std::int64_t TicksOfDay(std::int64_t ticks) { return ticks % TimeSpan::TicksPerDay; }

// The first field out of range, or nullptr when the parts name a real moment.
const char* InvalidPart(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
  if (year < 1 || year > 9999) return "year";
  if (month < 1 || month > 12) return "month";
  // The calendar type knows month lengths and leap years: 29 February passes in 2024 and fails in
  // 2023. A negative day becomes 0 before the unsigned cast.
  const auto date = chrono::year(year) / chrono::month(static_cast<unsigned>(month)) /
                    chrono::day(static_cast<unsigned>(day < 0 ? 0 : day));
  if (day < 1 || !date.ok()) return "day";
  if (hour < 0 || hour > 23) return "hour";
  if (minute < 0 || minute > 59) return "minute";
  if (second < 0 || second > 59) return "second";
  if (millisecond < 0 || millisecond > 999) return "millisecond";
  return nullptr;
}

// Does no checking, so the parts must have passed InvalidPart. 01:00:00 on 2 January of year 1
// gives one day plus one hour of ticks.
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
  const chrono::sys_days date(chrono::year(year) / chrono::month(static_cast<unsigned>(month)) /
                              chrono::day(static_cast<unsigned>(day)));
  return static_cast<std::int64_t>((date - kEpoch).count()) * TimeSpan::TicksPerDay +
         hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
         second * TimeSpan::TicksPerSecond;
}

std::int64_t ClampTicks(std::int64_t ticks, const char* what) {
  if (ticks >= 0 && ticks <= DateTime::MaxTicks) return ticks;
  // A count of -5 becomes 0, the first moment, and one past the end becomes MaxTicks.
  const std::int64_t clamped = ticks < 0 ? 0 : DateTime::MaxTicks;
  engine::LogWarning("DateTime: ", what, " gives tick ", ticks, ", outside the calendar; using ",
                     clamped);
  return clamped;
}

// Reads `count` decimal digits at `at`; false if any is not a digit.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    // The length is not checked here: the caller makes sure that at + count stays within the text.
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
  // The message names the first bad field and quotes the whole moment as it was given.
  if (const char* bad = InvalidPart(year, month, day, hour, minute, second, millisecond)) {
    throw std::out_of_range(
        std::string("DateTime: ") + bad + " out of range in " + std::to_string(year) + "-" +
        std::to_string(month) + "-" + std::to_string(day) + " " + std::to_string(hour) + ":" +
        std::to_string(minute) + ":" + std::to_string(second) + "." + std::to_string(millisecond));
  }
  ticks_ =
      TicksOf(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
  return DateTime(ClampTicks(ticks, "reading a tick count"), RawTicks{});
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(ticks_).year()); }
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).day()));
}
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(ticks_) / TimeSpan::TicksPerHour); }
// No need to cut off the days first, as a day is a whole number of minutes: 1 day 01:30 is 1530
// minutes, and 1530 % 60 is 30.
int DateTime::Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

int DateTime::DayOfWeek() const {
  // Counts from 0 for Sunday to 6 for Saturday.
  return static_cast<int>(chrono::weekday(chrono::sys_days(CalendarDay(ticks_))).c_encoding());
}

int DateTime::DayOfYear() const {
  const auto day = CalendarDay(ticks_);
  const chrono::sys_days newYear(day.year() / chrono::January / 1);
  // The 1 makes 1 January day 1, not 0; 1 March is day 61 in 2024 and day 60 in 2023.
  return static_cast<int>((chrono::sys_days(day) - newYear).count()) + 1;
}

// Midnight of the same day; this cannot leave the calendar, so it skips the clamp.
DateTime DateTime::Date() const { return DateTime(ticks_ - TicksOfDay(ticks_), RawTicks{}); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  std::int64_t sum = 0;
  // A sum too big for 64 bits is pinned to the end it ran past, so the clamp below picks the right
  // side. Had it wrapped, a huge positive span would turn negative and land on tick 0.
  if (__builtin_add_overflow(ticks_, ticks, &sum)) {
    sum = ticks > 0 ? std::numeric_limits<std::int64_t>::max()
                    : std::numeric_limits<std::int64_t>::min();
  }
  return DateTime(ClampTicks(sum, "adding time"), RawTicks{});
}

// This and the next four turn their amount into a TimeSpan first, so how a fraction becomes ticks
// is decided there.
DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return *this + TimeSpan::FromMilliseconds(milliseconds);
}
DateTime DateTime::AddSeconds(double seconds) const {
  return *this + TimeSpan::FromSeconds(seconds);
}
DateTime DateTime::AddMinutes(double minutes) const {
  return *this + TimeSpan::FromMinutes(minutes);
}
DateTime DateTime::AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
DateTime DateTime::AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

DateTime DateTime::operator-(TimeSpan span) const {
  // Negating the smallest span would overflow; no calendar date is that far from another anyway.
  if (span.Ticks() == std::numeric_limits<std::int64_t>::min()) return AddTicks(DateTime::MaxTicks);
  return AddTicks(-span.Ticks());
}

std::string DateTime::ToString() const {
  const auto day = CalendarDay(ticks_);
  char text[40];
  // The zero padding gives each field a fixed width, which Parse relies on to find it by position.
  // The last seven digits are the ticks left within the second.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d.%07lld",
                static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()), Hour(), Minute(), Second(),
                static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // 0123456789012345678901234567
  // yyyy-MM-dd HH:mm:ss.fffffff
  if (text.size() != 27) return std::nullopt;
  // The length test above makes these fixed positions valid to read.
  if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
      text[19] != '.') {
    return std::nullopt;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
  if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
      !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) ||
      !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second) ||
      !ReadDigits(text, 20, 7, fraction)) {
    return std::nullopt;
  }
  // The fraction needs no range check, as its seven digits are added as ticks and not as
  // milliseconds.
  if (InvalidPart(year, month, day, hour, minute, second, 0) != nullptr) return std::nullopt;
  // With the fraction taken as ticks, "0000001" is a single tick, so text from ToString reads back
  // as the same moment.
  return DateTime(TicksOf(year, month, day, hour, minute, second) + fraction, RawTicks{});
}

std::ostream& operator<<(std::ostream& out, const DateTime& time) { return out << time.ToString(); }

}  // namespace services
