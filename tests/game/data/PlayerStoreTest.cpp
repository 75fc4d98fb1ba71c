#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/PlayerStore.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

class PlayerStoreTest : public PlayerDataTest {
 protected:
  // The gold stored in the file as a fresh connection sees it, or none.
  std::optional<BigNumber> StoredGold() const {
    const std::optional<nlohmann::json> json = OpenFile().LoadJson("gold");
    if (!json) return std::nullopt;
    return json->get<BigNumber>();
  }
  void TearDown() override {
    services::SaveFile::SimulateDiskFault(services::SaveFile::DiskFault::None);
    PlayerDataTest::TearDown();
  }
  static void FailCommits(bool fail) {
    services::SaveFile::SimulateDiskFault(fail ? services::SaveFile::DiskFault::Full
                                               : services::SaveFile::DiskFault::None);
  }
};

TEST_F(PlayerStoreTest, EveryValueHasItsOwnKey) {
  std::set<std::string> keys;
  for (int v = 0; v <= static_cast<int>(SavedValue::Season); ++v) {
    keys.insert(std::string(PlayerStore::KeyOf(static_cast<SavedValue>(v))));
  }
  EXPECT_EQ(keys.size(), 44u);  // the 43 loaded values and the ground's season
  EXPECT_EQ(keys.count("unknown"), 0u);
}

TEST_F(PlayerStoreTest, QueuedSaveIsCoalescedUntilTheFlush) {
  auto manager = LoadedManager();
  manager->FlushPendingSaves();
  for (int i = 1; i <= 5; ++i) {
    manager->Data().gold = BigNumber(static_cast<float>(i), 3);
    manager->Store().QueueSave(SavedValue::Gold);
  }
  EXPECT_EQ(manager->PendingSaveCount(), 1u);
  EXPECT_EQ(StoredGold(), std::nullopt);

  manager->FlushPendingSaves();

  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  EXPECT_EQ(StoredGold(), BigNumber(5, 3));
}

TEST_F(PlayerStoreTest, AnAtOnceSaveWritesThePendingQueueInTheSameTransaction) {
  {
    auto manager = LoadedManager();
    manager->FlushPendingSaves();
    manager->Data().gold = BigNumber(7, 4);  // paid by a claim: deferred
    manager->Store().QueueSave(SavedValue::Gold);
    manager->Data().gem = 77;  // the claim's source, cleared at once
    manager->Store().Save(SavedValue::Gem);
    EXPECT_EQ(manager->PendingSaveCount(), 0u);
    // The process dies here: nothing is flushed.
  }
  EXPECT_EQ(StoredGold(), BigNumber(7, 4));
  EXPECT_EQ(OpenFile().LoadInt("gem"), 77);
}

TEST_F(PlayerStoreTest, QueuedSaveWithoutAFlushOrAFrameEndIsLost) {
  {
    auto manager = LoadedManager();
    manager->Data().gold = BigNumber(7, 4);
    manager->Store().QueueSave(SavedValue::Gold);
  }
  EXPECT_EQ(StoredGold(), std::nullopt);
}

TEST_F(PlayerStoreTest, TheEndOfAFrameThatQueuedSomethingWritesTheQueue) {
  engine::World world;
  auto manager = LoadedManager();
  world.Step(1.0 / 60);  // writes what loading queued
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  EXPECT_TRUE(OpenFile().HasKey("recipes"));

  manager->Data().gold = BigNumber(2, 6);
  manager->Store().QueueSave(SavedValue::Gold);
  manager->Store().QueueSave(SavedValue::CounterFoods);
  world.Step(1.0 / 60);

  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  EXPECT_EQ(StoredGold(), BigNumber(2, 6));
  EXPECT_TRUE(OpenFile().HasKey("counterFoods"));

  // A store gone before its frame ends leaves nothing behind that could fire.
  manager->Store().QueueSave(SavedValue::Gold);
  manager.reset();
  world.Step(1.0 / 60);
}

TEST_F(PlayerStoreTest, SaversMarkedWhenLoadedWaitForTheLoad) {
  auto manager = NewManager();
  manager->Store().Save(SavedValue::Gold);
  manager->Store().Save(SavedValue::Works);
  manager->Store().Save(SavedValue::Energy);
  manager->Store().QueueSave(SavedValue::Gold);
  manager->FlushIfQueued();  // not loaded: the queue waits

  EXPECT_FALSE(OpenFile().HasKey("gold"));
  EXPECT_FALSE(OpenFile().HasKey("works"));
  EXPECT_TRUE(OpenFile().HasKey("energy"));
  EXPECT_EQ(manager->PendingSaveCount(), 1u);

  // An explicit flush runs the queue; a saver that finds the record unloaded writes nothing.
  manager->FlushPendingSaves();
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
  EXPECT_FALSE(OpenFile().HasKey("gold"));
}

TEST_F(PlayerStoreTest, GroundSeasonIsStoredWithoutARecordField) {
  auto manager = NewManager();
  manager->Store().SaveSeason(3);
  EXPECT_EQ(OpenFile().LoadInt("groundSeason"), 3);
}

