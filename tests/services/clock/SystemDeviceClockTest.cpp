/*
 * Drives SystemDeviceClock with a fake wall clock and a fake steady clock, so that time passing
 * and someone changing the time can be told apart. During a play period Now follows the wall clock
 * only while it stays close to what the steady clock predicts; a larger jump is logged and
 * ignored. A new period believes the wall clock again, but never goes below the last time handed
 * out. That floor can be saved and restored into another clock, which is how it outlives a
 * restart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "services/clock/SystemDeviceClock.h"

namespace {

using services::DateTime;
using services::SystemDeviceClock;
using services::TimeSpan;

// A phone whose wall clock the player can set and whose steady clock just runs.
class SystemDeviceClockTest : public testing::Test {
 protected:
  // The lambdas read the fixture's fields at each call, so a clock sees later changes, and must
  // not outlive the fixture.
  SystemDeviceClock::TimeSources FakeSources() {
    return {[this] { return wall_; }, [this] { return steady_; }};
  }

  // Real time passes: both clocks move.
  void Pass(double seconds) {
    wall_ = wall_.AddSeconds(seconds);
    steady_ += std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9));
  }
  // The player sets the wall clock.
  void SetWallBy(TimeSpan offset) { wall_ = wall_ + offset; }

  // Contains only tells that a line is there; the count is needed to show that it was logged once.
  static int LinesWith(const engine::LogCapture& capture, const std::string& text) {
    return static_cast<int>(std::count_if(
        capture.Lines().begin(), capture.Lines().end(),
        [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }

  const DateTime start_ = DateTime(2024, 6, 1, 20, 0, 0);
  DateTime wall_ = start_;
  // Not zero, so a clock that took the reading itself for elapsed time would be 123 s off and
  // fail.
  std::chrono::nanoseconds steady_{123'000'000'000};
  // Must stay below wall_ and steady_: members are built in order of declaration, and the clock
  // may read its sources as soon as it exists.
  SystemDeviceClock clock_{FakeSources()};
};

TEST_F(SystemDeviceClockTest, WhilePlayingFollowsSmallCorrectionsButNotJumps) {
  struct Case {
    const char* name;
    TimeSpan offset;
    bool believed;
  };
  // The tolerance is lopsided: 30 s forward is followed but 6 minutes is not, while backward 1 s
  // is followed and 3 s already counts as a jump.
  const Case cases[] = {
      {"sync forward 30 s", TimeSpan::FromSeconds(30), true},
      {"sync back 1 s", TimeSpan::FromSeconds(-1), true},
      {"back 3 s", TimeSpan::FromSeconds(-3), false},
      {"back 1 hour", TimeSpan::FromHours(-1), false},
      {"forward 6 minutes", TimeSpan::FromMinutes(6), false},
      {"forward 1 day", TimeSpan::FromDays(1), false},
  };
  for (const Case& c : cases) {
    // Undoes the previous case's offset; the steady clock may run on, since each case makes its
    // own clock.
    wall_ = start_;
    SystemDeviceClock clock(FakeSources());
    clock.StartPlayPeriod();
    Pass(60);
    EXPECT_EQ(clock.Now(), start_.AddSeconds(60)) << c.name;

    engine::LogCapture capture;
    SetWallBy(c.offset);
    Pass(10);
    const DateTime byMonotonic = start_.AddSeconds(70);
    // With 30 s forward the clock shows 20:01:10 + 30 s = 20:01:40; with 6 minutes forward it
    // stays at 20:01:10.
    EXPECT_EQ(clock.Now(), c.believed ? byMonotonic + c.offset : byMonotonic) << c.name;
    EXPECT_EQ(capture.Contains("jumped"), !c.believed) << c.name;
  }
}

TEST_F(SystemDeviceClockTest, AnIgnoredJumpIsLoggedOnceWithBothTimes) {
  clock_.StartPlayPeriod();
  engine::LogCapture capture;
  SetWallBy(TimeSpan::FromDays(-2));
  Pass(1);
  // Two days back plus the second that passed: the wall time the log line must show beside the
  // steady one.
  const DateTime wallAtJump = wall_;
  clock_.Now();
  // The wall clock stays off by the same two days in these readings, so no further line may
  // appear.
  for (int i = 0; i < 4; ++i) {
    Pass(1);
    clock_.Now();
  }
  EXPECT_EQ(clock_.Now(), start_.AddSeconds(5));
  ASSERT_EQ(LinesWith(capture, "jumped"), 1);
  EXPECT_TRUE(capture.Contains(wallAtJump.ToString()));
  EXPECT_TRUE(capture.Contains(start_.AddSeconds(1).ToString()));

  // A second, different jump is news again.
  SetWallBy(TimeSpan::FromHours(5));
  // The wall clock is now off by two days less five hours, a new gap, so it is logged again.
  Pass(1);
  EXPECT_EQ(clock_.Now(), start_.AddSeconds(6));
  EXPECT_EQ(LinesWith(capture, "jumped"), 2);
}

TEST_F(SystemDeviceClockTest, ANewPlayPeriodBelievesTheWallClockAgain) {
  EXPECT_FALSE(clock_.IsPlaying());
  EXPECT_EQ(clock_.Now(), start_);  // before the first period, the wall clock as it is

  clock_.StartPlayPeriod();
  EXPECT_TRUE(clock_.IsPlaying());
  SetWallBy(TimeSpan::FromHours(3));
  Pass(10);
  EXPECT_EQ(clock_.Now(), start_.AddSeconds(10));

  clock_.EndPlayPeriod();
  EXPECT_FALSE(clock_.IsPlaying());
  clock_.StartPlayPeriod();
  // The new period starts from the wall clock as it stands, 23:00:10, and takes over the three
  // hours ignored until now.
  EXPECT_EQ(clock_.Now(), start_.AddHours(3).AddSeconds(10));
  Pass(20);
  EXPECT_EQ(clock_.Now(), start_.AddHours(3).AddSeconds(30));
}

TEST_F(SystemDeviceClockTest, ANewPlayPeriodNeverGoesBeforeTheLastTimeHandedOut) {
  clock_.StartPlayPeriod();
  Pass(100);
  // Not just a value to compare with: this reading, 20:01:40, is what sets the floor.
  const DateTime handedOut = clock_.Now();
  clock_.EndPlayPeriod();

  engine::LogCapture capture;
  SetWallBy(TimeSpan::FromHours(-1));
  clock_.StartPlayPeriod();
  EXPECT_EQ(clock_.Now(), handedOut);
  EXPECT_TRUE(capture.Contains("before the last time handed out"));
  EXPECT_TRUE(capture.Contains(handedOut.ToString()));

  // Time goes on from there by the steady clock; the wall clock, an hour behind, is a jump.
  Pass(10);
  EXPECT_EQ(clock_.Now(), handedOut.AddSeconds(10));
}

TEST(SystemDeviceClock, TheRealClockReadsLocalTime) {
  SystemDeviceClock clock;
  clock.StartPlayPeriod();
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  ASSERT_NE(localtime_r(&seconds, &local), nullptr);
  // tm_year counts from 1900 and tm_mon from 0. A leap second would give 60, which DateTime
  // refuses, hence the cap at 59.
  const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, std::min(local.tm_sec, 59));
  const DateTime first = clock.Now();
  // A minute either way allows for the time between the two readings, yet would show a clock that
  // is off by a time zone.
  EXPECT_LT((first - expected).TotalSeconds(), 60.0);
  EXPECT_GT((first - expected).TotalSeconds(), -60.0);
  EXPECT_GE(clock.Now(), first);
}

// A restart is a new clock: only the floor saved with the progress keeps it from going back.
TEST_F(SystemDeviceClockTest, TheFloorSavedByOneRunHoldsInTheNext) {
  DateTime saved;
  {
    SystemDeviceClock firstRun(FakeSources());
    firstRun.StartPlayPeriod();
    Pass(3600);
    EXPECT_EQ(firstRun.Now(), start_.AddSeconds(3600));
    saved = firstRun.Floor();
    EXPECT_EQ(saved, start_.AddSeconds(3600));
    firstRun.EndPlayPeriod();
  }
  SetWallBy(TimeSpan::FromDays(-1));  // then the player sets the clock back and restarts

  engine::LogCapture capture;
  SystemDeviceClock nextRun(FakeSources());
  nextRun.RestoreFloor(saved);
  // The wall clock is a day behind, and the floor has to hold even before a period starts.
  EXPECT_EQ(nextRun.Now(), saved) << "between play periods";
  nextRun.StartPlayPeriod();
  EXPECT_EQ(nextRun.Now(), saved);
  Pass(10);
  EXPECT_EQ(nextRun.Now(), saved.AddSeconds(10)) << "time goes on from the floor";
  // The floor rises with the time handed out, so a later save keeps the ten seconds too.
  EXPECT_EQ(nextRun.Floor(), saved.AddSeconds(10));
  EXPECT_GE(LinesWith(capture, "before the last time handed out"), 1);
}

TEST_F(SystemDeviceClockTest, AnOlderFloorChangesNothingAndALaterOneIsTakenInPlay) {
  SystemDeviceClock clock(FakeSources());
  clock.StartPlayPeriod();
  clock.RestoreFloor(start_.AddSeconds(-600));
  EXPECT_EQ(clock.Now(), start_);

  // Restored late, during play: the period goes on from the floor.
  clock.RestoreFloor(start_.AddSeconds(60));
  // The running period is lifted from 20:00:00 to 20:01:00, and the 5 s below are counted from
  // there.
  EXPECT_EQ(clock.Now(), start_.AddSeconds(60));
  Pass(5);
  EXPECT_EQ(clock.Now(), start_.AddSeconds(65));
}

}  // namespace
