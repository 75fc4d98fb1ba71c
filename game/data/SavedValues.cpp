/*
 * Ties saved values to their save-file keys and to the functions that move them between GameData
 * and a SaveFile. Most of those functions are templates over a pointer to a GameData member, so
 * one writer and one reader per storage form serve many fields. PlayerStore fetches a row through
 * EntryOf, then calls its write pointer when saving or its read pointer when loading, handing over
 * the row's key. A reader that finds no usable value returns false and leaves the record as it
 * was. The table is constant, and its row order is checked while compiling.
 */
#include "game/data/SavedValues.h"

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/data/records/JsonSupport.h"
#include "game/data/records/JsonText.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

using services::SaveFile;

// The member's plain type: for &GameData::gold the expression yields a BigNumber reference, and
// stripping it gives BigNumber, which ReadJson can declare as a local.
template <auto Field> using FieldType =
    std::remove_cvref_t<decltype(std::declval<GameData&>().*Field)>;

// ---- writers ----

template <auto Field> bool WriteInt(SaveFile& file, std::string_view key, const GameData& data) {
  // Serves plain int fields such as mapLevel as well as MaskedInt ones such as gem, since both
  // convert to the integer being stored.
  return file.SaveInt(key, data.*Field);
}
// Times are stored as their tick count, which is why their rows are typed Long; ReadTime must
// rebuild them with FromTicks from the same unit.
template <auto Field> bool WriteTime(SaveFile& file, std::string_view key, const GameData& data) {
  return file.SaveLong(key, (data.*Field).Ticks());
}
template <auto Field> bool WriteBool(SaveFile& file, std::string_view key, const GameData& data) {
  return file.SaveBool(key, data.*Field);
}
template <auto Field> bool WriteText(SaveFile& file, std::string_view key, const GameData& data) {
  return file.SaveText(key, data.*Field);
}
template <auto Field> bool WriteJson(SaveFile& file, std::string_view key, const GameData& data) {
  return file.SaveJson(key, data.*Field);
}
// Lists of shared records go through their own to_json (records/JsonSupport.h), or, when the
// record has one, its WriteJson straight to text: the same JSON without building a tree.
template <auto Field>
bool WriteRecordList(SaveFile& file, std::string_view key, const GameData& data) {
  const auto& list = data.*Field;
  using Record = typename std::remove_cvref_t<decltype(list)>::value_type::element_type;
  // Chosen per record type at compile time. The WriteJson template above cannot match this call,
  // because its Field cannot be deduced from the arguments; only an overload taking the record
  // itself can. Both branches must yield JSON that ReadRecordList can read back.
  if constexpr (requires(JsonText & text, const Record& record) { WriteJson(text, record); }) {
    JsonText text;
    // Sized from the entry count to limit regrowth: ten records reserve 10 * 160 + 2 = 1602.
    // Longer records are still written whole.
    text.Reserve(list.size() * 160 + 2);
    text.BeginList();
    for (const auto& record : list) {
      // A null entry is left out, so a list of three with one null is stored as two and later
      // positions move up by one.
      if (record) WriteJson(text, *record);
    }
    text.EndList();
    return file.SaveJsonText(key, text.Text());
  } else {
    nlohmann::json json;
    to_json(json, list);
    return file.SaveJson(key, json);
  }
}
bool WriteVersion(SaveFile& file, std::string_view key, const GameData& /*data*/) {
  return file.SaveText(key, engine::Application::Version());
}
// Stores the clock's reading at the moment of the call, so every further save replaces the date.
// The row has no reader; PlayerStore::HasStored can tell whether a date is already there.
bool WriteFirstRunDate(SaveFile& file, std::string_view key, const GameData& /*data*/) {
  return file.SaveLong(key, services::DeviceClock::Current().Now().Ticks());
}

// ---- readers: the record is changed only by a readable value ----

