#include "game/data/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/records/JsonSupport.h"
#include "game/data/VersionNumber.h"
#include "game/ports/Ports.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

// Reads saved values. Each Read returns whether the key held a readable value; otherwise the
// target is left as it was (SaveFile has logged a value of the wrong type).
class Reader {
 public:
  explicit Reader(services::SaveFile* file) : file_(file) {}

  bool Has(SavedValue value) const { return file_ && file_->HasKey(Key(value)); }

  bool Read(SavedValue value, int& out) const {
    return Take(file_ ? file_->LoadInt(Key(value)) : std::nullopt, out);
  }
  bool Read(SavedValue value, std::string& out) const {
    return Take(file_ ? file_->LoadText(Key(value)) : std::nullopt, out);
  }
  bool Read(SavedValue value, services::DateTime& out) const {
    std::int64_t ticks = 0;
    if (!Take(file_ ? file_->LoadLong(Key(value)) : std::nullopt, ticks)) return false;
    out = services::DateTime::FromTicks(ticks);
    return true;
  }
  bool Read(SavedValue value, services::MaskedInt& out) const {
    int plain = 0;
    if (!Read(value, plain)) return false;
    out = plain;
    return true;
  }
  bool Read(SavedValue value, services::MaskedBool& out) const {
    std::optional<bool> stored = file_ ? file_->LoadBool(Key(value)) : std::nullopt;
    if (!stored) return false;
    out = *stored;
    return true;
  }

  // Records, lists and maps, stored whole as JSON. A value that does not convert is logged and
  // read as absent.
  template <typename T>
  bool ReadJson(SavedValue value, T& out) const {
    if (!file_) return false;
    const std::optional<nlohmann::json> json = file_->LoadJson(Key(value));
    if (!json) return false;
    try {
      T converted{};
      json->get_to(converted);
      out = std::move(converted);
      return true;
    } catch (const nlohmann::json::exception& e) {
      engine::LogWarning("Saved value '", Key(value), "' is unreadable (", e.what(),
                         "); it loads as if it were absent");
      return false;
    }
  }

  template <typename T, typename U>
  void ReadOr(SavedValue value, T& out, U fallback) const {
    if (!Read(value, out)) out = std::move(fallback);
  }
  template <typename T, typename U>
  void ReadJsonOr(SavedValue value, T& out, U fallback) const {
    if (!ReadJson(value, out)) out = std::move(fallback);
  }

 private:
  static std::string_view Key(SavedValue value) { return PlayerStore::KeyOf(value); }
  template <typename T, typename U>
  static bool Take(std::optional<T> stored, U& out) {
    if (!stored) return false;
    out = std::move(*stored);
    return true;
  }

  services::SaveFile* file_;
};

// Drops the records whose sheet row no longer exists (an old save, an imported cloud file): the
// rest of the game could only trip over them.
template <typename Sheet, typename Record, typename IndexOf>
void DropRecordsWithoutRow(std::vector<std::shared_ptr<Record>>& list, std::string_view what,
                           IndexOf indexOf) {
  std::vector<std::shared_ptr<Record>> kept;
  kept.reserve(list.size());
  for (auto& record : list) {
    const int index = indexOf(*record);
    if (AssetManager::Instance().Find<Sheet>(index)) {
      kept.push_back(std::move(record));
    } else {
      engine::LogWarning("Saved ", what, " ", index, " has no ", Sheet::Schema().name,
                         " row any more; it was skipped");
    }
  }
  list = std::move(kept);
}

bool Contains(const MaskedIntList& list, int value) {
  return std::any_of(list.begin(), list.end(), [&](int entry) { return entry == value; });
}

}  // namespace

DataManager& PlayerStore::Manager() { return dynamic_cast<DataManager&>(*this); }
const DataManager& PlayerStore::Manager() const { return dynamic_cast<const DataManager&>(*this); }

DataManager::DataManager() : PlayerStore() { engine::LogInfo("DataManager created"); }

