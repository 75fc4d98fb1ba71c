/*
 * Tests a notification list kept in a JSON file, so that a new object on the same file sees what
 * an earlier one scheduled. Most checks therefore build a fresh object on File() to read what
 * really reached the disk. Times are offsets from a fixed noon, which keeps the real clock out of
 * the results.
 */
#include "services/mobile/DesktopLocalNotifications.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using services::DateTime;
using services::DesktopLocalNotifications;
using services::LocalNotification;

class DesktopLocalNotificationsTest : public testing::Test {
 protected:
  // The folder name depends on the process id alone, so the tests in one process share it and it
  // has to be emptied before each.
  DesktopLocalNotificationsTest()
      : dir_(fs::temp_directory_path() / ("cattown-notify-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~DesktopLocalNotificationsTest() override { fs::remove_all(dir_); }
  fs::path File() const { return dir_ / "notifications.json"; }

  static LocalNotification At(const std::string& id, DateTime time) {
    return {id, "title " + id, "", "body " + id, id, time};
  }

  fs::path dir_;
  const DateTime noon_{2024, 3, 1, 12};
};

TEST_F(DesktopLocalNotificationsTest, PendingOnesOutliveTheProcessAndAreLoggedWhenDue) {
  {
    DesktopLocalNotifications tray(File());
    tray.Schedule(At("fish", noon_.AddHours(2)));
    tray.Schedule(At("offline", noon_.AddHours(1)));
    tray.Schedule(At("daily", noon_.AddHours(8)));
    tray.Schedule(At("fish", noon_.AddHours(3)));  // the same id replaces
  }
  DesktopLocalNotifications tray(File());
  ASSERT_EQ(tray.Pending().size(), 3u);
  // Pending is ordered by time, not by scheduling: "offline" at one hour comes before "fish", now
  // at three.
  EXPECT_EQ(tray.Pending()[0].id, "offline");
  EXPECT_EQ(tray.Pending()[1], At("fish", noon_.AddHours(3)));

  EXPECT_TRUE(tray.DeliverDue(noon_.AddMinutes(59)).empty());
  engine::LogCapture log;
  // A notification due exactly at the given time counts as due, so "fish" at three hours is
  // delivered and "daily" at eight stays.
  const auto due = tray.DeliverDue(noon_.AddHours(3));
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].id, "offline");
  EXPECT_EQ(due[1].id, "fish");
  EXPECT_TRUE(log.Contains("title offline"));
  EXPECT_EQ(DesktopLocalNotifications(File()).Pending().size(), 1u) << "delivered ones are gone";

  tray.Schedule(At("fish", noon_.AddHours(5)));
  tray.Cancel("daily");
  EXPECT_EQ(DesktopLocalNotifications(File()).Pending().size(), 1u);
  tray.CancelAll();
  EXPECT_TRUE(DesktopLocalNotifications(File()).Pending().empty());
}

TEST_F(DesktopLocalNotificationsTest, ABrokenListIsMovedAsideAndStartsEmpty) {
  // The temporary stream closes at the end of this statement, so the unfinished JSON is on disk
  // before the list is opened.
  std::ofstream(File()) << "{\"pending\": [{\"id\": 3}]";
  engine::LogCapture log;
  DesktopLocalNotifications tray(File());
  EXPECT_TRUE(tray.Pending().empty());
  EXPECT_TRUE(fs::exists(dir_ / "notifications.json.bad"));
  EXPECT_TRUE(log.Contains("moved it"));
  tray.Schedule(At("offline", noon_.AddHours(1)));
  EXPECT_EQ(DesktopLocalNotifications(File()).Pending().size(), 1u);
}

}  // namespace
