#pragma once
// A clock that only moves when told to: for tests and tools that need exact times.
#include "services/clock/DeviceClock.h"

namespace services {

class ManualDeviceClock : public DeviceClock {
 public:
  // Noon, so that a test advancing a few hours stays on the same day unless it means not to.
  explicit ManualDeviceClock(DateTime start = DateTime(2024, 1, 1, 12));

  DateTime Now() override { return now_; }
  void StartPlayPeriod() override;
  void EndPlayPeriod() override;
  bool IsPlaying() const override { return playing_; }

  void Set(DateTime time) { now_ = time; }
  // Negative seconds move the clock back, as a player changing the phone's clock would.
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

  int StartCount() const { return startCount_; }
  int EndCount() const { return endCount_; }

 private:
  DateTime now_;
  bool playing_ = false;
  int startCount_ = 0;
  int endCount_ = 0;
};

}  // namespace services
