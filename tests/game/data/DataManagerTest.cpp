/*
 * Checks how DataManager builds, loads, completes, saves and resets the player record. Most tests
 * leave a save file in dir_, either through OpenFile or through an earlier manager, let it go out
 * of scope, then start a new manager with LoadedManager and compare the record, the lists derived
 * from it and the keys in the file. Time moves only through clock_, so stamps can be compared
 * exactly. Tests that loop over cases with a save file empty dir_ first, because a file left by
 * one case would change how the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/records/JsonSupport.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

using services::DateTime;
using Keys = std::vector<std::string>;

// Keeps the order of the list, so a comparison with the result checks the order of the records as
// well as which ones are present. Each entry is dereferenced, so the list must hold no null
// pointer.
std::vector<int> IndexesOf(const EquipList& list) {
  std::vector<int> indexes;
  for (const auto& equip : list) indexes.push_back(equip->index);
  return indexes;
}

class DataManagerTest : public PlayerDataTest {};

TEST_F(DataManagerTest, FirstStartBuildsTheStartingRecordAndWritesOnlyTheFirstRunKeys) {
  auto manager = LoadedManager();
  const GameData& data = manager->Data();
  const DateTime now = clock_->Now();

  EXPECT_TRUE(manager->IsLoaded());
  EXPECT_EQ(data.gold, BigNumber(500, 0));
  EXPECT_EQ(data.energy, BigNumber(100, 0));
  EXPECT_EQ(data.gem, 50);
  EXPECT_EQ(data.coin, 0);
  EXPECT_EQ(data.tickCount, 1);
  EXPECT_EQ(data.nextTickTime, now.AddSeconds(10));
  EXPECT_EQ(data.lastLoginTime, now);
  EXPECT_EQ(data.userId.size(), 22u);

  ASSERT_EQ(data.works.size(), 1u);
  EXPECT_EQ(data.works[0]->workIndex, 0);
  EXPECT_EQ(data.works[0]->level, 1);
  EXPECT_EQ(data.works[0]->tile, (GridCell{0, 0}));
  // Building the kitchen taught its recipe and counted the build.
  ASSERT_EQ(data.recipes.size(), 1u);
  EXPECT_EQ(data.recipes[0]->index, 1);
  // The entries are pointers, so this equality asks for the same recipe objects in both lists, not
  // for equal copies. A level raised through one list is then seen through the other.
  EXPECT_EQ(manager->Derived().recipesByCategory[0], data.recipes);

  EXPECT_EQ(IndexesOf(data.equips), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(std::all_of(data.equips.begin(), data.equips.end(),
                          [](const auto& e) { return e->level == 0 && e->pieces == 0; }));
  // The three kind lists split the seven records: 3 + 2 + 2 = 7.
  EXPECT_EQ(manager->Derived().equipsByKind[0].size(), 3u);
  EXPECT_EQ(manager->Derived().equipsByKind[1].size(), 2u);
  EXPECT_EQ(manager->Derived().equipsByKind[2].size(), 2u);
  EXPECT_TRUE(std::all_of(data.dailyRewards.begin(), data.dailyRewards.end(),
                          [](int pick) { return pick >= 1 && pick <= 5; }));
  EXPECT_EQ(data.dailyFurniture.size(), 3u);
  EXPECT_TRUE(data.fishes.empty() && data.craneBalls.empty() && data.furniture.empty());

  services::SaveFile& file = *manager->File();
  // Not the workplace, gold or anything else saved only once the record is loaded.
  EXPECT_EQ(file.Keys(),
            (Keys{"craneBalls", "dailyFurniture", "dailyRewards", "equips", "firstRunDate",
                  "fishes", "furniture", "lastLoginTime", "nextTickTime", "userId"}));
  EXPECT_EQ(file.LoadText("userId"), data.userId);
  EXPECT_EQ(file.LoadLong("firstRunDate"), now.Ticks());
  EXPECT_EQ(file.LoadJson("equips")->size(), 7u);
  // Both saves are still queued, which is why neither recipes nor quest counts appear among the
  // file's keys above. They reach the file when the pending saves are flushed.
  EXPECT_EQ(manager->PendingSaveCount(), 2u);  // the kitchen's recipe and its quest counts
}

TEST_F(DataManagerTest, LoadingTwiceChangesNothing) {
  auto manager = LoadedManager();
  const nlohmann::json first = Json(manager->Data());
  // An hour passes between the two loads, so a second load that stamped the login time again would
  // differ from the first record.
  clock_->Advance(3600);

  manager->LoadGameData();

  EXPECT_EQ(Json(manager->Data()), first);
  // The file is compared with the record as well, since a repeated load could leave the memory
  // alone and still rewrite the stored stamp.
  EXPECT_EQ(manager->File()->LoadLong("lastLoginTime"), manager->Data().lastLoginTime.Ticks());
}

TEST_F(DataManagerTest, SecondStartFromTheSavedFileGivesTheSameRecord) {
  nlohmann::json first;
  {
    auto manager = LoadedManager();
    // A first load leaves saves in the queue. They are flushed here, before the inner scope
    // destroys the manager, so that the second start finds them in the file.
    manager->FlushPendingSaves();
    first = Json(manager->Data());
  }
  auto second = LoadedManager();
  EXPECT_EQ(Json(second->Data()), first);
  // The rebuilt kitchen does not learn its recipe a second time.
  EXPECT_EQ(second->Derived().recipesByCategory[0].size(), 1u);
}

// Changes values of many shapes (big numbers, nested lists, pairs, flags) and sends them through
// each way of saving: queued, saved by the store directly, and written straight to the file. The
// whole record is then compared as JSON, so a field lost on any of these ways shows up.
TEST_F(DataManagerTest, EverySavedValueComesBackOnTheNextStart) {
  nlohmann::json saved;
  {
    auto manager = LoadedManager();
    GameData& data = manager->Data();
    data.gold = BigNumber(1.5f, 9);
    data.mapLevel = 3;
    data.works[0]->level = 42;
    // Food 2 has a row in the fixture's sheets. A food without a row would be dropped on the next
    // load and the comparison would fail.
    data.counterFoods.push_back(std::make_shared<FoodData>(FoodData{2, BigNumber(3, 4), 99, true}));
    auto cat = std::make_shared<UnitData>();
    cat->name = "Mochi";
    cat->skills = {{7, 2}, {3, 1}};
    data.units.push_back(cat);
    data.equips[1]->pieces = 12;
    data.questProgress[5] = {2, 9};
    data.collection[1] = {true, false};
    manager->Store().QueueSave(SavedValue::Gold);
    manager->Store().QueueSave(SavedValue::Works);
    manager->Store().QueueSave(SavedValue::CounterFoods);
    manager->Store().Save(SavedValue::Units);
    manager->Store().Save(SavedValue::Equips);
    manager->Store().Save(SavedValue::MapLevel);
    manager->Store().QueueSave(SavedValue::QuestProgress);
    manager->FlushPendingSaves();
    // The collection goes to the file under its key directly, without the store's queue, so the
    // flush above does not cover it.
    manager->File()->SaveJson("collection", data.collection);
    // The snapshot is taken inside the scope because data refers into the manager, which is gone
    // after the closing brace.
    saved = Json(data);
  }
  EXPECT_EQ(Json(LoadedManager()->Data()), saved);
}

TEST_F(DataManagerTest, UnreadableFileIsKeptAsideAndTheGameStartsFresh) {
  struct Case {
    const char* name;
    bool cutShort;  // else garbage
  };
  for (const Case& c : {Case{"cut short", true}, Case{"garbage", false}}) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder: the copy set aside is expected under the number 1, and the
    // first case also needs a fresh start to produce a whole file to cut.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::vector<std::uint8_t> bad;
    if (c.cutShort) {
      {
        auto manager = LoadedManager();
        manager->FlushPendingSaves();
        // Read after the flush, so the bytes are those of a complete save before they are halved.
        bad = manager->File()->RawBytes();
      }
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      // Shrinking keeps the front half, so the file still begins like a real save and breaks off
      // in the middle.
      bad.resize(bad.size() / 2);
    } else {
      // A fixed pattern that wraps at 256, so that every run gets the same bytes: i = 0 gives 11,
      // i = 1 gives 48, and i = 7 gives 270 - 256 = 14.
      for (int i = 0; i < 5000; ++i) bad.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    }
    {
      // The stream lives in its own scope so that its buffer is written out and the file closed
      // before the manager opens it.
      std::ofstream out(SavePath(), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bad.data()),
                static_cast<std::streamsize>(bad.size()));
    }

    // Must exist before the load, because the message is logged while the manager starts.
    engine::LogCapture capture;
    auto manager = LoadedManager();

    EXPECT_TRUE(capture.Contains("the game starts fresh"));
    EXPECT_EQ(manager->Data().works.size(), 1u);
    EXPECT_EQ(manager->Data().gold, BigNumber(500, 0));
    const fs::path aside = dir_ / "save.db.corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    const std::optional<std::string> kept = engine::ReadFileText(aside);
    ASSERT_TRUE(kept.has_value());
    // The copy must match byte for byte: setting the file aside may not repair or shorten it.
    EXPECT_EQ(std::vector<std::uint8_t>(kept->begin(), kept->end()), bad);
  }
}

// Each stored list mixes index 99, which has no row, with entries that do. Only the entry without
// a row may go; the rest must keep their values and their order, and the derived lists must be
// built from what is left.
TEST_F(DataManagerTest, StoredRecordsWhoseRowIsGoneAreSkippedWithALogLine) {
  {
    services::SaveFile file = OpenFile();
    file.SaveJson("works",
                  nlohmann::json::parse(R"([{"id":0,"workIndex":0},{"id":1,"workIndex":99}])"));
    file.SaveJson("counterFoods", nlohmann::json::parse(R"([{"index":99},{"index":2}])"));
    file.SaveJson(
        "furniture",
        nlohmann::json::parse(
            R"([{"index":99,"count":1},{"index":6,"count":2},{"index":1,"count":1},{"index":2,"count":1}])"));
    file.SaveJson("recipes",
                  nlohmann::json::parse(R"([{"index":1,"level":3},{"index":99,"level":1}])"));
    file.SaveJson("equips",
                  nlohmann::json::parse(R"([{"index":99,"level":4},{"index":2,"level":1}])"));
  }
  engine::LogCapture capture;
  auto manager = LoadedManager();
  const GameData& data = manager->Data();

  EXPECT_TRUE(capture.Contains("Saved workplace 99 has no Entity_Work row any more"));
  EXPECT_TRUE(capture.Contains("Saved counter food 99 has no Entity_Food row any more"));
  EXPECT_TRUE(capture.Contains("Saved furniture 99 has no Entity_Furniture row any more"));
  EXPECT_TRUE(capture.Contains("Saved recipe 99 has no Entity_Food row any more"));
  EXPECT_TRUE(capture.Contains("Saved equipment 99 has no Entity_Equip row any more"));
  ASSERT_EQ(data.works.size(), 1u);
  ASSERT_EQ(data.counterFoods.size(), 1u);
  EXPECT_EQ(data.counterFoods[0]->index, 2);
  ASSERT_EQ(data.recipes.size(), 1u);
  EXPECT_EQ(data.recipes[0]->level, 3);
  EXPECT_EQ(manager->Derived().recipesByCategory[0], data.recipes);
  // Stored records come first in their saved order, so 2 leads once 99 is dropped. The rows that
  // had no record follow in sheet order: 1, 3, 4, 5, 6, 7.
  EXPECT_EQ(IndexesOf(data.equips), (std::vector<int>{2, 1, 3, 4, 5, 6, 7}));
  // Types 5 and 3 share slot 2; type 1 is slot 0.
  EXPECT_EQ(data.furniture.size(), 3u);
  // The size is asserted first because the next lines index into the list. Within a slot the saved
  // order holds, so 6 stands before 1.
  ASSERT_EQ(manager->Furniture().GetFurnitureList(2).size(), 2u);
  EXPECT_EQ(manager->Furniture().GetFurnitureList(2)[0]->index, 6);
  EXPECT_EQ(manager->Furniture().GetFurnitureList(2)[1]->index, 1);
  ASSERT_EQ(manager->Furniture().GetFurnitureList(0).size(), 1u);
  EXPECT_EQ(manager->Furniture().GetFurnitureList(0)[0]->index, 2);
}

// By the sort value checked below, row 2 scores 2 x 99999 + 0 = 199998, row 1 scores 0 + 5 = 5 and
// the new row 7 scores 0, hence the order 2, 1, 7. The main list is not sorted this way: there the
// new record goes to the end.
TEST_F(DataManagerTest, NewEquipmentRowGetsItsRecordInItsKindListOnTheNextLoad) {
  {
    services::SaveFile file = OpenFile();
    // Saved before row 7 (a kind-0 hat) existed.
    file.SaveJson("equips", nlohmann::json::parse(
                                R"([{"index":1,"pieces":5},{"index":2,"level":2},
                                    {"index":3},{"index":4},{"index":5},{"index":6}])"));
  }
  auto manager = LoadedManager();

  ASSERT_EQ(manager->Data().equips.size(), 7u);
  EXPECT_EQ(manager->Data().equips.back()->index, 7);
  EXPECT_EQ(manager->Data().equips.back()->level, 0);
  // Sorted by level x 99999 + pieces, largest first.
  EXPECT_EQ(IndexesOf(manager->Derived().equipsByKind[0]), (std::vector<int>{2, 1, 7}));
  // Completed in memory only.
  EXPECT_EQ(manager->File()->LoadJson("equips")->size(), 6u);
}

// A stored zero counts as none stored, so the sum is made: 2 x 30 + 1 x 30 = 90. A stored 5 stays
// 5 although the purchases would give 60. The result is written only if some purchase matches a
// store row, even when it comes to 0.
TEST_F(DataManagerTest, VipPointsAreCountedFromStorePurchasesOnlyWhenNoneAreStored) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    const char* purchases;
    int expected;
    // Empty means that the key must be absent from the file, which is different from a stored 0.
    std::optional<int> savedAfter;
  };
  // Shop rows 4 and 5 are store rows of 30 points; row 0 is paid in gems; row 12 is an ad.
  const Case cases[] = {
      {"two store rows", std::nullopt, R"([{"index":4,"count":2},{"index":5,"count":1}])", 90, 90},
      {"stored zero", 0, R"([{"index":4,"count":2},{"index":5,"count":1}])", 90, 90},
      {"already counted", 5, R"([{"index":4,"count":2}])", 5, 5},
      {"no store row", std::nullopt, R"([{"index":0,"count":3},{"index":12,"count":1}])", 0,
       std::nullopt},
      {"a row worth nothing is still a match", std::nullopt, R"([{"index":4,"count":0}])", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      services::SaveFile file = OpenFile();
      if (c.stored) file.SaveInt("vipPoints", *c.stored);
      file.SaveJson("purchases", nlohmann::json::parse(c.purchases));
    }
    auto manager = LoadedManager();
    EXPECT_EQ(manager->Data().vipPoints, c.expected);
    EXPECT_EQ(manager->File()->LoadInt("vipPoints"), c.savedAfter);
  }
}

// Purchase 103 adds workplace 103 behind the stored 12, while purchase 4 adds nothing. The
// addition stays in memory and the file keeps [12], so the unlock has to be worked out again on
// each load; the second pass proves that it is.
TEST_F(DataManagerTest, WorkplacePackagePurchaseUnlocksItsWorkplaceOnEveryLoad) {
  {
    services::SaveFile file = OpenFile();
    file.SaveJson("purchases",
                  nlohmann::json::parse(R"([{"index":103,"count":1},{"index":4,"count":1}])"));
    file.SaveJson("unlockedWorks", nlohmann::json::parse("[12]"));
  }
  for (int load = 0; load < 2; ++load) {
    auto manager = LoadedManager();
    const MaskedIntList& unlocked = manager->Data().unlockedWorks;
    ASSERT_EQ(unlocked.size(), 2u);
    EXPECT_EQ(unlocked[0], 12);
    EXPECT_EQ(unlocked[1], 103);
    EXPECT_EQ(manager->File()->LoadJson("unlockedWorks"), nlohmann::json::parse("[12]"));
  }
}

TEST_F(DataManagerTest, StoredVersionIsRewrittenOnlyAboveOneZeroNine) {
  struct Case {
    const char* app;
    std::optional<std::string> stored;
    std::optional<std::string> after;
  };
  const Case cases[] = {
      {"1.0.9", "1.0.0", "1.0.0"},            // 109: not above
      {"1.1.0", "1.0.0", "1.1.0"},            // 110
      {"1.1.0", std::nullopt, std::nullopt},  // nothing stored: nothing written
      {"1.1.0", "1.1.0", "1.1.0"},           {"1.0.10", "1.0.9", "1.0.10"},
      {"0.9.99", "0.9.0", "0.9.0"},  // 0 x 100 + 9 x 10 + 99 would count as 189
      {"1.10.0", "1.9.0", "1.10.0"},         {"1.1", "1.0.0", "1.0.0"},  // not three parts
      {"1.1.0-beta", "1.0.0", "1.0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.app);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The temporary save file is destroyed at the end of this statement, before the manager opens
    // the same path.
    if (c.stored) OpenFile().SaveText("version", *c.stored);
    engine::Application::SetVersion(c.app);
    auto manager = LoadedManager();
    EXPECT_EQ(manager->File()->LoadText("version"), c.after);
  }
}

// The tick is reduced to its place in the day and must exceed 6: 17 in days of 10 gives 7, night;
// 16 gives 6 and 20 gives 0, both day. With 0 ticks per day there is nothing to divide by, and the
// tick itself is compared.
TEST_F(DataManagerTest, NightIsATickWithinTheDayAboveSix) {
  struct Case {
    float ticksPerDay;
    int tick;
    bool night;
  };
  const Case cases[] = {{10, 17, true}, {10, 16, false},   {10, 20, false}, {0, 7, true},
                        {0, 6, false},  {144, 150, false}, {144, 151, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ticksPerDay) + " / " + std::to_string(c.tick));
    Entity_Init init = AssetManager::Instance().Get<Entity_Init>();
    init.list[14].value = c.ticksPerDay;
    AssetManager::Instance().Set(init);
    // The constants are a shared instance taken from the sheet, so it is dropped after the sheet
    // changes; otherwise the manager could still see the previous case's day length.
    InitConstants::ResetInstance();
    auto manager = NewManager();
    manager->Data().tickCount = c.tick;
    EXPECT_EQ(manager->IsNight(), c.night);
  }
}

// No flush stands between the setters and the reads from the file, so a setter that only queued
// its value would fail here. The manager has not loaded a record either; the setters work without
// one.
TEST_F(DataManagerTest, ClockSettersStoreAtOnce) {
  auto manager = NewManager();
  const DateTime at(2024, 5, 6, 7, 8, 9);
  manager->SetTimeTick(33);
  manager->SetWeather(2);
  manager->SetNextTimerTime(at);
  // Moves the clock so that the stamp below has a time of its own to store.
  clock_->Advance(90);
  manager->StampClockTime();
  manager->SetBlocked(true);

  services::SaveFile& file = *manager->File();
  EXPECT_EQ(file.LoadInt("tickCount"), 33);
  EXPECT_EQ(file.LoadInt("weather"), 2);
  EXPECT_EQ(file.LoadLong("nextTickTime"), at.Ticks());
  EXPECT_EQ(manager->GetClockTime(), clock_->Now());
  EXPECT_EQ(file.LoadLong("lastLoginTime"), clock_->Now().Ticks());
  EXPECT_TRUE(manager->IsBlocked());
  EXPECT_EQ(file.LoadBool("isBlocked"), true);
}

TEST_F(DataManagerTest, ResetStartsOverWithANewRecordAndDropsThePendingSaves) {
  auto manager = LoadedManager();
  manager->Data().gold = BigNumber(9, 9);
  manager->Store().QueueSave(SavedValue::Gold);
  // A copy, since the reset replaces the record that holds the id.
  const std::string oldId = manager->GetUserId();

  manager->ResetGameData();

  EXPECT_FALSE(manager->IsLoaded());
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  EXPECT_TRUE(manager->Data().works.empty());
  EXPECT_TRUE(manager->Derived().equipsByKind[0].empty() &&
              manager->Derived().recipesByCategory[0].empty());
  EXPECT_NE(manager->GetUserId(), oldId);  // a fresh, unsaved id
  // A first load does not write gold, so the missing key shows that the queued save was dropped
  // and not written out during the reset.
  EXPECT_FALSE(manager->File()->HasKey("gold"));
}

// What the rules worked out from the old record goes with it: an import must not keep the old
// town's bonuses, offline cap or free cells.
TEST_F(DataManagerTest, ResetGameDataAlsoForgetsTheValuesWorkedOutFromTheRecord) {
  auto manager = LoadedManager();
  // This reference is used again after the reset, so the derived values have to be cleared in
  // place and not replaced by another object.
  DerivedValues& derived = manager->Derived();
  derived.abilityValues[3] = 25.0f;
  derived.maxOfflineMinutes = 480;
  derived.buildCells = {GridCell{1, 2}};
  derived.hasFreeCell = true;
  derived.highestWorkIndex = 7;
  derived.lastEnergyGain = BigNumber(5, 0);
  derived.averageFoodPrice[1] = BigNumber(3, 2);
  derived.cookCycleSeconds[2] = 40;
  derived.collectionNew[1] = {true};

  manager->ResetGameData();

  EXPECT_TRUE(derived.abilityValues.empty());
  EXPECT_EQ(derived.maxOfflineMinutes, 0);
  EXPECT_TRUE(derived.buildCells.empty());
  EXPECT_FALSE(derived.hasFreeCell);
  EXPECT_EQ(derived.highestWorkIndex, 0);
  EXPECT_TRUE(derived.lastEnergyGain.IsZero());
  EXPECT_TRUE(derived.averageFoodPrice[1].IsZero());
  EXPECT_EQ(derived.cookCycleSeconds[2], 0);
  EXPECT_TRUE(derived.collectionNew.empty());
}

// Loads twice through the shared instance and expects one InitStore call, so the repeated load
// must not start the store again.
TEST_F(DataManagerTest, TheSharedInstanceUsesTheDataFolderAndStartsTheStore) {
  struct RecordingOnline : NullOnlineServices {
    int inits = 0;
    void InitStore() override { ++inits; }
  };
  auto online = std::make_shared<RecordingOnline>();
  Ports::SetOnline(online);
  // The folder and the online port are set before this test first touches the shared instance,
  // whose save path is expected inside that folder.
  engine::Application::SetDataFolder(dir_);

  DataManager::Instance().LoadGameData();
  DataManager::Instance().LoadGameData();

  EXPECT_EQ(DataManager::Instance().Store().SaveFilePath(), dir_ / "save.db");
  EXPECT_TRUE(fs::exists(dir_ / "save.db"));
  EXPECT_EQ(online->inits, 1);
}

}  // namespace
}  // namespace game::testing