// A disk that fills and empties again: every save made while commits fail is written by the
// first commit that succeeds, and a reload finds it all.
TEST_F(PlayerStoreTest, SavesMadeWhileCommitsFailAreWrittenByTheNextCommit) {
  {
    auto manager = LoadedManager();
    manager->FlushPendingSaves();
    manager->Mail().AddMail(2, 3, 10, "gift", true);  // ten gems
    const int gems = manager->Data().gem;

    FailCommits(true);
    ASSERT_TRUE(manager->Mail().TakeMail(*manager->Data().mails.front()));
    manager->Data().gold = BigNumber(7, 4);  // unrelated gold, queued
    manager->Store().QueueSave(SavedValue::Gold);
    manager->FlushPendingSaves();
    EXPECT_EQ(manager->Data().gem, gems + 10);
    EXPECT_EQ(OpenFile().LoadInt("gem").value_or(gems), gems) << "nothing reached the file yet";

    FailCommits(false);
    manager->Store().SaveSeason(2);  // the next at-once save writes everything pending with it
    EXPECT_EQ(manager->PendingSaveCount(), 0u);
  }
  auto reloaded = LoadedManager();
  EXPECT_TRUE(reloaded->Data().mails.empty()) << "the mail was taken";
  EXPECT_EQ(reloaded->Data().gem, 50 + 10) << "and its gems arrived";
  EXPECT_EQ(reloaded->Data().gold, BigNumber(7, 4));
  EXPECT_EQ(OpenFile().LoadInt("groundSeason"), 2);
}

// The outer commit of a change written together fails: the change and the queue before it stay
// pending, and land whole with the next commit.
TEST_F(PlayerStoreTest, AChangeWrittenTogetherThatFailsStaysQueuedWhole) {
  {
    auto manager = LoadedManager();
    manager->FlushPendingSaves();
    manager->Data().gold = BigNumber(7, 4);
    manager->Store().QueueSave(SavedValue::Gold);

    FailCommits(true);
    manager->Store().WriteTogether([&] {
      manager->Data().gem = 40;  // the price
      manager->Store().Save(SavedValue::Gem);
      manager->Data().coin = 9;  // the goods
      manager->Store().Save(SavedValue::Coin);
    });
    EXPECT_EQ(manager->PendingSaveCount(), 3u);
    EXPECT_EQ(StoredGold(), std::nullopt);

    FailCommits(false);
    manager->FlushIfQueued();  // the next frame's flush
    EXPECT_EQ(manager->PendingSaveCount(), 0u);
  }
  auto reloaded = LoadedManager();
  EXPECT_EQ(reloaded->Data().gold, BigNumber(7, 4));
  EXPECT_EQ(reloaded->Data().gem, 40);
  EXPECT_EQ(reloaded->Data().coin, 9);
}

// A folder where the save file should be: the game plays on, says why nothing is saved, and
// saves again once the file can be made.
TEST_F(PlayerStoreTest, ASaveFileThatCannotBeOpenedIsReportedAndTriedAgainAtEachSave) {
  fs::create_directories(SavePath());
  auto manager = LoadedManager();
  const std::string reason = manager->SaveUnavailableReason();
  EXPECT_FALSE(reason.empty());

  manager->Data().gem = 42;
  EXPECT_FALSE(manager->Store().Save(SavedValue::Gem));
  EXPECT_EQ(manager->SaveUnavailableReason(), reason);

  fs::remove_all(SavePath());
  manager->Data().coin = 8;
  EXPECT_TRUE(manager->Store().Save(SavedValue::Coin));
  EXPECT_EQ(manager->SaveUnavailableReason(), "");
  EXPECT_EQ(OpenFile().LoadInt("gem"), 42) << "what could not be saved before went with it";
  EXPECT_EQ(OpenFile().LoadInt("coin"), 8);
}

// Each load of a file with an unreadable value keeps a copy of its own before the first write,
// and a value the game cannot hold is never written back as null.
TEST_F(PlayerStoreTest, ADamagedValueLoadsAsAbsentAfterTheWholeFileIsCopiedAside) {
  const nlohmann::json damaged[] = {
      {{"m", 1e39}, {"e", 2}},          // past the float range
      {{"m", nullptr}, {"e", 2}},       // a NaN once written out
      {{"m", 2.5}, {"e", 5000000000}},  // past a 32-bit exponent
      {{"mantissa", 2.5}},              // the wrong shape
  };
  for (std::size_t i = 0; i < std::size(damaged); ++i) {
    SCOPED_TRACE(damaged[i].dump());
    OpenFile().SaveJson("gold", damaged[i]);
    engine::LogCapture capture;
    auto manager = LoadedManager();
    EXPECT_EQ(manager->Data().gold,
              BigNumber(static_cast<float>(InitConstants::Instance().StartGold()), 0));
    manager->Currency().AddGold(5);
    manager->FlushPendingSaves();

    fs::path copy = SavePath();
    copy += ".damaged-" + std::to_string(i + 1);
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_TRUE(capture.Contains(copy.string()));
    std::ifstream in(copy, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::optional<services::SaveFile> kept = services::SaveFile::OpenFromBytes(bytes);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->LoadJson("gold"), damaged[i]) << "the old value is kept in the copy";
    EXPECT_EQ(StoredGold(), manager->Data().gold);
  }
}

}  // namespace
}  // namespace game::testing
