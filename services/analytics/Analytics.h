#pragma once
// The analytics service: named events with text parameters. Game code reaches it through
// Current(); tests put a RecordingAnalytics there.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

class Analytics {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  // The event name and parameter name of a level reached.
  static constexpr const char* kLevelUpEvent = "level_up";
  static constexpr const char* kLevelNameParameter = "level_name";

  virtual ~Analytics() = default;
  virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;

  // The process-wide service; a LogAnalytics until SetCurrent is called.
  static Analytics& Current();
  // nullptr puts a fresh LogAnalytics back.
  static void SetCurrent(std::shared_ptr<Analytics> analytics);
};

// The desktop's analytics: one log line per event, "Analytics: <name> key=value ...".
class LogAnalytics : public Analytics {
 public:
  void LogEvent(const std::string& name, const Parameters& parameters) override;
  static std::string Line(const std::string& name, const Parameters& parameters);
};

// Keeps every event for a test to read.
class RecordingAnalytics : public Analytics {
 public:
  struct Event {
    std::string name;
    Parameters parameters;
    bool operator==(const Event&) const = default;
  };
  void LogEvent(const std::string& name, const Parameters& parameters) override {
    events_.push_back({name, parameters});
  }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
};

}  // namespace services
