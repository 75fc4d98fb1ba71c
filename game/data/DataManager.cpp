/*
 * Fills the player's data, from the save where a value is stored and from constants or fixed
 * defaults where it is not, and wires the game's systems to one shared store. LoadGameData runs
 * its steps in an order they depend on, with workplaces after currencies and purchases, and marks
 * the store loaded at the end. The loaders for furniture, recipes and equipment also rebuild the
 * lookup lists in Derived(), which share their records with Data(). The sheets must be loaded
 * first, because a record whose row is not found is dropped. The small setters change Data() and
 * then save that one value.
 */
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
#include "game/data/Formulas.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/data/VersionNumber.h"
#include "game/ports/Ports.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

// Drops the records whose sheet row no longer exists (an old save, an imported cloud file): the
// rest of the game could only trip over them.
template <typename Sheet, typename Record, typename IndexOf>
void DropRecordsWithoutRow(std::vector<std::shared_ptr<Record>>& list, std::string_view what,
                           IndexOf indexOf) {
  // The index is read before the move, since a moved-from shared_ptr is null. Kept records stay in
  // their saved order, and only the list in memory changes: nothing is written back here.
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

DataManager::DataManager() : DataManager(std::filesystem::path()) {}

// The systems refer to each other in circles: currency_ takes mail_, mail_ takes reward_, and
// reward_ takes currency_. Whatever the order of construction, some system receives a reference to
// one that is not built yet, so their constructors may bind these references but must not call
// through them.
DataManager::DataManager(std::filesystem::path saveFile)
    : store_(std::move(saveFile)),
      currency_(store_, mail_),
      mail_(store_, reward_),
      reward_(store_, currency_, furniture_, offline_, production_, unit_, work_),
      quest_(store_, reward_),
      production_(store_, unit_, work_),
      work_(store_, currency_, production_, quest_, shop_),
      shop_(store_, currency_, daily_, furniture_, mail_, reward_, work_),
      food_(store_, currency_, quest_, shop_),
      workTimer_(store_, currency_, food_, production_),
      offline_(store_, currency_, food_, production_, quest_, workTimer_, work_),
      furniture_(store_, currency_, mail_, offline_, production_),
      unit_(store_, currency_, furniture_, production_, quest_),
      daily_(store_, eventPass_, mail_, quest_, reward_, shop_),
      eventPass_(store_, mail_, reward_, shop_),
      specialOrder_(store_, currency_, food_, offline_, production_, quest_) {
  engine::LogInfo("DataManager created");
}

DataManager::~DataManager() = default;

// Does nothing once the store is marked loaded. After that, each Load that returns false means the
// save gave no value, and the statement behind it supplies the default. Some defaults are saved at
// once; the others stay in memory until something saves them.
void DataManager::LoadGameData() {
  if (store_.IsLoaded()) return;
  const InitConstants& constants = InitConstants::Instance();
  const services::DateTime now = services::DeviceClock::Current().Now();

  CheckVersion();
  if (!store_.HasStored(SavedValue::FirstRunDate)) store_.Save(SavedValue::FirstRunDate);
  if (!store_.Load(SavedValue::UserId)) CreateUserId();

  if (!store_.Load(SavedValue::UnlockedWorks)) Data().unlockedWorks = MaskedIntList{};
  if (!store_.Load(SavedValue::Purchases)) Data().purchases = PurchaseList{};
  if (!store_.Load(SavedValue::IsBlocked)) Data().isBlocked = false;
  // A workplace package bought in the shop unlocks the workplace of the same index.
  for (const auto& purchase : Data().purchases) {
    // Needs both the unlocked list and the purchases loaded above. The Contains test keeps an
    // index that the save already lists, or that an earlier purchase record added, from going in
    // twice. The additions are not saved here, but the next load derives them again from the
    // purchases.
    if (purchase->index >= ShopRow::FirstWorkPackage &&
        !Contains(Data().unlockedWorks, purchase->index)) {
      Data().unlockedWorks.push_back(purchase->index.Get());
    }
  }
  if (!store_.Load(SavedValue::VipPoints)) Data().vipPoints = 0;
  // Zero covers both an absent value and a stored 0, so a player without points is counted again
  // on the next load.
  if (Data().vipPoints == 0) MigrateVipPoints();

  if (!store_.Load(SavedValue::MapLevel)) Data().mapLevel = 0;
  if (!store_.Load(SavedValue::TickCount)) Data().tickCount = 1;
  if (!store_.Load(SavedValue::Gold))
    Data().gold = BigNumber(static_cast<float>(constants.StartGold()), 0);
  if (!store_.Load(SavedValue::Energy))
    Data().energy = BigNumber(static_cast<float>(constants.StartEnergy()), 0);
  if (!store_.Load(SavedValue::Gem)) Data().gem = constants.StartGem();
  if (!store_.Load(SavedValue::Coin)) Data().coin = constants.StartCoin();
  if (!store_.Load(SavedValue::OfflineGold)) Data().offlineGold = BigNumber();
  if (!store_.Load(SavedValue::OfflineEnergy)) Data().offlineEnergy = BigNumber();
  if (!store_.Load(SavedValue::OfflineMinutes)) Data().offlineMinutes = 0;
  // An end time equal to the moment this load began leaves no boost time to run.
  if (!store_.Load(SavedValue::SpeedBoostEnd)) Data().speedBoostEnd = now;
  if (!store_.Load(SavedValue::SpecialOrderPaid)) Data().specialOrderPaid = false;
  if (!store_.Load(SavedValue::SpecialOrder))
    Data().specialOrder = std::array<services::MaskedInt, 3>{0, 0, 0};

  if (!store_.Load(SavedValue::DailyRewards)) daily_.ResetDailyReward();
  // Must come before LoadWorks: creating the first workplace may add recipes, and clearing the
  // lists after that would lose them when the save has no recipes.
  for (auto& list : Derived().recipesByCategory) list.clear();
  if (!store_.Load(SavedValue::NextTickTime)) {
    SetNextTimerTime(now.AddSeconds(constants.TickSeconds()));
  }
  if (!store_.Load(SavedValue::Weather)) Data().weather = 0;
  if (!store_.Load(SavedValue::LastLoginTime)) StampClockTime();

  LoadWorks();

  if (!store_.Load(SavedValue::Units)) Data().units = UnitList{};
  LoadCounterFoods();
  if (!store_.Load(SavedValue::GoldBoxes))
    Data().goldBoxes = std::array<services::MaskedInt, 3>{0, 0, 0};
  if (!store_.Load(SavedValue::EnergyBoxes))
    Data().energyBoxes = std::array<services::MaskedInt, 3>{0, 0, 0};
  if (!store_.Load(SavedValue::SpecialBoxes))
    Data().specialBoxes = std::array<services::MaskedInt, 2>{0, 0};
  if (!store_.Load(SavedValue::Collection)) Data().collection = CollectionMap{};
  if (!store_.Load(SavedValue::FallbackAdCount)) Data().fallbackAdCount = 0;
  if (!store_.Load(SavedValue::EventPass)) Data().eventPass = EventPassData{};
  if (!store_.Load(SavedValue::EventPass2)) Data().eventPass2 = EventPassData{};
  if (!store_.Load(SavedValue::TodayPushEvents)) Data().todayPushEvents = MaskedIntList{};

  // An absent list is written back empty at once, so the key exists from the first load on; the
  // crane balls below follow the same rule.
  if (!store_.Load(SavedValue::Fishes)) {
    Data().fishes.clear();
    store_.Save(SavedValue::Fishes);
  }
  if (!store_.Load(SavedValue::CraneBalls)) {
    Data().craneBalls.clear();
    store_.Save(SavedValue::CraneBalls);
  }
  if (!store_.Load(SavedValue::Mails)) Data().mails = MailList{};
  if (!store_.Load(SavedValue::DailyFurniture)) daily_.RefreshDailyFurniture();
  // Building the first workplace above may already have counted quests: absent keys keep them.
  if (!store_.Load(SavedValue::QuestProgress)) store_.Save(SavedValue::QuestProgress);
  if (!store_.Load(SavedValue::MissionProgress)) store_.Save(SavedValue::MissionProgress);

  LoadFurniture();
  LoadRecipes();
  LoadEquips();

  Ports::Online().InitStore();
  // Reached only when every step above has returned, so an exception on the way leaves the load
  // unmarked.
  store_.MarkLoaded();
  engine::LogInfo("Player data loaded: ", Data().works.size(), " workplaces, ", Data().units.size(),
                  " cats");
}

// Refreshes a stored version that differs from the running one, and only for three-part versions
// above 1.0.9: a save with 1.0.5 is rewritten under 1.1.0 but left alone under 1.0.9. A save
// without a version entry does not get one here.
void DataManager::CheckVersion() {
  const std::string& current = engine::Application::Version();
  const std::optional<VersionNumber> version = VersionNumber::Parse(current);
  if (!version || version->Parts().size() != 3 || *version <= VersionNumber({1, 0, 9})) return;
  if (!store_.HasStored(SavedValue::Version)) return;
  const services::SaveFile* file = store_.File();
  const std::optional<std::string> stored =
      file ? file->LoadText(PlayerStore::KeyOf(SavedValue::Version)) : std::nullopt;
  if (stored.value_or(std::string()) != current) store_.Save(SavedValue::Version);
}

void DataManager::MigrateVipPoints() {
  // Saves from before VIP points existed: count the store purchases once.
  bool matched = false;
  // Summed in 64 bits so that neither a product nor the total wraps before the clamp below. A row
  // worth 10 points bought 3 times adds 30; products of zero or less add nothing.
  std::int64_t total = 0;
  for (const auto& purchase : Data().purchases) {
    const Entity_Shop::Param* row = AssetManager::Instance().Find<Entity_Shop>(purchase->index);
    if (!row || row->costType != CostType::Store) continue;
    matched = true;
    const std::int64_t points = static_cast<std::int64_t>(row->vipPoint) * purchase->count;
    if (points > 0) total += points;
  }
  // Without a single store purchase nothing is written. With one, the total is saved even when it
  // comes to 0.
  if (!matched) return;
  Data().vipPoints = static_cast<std::int32_t>(
      std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
  store_.Save(SavedValue::VipPoints);
}

// A stored list is taken as it is, even when it is empty or loses all its records to missing rows.
// Only a save without the value gets the starting workplace, built from the first sheet row at
// level argument 1 and cell 0,0.
void DataManager::LoadWorks() {
  if (store_.Load(SavedValue::Works)) {
    DropRecordsWithoutRow<Entity_Work>(Data().works, "workplace",
                                       [](const WorkData& work) { return work.workIndex.Get(); });
    return;
  }
  Data().works.clear();
  const Entity_Work::Param* first = AssetManager::Instance().At<Entity_Work>(0);
  if (!first) {
    engine::LogError("Entity_Work has no rows: the town starts without a workplace");
    return;
  }
  work_.AddWorkData(*first, 1, GridCell{0, 0});
}

void DataManager::LoadCounterFoods() {
  if (!store_.Load(SavedValue::CounterFoods)) {
    Data().counterFoods.clear();
    return;
  }
  DropRecordsWithoutRow<Entity_Food>(Data().counterFoods, "counter food",
                                     [](const FoodData& food) { return food.index; });
}

// Every kept record goes into two lists, the saved one and the one for its room slot, and both
// point to the same object, so a change through one shows in the other. A row that is missing and
// a type that fits no slot both end as slot -1, which drops the record.
void DataManager::LoadFurniture() {
  for (auto& list : Derived().furnitureBySlot) list.clear();
  if (!store_.Load(SavedValue::Furniture)) {
    Data().furniture.clear();
    store_.Save(SavedValue::Furniture);
    return;
  }
  FurnitureList kept;
  for (auto& record : Data().furniture) {
    const Entity_Furniture::Param* row =
        AssetManager::Instance().Find<Entity_Furniture>(record->index);
    const int slot = row ? FurnitureRules::GetFurnitureListIndex(row->type) : -1;
    if (slot < 0) {
      engine::LogWarning(
          "Saved furniture ", record->index,
          row ? " has a type that goes in no room slot" : " has no Entity_Furniture row any more",
          "; it was skipped");
      continue;
    }
    // This push copies the pointer and the next one moves it; in the opposite order the slot list
    // would receive a null.
    Derived().furnitureBySlot[static_cast<std::size_t>(slot)].push_back(record);
    kept.push_back(std::move(record));
  }
  Data().furniture = std::move(kept);
}

// With no stored recipes, the early return keeps whatever LoadWorks added. Otherwise both the
// recipe list and the category lists are emptied before refilling, or recipes from the first
// workplace would stay beside the stored ones. This is why it must run after LoadWorks.
void DataManager::LoadRecipes() {
  if (!store_.Load(SavedValue::Recipes)) return;
  // The stored list replaces what building the first workplace may have taught above.
  RecipeList stored = std::move(Data().recipes);
  Data().recipes.clear();
  for (auto& list : Derived().recipesByCategory) list.clear();
  for (auto& recipe : stored) {
    const Entity_Food::Param* row = AssetManager::Instance().Find<Entity_Food>(recipe->index);
    if (!row || row->type < 0 || row->type >= static_cast<int>(DerivedValues::kRecipeCategories)) {
      engine::LogWarning(
          "Saved recipe ", recipe->index.Get(),
          row ? " has a food category outside 0 to 2" : " has no Entity_Food row any more",
          "; it was skipped");
      continue;
    }
    Derived().recipesByCategory[static_cast<std::size_t>(row->type)].push_back(recipe);
    Data().recipes.push_back(std::move(recipe));
  }
}

// Merges the saved equipment with the sheet so that each row except index 0 has a record. With 3
// and 5 saved and rows 0, 3, 4, 5, row 0 is passed over and a record for 4 is made: the saved list
// becomes 3, 5, 4, while the kind lists fill in sheet order.
void DataManager::LoadEquips() {
  for (auto& list : Derived().equipsByKind) list.clear();
  const bool stored = store_.Load(SavedValue::Equips);
  if (stored) {
    DropRecordsWithoutRow<Entity_Equip>(Data().equips, "equipment",
                                        [](const EquipData& equip) { return equip.index; });
  } else {
    Data().equips.clear();
  }

  std::unordered_map<int, std::shared_ptr<EquipData>> byIndex;
  // emplace keeps the first record when two share an index, so that one is used for the kind
  // lists.
  for (const auto& equip : Data().equips) byIndex.emplace(equip->index, equip);
  for (const auto& row : AssetManager::Instance().Get<Entity_Equip>().list) {
    if (row.index == 0) continue;  // stands for an empty slot
    // A reference into the map: operator[] inserts a null pointer for an unknown index, and
    // filling it below also stores the new record in the map.
    std::shared_ptr<EquipData>& record = byIndex[row.index];
    if (!record) {
      // A row added to the sheet after the save was made.
      record = std::make_shared<EquipData>();
      record->index = row.index;
      Data().equips.push_back(record);
    }
    if (row.type < 0 || row.type >= static_cast<int>(DerivedValues::kEquipKinds)) {
      engine::LogWarning("Equipment ", row.index.Get(), " has kind ", row.type.Get(),
                         ", outside 0 to 2; it is in no kind list");
      continue;
    }
    Derived().equipsByKind[static_cast<std::size_t>(row.type)].push_back(record);
  }
  // Runs once the kind lists are complete, so records made for new rows are included.
  unit_.SortEquipDictionary();
  // Records added to an already stored list are not written here; until something saves the
  // equipment, the next load makes them again.
  if (!stored) store_.Save(SavedValue::Equips);
}

// The loaders clear the furniture, recipe and equipment lists themselves, but none of them clears
// restWorks, so it is emptied here.
void DataManager::ResetGameData() {
  Derived().restWorks.clear();
  store_.Reset();
  engine::LogInfo("Player data reset");
}

// ---- game clock and account ---------------------------------------------------------------------

void DataManager::StampClockTime() {
  // Save receives only the key, so the new value has to be in Data() before the call; the setters
  // below keep the same order.
  Data().lastLoginTime = services::DeviceClock::Current().Now();
  store_.Save(SavedValue::LastLoginTime);
}

void DataManager::SetNextTimerTime(services::DateTime time) {
  Data().nextTickTime = time;
  store_.Save(SavedValue::NextTickTime);
}

void DataManager::SetTimeTick(int tick) {
  Data().tickCount = tick;
  engine::LogDebug("Game clock tick ", tick);
  store_.Save(SavedValue::TickCount);
}

void DataManager::SetWeather(int weather) {
  Data().weather = weather;
  store_.Save(SavedValue::Weather);
}

// Worked out from the current tick on each call, so there is no stored night flag to keep in step
// with SetTimeTick.
bool DataManager::IsNight() const {
  return IsNightTick(Data().tickCount, InitConstants::Instance().TicksPerDay());
}

void DataManager::CreateUserId() {
  Data().userId = GameData::MakeUserId();
  store_.Save(SavedValue::UserId);
}

void DataManager::SetBlocked(bool blocked) {
  Data().isBlocked = blocked;
  store_.Save(SavedValue::IsBlocked);
}

}  // namespace game
