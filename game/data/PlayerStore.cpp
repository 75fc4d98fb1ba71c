#include "game/data/PlayerStore.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/records/JsonSupport.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

template <typename T>
nlohmann::json ToJson(const T& value) {
  nlohmann::json json;
  to_json(json, value);
  return json;
}

}  // namespace

PlayerStore::PlayerStore() : PlayerStore(std::filesystem::path()) {}

PlayerStore::PlayerStore(std::filesystem::path saveFile)
    : saveFilePath_(std::move(saveFile)), selfToken_(std::make_shared<PlayerStore*>(this)) {}

PlayerStore::~PlayerStore() {
  // The World that holds our hook is alive exactly while the hook's marker is.
  if (!hookMarker_.expired() && hookWorld_) hookWorld_->RemoveEndOfFrameHook(hookId_);
}

std::filesystem::path PlayerStore::DefaultSaveFilePath() {
  return engine::Application::DataFolder() / "save.db";
}

std::string_view PlayerStore::KeyOf(SavedValue value) {
  switch (value) {
    case SavedValue::Version:
      return "version";
    case SavedValue::FirstRunDate:
      return "firstRunDate";
    case SavedValue::UserId:
      return "userId";
    case SavedValue::UnlockedWorks:
      return "unlockedWorks";
    case SavedValue::Purchases:
      return "purchases";
    case SavedValue::IsBlocked:
      return "isBlocked";
    case SavedValue::VipPoints:
      return "vipPoints";
    case SavedValue::MapLevel:
      return "mapLevel";
    case SavedValue::TickCount:
      return "tickCount";
    case SavedValue::Gold:
      return "gold";
    case SavedValue::Energy:
      return "energy";
    case SavedValue::Gem:
      return "gem";
    case SavedValue::Coin:
      return "coin";
    case SavedValue::OfflineGold:
      return "offlineGold";
    case SavedValue::OfflineEnergy:
      return "offlineEnergy";
    case SavedValue::OfflineMinutes:
      return "offlineMinutes";
    case SavedValue::SpeedBoostEnd:
      return "speedBoostEnd";
    case SavedValue::SpecialOrder:
      return "specialOrder";
    case SavedValue::DailyRewards:
      return "dailyRewards";
    case SavedValue::NextTickTime:
      return "nextTickTime";
    case SavedValue::Weather:
      return "weather";
    case SavedValue::LastLoginTime:
      return "lastLoginTime";
    case SavedValue::Works:
      return "works";
    case SavedValue::Units:
      return "units";
    case SavedValue::CounterFoods:
      return "counterFoods";
    case SavedValue::GoldBoxes:
      return "goldBoxes";
    case SavedValue::EnergyBoxes:
      return "energyBoxes";
    case SavedValue::SpecialBoxes:
      return "specialBoxes";
    case SavedValue::Collection:
      return "collection";
    case SavedValue::FallbackAdCount:
      return "fallbackAdCount";
    case SavedValue::EventPass:
      return "eventPass";
    case SavedValue::EventPass2:
      return "eventPass2";
    case SavedValue::TodayPushEvents:
      return "todayPushEvents";
    case SavedValue::Fishes:
      return "fishes";
    case SavedValue::CraneBalls:
      return "craneBalls";
    case SavedValue::Mails:
      return "mails";
    case SavedValue::DailyFurniture:
      return "dailyFurniture";
    case SavedValue::QuestProgress:
      return "questProgress";
    case SavedValue::MissionProgress:
      return "missionProgress";
    case SavedValue::Furniture:
      return "furniture";
    case SavedValue::Recipes:
      return "recipes";
    case SavedValue::Equips:
      return "equips";
    case SavedValue::Season:
      return "groundSeason";
  }
  return "unknown";
}

const std::filesystem::path& PlayerStore::SaveFilePath() {
  // The program may set the data folder after the first access to the shared instance.
  if (saveFilePath_.empty()) saveFilePath_ = DefaultSaveFilePath();
  return saveFilePath_;
}

services::SaveFile* PlayerStore::File() {
  if (file_) return &*file_;
  if (fileOpenTried_) return nullptr;
  fileOpenTried_ = true;
  file_ = services::SaveFile::Open(SaveFilePath());
  if (!file_) {
    engine::LogError("Player data: no save file could be opened at ", saveFilePath_.string(),
                     "; this session's progress will not be saved");
    return nullptr;
  }
  if (file_->WasRecovered()) {
    engine::LogWarning("Player data: the save file was unreadable; it was kept as ",
                       file_->MovedAsideTo()->string(), " and the game starts fresh");
  }
  return &*file_;
}

// ---- writing ----------------------------------------------------------------------------------

