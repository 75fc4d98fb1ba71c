/*
 * Keeps at most one pending notification per id, sorted by time, and logs each request even when
 * it changes nothing.
 */
#include "services/mobile/RecordingLocalNotifications.h"

#include <algorithm>

namespace services {

void RecordingLocalNotifications::Schedule(const LocalNotification& notification) {
  calls_.push_back("schedule " + notification.id);
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
  pending_.push_back(notification);
  // The sort is stable, so notifications with equal times stay in the order in which they were
  // last scheduled.
  std::stable_sort(
      pending_.begin(), pending_.end(),
      [](const LocalNotification& a, const LocalNotification& b) { return a.time < b.time; });
}

void RecordingLocalNotifications::Cancel(const std::string& id) {
  calls_.push_back("cancel " + id);
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == id; });
}

void RecordingLocalNotifications::CancelAll() {
  calls_.push_back("cancel all");
  pending_.clear();
}

}  // namespace services
