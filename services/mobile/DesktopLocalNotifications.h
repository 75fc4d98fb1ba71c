#pragma once
// Local notifications on the desktop: the pending ones are kept in a JSON file so they outlive the
// process, as the phone's do, and each is written to the log once its time has come (the desktop
// has no notification tray the game could rely on). A missing file is no notification; a broken
// one is moved aside to "<file>.bad" and the list starts empty.
#include <filesystem>
#include <functional>
#include <vector>

#include "services/mobile/LocalNotifications.h"

namespace services {

class DesktopLocalNotifications : public LocalNotifications {
 public:
  explicit DesktopLocalNotifications(std::filesystem::path file);

  void Schedule(const LocalNotification& notification) override;
  void Cancel(const std::string& id) override;
  void CancelAll() override;
  std::vector<LocalNotification> Pending() const override;

  // Logs and drops every notification due at `now`; returns them, soonest first.
  std::vector<LocalNotification> DeliverDue(DateTime now);

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::vector<LocalNotification> pending_;  // soonest first
};

}  // namespace services