bool PlayerStore::Write(services::SaveFile& file, SavedValue value) {
  const std::string_view key = KeyOf(value);
  const GameData& d = data_;
  auto ticks = [](const services::DateTime& time) { return time.Ticks(); };
  switch (value) {
    case SavedValue::Version:
      return file.SaveText(key, engine::Application::Version());
    case SavedValue::FirstRunDate:
      return file.SaveLong(key, ticks(services::DeviceClock::Current().Now()));
    case SavedValue::UserId:
      return file.SaveText(key, d.userId);
    case SavedValue::UnlockedWorks:
      return file.SaveJson(key, d.unlockedWorks);
    case SavedValue::Purchases:
      return file.SaveJson(key, ToJson(d.purchases));
    case SavedValue::IsBlocked:
      return file.SaveBool(key, d.isBlocked);
    case SavedValue::VipPoints:
      return file.SaveInt(key, d.vipPoints);
    case SavedValue::MapLevel:
      return file.SaveInt(key, d.mapLevel);
    case SavedValue::TickCount:
      return file.SaveInt(key, d.tickCount);
    case SavedValue::Gold:
      return file.SaveJson(key, d.gold);
    case SavedValue::Energy:
      return file.SaveJson(key, d.energy);
    case SavedValue::Gem:
      return file.SaveInt(key, d.gem);
    case SavedValue::Coin:
      return file.SaveInt(key, d.coin);
    case SavedValue::OfflineGold:
      return file.SaveJson(key, d.offlineGold);
    case SavedValue::OfflineEnergy:
      return file.SaveJson(key, d.offlineEnergy);
    case SavedValue::OfflineMinutes:
      return file.SaveInt(key, d.offlineMinutes);
    case SavedValue::SpeedBoostEnd:
      return file.SaveLong(key, ticks(d.speedBoostEnd));
    case SavedValue::SpecialOrder:
      return file.SaveJson(key, d.specialOrder);
    case SavedValue::DailyRewards:
      return file.SaveJson(key, d.dailyRewards);
    case SavedValue::NextTickTime:
      return file.SaveLong(key, ticks(d.nextTickTime));
    case SavedValue::Weather:
      return file.SaveInt(key, d.weather);
    case SavedValue::LastLoginTime:
      return file.SaveLong(key, ticks(d.lastLoginTime));
    case SavedValue::Works:
      return file.SaveJson(key, ToJson(d.works));
    case SavedValue::Units:
      return file.SaveJson(key, ToJson(d.units));
    case SavedValue::CounterFoods:
      return file.SaveJson(key, ToJson(d.counterFoods));
    case SavedValue::GoldBoxes:
      return file.SaveJson(key, d.goldBoxes);
    case SavedValue::EnergyBoxes:
      return file.SaveJson(key, d.energyBoxes);
    case SavedValue::SpecialBoxes:
      return file.SaveJson(key, d.specialBoxes);
    case SavedValue::Collection:
      return file.SaveJson(key, d.collection);
    case SavedValue::FallbackAdCount:
      return file.SaveInt(key, d.fallbackAdCount);
    case SavedValue::EventPass:
      return file.SaveJson(key, d.eventPass);
    case SavedValue::EventPass2:
      return file.SaveJson(key, d.eventPass2);
    case SavedValue::TodayPushEvents:
      return file.SaveJson(key, d.todayPushEvents);
    case SavedValue::Fishes:
      return file.SaveJson(key, d.fishes);
    case SavedValue::CraneBalls:
      return file.SaveJson(key, d.craneBalls);
    case SavedValue::Mails:
      return file.SaveJson(key, ToJson(d.mails));
    case SavedValue::DailyFurniture:
      return file.SaveJson(key, d.dailyFurniture);
    case SavedValue::QuestProgress:
      return file.SaveJson(key, d.questProgress);
    case SavedValue::MissionProgress:
      return file.SaveJson(key, d.missionProgress);
    case SavedValue::Furniture:
      return file.SaveJson(key, ToJson(d.furniture));
    case SavedValue::Recipes:
      return file.SaveJson(key, ToJson(d.recipes));
    case SavedValue::Equips:
      return file.SaveJson(key, ToJson(d.equips));
    case SavedValue::Season:
      break;  // no field: SaveSeason writes its argument
  }
  engine::LogError("Player data: '", key, "' is not a field of the record; nothing written");
  return false;
}

template <typename WriteFn>
bool PlayerStore::CommitNow(SavedValue value, WriteFn&& write) {
  services::SaveFile* file = File();
  if (!file) return false;
  // Before loading has finished the queued savers would write nothing; they wait for later.
  if (!loaded_ || pending_.empty()) return write(*file);

  std::vector<SavedValue> pending = std::exchange(pending_, {});
  services::SaveFile::Batch batch(*file);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (pending[i] != value) Write(*file, pending[i]);
  }
  write(*file);
  if (batch.Commit()) return true;
  // Nothing of the batch was kept: the queue stays for the next attempt.
  for (SavedValue queued : pending) QueueSave(queued);
  return false;
}

bool PlayerStore::SaveNow(SavedValue value) {
  return CommitNow(value, [&](services::SaveFile& file) { return Write(file, value); });
}

bool PlayerStore::SaveWhenLoaded(SavedValue value) { return loaded_ && SaveNow(value); }