template <auto Field> bool ReadInt(const SaveFile& file, std::string_view key, GameData& data) {
  const std::optional<std::int32_t> stored = file.LoadInt(key);
  // False covers both a missing and an unreadable value; PlayerStore::Load tells them apart
  // afterwards by asking whether the key exists.
  if (!stored) return false;
  data.*Field = *stored;
  return true;
}
template <auto Field> bool ReadTime(const SaveFile& file, std::string_view key, GameData& data) {
  const std::optional<std::int64_t> stored = file.LoadLong(key);
  if (!stored) return false;
  data.*Field = services::DateTime::FromTicks(*stored);
  return true;
}
template <auto Field> bool ReadBool(const SaveFile& file, std::string_view key, GameData& data) {
  const std::optional<bool> stored = file.LoadBool(key);
  if (!stored) return false;
  data.*Field = *stored;
  return true;
}
template <auto Field> bool ReadText(const SaveFile& file, std::string_view key, GameData& data) {
  // Not const, unlike in the other readers, so that the string can be moved into the record
  // instead of copied.
  std::optional<std::string> stored = file.LoadText(key);
  if (!stored) return false;
  data.*Field = std::move(*stored);
  return true;
}
// Records, lists and maps, stored whole as JSON. A value that does not convert is logged and
// read as absent.
template <auto Field> bool ReadJson(const SaveFile& file, std::string_view key, GameData& data) {
  const std::optional<nlohmann::json> json = file.LoadJson(key);
  if (!json) return false;
  try {
    // Converted into a local first, because a conversion can throw halfway. If specialOrder, which
    // has three entries, is stored as [5, 10], the missing third one throws and the record keeps
    // its old three values.
    FieldType<Field> converted{};
    json->get_to(converted);
    data.*Field = std::move(converted);
    return true;
  } catch (const nlohmann::json::exception& e) {
    engine::LogWarning("Saved value '", key, "' is unreadable (", e.what(),
                       "); it loads as if it were absent");
    // As the key is still in the file, PlayerStore::Load lists it as damaged, and the file is
    // copied aside before a later write replaces the value.
    return false;
  }
}

using enum SavedValue;
using enum SavedType;
using enum SaveTiming;

// Expands to two initializers, the write and read pointers that end a row: (Int, gem) gives
// WriteInt and ReadInt, both on &GameData::gem. Naming the field once keeps the pair on the same
// member.
#define CATTOWN_FIELD(kind, field) &Write##kind<&GameData::field>, &Read##kind<&GameData::field>

// A record list is read like any JSON value.
template <auto Field>
bool ReadRecordList(const SaveFile& file, std::string_view key, GameData& data) {
  // Exists so that the macro finds a Read function for the RecordList kind, matching
  // WriteRecordList.
  return ReadJson<Field>(file, key, data);
}

