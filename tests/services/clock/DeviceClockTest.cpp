/*
 * Swaps the process-wide clock for one set by hand, and then puts the system clock back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/clock/DeviceClock.h"
#include "services/clock/ManualDeviceClock.h"
#include "services/clock/SystemDeviceClock.h"

namespace {

using services::DateTime;
using services::DeviceClock;
using services::ManualDeviceClock;

TEST(DeviceClock, TheCurrentClockCanBeSwappedForASettableOne) {
  auto manual = std::make_shared<ManualDeviceClock>(DateTime(2024, 2, 28, 23, 59, 30));
  DeviceClock::SetCurrent(manual);

  // Calls go through Current() and the counts are read from manual, which shows that both are the
  // same object.
  DeviceClock::Current().StartPlayPeriod();
  manual->Advance(45);
  EXPECT_EQ(DeviceClock::Current().Now(), DateTime(2024, 2, 29, 0, 0, 15));
  // The manual clock may go back: it keeps no floor.
  manual->Advance(-3600);
  EXPECT_EQ(DeviceClock::Current().Now(), DateTime(2024, 2, 28, 23, 0, 15));
  manual->Set(DateTime(2030, 1, 1));
  EXPECT_EQ(DeviceClock::Current().Now(), DateTime(2030, 1, 1));
  DeviceClock::Current().EndPlayPeriod();
  DeviceClock::Current().StartPlayPeriod();
  EXPECT_EQ(manual->StartCount(), 2);
  EXPECT_EQ(manual->EndCount(), 1);
  EXPECT_TRUE(manual->IsPlaying());

  // Null brings back the system clock, so later tests do not inherit the manual one.
  DeviceClock::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<services::SystemDeviceClock*>(&DeviceClock::Current()), nullptr);
}

}  // namespace
