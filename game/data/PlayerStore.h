#pragma once
// The frame every rule group of the player data stands on: the live record, the loaded flag, the
// save file, the key of every saved value and the savers with their deferred-save queue.
//
// Rule groups derive virtually from PlayerStore, so DataManager, which gathers them all, holds
// one frame. A rule that needs another group's operation reaches it through Manager().
//
// Saving. Each value has its own key. A saver writes its value at once; a queue operation puts
// the value in the pending queue (each value at most once) for the end of the frame, or for
// FlushPendingSaves. An at-once save made while something is pending writes the queue with it
// in one transaction, so a claim that pays gold (queued) and clears its source (at once) lands
// whole or not at all. Savers marked "when loaded" do nothing until LoadGameData has finished.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/GameData.h"
#include "services/save/SaveFile.h"

namespace engine {
class World;
}

namespace game {

class DataManager;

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

class PlayerStore {
 public:
  static constexpr std::size_t kRecipeCategories = 3;
  static constexpr std::size_t kEquipKinds = 3;
  static constexpr std::size_t kFurnitureSlots = 5;

  virtual ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // The value's key in the save file. Players' files hold these texts: never change one.
  static std::string_view KeyOf(SavedValue value);
  // "save.db" in the application's data folder.
  static std::filesystem::path DefaultSaveFilePath();

  GameData& Data() { return data_; }
  const GameData& Data() const { return data_; }
  bool IsLoaded() const { return loaded_; }

  // Opened on first use. An unreadable file is moved aside by SaveFile and a fresh one is used;
  // none only when no file can be opened at all (then nothing is saved, and that is logged).
  services::SaveFile* File();
  const std::filesystem::path& SaveFilePath();

  // ---- savers ----
  void SaveGold();  // when loaded
  void QueueSaveGold();
  void SaveEnergy();
  void SaveGem();   // the plain int
  void SaveCoin();  // the plain int
  void SaveMapLevel();
  void SaveFoods();  // when loaded
  void QueueSaveFoods();
  void SaveWorks();  // when loaded
  void QueueSaveWorks();
  void SaveUnits();  // when loaded
  void SaveEquips();
  void SaveRecipes();  // when loaded
  void QueueSaveRecipes();
  void SaveFishes();
  void SaveBallList();
  void SaveMails();
  void SaveFurnitureList();
  void SaveQuests();  // when loaded
  void QueueSaveQuests();
  void SaveMissions();  // when loaded
  void QueueSaveMissions();
  void SavePurchases();  // when loaded
  void SaveSpecialOrder();
  void SaveDailyRewards();
  void SaveSeason(int season);  // the ground's season; not a field of the record

  // Writes every pending value in one transaction and empties the queue (the cloud upload
  // calls it before reading the file's bytes).
  void FlushPendingSaves();
  // The end-of-frame flush: writes the queue when something is pending and the record is
  // loaded. While an engine World exists, queuing a save arranges this call at the end of the
  // frame by itself; a program without a World calls it once per frame.
  void FlushIfQueued();
  std::size_t PendingSaveCount() const { return pending_.size(); }

  // Groupings of the loaded record, the same objects as in its lists; never saved, rebuilt by
  // every load. Recipes by food category, equipment by item kind (each list sorted), owned
  // furniture by room slot.
  std::array<RecipeList, kRecipeCategories> recipesByCategory;
  std::array<EquipList, kEquipKinds> equipsByKind;
  std::array<FurnitureList, kFurnitureSlots> furnitureBySlot;

 protected:
  PlayerStore();  // save.db in the data folder, found when the file is first used
  explicit PlayerStore(std::filesystem::path saveFile);

  // The object gathering every rule group (defined with DataManager).
  DataManager& Manager();
  const DataManager& Manager() const;

  // Writes the value at once (with the pending queue once the record is loaded). False when
  // nothing could be written.
  bool SaveNow(SavedValue value);
  // The same, but only once the record is loaded.
  bool SaveWhenLoaded(SavedValue value);
  // Puts the value in the pending queue unless it is already there.
  void QueueSave(SavedValue value);
  // Runs change; every value it saves at once lands in one transaction, so a payment and what it
  // bought are written together or not at all.
  void WriteTogether(const std::function<void()>& change);

  // Starts over with a new record: the loaded flag off, the queue dropped unwritten, the
  // groupings emptied.
  void ResetStore();

  GameData data_;
  bool loaded_ = false;

 private:
  // Writes one value of the record under its key.
  bool Write(services::SaveFile& file, SavedValue value);
  template <typename WriteFn>
  bool CommitNow(SavedValue value, WriteFn&& write);
  void ArmEndOfFrameFlush();

  std::filesystem::path saveFilePath_;  // empty: the default, not yet looked up
  std::optional<services::SaveFile> file_;
  bool fileOpenTried_ = false;
  std::vector<SavedValue> pending_;

  // The end-of-frame hook holds a weak reference to this token, so a hook left in a World
  // after the store is gone does nothing; hookMarker_ expires when the World drops the hook.
  std::shared_ptr<PlayerStore*> selfToken_;
  std::weak_ptr<void> hookMarker_;
  engine::World* hookWorld_ = nullptr;
  int hookId_ = 0;
  bool flushFailing_ = false;
};

}  // namespace game
