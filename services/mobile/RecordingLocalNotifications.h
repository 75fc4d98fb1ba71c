#pragma once
// A stand-in for the notification platform in tests: keeps what was scheduled and every call.
#include <string>
#include <vector>

#include "services/mobile/LocalNotifications.h"

namespace services {

class RecordingLocalNotifications : public LocalNotifications {
 public:
  void Schedule(const LocalNotification& notification) override;
  void Cancel(const std::string& id) override;
  void CancelAll() override;
  std::vector<LocalNotification> Pending() const override { return pending_; }

  // Every call in order: "schedule <id>", "cancel <id>", "cancel all".
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<LocalNotification> pending_;
  std::vector<std::string> calls_;
};

}  // namespace services
