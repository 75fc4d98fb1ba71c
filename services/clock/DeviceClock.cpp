/*
 * Keeps the process-wide clock in one slot behind a mutex, building a SystemDeviceClock whenever
 * Current() finds the slot empty.
 */
#include "services/clock/DeviceClock.h"

#include <mutex>
#include <utility>

#include "services/clock/SystemDeviceClock.h"

namespace services {
namespace {

// A function-local static is built on first use, so Current() also works from another file's
// static initialiser.
std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<DeviceClock>& CurrentClock() {
  static std::shared_ptr<DeviceClock> clock;
  return clock;
}

}  // namespace

DeviceClock& DeviceClock::Current() {
  std::lock_guard lock(CurrentMutex());
  auto& clock = CurrentClock();
  if (!clock) clock = std::make_shared<SystemDeviceClock>();
  return *clock;
}

void DeviceClock::SetCurrent(std::shared_ptr<DeviceClock> clock) {
  std::shared_ptr<DeviceClock> previous;
  {
    std::lock_guard lock(CurrentMutex());
    // A null clock just empties the slot; the next Current() refills it.
    previous = std::exchange(CurrentClock(), std::move(clock));
  }
  // The old clock is released outside the lock.
}

}  // namespace services
