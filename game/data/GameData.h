#pragma once
// The whole persistent state of one player. A plain record: DataManager owns the live one, loads
// it field by field and is its only writer. JSON of the record lists (WorkList, ...) and of
// masked values: game/data/records/JsonSupport.h.
#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/data/BigNumber.h"
#include "game/data/records/EquipData.h"
#include "game/data/records/EventPassData.h"
#include "game/data/records/FoodData.h"
#include "game/data/records/FurnitureData.h"
#include "game/data/records/MailData.h"
#include "game/data/records/PurchaseData.h"
#include "game/data/records/RecipeData.h"
#include "game/data/records/UnitData.h"
#include "game/data/records/WorkData.h"
#include "services/clock/DateTime.h"
#include "services/masked/Masked.h"

namespace game {

using MaskedIntList = std::vector<services::MaskedInt>;
// Quest id to [level, running count].
using QuestProgressMap = std::map<int, std::array<services::MaskedLong, 2>>;
// Mission id to [claimed flag, count].
using MissionProgressMap = std::map<int, std::array<services::MaskedInt, 2>>;
// Entity_Collection row index to one obtained flag per member of the row.
using CollectionMap = std::map<int, std::vector<services::MaskedBool>>;

struct GameData {
  // Every field at its initial value; "now" is the device clock's. Reads the start currencies
  // and the tick length from InitConstants.
  GameData();

  // A fresh 22-character account id drawn from services::Random.
  static std::string MakeUserId();

  std::string userId;
  services::MaskedBool isBlocked = false;
  int mapLevel = 0;
  services::DateTime lastLoginTime;
  services::DateTime nextTickTime;
  int tickCount = 1;
  int weather = 0;  // 2 is rain
  BigNumber gold;
  BigNumber energy;
  services::MaskedInt gem = 0;
  services::MaskedInt coin = 0;
  BigNumber offlineGold;
  BigNumber offlineEnergy;
  services::MaskedInt offlineMinutes = 0;
  services::DateTime speedBoostEnd;
  WorkList works;
  FoodList counterFoods;
  UnitList units;
  EquipList equips;
  RecipeList recipes;
  MailList mails;
  MaskedIntList dailyFurniture;  // a negative entry is sold
  MaskedIntList unlockedWorks;
  MaskedIntList fishes;
  MaskedIntList craneBalls;
  FurnitureList furniture;
  PurchaseList purchases;
  QuestProgressMap questProgress;
  MissionProgressMap missionProgress;
  EventPassData eventPass;
  EventPassData eventPass2;  // loaded and kept; no rule uses it
  std::array<services::MaskedInt, 3> dailyRewards{0, 0, 0};
  std::array<services::MaskedInt, 3> specialOrder{0, 0, 0};  // food, target, delivered
  services::MaskedBool specialOrderPaid = false;  // the live order was paid; a new draw clears it
  std::array<services::MaskedInt, 3> goldBoxes{0, 0, 0};
  std::array<services::MaskedInt, 3> energyBoxes{0, 0, 0};
  std::array<services::MaskedInt, 2> specialBoxes{0, 0};
  CollectionMap collection;
  services::MaskedInt fallbackAdCount = 0;
  MaskedIntList todayPushEvents;
  services::MaskedInt vipPoints = 0;
};

// Every field under its own name; a field missing from the JSON keeps its initial value.
void to_json(nlohmann::json& json, const GameData& data);
void from_json(const nlohmann::json& json, GameData& data);

}  // namespace game
