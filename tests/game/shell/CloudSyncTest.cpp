// The cloud copy of the save: which copy wins, the silent import, the save choice, imports in the
// start scene and on the stage, odd slot contents, and two devices sharing one cloud folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/SavedValues.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameScenes.h"
#include "game/shell/UI_SelectSave.h"
#include "game/stage/Spawn.h"
#include "services/mobile/SimulatedGameServices.h"
#include "services/save/SaveFile.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

namespace fs = std::filesystem;
using game::DataManager;
using game::GameManager;
using Bytes = GameManager::Bytes;

// Written directly into save files by these tests, so it must equal the key under which the game
// stores its tickCount.
constexpr const char* kTicks = "tickCount";

class CloudFixture : public game::testing::ShellTest {
 protected:
  // The sheets are loaded before any scene, and LoadAll has to return an empty list. LoadScene
  // only requests the change, so ApplyPendingLoad carries it out at once and each test body begins
  // in the start scene without having run a frame.
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(game::AssetManager::Instance().LoadAll(std::string(CATTOWN_FIXTURES) + "/sheets"),
              std::vector<std::string>{});
    game::GameScenes::Register(world().scenes());
    world().scenes().LoadScene(GameManager::kReadySceneName);
    world().scenes().ApplyPendingLoad();
  }

  GameManager& Shell() { return GameManager::Instance(); }
  // Asks for the current instance on every call. Tests replace the DataManager by ResetInstance,
  // and a reference kept from before would point into the destroyed one.
  services::SaveFile& Local() { return *DataManager::Instance().File(); }
  const std::string& Active() { return world().scenes().ActiveScene().name(); }

  // A save of another device holding only what the comparison reads.
  Bytes OtherSave(int ticks, int generation, int works = 0) {
    // The running number gives each save its own file. With a shared name the second call would
    // reopen the first save and the two downloads could not be told apart.
    const fs::path path = dir_ / ("other-" + std::to_string(next_++) + ".db");
    auto file = services::SaveFile::Open(path);
    file->SaveInt(kTicks, ticks);
    file->SaveInt(GameManager::kSaveIndexKey, generation);
    nlohmann::json list = nlohmann::json::array();
    // Empty objects are enough where only the number of workplaces matters: works = 3 stores [{},
    // {}, {}].
    for (int i = 0; i < works; ++i) list.push_back(nlohmann::json::object());
    file->SaveJson("works", list);
    return file->RawBytes();
  }
  // Ticks tell how long a game was played. The generation rises when a choice or an import settles
  // which copy counts, so the two can disagree.
  void SetLocal(int ticks, int generation) {
    Local().SaveInt(kTicks, ticks);
    Local().SaveInt(GameManager::kSaveIndexKey, generation);
  }
  std::vector<game::UI_SelectSave*> Windows() {
    return world().FindObjectsOfType<game::UI_SelectSave>(true);
  }
  fs::path Backup() { return dir_ / "save.db.backup"; }

  int next_ = 0;
};

// One meeting of two copies, each given as ticks and generation. The outcome is Keep for the
// device's file, Import for taking the cloud silently, and Ask for opening the choice window.
struct Case {
  const char* name;
  int cloudTicks, cloudGeneration, localTicks, localGeneration;
  enum { Keep, Import, Ask } outcome;
};

