#pragma once
// The one owner of the player record: it loads the record from the save file, holds every rule
// group of the player data, and keeps the game-clock fields.
//
//   DataManager::Instance().LoadGameData();
//   DataManager::Instance().AddWorkData(row, 1, {0, 0});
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

class DataManager : public services::Singleton<DataManager>,
                    public WorkRules,
                    public QuestRules,
                    public DailyRules,
                    public FurnitureRules,
                    public UnitRules,
                    public CurrencyRules,
                    public ProductionRules,
                    public SpecialOrderRules,
                    public OfflineRules,
                    public WorkTimerRules,
                    public RewardRules,
                    public MailRules,
                    public ShopRules,
                    public FoodRules,
                    public EventPassRules {
 public:
  DataManager();  // save.db in the application's data folder
  explicit DataManager(std::filesystem::path saveFile);
  ~DataManager() override;

  // Reads every saved value in order, applying the default or the first-run action of each
  // missing one; a second call does nothing. Stored records whose sheet row is gone are
  // skipped with a log line.
  void LoadGameData();
  // Tears the state down for a cloud import: a new record, nothing pending, not loaded.
  void ResetGameData();

  // ---- game clock ----
  services::DateTime GetClockTime() const { return data_.lastLoginTime; }
  void StampClockTime();  // lastLoginTime = now, saved
  void SetNextTimerTime(services::DateTime time);
  void SetTimeTick(int tick);
  void SetWeather(int weather);
  // Night is a tick within the day above 6.
  bool IsNight() const;

  // ---- account ----
  const std::string& GetUserId() const { return data_.userId; }
  void CreateUserId();  // a new id, saved
  bool IsBlocked() const { return data_.isBlocked; }
  void SetBlocked(bool blocked);

 private:
  void CheckVersion();
  void MigrateVipPoints();
  void LoadWorks();
  void LoadCounterFoods();
  void LoadFurniture();
  void LoadRecipes();
  void LoadEquips();
};

}  // namespace game
