#include "services/mobile/DesktopLocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace services {
namespace {

bool Sooner(const LocalNotification& a, const LocalNotification& b) { return a.time < b.time; }

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::filesystem::path file)
    : file_(std::move(file)) {
  Load();
}

void DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
  pending_.insert(std::upper_bound(pending_.begin(), pending_.end(), notification, Sooner),
                  notification);
  engine::LogInfo("Notification '", notification.id, "' scheduled for ", notification.time);
  Save();
}

void DesktopLocalNotifications::Cancel(const std::string& id) {
  if (std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == id; }) > 0) Save();
}

void DesktopLocalNotifications::CancelAll() {
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

std::vector<LocalNotification> DesktopLocalNotifications::Pending() const { return pending_; }

std::vector<LocalNotification> DesktopLocalNotifications::DeliverDue(DateTime now) {
  const auto firstLater = std::find_if(pending_.begin(), pending_.end(),
                                       [&](const LocalNotification& n) { return n.time > now; });
  std::vector<LocalNotification> due(pending_.begin(), firstLater);
  if (due.empty()) return due;
  pending_.erase(pending_.begin(), firstLater);
  for (const LocalNotification& n : due) {
    engine::LogInfo("Notification '", n.id, "' (due ", n.time, "): ", n.title, " - ", n.body);
  }
  Save();
  return due;
}

void DesktopLocalNotifications::Load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const nlohmann::json list = nlohmann::json::parse(text.str());
    for (const nlohmann::json& entry : list.at("pending")) {
      LocalNotification n;
      n.id = entry.at("id").get<std::string>();
      n.title = entry.at("title").get<std::string>();
      n.subtitle = entry.at("subtitle").get<std::string>();
      n.body = entry.at("body").get<std::string>();
      n.category = entry.at("category").get<std::string>();
      const auto time = DateTime::Parse(entry.at("time").get<std::string>());
      if (!time) throw std::runtime_error("a time is not a date");
      n.time = *time;
      pending_.push_back(std::move(n));
    }
    std::stable_sort(pending_.begin(), pending_.end(), Sooner);
  } catch (const std::exception& fault) {
    pending_.clear();
    std::filesystem::path aside = file_;
    aside += ".bad";
    std::filesystem::rename(file_, aside, error);
    engine::LogWarning("The notification list ", file_, " is unreadable (", fault.what(),
                       "); moved it to ", aside, " and starting with none");
  }
}

void DesktopLocalNotifications::Save() const {
  nlohmann::json list = {{"pending", nlohmann::json::array()}};
  for (const LocalNotification& n : pending_) {
    list["pending"].push_back({{"id", n.id},
                               {"title", n.title},
                               {"subtitle", n.subtitle},
                               {"body", n.body},
                               {"category", n.category},
                               {"time", n.time.ToString()}});
  }
  // Written beside and moved over, so a crash mid-write keeps the previous list.
  std::filesystem::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << list.dump(1);
    if (!out) {
      engine::LogError("Cannot write the notification list ", temp,
                       "; pending notifications will not survive a restart");
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, file_, error);
  if (error) engine::LogError("Cannot replace ", file_, ": ", error.message());
}

}  // namespace services
