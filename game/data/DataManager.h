#pragma once
// The one owner of the player data: the record with its savers, and one object per rule area,
// built here and handed out by reference. It loads the record from the save file and keeps the
// game-clock and account fields.
//
//   DataManager::Instance().LoadGameData();
//   DataManager::Instance().Currency().AddGold(5);
#include <filesystem>
#include <string>

#include "game/data/PlayerStore.h"
#include "game/data/rules/CurrencyRules.h"
#include "game/data/rules/DailyRules.h"
#include "game/data/rules/EventPassRules.h"
#include "game/data/rules/FoodRules.h"
#include "game/data/rules/FurnitureRules.h"
#include "game/data/rules/MailRules.h"
#include "game/data/rules/OfflineRules.h"
#include "game/data/rules/ProductionRules.h"
#include "game/data/rules/QuestRules.h"
#include "game/data/rules/RewardRules.h"
#include "game/data/rules/ShopRules.h"
#include "game/data/rules/SpecialOrderRules.h"
#include "game/data/rules/UnitRules.h"
#include "game/data/rules/WorkRules.h"
#include "game/data/rules/WorkTimerRules.h"
#include "services/clock/DateTime.h"
#include "services/common/Singleton.h"

namespace game {

class DataManager : public services::Singleton<DataManager> {
 public:
  DataManager();  // save.db in the application's data folder
  explicit DataManager(std::filesystem::path saveFile);
  ~DataManager();
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // ---- the rule areas ----
  CurrencyRules& Currency() { return currency_; }
  WorkRules& Work() { return work_; }
  WorkTimerRules& WorkTimer() { return workTimer_; }
  ProductionRules& Production() { return production_; }
  OfflineRules& Offline() { return offline_; }
  UnitRules& Unit() { return unit_; }
  FoodRules& Food() { return food_; }
  FurnitureRules& Furniture() { return furniture_; }
  RewardRules& Reward() { return reward_; }
  MailRules& Mail() { return mail_; }
  QuestRules& Quest() { return quest_; }
  DailyRules& Daily() { return daily_; }
  ShopRules& Shop() { return shop_; }
  EventPassRules& EventPass() { return eventPass_; }
  SpecialOrderRules& SpecialOrder() { return specialOrder_; }

  // ---- the record ----
  PlayerStore& Store() { return store_; }
  GameData& Data() { return store_.Data(); }
  const GameData& Data() const { return store_.Data(); }
  DerivedValues& Derived() { return store_.Derived(); }
  const DerivedValues& Derived() const { return store_.Derived(); }
  bool IsLoaded() const { return store_.IsLoaded(); }
  services::SaveFile* File() { return store_.File(); }
  // Why progress cannot be saved now, for the shell to tell the player; empty while it can.
  std::string SaveUnavailableReason() { return store_.SaveUnavailableReason(); }
  void FlushPendingSaves() { store_.FlushPendingSaves(); }
  void FlushIfQueued() { store_.FlushIfQueued(); }
  std::size_t PendingSaveCount() const { return store_.PendingSaveCount(); }

  // Reads every saved value in order, applying the default or the first-run action of each
  // missing one; a second call does nothing. Stored records whose sheet row is gone are
  // skipped with a log line.
  void LoadGameData();
  // Tears the state down for a cloud import: a new record, nothing pending, not loaded.
  void ResetGameData();

  // ---- game clock ----
  services::DateTime GetClockTime() const { return Data().lastLoginTime; }
  void StampClockTime();  // lastLoginTime = now, saved
  void SetNextTimerTime(services::DateTime time);
  void SetTimeTick(int tick);
  void SetWeather(int weather);
  // Night is a tick within the day above 6.
  bool IsNight() const;

  // ---- account ----
  const std::string& GetUserId() const { return Data().userId; }
  void CreateUserId();  // a new id, saved
  bool IsBlocked() const { return Data().isBlocked; }
  void SetBlocked(bool blocked);

 private:
  void CheckVersion();
  void MigrateVipPoints();
  void LoadWorks();
  void LoadCounterFoods();
  void LoadFurniture();
  void LoadRecipes();
  void LoadEquips();

  PlayerStore store_;
  // The areas call each other in cycles (a payment may mail, a mail pays), so some are handed an
  // area declared after them. No area calls another while being built.
  CurrencyRules currency_;
  MailRules mail_;
  RewardRules reward_;
  QuestRules quest_;
  ProductionRules production_;
  WorkRules work_;
  ShopRules shop_;
  FoodRules food_;
  WorkTimerRules workTimer_;
  OfflineRules offline_;
  FurnitureRules furniture_;
  UnitRules unit_;
  DailyRules daily_;
  EventPassRules eventPass_;
  SpecialOrderRules specialOrder_;
};

}  // namespace game
