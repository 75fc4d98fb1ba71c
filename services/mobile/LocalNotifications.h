#pragma once
// The phone's local notifications as the game uses them: one pending notice per id, shown by the
// system at its time even when the game is closed. Game code reaches the platform through
// Current(); tests put a RecordingLocalNotifications there.
#include <memory>
#include <string>
#include <vector>

#include "services/clock/DateTime.h"

namespace services {

struct LocalNotification {
  std::string id;
  std::string title;
  std::string subtitle;
  std::string body;
  std::string category;
  DateTime time;

  bool operator==(const LocalNotification&) const = default;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Replaces a pending notification of the same id.
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(const std::string& id) = 0;
  virtual void CancelAll() = 0;
  // Pending ones, soonest first.
  virtual std::vector<LocalNotification> Pending() const = 0;

  // The process-wide platform; a DesktopLocalNotifications in the data folder until SetCurrent.
  static LocalNotifications& Current();
  // nullptr puts a fresh desktop one back.
  static void SetCurrent(std::shared_ptr<LocalNotifications> notifications);
};

}  // namespace services
