/*
 * Counts starts and ends apart from the playing flag, so a repeated start or end still shows.
 */
#include "services/clock/ManualDeviceClock.h"

namespace services {

ManualDeviceClock::ManualDeviceClock(DateTime start) : now_(start) {}

void ManualDeviceClock::StartPlayPeriod() {
  playing_ = true;
  ++startCount_;
}

void ManualDeviceClock::EndPlayPeriod() {
  playing_ = false;
  ++endCount_;
}

}  // namespace services
