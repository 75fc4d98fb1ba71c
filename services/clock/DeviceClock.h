#pragma once
// The game's only source of the current time. Everything that stamps, compares or schedules reads
// DeviceClock::Current().Now(); tests and tools swap in a settable clock with SetCurrent.
#include <memory>

#include "services/clock/DateTime.h"

namespace services {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;

  // Local date and time.
  virtual DateTime Now() = 0;
  // The app started or came back to the foreground.
  virtual void StartPlayPeriod() = 0;
  // The app lost focus or is quitting.
  virtual void EndPlayPeriod() = 0;
  virtual bool IsPlaying() const = 0;

  // The process-wide clock; a SystemDeviceClock until SetCurrent is called.
  static DeviceClock& Current();
  // nullptr puts a fresh SystemDeviceClock back.
  static void SetCurrent(std::shared_ptr<DeviceClock> clock);
};

}  // namespace services
