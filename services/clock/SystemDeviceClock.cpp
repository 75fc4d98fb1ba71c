/*
 * Works out local time by weighing a wall clock against a monotonic one. StartPlayPeriod stores a
 * reading of both as the anchor; Now() adds the monotonic time since then and takes the wall
 * reading only while it lies close to that sum. Outside a play period the wall reading is used,
 * raised to the last time handed out if it is behind. One mutex guards all of this state, and the
 * private helpers expect it to be held already.
 */
#include "services/clock/SystemDeviceClock.h"

#include <time.h>

#include <ctime>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace services {
namespace {

namespace chrono = std::chrono;

// 1970-01-01 00:00:00 in ticks since 0001-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Division drops what is below a tick: 250 ns becomes 2 ticks.
TimeSpan ToTimeSpan(chrono::nanoseconds duration) { return TimeSpan(duration.count() / 100); }

DateTime UtcFromSystemClock(chrono::system_clock::time_point now) {
  const auto since = chrono::duration_cast<chrono::nanoseconds>(now.time_since_epoch());
  return DateTime::FromTicks(kUnixEpochTicks + since.count() / 100);
}

DateTime ReadLocalWallClock() {
  const auto now = chrono::system_clock::now();
  // localtime_r resolves whole seconds only, so the fraction is split off here and added back
  // below. floor rounds towards the past even before 1970, which keeps that fraction from being
  // negative.
  const auto wholeSeconds = chrono::floor<chrono::seconds>(now);
  const std::time_t seconds = chrono::system_clock::to_time_t(wholeSeconds);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) {
    engine::LogError("Device clock: the local time zone could not be read; using UTC");
    return UtcFromSystemClock(now);
  }
  try {
    // A leap second (60) is folded into the second before it.
    const DateTime whole(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    return whole + ToTimeSpan(chrono::duration_cast<chrono::nanoseconds>(now - wholeSeconds));
  } catch (const std::out_of_range& error) {
    engine::LogError("Device clock: the system clock is outside the calendar (", error.what(), ")");
    // The DateTime constructor throws on such a year, while FromTicks clamps, so this path still
    // yields a value.
    return UtcFromSystemClock(now);
  }
}

// CLOCK_BOOTTIME keeps counting while the phone sleeps with the game in front, so a nap does not
// look like a forward jump of the wall clock; steady_clock stops there.
chrono::nanoseconds ReadSteadyClock() {
#ifdef CLOCK_BOOTTIME
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
    return chrono::seconds(now.tv_sec) + chrono::nanoseconds(now.tv_nsec);
  }
#endif
  return chrono::duration_cast<chrono::nanoseconds>(chrono::steady_clock::now().time_since_epoch());
}

TimeSpan Abs(TimeSpan span) { return span < TimeSpan() ? -span : span; }

}  // namespace

SystemDeviceClock::SystemDeviceClock()
    : SystemDeviceClock(TimeSources{ReadLocalWallClock, ReadSteadyClock}) {}

SystemDeviceClock::SystemDeviceClock(TimeSources sources) : sources_(std::move(sources)) {
  // An empty std::function throws when called, so a source left out gets the real one.
  if (!sources_.wallNow) sources_.wallNow = ReadLocalWallClock;
  if (!sources_.monotonicNow) sources_.monotonicNow = ReadSteadyClock;
}

DateTime SystemDeviceClock::Now() {
  std::lock_guard lock(mutex_);
  const DateTime wall = sources_.wallNow();
  if (!playing_) return lastHandedOut_ = BelievedWallTime(wall, "between play periods");

  auto elapsed = sources_.monotonicNow() - anchorMonotonic_;
  // A source that steps back counts as no time passed, so the estimate never falls before the
  // anchor.
  if (elapsed < chrono::nanoseconds(0)) elapsed = chrono::nanoseconds(0);
  const DateTime estimate = anchorTime_ + ToTimeSpan(elapsed);
  const TimeSpan drift = wall - estimate;

  DateTime result = estimate;
  // With an anchor of 12:00:00 and ten minutes elapsed, the estimate is 12:10:00. Wall readings
  // from 12:09:58 to 12:15:00 are accepted; 12:15:01 is reported and 12:10:00 is used instead.
  if (drift < -MaxBackwardDrift || drift > MaxForwardDrift) {
    ReportJump(wall, estimate, drift);
  } else {
    // Agreement ends the jump, so a later one of the same size is logged again.
    reportedDrift_.reset();
    result = wall;
  }
  // Within the tolerance the wall clock may sit a little behind what was already handed out.
  if (result < lastHandedOut_) result = lastHandedOut_;
  return lastHandedOut_ = result;
}

void SystemDeviceClock::StartPlayPeriod() {
  std::lock_guard lock(mutex_);
  anchorTime_ = BelievedWallTime(sources_.wallNow(), "at the start of a play period");
  anchorMonotonic_ = sources_.monotonicNow();
  lastHandedOut_ = anchorTime_;
  reportedDrift_.reset();
  playing_ = true;
}

void SystemDeviceClock::EndPlayPeriod() {
  std::lock_guard lock(mutex_);
  // The anchor is left as it is: nothing reads it until the next StartPlayPeriod replaces it.
  playing_ = false;
}

bool SystemDeviceClock::IsPlaying() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

DateTime SystemDeviceClock::Floor() const {
  std::lock_guard lock(mutex_);
  return lastHandedOut_;
}

void SystemDeviceClock::RestoreFloor(DateTime floor) {
  std::lock_guard lock(mutex_);
  if (floor <= lastHandedOut_) return;
  lastHandedOut_ = floor;
  if (playing_ && anchorTime_ < floor) {
    anchorTime_ = floor;
    // Both halves of the anchor move together; with the old monotonic reading, the time already
    // elapsed would be added on top of the floor.
    anchorMonotonic_ = sources_.monotonicNow();
  }
}

DateTime SystemDeviceClock::BelievedWallTime(DateTime wall, const char* when) {
  if (wall >= lastHandedOut_) return wall;
  engine::LogWarning("Device clock: the wall clock reads ", wall, " ", when,
                     ", before the last time handed out; keeping ", lastHandedOut_);
  return lastHandedOut_;
}

void SystemDeviceClock::ReportJump(DateTime wall, DateTime estimate, TimeSpan drift) {
  // Compares with the drift last logged, not last seen. After a report at 3600 s, 3601 s stays
  // quiet, but 3603 s is more than 2 s away and is logged as a new jump.
  if (reportedDrift_ && Abs(drift - *reportedDrift_) <= MaxBackwardDrift) return;
  reportedDrift_ = drift;
  engine::LogWarning("Device clock: the wall clock jumped to ", wall, " (", drift,
                     " off) while the monotonic clock says ", estimate,
                     "; keeping the monotonic clock's time");
}

}  // namespace services