class CloudDecision : public CloudFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(CloudDecision, TheNewerCopyWinsOrThePlayerIsAsked) {
  const Case& c = GetParam();
  SetLocal(c.localTicks, c.localGeneration);
  // Taken after SetLocal, so that a later difference can come only from the cloud read. Comparing
  // raw bytes also catches a write that stores the same values in another way.
  const Bytes before = Local().RawBytes();
  Shell().ReadSavedGame(nullptr, OtherSave(c.cloudTicks, c.cloudGeneration), {});
  switch (c.outcome) {
    case Case::Keep:
      EXPECT_TRUE(Shell().CloudReadComplete());
      EXPECT_EQ(Local().RawBytes(), before) << "nothing is written";
      EXPECT_TRUE(Windows().empty());
      break;
    case Case::Import:
      EXPECT_TRUE(Shell().CloudReadComplete());
      EXPECT_EQ(Local().LoadInt(kTicks, -1), c.cloudTicks);
      // The import stores the cloud's generation plus one, so this device now counts as later than
      // the copy it took. A cloud copy of generation 0 becomes 1 here.
      EXPECT_EQ(Local().LoadInt(GameManager::kSaveIndexKey, -1), c.cloudGeneration + 1);
      EXPECT_TRUE(fs::exists(Backup()));
      // The import leaves the workplace timers as the other device wrote them and only sets this
      // flag. CheckResetTimeData does the moving later.
      EXPECT_TRUE(Shell().needResetTimeData());
      EXPECT_TRUE(Windows().empty());
      break;
    case Case::Ask:
      // The load stays unfinished while the question is open. Uploads wait for it, so the cloud
      // copy cannot be overwritten before the player has answered.
      EXPECT_FALSE(Shell().CloudReadComplete()) << "the choice is still open";
      EXPECT_EQ(Windows().size(), 1u);
      EXPECT_TRUE(Shell().IsSelectSave_ing());
      EXPECT_EQ(Local().RawBytes(), before);
      break;
  }
}