// Columns are value, key, stored type, timing, writer, reader. Renaming a key makes values saved
// under the old one load as absent. With a null reader PlayerStore::Load returns false even if the
// key is stored; with a null writer PlayerStore::Write refuses, except for Season, which it
// handles itself. A WhenLoaded value passed to Save before loading ends is neither written nor
// queued, so initial values cannot replace stored progress that way.
constexpr std::array kTable{
    SavedValueEntry{Version, "version", Text, AtOnce, &WriteVersion, nullptr},
    SavedValueEntry{FirstRunDate, "firstRunDate", Long, AtOnce, &WriteFirstRunDate, nullptr},
    SavedValueEntry{UserId, "userId", Text, AtOnce, CATTOWN_FIELD(Text, userId)},
    SavedValueEntry{UnlockedWorks, "unlockedWorks", Json, AtOnce,
                    CATTOWN_FIELD(Json, unlockedWorks)},
    SavedValueEntry{Purchases, "purchases", RecordList, WhenLoaded,
                    CATTOWN_FIELD(RecordList, purchases)},
    SavedValueEntry{IsBlocked, "isBlocked", Bool, AtOnce, CATTOWN_FIELD(Bool, isBlocked)},
    SavedValueEntry{VipPoints, "vipPoints", Int, AtOnce, CATTOWN_FIELD(Int, vipPoints)},
    SavedValueEntry{MapLevel, "mapLevel", Int, AtOnce, CATTOWN_FIELD(Int, mapLevel)},
    SavedValueEntry{TickCount, "tickCount", Int, AtOnce, CATTOWN_FIELD(Int, tickCount)},
    SavedValueEntry{Gold, "gold", Json, WhenLoaded, CATTOWN_FIELD(Json, gold)},
    SavedValueEntry{Energy, "energy", Json, AtOnce, CATTOWN_FIELD(Json, energy)},
    SavedValueEntry{Gem, "gem", Int, AtOnce, CATTOWN_FIELD(Int, gem)},
    SavedValueEntry{Coin, "coin", Int, AtOnce, CATTOWN_FIELD(Int, coin)},
    SavedValueEntry{OfflineGold, "offlineGold", Json, AtOnce, CATTOWN_FIELD(Json, offlineGold)},
    SavedValueEntry{OfflineEnergy, "offlineEnergy", Json, AtOnce,
                    CATTOWN_FIELD(Json, offlineEnergy)},
    SavedValueEntry{OfflineMinutes, "offlineMinutes", Int, AtOnce,
                    CATTOWN_FIELD(Int, offlineMinutes)},
    SavedValueEntry{SpeedBoostEnd, "speedBoostEnd", Long, AtOnce,
                    CATTOWN_FIELD(Time, speedBoostEnd)},
    SavedValueEntry{SpecialOrder, "specialOrder", Json, AtOnce, CATTOWN_FIELD(Json, specialOrder)},
    SavedValueEntry{SpecialOrderPaid, "specialOrderPaid", Bool, AtOnce,
                    CATTOWN_FIELD(Bool, specialOrderPaid)},
    SavedValueEntry{DailyRewards, "dailyRewards", Json, AtOnce, CATTOWN_FIELD(Json, dailyRewards)},
    SavedValueEntry{NextTickTime, "nextTickTime", Long, AtOnce, CATTOWN_FIELD(Time, nextTickTime)},
    SavedValueEntry{Weather, "weather", Int, AtOnce, CATTOWN_FIELD(Int, weather)},
    SavedValueEntry{LastLoginTime, "lastLoginTime", Long, AtOnce,
                    CATTOWN_FIELD(Time, lastLoginTime)},
    SavedValueEntry{Works, "works", RecordList, WhenLoaded, CATTOWN_FIELD(RecordList, works)},
    SavedValueEntry{Units, "units", RecordList, WhenLoaded, CATTOWN_FIELD(RecordList, units)},
    SavedValueEntry{CounterFoods, "counterFoods", RecordList, WhenLoaded,
                    CATTOWN_FIELD(RecordList, counterFoods)},
    SavedValueEntry{GoldBoxes, "goldBoxes", Json, AtOnce, CATTOWN_FIELD(Json, goldBoxes)},
    SavedValueEntry{EnergyBoxes, "energyBoxes", Json, AtOnce, CATTOWN_FIELD(Json, energyBoxes)},
    SavedValueEntry{SpecialBoxes, "specialBoxes", Json, AtOnce, CATTOWN_FIELD(Json, specialBoxes)},
    SavedValueEntry{Collection, "collection", Json, WhenLoaded, CATTOWN_FIELD(Json, collection)},
    SavedValueEntry{FallbackAdCount, "fallbackAdCount", Int, AtOnce,
                    CATTOWN_FIELD(Int, fallbackAdCount)},
    SavedValueEntry{EventPass, "eventPass", Json, AtOnce, CATTOWN_FIELD(Json, eventPass)},
    SavedValueEntry{EventPass2, "eventPass2", Json, AtOnce, CATTOWN_FIELD(Json, eventPass2)},
    SavedValueEntry{TodayPushEvents, "todayPushEvents", Json, AtOnce,
                    CATTOWN_FIELD(Json, todayPushEvents)},
    SavedValueEntry{Fishes, "fishes", Json, AtOnce, CATTOWN_FIELD(Json, fishes)},
    SavedValueEntry{CraneBalls, "craneBalls", Json, AtOnce, CATTOWN_FIELD(Json, craneBalls)},
    SavedValueEntry{Mails, "mails", RecordList, AtOnce, CATTOWN_FIELD(RecordList, mails)},
    SavedValueEntry{DailyFurniture, "dailyFurniture", Json, AtOnce,
                    CATTOWN_FIELD(Json, dailyFurniture)},
    SavedValueEntry{QuestProgress, "questProgress", Json, WhenLoaded,
                    CATTOWN_FIELD(Json, questProgress)},
    SavedValueEntry{MissionProgress, "missionProgress", Json, WhenLoaded,
                    CATTOWN_FIELD(Json, missionProgress)},
    SavedValueEntry{Furniture, "furniture", RecordList, AtOnce,
                    CATTOWN_FIELD(RecordList, furniture)},
    SavedValueEntry{Recipes, "recipes", RecordList, WhenLoaded, CATTOWN_FIELD(RecordList, recipes)},
    SavedValueEntry{Equips, "equips", RecordList, AtOnce, CATTOWN_FIELD(RecordList, equips)},
    // The ground's season is no field of the record: PlayerStore::SaveSeason writes its argument.
    SavedValueEntry{Season, "groundSeason", Int, AtOnce, nullptr, nullptr},
};

#undef CATTOWN_FIELD

// The table is indexed by the enumeration: each row must sit at its value's position.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    // Swapping the Gold and Energy rows, for example, stops the build here instead of saving each
    // under the other's key.
    if (static_cast<std::size_t>(kTable[i].value) != i) return false;
  }
  // Catches a missing last row, which the loop cannot see. It counts on Season being the last
  // enumerator, so new values belong before it, with their rows at the same place.
  return kTable.size() == static_cast<std::size_t>(Season) + 1;
}
static_assert(InEnumOrder(), "SavedValue table rows must follow the enumeration");

}  // namespace

// Indexes without a range check, so the value must be a real enumerator. The reference stays valid
// for the whole run, as the table is static.
const SavedValueEntry& EntryOf(SavedValue value) { return kTable[static_cast<std::size_t>(value)]; }

// A view of the static table, in enumeration order; nothing is copied.
std::span<const SavedValueEntry> SavedValueTable() { return kTable; }

}  // namespace game