DataManager::DataManager(std::filesystem::path saveFile) : PlayerStore(std::move(saveFile)) {
  engine::LogInfo("DataManager created");
}

DataManager::~DataManager() = default;

void DataManager::LoadGameData() {
  if (loaded_) return;
  const Reader read(File());
  const InitConstants& constants = InitConstants::Instance();
  const services::DateTime now = services::DeviceClock::Current().Now();

  CheckVersion();
  if (!read.Has(SavedValue::FirstRunDate)) SaveNow(SavedValue::FirstRunDate);
  if (!read.Read(SavedValue::UserId, data_.userId)) CreateUserId();

  read.ReadJsonOr(SavedValue::UnlockedWorks, data_.unlockedWorks, MaskedIntList{});
  read.ReadJsonOr(SavedValue::Purchases, data_.purchases, PurchaseList{});
  read.ReadOr(SavedValue::IsBlocked, data_.isBlocked, false);
  // A workplace package bought in the shop unlocks the workplace of the same index.
  for (const auto& purchase : data_.purchases) {
    if (purchase->index >= ShopRow::FirstWorkPackage && !Contains(data_.unlockedWorks, purchase->index)) {
      data_.unlockedWorks.push_back(purchase->index.Get());
    }
  }
  read.ReadOr(SavedValue::VipPoints, data_.vipPoints, 0);
  if (data_.vipPoints == 0) MigrateVipPoints();

  read.ReadOr(SavedValue::MapLevel, data_.mapLevel, 0);
  read.ReadOr(SavedValue::TickCount, data_.tickCount, 1);
  read.ReadJsonOr(SavedValue::Gold, data_.gold,
                  BigNumber(static_cast<float>(constants.StartGold()), 0));
  read.ReadJsonOr(SavedValue::Energy, data_.energy,
                  BigNumber(static_cast<float>(constants.StartEnergy()), 0));
  read.ReadOr(SavedValue::Gem, data_.gem, constants.StartGem());
  read.ReadOr(SavedValue::Coin, data_.coin, constants.StartCoin());
  read.ReadJsonOr(SavedValue::OfflineGold, data_.offlineGold, BigNumber());
  read.ReadJsonOr(SavedValue::OfflineEnergy, data_.offlineEnergy, BigNumber());
  read.ReadOr(SavedValue::OfflineMinutes, data_.offlineMinutes, 0);
  read.ReadOr(SavedValue::SpeedBoostEnd, data_.speedBoostEnd, now);
  read.ReadJsonOr(SavedValue::SpecialOrder, data_.specialOrder,
                  std::array<services::MaskedInt, 3>{0, 0, 0});

  if (!read.ReadJson(SavedValue::DailyRewards, data_.dailyRewards)) ResetDailyReward();
  for (auto& list : recipesByCategory) list.clear();
  if (!read.Read(SavedValue::NextTickTime, data_.nextTickTime)) {
    SetNextTimerTime(now.AddSeconds(constants.TickSeconds()));
  }
  read.ReadOr(SavedValue::Weather, data_.weather, 0);
  if (!read.Read(SavedValue::LastLoginTime, data_.lastLoginTime)) StampClockTime();

  LoadWorks();

  read.ReadJsonOr(SavedValue::Units, data_.units, UnitList{});
  LoadCounterFoods();
  read.ReadJsonOr(SavedValue::GoldBoxes, data_.goldBoxes,
                  std::array<services::MaskedInt, 3>{0, 0, 0});
  read.ReadJsonOr(SavedValue::EnergyBoxes, data_.energyBoxes,
                  std::array<services::MaskedInt, 3>{0, 0, 0});
  read.ReadJsonOr(SavedValue::SpecialBoxes, data_.specialBoxes,
                  std::array<services::MaskedInt, 2>{0, 0});
  read.ReadJsonOr(SavedValue::Collection, data_.collection, CollectionMap{});
  read.ReadOr(SavedValue::FallbackAdCount, data_.fallbackAdCount, 0);
  read.ReadJsonOr(SavedValue::EventPass, data_.eventPass, EventPassData{});
  read.ReadJsonOr(SavedValue::EventPass2, data_.eventPass2, EventPassData{});
  read.ReadJsonOr(SavedValue::TodayPushEvents, data_.todayPushEvents, MaskedIntList{});

  if (!read.ReadJson(SavedValue::Fishes, data_.fishes)) {
    data_.fishes.clear();
    SaveFishes();
  }
  if (!read.ReadJson(SavedValue::CraneBalls, data_.craneBalls)) {
    data_.craneBalls.clear();
    SaveBallList();
  }
  read.ReadJsonOr(SavedValue::Mails, data_.mails, MailList{});
  if (!read.ReadJson(SavedValue::DailyFurniture, data_.dailyFurniture)) RefreshDailyFurniture();
  // Building the first workplace above may already have counted quests: absent keys keep them.
  if (!read.ReadJson(SavedValue::QuestProgress, data_.questProgress)) SaveQuests();
  if (!read.ReadJson(SavedValue::MissionProgress, data_.missionProgress)) SaveMissions();

  LoadFurniture();
  LoadRecipes();
  LoadEquips();

  Ports::Online().InitStore();
  loaded_ = true;
  engine::LogInfo("Player data loaded: ", data_.works.size(), " workplaces, ", data_.units.size(),
                  " cats");
}

