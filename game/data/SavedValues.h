#pragma once
// Every value of the save file, declared once: its key, its stored type, when its saver writes it,
// and how it is written from and read into the record. The key lookup, PlayerStore's writer and
// savers, and DataManager's loader all read this table.
#include <cstddef>
#include <span>
#include <string_view>

#include "game/data/GameData.h"
#include "services/save/SaveFile.h"

namespace game {

// Every persisted value, in the order LoadGameData reads them; the ground season, which the load
// does not read, comes last.
enum class SavedValue {
  Version,
  FirstRunDate,
  UserId,
  UnlockedWorks,
  Purchases,
  IsBlocked,
  VipPoints,
  MapLevel,
  TickCount,
  Gold,
  Energy,
  Gem,
  Coin,
  OfflineGold,
  OfflineEnergy,
  OfflineMinutes,
  SpeedBoostEnd,
  SpecialOrder,
  SpecialOrderPaid,
  DailyRewards,
  NextTickTime,
  Weather,
  LastLoginTime,
  Works,
  Units,
  CounterFoods,
  GoldBoxes,
  EnergyBoxes,
  SpecialBoxes,
  Collection,
  FallbackAdCount,
  EventPass,
  EventPass2,
  TodayPushEvents,
  Fishes,
  CraneBalls,
  Mails,
  DailyFurniture,
  QuestProgress,
  MissionProgress,
  Furniture,
  Recipes,
  Equips,
  Season,
};

// What PlayerStore::Save does with the value. A queued save (PlayerStore::QueueSave) is always
// deferred to the end of the frame, whatever the value's timing.
enum class SaveTiming {
  AtOnce,      // written at once (with the pending queue once the record is loaded)
  WhenLoaded,  // written at once, but only once the record is loaded; nothing before
};

// How the file stores the value.
enum class SavedType { Int, Long, Bool, Text, Json, RecordList };

struct SavedValueEntry {
  SavedValue value;
  // Players' files hold these texts: never change one.
  std::string_view key;
  SavedType type;
  SaveTiming timing;
  // Writes the value from the record; none for a value that is no field (the ground season).
  bool (*write)(services::SaveFile& file, std::string_view key, const GameData& data);
  // Reads the value into the record; false, with the record unchanged, when the key holds no
  // readable value. None for a value the load does not read into a field.
  bool (*read)(const services::SaveFile& file, std::string_view key, GameData& data);
};

// The row of the value.
const SavedValueEntry& EntryOf(SavedValue value);
// Every row, in SavedValue order.
std::span<const SavedValueEntry> SavedValueTable();

}  // namespace game