void PlayerStore::QueueSave(SavedValue value) {
  if (std::find(pending_.begin(), pending_.end(), value) == pending_.end()) {
    pending_.push_back(value);
  }
  ArmEndOfFrameFlush();
}

void PlayerStore::FlushPendingSaves() {
  engine::LogDebug("Player data: writing ", pending_.size(), " pending saves");
  services::SaveFile* file = File();
  if (!file || pending_.empty()) {
    pending_.clear();
    return;
  }
  services::SaveFile::Batch batch(*file);
  // An entry may queue another; the length is read again after each one.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (loaded_) Write(*file, pending_[i]);
  }
  if (batch.Commit()) {
    pending_.clear();
    flushFailing_ = false;
    return;
  }
  // Nothing was written: keep the queue for the next flush rather than lose those values. The
  // retry comes every frame, so only the first failure in a row is logged.
  if (!flushFailing_) {
    engine::LogWarning("Deferred saves could not be written; ", pending_.size(),
                       " values stay queued for the next try");
  }
  flushFailing_ = true;
  if (!loaded_) pending_.clear();
}

void PlayerStore::WriteTogether(const std::function<void()>& change) {
  services::SaveFile* file = File();
  if (!file) {
    change();
    return;
  }
  services::SaveFile::Batch batch(*file);
  change();
  if (!batch.Commit()) engine::LogError("A change could not be written together; it was not saved");
}

void PlayerStore::FlushIfQueued() {
  if (loaded_ && !pending_.empty()) FlushPendingSaves();
}

void PlayerStore::ArmEndOfFrameFlush() {
  if (!hookMarker_.expired() || !engine::World::HasCurrent()) return;
  auto marker = std::make_shared<char>();
  hookMarker_ = marker;
  hookWorld_ = &engine::World::Current();
  hookId_ = hookWorld_->AddEndOfFrameHook(
      [store = std::weak_ptr<PlayerStore*>(selfToken_), marker = std::move(marker)] {
        if (auto self = store.lock()) (*self)->FlushIfQueued();
      });
}

void PlayerStore::ResetStore() {
  loaded_ = false;
  pending_.clear();
  for (auto& list : recipesByCategory) list.clear();
  for (auto& list : equipsByKind) list.clear();
  for (auto& list : furnitureBySlot) list.clear();
  data_ = GameData();
}

// ---- the savers -------------------------------------------------------------------------------

void PlayerStore::SaveGold() { SaveWhenLoaded(SavedValue::Gold); }
void PlayerStore::QueueSaveGold() { QueueSave(SavedValue::Gold); }
void PlayerStore::SaveEnergy() { SaveNow(SavedValue::Energy); }
void PlayerStore::SaveGem() { SaveNow(SavedValue::Gem); }
void PlayerStore::SaveCoin() { SaveNow(SavedValue::Coin); }
void PlayerStore::SaveMapLevel() { SaveNow(SavedValue::MapLevel); }
void PlayerStore::SaveFoods() { SaveWhenLoaded(SavedValue::CounterFoods); }
void PlayerStore::QueueSaveFoods() { QueueSave(SavedValue::CounterFoods); }
void PlayerStore::SaveWorks() { SaveWhenLoaded(SavedValue::Works); }
void PlayerStore::QueueSaveWorks() { QueueSave(SavedValue::Works); }
void PlayerStore::SaveUnits() { SaveWhenLoaded(SavedValue::Units); }
void PlayerStore::SaveEquips() { SaveNow(SavedValue::Equips); }
void PlayerStore::SaveRecipes() { SaveWhenLoaded(SavedValue::Recipes); }
void PlayerStore::QueueSaveRecipes() { QueueSave(SavedValue::Recipes); }
void PlayerStore::SaveFishes() { SaveNow(SavedValue::Fishes); }
void PlayerStore::SaveBallList() { SaveNow(SavedValue::CraneBalls); }
void PlayerStore::SaveMails() { SaveNow(SavedValue::Mails); }
void PlayerStore::SaveFurnitureList() { SaveNow(SavedValue::Furniture); }
void PlayerStore::SaveQuests() { SaveWhenLoaded(SavedValue::QuestProgress); }
void PlayerStore::QueueSaveQuests() { QueueSave(SavedValue::QuestProgress); }
void PlayerStore::SaveMissions() { SaveWhenLoaded(SavedValue::MissionProgress); }
void PlayerStore::QueueSaveMissions() { QueueSave(SavedValue::MissionProgress); }
void PlayerStore::SavePurchases() { SaveWhenLoaded(SavedValue::Purchases); }
void PlayerStore::SaveSpecialOrder() { SaveNow(SavedValue::SpecialOrder); }
void PlayerStore::SaveDailyRewards() { SaveNow(SavedValue::DailyRewards); }

void PlayerStore::SaveSeason(int season) {
  CommitNow(SavedValue::Season, [&](services::SaveFile& file) {
    return file.SaveInt(KeyOf(SavedValue::Season), season);
  });
}

}  // namespace game
