#pragma once
// What lives for one calendar day: the three prizes of the daily reward card, the three
// furniture articles the shop offers today, the fallback ads shown and the push-event gifts
// delivered; and the day boundaries the screens count down to.
#include "game/data/PlayerStore.h"
#include "services/clock/DateTime.h"

namespace game {

class EventPassRules;
class MailRules;
class QuestRules;
class RewardRules;
class ShopRules;

class DailyRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  DailyRules(PlayerStore& store, EventPassRules& eventPass, MailRules& mail, QuestRules& quest,
             RewardRules& reward, ShopRules& shop);
  DailyRules(const DailyRules&) = delete;
  DailyRules& operator=(const DailyRules&) = delete;

  // Draws the card's three prizes by per-mille probability and saves them.
  void ResetDailyReward();
  // Grants the card's three prizes (the caller makes sure it pays once a day).
  void GetDailyReward();
  // Draws three different furniture articles of the daily offer and saves them.
  void RefreshDailyFurniture();
  // Marks today's offer in the slot sold; false when it is missing or sold already.
  bool MarkDailyFurnitureSold(int slot);

  // Fallback ads shown today.
  void ResetAdCount();
  int GetAdCount() const;
  void AddAdCount();

  // Records today's push-event gift of that row position; false when it was delivered today.
  bool MarkPushEventDone(int position);
  bool IsPushEventDone(int position) const;
  void ClearPushEvents();

  // Today's calendar date is later than the date of the last new day (lastLoginTime, saved when
  // the day is stamped). A clock moved back starts none, so moving it back and forth gives at
  // most one new day per date reached.
  static bool IsNewDay(services::DateTime lastDay, services::DateTime now);
  // The data side of a new day, in order: queues the works' save, draws the card, clears the
  // missions, expires mail, draws the furniture offer, ends timed purchases, resets the
  // fallback ads, counts an event-pass day and clears the push events.
  void StartNewDay();

  // The start of the day that many days after t (the fraction of a second is kept).
  static services::DateTime GetDayStartAfter(services::DateTime t, int days);
  // The coming midnight on the device clock.
  services::DateTime GetNextMidnight() const;

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  EventPassRules& eventPass_;
  MailRules& mail_;
  QuestRules& quest_;
  RewardRules& reward_;
  ShopRules& shop_;
};

}  // namespace game
