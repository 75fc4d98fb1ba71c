#pragma once
// The stage's game clock: a tick count that advances once per tick length of real time, the daily
// push-event gifts at their hours, the new-day routine when the calendar date changes, the
// catch-up of production after an absence, and the local notifications set when the game leaves
// the foreground. The stage director owns one and forwards to it; its routines run on the host.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/DateTime.h"

namespace game {

class GameClock {
 public:
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;
  // An absence this long or longer is announced on the HUD with what it earned.
  static constexpr int kOfflineAnnounceMinutes = 2;
  // The town's weather, night and wind, which come later; a missing hook does nothing.
  struct Ambience {
    std::function<void(bool roll, bool instant)> rollWeather;
    std::function<void(bool instant, bool fromClock)> checkNight;
    std::function<bool()> isRainy;
    std::function<void()> startGust;
  };

  // Text keys: the push-event mail, the new-day message and the notifications.
  static constexpr std::string_view kPushMailKey = "clock_push_mail_title";
  static constexpr std::string_view kNewDayKey = "clock_new_day";
  static constexpr std::string_view kOfflinePushTitleKey = "clock_push_offline_title";
  static constexpr std::string_view kOfflinePushBodyKey = "clock_push_offline_body";
  static constexpr std::string_view kFishingPushTitleKey = "clock_push_fishing_title";
  static constexpr std::string_view kFishingPushBodyKey = "clock_push_fishing_body";
  static constexpr std::string_view kCranePushTitleKey = "clock_push_crane_title";
  static constexpr std::string_view kCranePushBodyKey = "clock_push_crane_body";
  static constexpr std::string_view kEventPushTitleKey = "clock_push_event_title";
  static constexpr std::string_view kEventPushBodyKey = "clock_push_event_body";
  // Notification ids; each push-event row adds its sheet position to the last one.
  static constexpr std::string_view kOfflinePushId = "offline";
  static constexpr std::string_view kFishingPushId = "fishing";
  static constexpr std::string_view kCranePushId = "crane";
  static constexpr std::string_view kEventPushId = "pushEvent";

  // host runs the clock routine (a component of the stage; routines stop with it).
  GameClock(engine::Component& host, const WorkPlaceList& works, Ambience ambience = {});
  ~GameClock();
  GameClock(const GameClock&) = delete;
  GameClock& operator=(const GameClock&) = delete;

  void ApplyOfflineProgress();  // offline step, then a fresh clock routine (the old one stopped)
  void StopTimeFlow();
  bool IsTimeFlowRunning() const;
  std::pair<int, int> NextPushEvent() const;  // (row position, start hour), (-1, 25) when none
  void RefreshDayWorkCount();                 // the new-day routine
  void ScheduleLocalPushes();  // called on focus loss after all pending ones were cancelled

 private:
  // What the clock routine keeps between its steps.
  struct FlowState {
    services::DateTime lastLoginDay;
    int timeCount = 0;
    services::DateTime nextCheckTime;
    bool start = true;
    int windCount = 0;
    int targetWindCount = 1;
    int targetPushIndex = -1;
    int targetPushTime = 25;
  };

  engine::Routine TimeFlow();
  void Step(FlowState& state);
  void AdvanceTicks(FlowState& state, services::DateTime now);
  void CountWind(FlowState& state);
  void DeliverPushEvent(FlowState& state, services::DateTime now);
  void RetargetPushEvent(FlowState& state);
  const WorkPlace* FindWork(int workIndex) const;

  engine::Component& host_;
  const WorkPlaceList& works_;
  Ambience ambience_;
  engine::RoutineHandle timeFlowRoutine_;
};

}  // namespace game
