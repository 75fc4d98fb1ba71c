#include "services/mobile/LocalNotifications.h"

#include <mutex>
#include <utility>

#include "engine/app/Application.h"
#include "services/mobile/DesktopLocalNotifications.h"

namespace services {
namespace {

std::mutex& CurrentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<LocalNotifications>& CurrentNotifications() {
  static std::shared_ptr<LocalNotifications> notifications;
  return notifications;
}

}  // namespace

LocalNotifications& LocalNotifications::Current() {
  std::lock_guard lock(CurrentMutex());
  auto& current = CurrentNotifications();
  if (!current) {
    current = std::make_shared<DesktopLocalNotifications>(engine::Application::DataFolder() /
                                                          "notifications.json");
  }
  return *current;
}

void LocalNotifications::SetCurrent(std::shared_ptr<LocalNotifications> notifications) {
  std::lock_guard lock(CurrentMutex());
  CurrentNotifications() = std::move(notifications);
}

}  // namespace services
