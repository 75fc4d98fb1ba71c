#pragma once
// The real clock, hardened against a player who moves the phone's clock to skip waits.
//
// A play period anchors on the wall clock when it starts; from then on time advances by the
// monotonic clock, which the player cannot set. The wall clock is still read on every Now() and
// used while it agrees with that estimate (small corrections such as a network time sync pass),
// but a step back of more than MaxBackwardDrift or forward of more than MaxForwardDrift is
// ignored for as long as it lasts. At the start of a period the wall clock is believed again,
// except that the time handed out never goes back.
//
// That floor outlives the process only through the save file: the game saves Floor() with its
// progress and gives it back with RestoreFloor() when it starts, before the first Now(), so
// setting the clock back and restarting does not undo time already handed out.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "services/clock/DeviceClock.h"

namespace services {

class SystemDeviceClock : public DeviceClock {
 public:
  struct TimeSources {
    // Local calendar time, as the player's settings show it.
    std::function<DateTime()> wallNow;
    // Time since some fixed point; never goes back and ignores changes to the wall clock.
    std::function<std::chrono::nanoseconds()> monotonicNow;
  };

  static constexpr TimeSpan MaxBackwardDrift = TimeSpan(2 * TimeSpan::TicksPerSecond);
  static constexpr TimeSpan MaxForwardDrift = TimeSpan(5 * TimeSpan::TicksPerMinute);

  // The local wall clock (localtime_r) and a monotonic clock that counts through sleep.
  SystemDeviceClock();
  explicit SystemDeviceClock(TimeSources sources);

  DateTime Now() override;
  void StartPlayPeriod() override;
  void EndPlayPeriod() override;
  bool IsPlaying() const override;

  // The last time handed out: no later Now() is before it. The value to save.
  DateTime Floor() const;
  // Raises the floor to one saved by an earlier run (a lower one changes nothing). A play period
  // under way goes on from there if its own time is behind it.
  void RestoreFloor(DateTime floor);

 private:
  // The wall clock, held back to the last time handed out.
  DateTime BelievedWallTime(DateTime wall, const char* when);
  void ReportJump(DateTime wall, DateTime estimate, TimeSpan drift);

  TimeSources sources_;
  mutable std::mutex mutex_;
  bool playing_ = false;
  DateTime anchorTime_;
  std::chrono::nanoseconds anchorMonotonic_{0};
  DateTime lastHandedOut_ = DateTime::MinValue();
  // The drift of the jump already logged, so a jump is reported once and not on every Now().
  std::optional<TimeSpan> reportedDrift_;
};

}  // namespace services