void DataManager::CheckVersion() {
  const std::string& current = engine::Application::Version();
  const std::optional<VersionNumber> version = VersionNumber::Parse(current);
  if (!version || version->Parts().size() != 3 || *version <= VersionNumber({1, 0, 9})) return;
  const Reader read(File());
  if (!read.Has(SavedValue::Version)) return;
  std::string stored;
  read.Read(SavedValue::Version, stored);
  if (stored != current) SaveNow(SavedValue::Version);
}

void DataManager::MigrateVipPoints() {
  // Saves from before VIP points existed: count the store purchases once.
  bool matched = false;
  std::int64_t total = 0;
  for (const auto& purchase : data_.purchases) {
    const Entity_Shop::Param* row = AssetManager::Instance().Find<Entity_Shop>(purchase->index);
    if (!row || row->costType != CostType::Store) continue;
    matched = true;
    const std::int64_t points = static_cast<std::int64_t>(row->vipPoint) * purchase->count;
    if (points > 0) total += points;
  }
  if (!matched) return;
  data_.vipPoints = static_cast<std::int32_t>(
      std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
  SaveNow(SavedValue::VipPoints);
}

void DataManager::LoadWorks() {
  const Reader read(File());
  if (read.ReadJson(SavedValue::Works, data_.works)) {
    DropRecordsWithoutRow<Entity_Work>(data_.works, "workplace",
                                       [](const WorkData& work) { return work.workIndex.Get(); });
    return;
  }
  data_.works.clear();
  const Entity_Work::Param* first = AssetManager::Instance().At<Entity_Work>(0);
  if (!first) {
    engine::LogError("Entity_Work has no rows: the town starts without a workplace");
    return;
  }
  AddWorkData(*first, 1, GridCell{0, 0});
}

void DataManager::LoadCounterFoods() {
  const Reader read(File());
  if (!read.ReadJson(SavedValue::CounterFoods, data_.counterFoods)) {
    data_.counterFoods.clear();
    return;
  }
  DropRecordsWithoutRow<Entity_Food>(data_.counterFoods, "counter food",
                                     [](const FoodData& food) { return food.index; });
}

void DataManager::LoadFurniture() {
  for (auto& list : furnitureBySlot) list.clear();
  const Reader read(File());
  if (!read.ReadJson(SavedValue::Furniture, data_.furniture)) {
    data_.furniture.clear();
    SaveFurnitureList();
    return;
  }
  FurnitureList kept;
  for (auto& record : data_.furniture) {
    const Entity_Furniture::Param* row =
        AssetManager::Instance().Find<Entity_Furniture>(record->index);
    const int slot = row ? GetFurnitureListIndex(row->type) : -1;
    if (slot < 0) {
      engine::LogWarning(
          "Saved furniture ", record->index,
          row ? " has a type that goes in no room slot" : " has no Entity_Furniture row any more",
          "; it was skipped");
      continue;
    }
    furnitureBySlot[static_cast<std::size_t>(slot)].push_back(record);
    kept.push_back(std::move(record));
  }
  data_.furniture = std::move(kept);
}

void DataManager::LoadRecipes() {
  const Reader read(File());
  RecipeList stored;
  if (!read.ReadJson(SavedValue::Recipes, stored)) return;
  // The stored list replaces what building the first workplace may have taught above.
  data_.recipes.clear();
  for (auto& list : recipesByCategory) list.clear();
  for (auto& recipe : stored) {
    const Entity_Food::Param* row = AssetManager::Instance().Find<Entity_Food>(recipe->index);
    if (!row || row->type < 0 || row->type >= static_cast<int>(kRecipeCategories)) {
      engine::LogWarning(
          "Saved recipe ", recipe->index.Get(),
          row ? " has a food category outside 0 to 2" : " has no Entity_Food row any more",
          "; it was skipped");
      continue;
    }
    recipesByCategory[static_cast<std::size_t>(row->type)].push_back(recipe);
    data_.recipes.push_back(std::move(recipe));
  }
}

void DataManager::LoadEquips() {
  for (auto& list : equipsByKind) list.clear();
  const Reader read(File());
  const bool stored = read.ReadJson(SavedValue::Equips, data_.equips);
  if (stored) {
    DropRecordsWithoutRow<Entity_Equip>(data_.equips, "equipment",
                                        [](const EquipData& equip) { return equip.index; });
  } else {
    data_.equips.clear();
  }

  std::unordered_map<int, std::shared_ptr<EquipData>> byIndex;
  for (const auto& equip : data_.equips) byIndex.emplace(equip->index, equip);
  for (const auto& row : AssetManager::Instance().Get<Entity_Equip>().list) {
    if (row.index == 0) continue;  // stands for an empty slot
    std::shared_ptr<EquipData>& record = byIndex[row.index];
    if (!record) {
      // A row added to the sheet after the save was made.
      record = std::make_shared<EquipData>();
      record->index = row.index;
      data_.equips.push_back(record);
    }
    if (row.type < 0 || row.type >= static_cast<int>(kEquipKinds)) {
      engine::LogWarning("Equipment ", row.index.Get(), " has kind ", row.type.Get(),
                         ", outside 0 to 2; it is in no kind list");
      continue;
    }
    equipsByKind[static_cast<std::size_t>(row.type)].push_back(record);
  }
  SortEquipDictionary();
  if (!stored) SaveEquips();
}

void DataManager::ResetGameData() {
  restWorks.clear();
  ResetStore();
  engine::LogInfo("Player data reset");
}

// ---- game clock and account ---------------------------------------------------------------------

void DataManager::StampClockTime() {
  data_.lastLoginTime = services::DeviceClock::Current().Now();
  SaveNow(SavedValue::LastLoginTime);
}

void DataManager::SetNextTimerTime(services::DateTime time) {
  data_.nextTickTime = time;
  SaveNow(SavedValue::NextTickTime);
}

void DataManager::SetTimeTick(int tick) {
  data_.tickCount = tick;
  engine::LogDebug("Game clock tick ", tick);
  SaveNow(SavedValue::TickCount);
}

void DataManager::SetWeather(int weather) {
  data_.weather = weather;
  SaveNow(SavedValue::Weather);
}

bool DataManager::IsNight() const {
  const int ticksPerDay = InitConstants::Instance().TicksPerDay();
  const int tick = ticksPerDay == 0 ? data_.tickCount : data_.tickCount % ticksPerDay;
  return tick > 6;
}

void DataManager::CreateUserId() {
  data_.userId = GameData::MakeUserId();
  SaveNow(SavedValue::UserId);
}

void DataManager::SetBlocked(bool blocked) {
  data_.isBlocked = blocked;
  SaveNow(SavedValue::IsBlocked);
}

}  // namespace game
