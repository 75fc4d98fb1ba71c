/*
 * Keeps one shared service behind a mutex and makes a LogAnalytics the first time Current finds
 * the slot empty, be it at startup or after SetCurrent(nullptr).
 */
#include "services/analytics/Analytics.h"

#include <mutex>

#include "engine/core/Log.h"

namespace services {
namespace {

std::mutex& CurrentMutex() {
  // A local static is built on first call, so it is ready even for code that runs during static
  // initialization.
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<Analytics>& CurrentAnalytics() {
  static std::shared_ptr<Analytics> analytics;
  return analytics;
}

}  // namespace

Analytics& Analytics::Current() {
  std::lock_guard lock(CurrentMutex());
  auto& current = CurrentAnalytics();
  if (!current) current = std::make_shared<LogAnalytics>();
  return *current;
}

void Analytics::SetCurrent(std::shared_ptr<Analytics> analytics) {
  std::lock_guard lock(CurrentMutex());
  CurrentAnalytics() = std::move(analytics);
}

std::string LogAnalytics::Line(const std::string& name, const Parameters& parameters) {
  std::string line = "Analytics: " + name;
  // Order and duplicate keys are kept: level_up with level_name 3 gives "Analytics: level_up
  // level_name=3".
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  return line;
}

void LogAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
  engine::LogInfo(Line(name, parameters));
}

}  // namespace services