// The rows sit on both sides of the limits for a silent import. Cloud 4 against device 0 is
// imported but 3 against 0 asks, and 10 against 2 is imported but 10 against 3 asks.
// FewerTicksLaterGeneration shows that a later generation prevents a silent Keep even with 1 tick
// against 9.
INSTANTIATE_TEST_SUITE_P(Copies, CloudDecision,
                         ::testing::Values(Case{"EqualCopies", 5, 1, 5, 1, Case::Keep},
                                           Case{"DeviceAhead", 4, 0, 9, 0, Case::Keep},
                                           Case{"FreshDeviceNewerCloud", 10, 0, 2, 0, Case::Import},
                                           Case{"FreshDeviceZeroTicks", 4, 0, 0, 0, Case::Import},
                                           Case{"CloudTooYoungToTakeSilently", 3, 0, 0, 0,
                                                Case::Ask},
                                           Case{"DevicePastAFreshGame", 10, 0, 3, 0, Case::Ask},
                                           Case{"FewerTicksLaterGeneration", 1, 5, 9, 2, Case::Ask},
                                           Case{"MoreTicksSameGeneration", 20, 2, 9, 2, Case::Ask}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CloudFixture, OddSlotContentIsIgnoredAndTheLocalFileStaysAsItWas) {
  SetLocal(1, 0);
  const Bytes before = Local().RawBytes();
  Bytes noise(4096);
  // The cast keeps the low eight bits, giving the same bytes in each run: 11, 48, 85 and so on.
  // They do not begin with the header of a SQLite file, so this slot cannot even be opened as a
  // database.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // Another program's database: a SQLite file without our values.
  auto foreign = services::SaveFile::Open(dir_ / "foreign.db");
  foreign->SaveText("name", "not a cat town");
  // Our values with the wrong types.
  auto wrongTypes = services::SaveFile::Open(dir_ / "wrong.db");
  // The text looks like a number on purpose. Reading it as 100 would put this slot far ahead of
  // the local tick count of 1 and lead to an import or a question.
  wrongTypes->SaveText(kTicks, "100");
  wrongTypes->SaveInt(GameManager::kSaveIndexKey, 3);
  for (const Bytes& slot : {Bytes{}, noise, foreign->RawBytes(), wrongTypes->RawBytes()}) {
    Shell().CloudLoad();
    Shell().ReadSavedGame(nullptr, slot, {});
    EXPECT_TRUE(Shell().CloudReadComplete()) << "later uploads may fill the slot";
    EXPECT_EQ(Local().RawBytes(), before);
    EXPECT_FALSE(fs::exists(Backup()));
    EXPECT_TRUE(Windows().empty());
  }
}

TEST_F(CloudFixture, FailuresEndTheLoadAndUploadsWaitForTheLoad) {
  Shell();  // listening for the sign-in
  platform_->Initialize();
  platform_->SignIn();
  // The failure must be arranged before the sign-in completes, because completing it already
  // starts the read.
  platform_->FailReads("the disk is asleep");
  platform_->CompleteSignIn(true);  // the sign-in starts the load
  EXPECT_FALSE(Shell().CloudReadComplete());
  // Requested while the read is still pending. The request is dropped, not queued: nothing is
  // written when the pending calls complete, and the later CloudSave yields exactly one write.
  Shell().CloudSave();
  platform_->CompleteSavedGames();
  EXPECT_TRUE(platform_->slotWrites().empty()) << "no upload before the cloud copy was seen";
  EXPECT_TRUE(Shell().CloudReadComplete()) << "a failed read still ends the load";

  Shell().CloudSave();
  platform_->CompleteSavedGames();
  ASSERT_EQ(platform_->slotWrites().size(), 1u);
  EXPECT_EQ(platform_->slotWrites()[0].slot, GameManager::kCloudSlotName);
  // Opening the uploaded bytes as a save file proves that the slot received a whole database that
  // another device can read.
  auto uploaded = services::SaveFile::OpenFromBytes(platform_->slotWrites()[0].bytes);
  ASSERT_TRUE(uploaded.has_value());
  EXPECT_TRUE(uploaded->HasKey(GameManager::kSaveIndexKey)) << "every upload can be compared";
  EXPECT_TRUE(uploaded->HasKey(kTicks));
}

TEST_F(CloudFixture, TheChoiceAsksOnceConfirmsAndKeepsOrTakes) {
  // The device has 9 ticks, too many for a fresh game, so neither of the two downloads may be
  // taken silently.
  SetLocal(9, 0);
  Shell().ReadSavedGame(nullptr, OtherSave(20, 4, 3), {});
  // The second download replaces the first behind the same window. Its generation 6 is the one
  // that counts when the answer is given.
  Shell().ReadSavedGame(nullptr, OtherSave(30, 6, 5), {});
  ASSERT_EQ(Windows().size(), 1u) << "two loads, one question";
  game::UI_SelectSave& choice = *Windows()[0];
  Frames(1);
  engine::Node* confirm = choice.node().Find(game::UI_SelectSave::kConfirmPanel);
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(confirm->activeSelf());

  // NO only closes the confirmation.
  choice.SelectCloud();
  EXPECT_TRUE(confirm->activeSelf());
  choice.ConClickNo();
  EXPECT_FALSE(confirm->activeSelf());
  EXPECT_EQ(Local().LoadInt(kTicks, -1), 9);

  // Keeping the device in the start scene stores the next generation and uploads nothing.
  choice.SelectDevice();
  EXPECT_FALSE(choice.cloudChosen());
  choice.OnClickYes();
  // The answered window goes away during this frame, so the empty list is checked only afterwards.
  Frames(1);
  EXPECT_TRUE(Shell().CloudReadComplete());
  EXPECT_EQ(Local().LoadInt(GameManager::kSaveIndexKey, -1), 7) << "the newest download's + 1";
  EXPECT_EQ(Local().LoadInt(kTicks, -1), 9);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(Shell().selectSaveUI(), nullptr);
  EXPECT_EQ(platform_->PendingSavedGames(), 0);

  // Asked again, YES on the cloud copy imports it.
  Shell().ReadSavedGame(nullptr, OtherSave(40, 9), {});
  ASSERT_EQ(Windows().size(), 1u);
  Windows()[0]->SelectCloud();
  // No frame is needed before the checks, since in the start scene YES imports at once. On the
  // stage the import goes through a scene change instead.
  Windows()[0]->OnClickYes();
  EXPECT_EQ(Local().LoadInt(kTicks, -1), 40);
  EXPECT_EQ(Local().LoadInt(GameManager::kSaveIndexKey, -1), 10);
  auto backup = services::SaveFile::Open(Backup());
  EXPECT_EQ(backup->LoadInt(kTicks, -1), 9) << "the device's game is kept beside the import";
}

// Covers timers written by another device. Each is moved by whole cycles until less than one cycle
// separates it from now, so the progress within the cycle survives.
TEST_F(CloudFixture, ResettingTimersKeepsThePhaseAndLeavesCyclelessWorkplacesAlone) {
  // Workplace 5 has no cycle in this test.
  game::Entity_Work sheet = game::AssetManager::Instance().Get<game::Entity_Work>();
  for (auto& row : sheet.list) {
    if (row.index.Get() == 5) row.completeTime = 0;
  }
  // The loop changed a local copy of the sheet, and the game sees the missing cycle only after
  // this call.
  game::AssetManager::Instance().Set(sheet);

  const services::DateTime now = clock_->Now();
  // A second DataManager with a file of its own plays the other device, so its save has the real
  // format and not just the compared values.
  DataManager other(dir_ / "device-b.db");
  other.LoadGameData();
  // Expected values are the remainder after whole cycles, with the sign kept. At 10 s, -95 loses
  // nine cycles and becomes -5, and 25 becomes 5. At 30 s, -30 becomes 0. Without a cycle there is
  // nothing to divide by, so -1000 stays.
  struct Stamp {
    int workIndex;
    double secondsFromNow;
    double expected;
  };
  // Cycles of 10 s (0), 30 s (2) and none (5).
  const std::vector<Stamp> stamps{
      {0, -95.0, -5.0}, {2, -30.0, 0.0}, {0, 25.0, 5.0}, {5, -1000.0, -1000.0}};
  other.Data().works.clear();
  for (const Stamp& s : stamps) {
    auto work = std::make_shared<game::WorkData>();
    work->workIndex = s.workIndex;
    work->lastTime = now.AddSeconds(s.secondsFromNow);
    other.Data().works.push_back(work);
  }
  // Only the workplaces go through the store, then the two compared values are written beside
  // them. RawBytes has to come last, or the copy would lack some of this.
  other.Store().Save(game::SavedValue::Works);
  other.File()->SaveInt(kTicks, 50);
  other.File()->SaveInt(GameManager::kSaveIndexKey, 0);
  const Bytes bytes = other.File()->RawBytes();

  Shell().ReadSavedGame(nullptr, bytes, {});  // a fresh device: taken silently
  ASSERT_TRUE(Shell().needResetTimeData());
  // Called by hand because no scene change happens in this test. It also clears the flag, so the
  // timers are not moved a second time.
  Shell().CheckResetTimeData();
  EXPECT_FALSE(Shell().needResetTimeData());
  const auto& works = DataManager::Instance().Data().works;
  ASSERT_EQ(works.size(), stamps.size());
  for (std::size_t i = 0; i < stamps.size(); ++i) {
    EXPECT_NEAR((works[i]->lastTime - now).TotalSeconds(), stamps[i].expected, 1e-3) << i;
  }
  // Saved: a fresh read sees the moved timers.
  DataManager::ResetInstance();
  DataManager::Instance().LoadGameData();
  EXPECT_NEAR((DataManager::Instance().Data().works[0]->lastTime - now).TotalSeconds(), -5.0, 1e-3);
}

TEST_F(CloudFixture, TakingTheCloudOnTheStageRestartsWithTheImportedGame) {
  Frames(60);
  ASSERT_EQ(Active(), GameManager::kStageSceneName);
  DataManager::Instance().LoadGameData();
  // 30 ticks against 500 in the same generation: the device is past a fresh game, so the window
  // must appear.
  SetLocal(30, 0);
  const services::DateTime now = clock_->Now();

  DataManager other(dir_ / "device-b.db");
  other.LoadGameData();
  other.Data().works.clear();
  for (int index : {0, 2}) {
    auto work = std::make_shared<game::WorkData>();
    work->workIndex = index;
    // 3607 s is 7 s more than a whole number of cycles, both at 10 s and at 30 s. After the move
    // the timers should lie about 7 s back, well inside the range checked at the end.
    work->lastTime = now.AddSeconds(-3600.0 - 7.0);
    other.Data().works.push_back(work);
  }
  other.Store().Save(game::SavedValue::Works);
  other.File()->SaveInt(kTicks, 500);
  other.File()->SaveInt(GameManager::kSaveIndexKey, 0);

  Shell().ReadSavedGame(nullptr, other.File()->RawBytes(), {});
  ASSERT_EQ(Windows().size(), 1u);
  Windows()[0]->SelectCloud();
  Windows()[0]->OnClickYes();
  // Two frames are enough to reach the start scene but too few to leave it again. The 60 frames
  // after that cover the import and the way back to the stage.
  Frames(2);
  EXPECT_EQ(Active(), GameManager::kReadySceneName) << "back to the start scene to import";
  Frames(60);
  ASSERT_EQ(Active(), GameManager::kStageSceneName);
  DataManager& data = DataManager::Instance();
  EXPECT_TRUE(data.IsLoaded());
  EXPECT_EQ(data.Data().tickCount, 500);
  ASSERT_EQ(data.Data().works.size(), 2u);
  for (const auto& work : data.Data().works) {
    const double behind = (now - work->lastTime).TotalSeconds();
    EXPECT_GE(behind, 0.0);
    EXPECT_LT(behind, 30.0) << "less than one cycle behind the device's clock";
  }
  EXPECT_FALSE(Shell().needResetTimeData());
}

TEST_F(CloudFixture, TwoDevicesShareOneCloudFolder) {
  const fs::path cloud = dir_ / "cloud";
  // Replaces the fixture's platform with one that keeps slots as files in a folder, so both
  // devices reach the same copy. From here on the test talks to GameServices::Current() and
  // advances it by frames.
  services::GameServices::SetCurrent(services::SimulatedGameServices::WithCloudFolder(cloud));
  services::GameServices::Current().Initialize();
  services::GameServices::Current().SignIn();
  Frames(2);
  ASSERT_TRUE(services::GameServices::Current().IsSignedIn());
  // Drops the loaded game before pointing to another folder, so the next Instance() opens that
  // device's file. The GameManager is not replaced, which means its CloudReadComplete state
  // carries over from one device to the other.
  const auto useDevice = [&](const char* name) {
    DataManager::ResetInstance();
    engine::Application::SetDataFolder(dir_ / name);
  };

  // Device A plays a while and saves to the cloud.
  useDevice("device-a");
  SetLocal(50, 0);
  // Device A never loads in this test, and without the flag CloudSave would be held back.
  Shell().SetCloudReadComplete(true);
  Shell().CloudSave();
  Frames(3);
  EXPECT_TRUE(fs::exists(cloud / (std::string(GameManager::kCloudSlotName) + ".slot")));

  // Device B, fresh, loads it without asking.
  useDevice("device-b");
  // 0 ticks against 50 in the same generation meets the rule for a silent import, which leaves B
  // with generation 1.
  SetLocal(0, 0);
  Shell().CloudLoad();
  Frames(3);
  EXPECT_TRUE(Shell().CloudReadComplete());
  EXPECT_EQ(Local().LoadInt(kTicks, -1), 50);
  EXPECT_EQ(Local().LoadInt(GameManager::kSaveIndexKey, -1), 1);

  // A plays on with the older generation: B, which took the cloud later, is asked.
  useDevice("device-a");
  // A still has generation 0. Its upload is let through because B's finished load left the shared
  // flag set.
  Local().SaveInt(kTicks, 80);
  Shell().CloudSave();
  Frames(3);
  useDevice("device-b");
  // B holds 50 ticks of generation 1 and the cloud 80 ticks of generation 0. More ticks but an
  // older generation give no clear winner, so B keeps its file until the player decides.
  Shell().CloudLoad();
  Frames(3);
  EXPECT_FALSE(Shell().CloudReadComplete());
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Local().LoadInt(kTicks, -1), 50);
}

}  // namespace
