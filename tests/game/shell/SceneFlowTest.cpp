// Launch -> start scene -> stage, scene moves and their actions, and the blocked-player scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/ProgressBar.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/shell/BlockControl.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameScenes.h"
#include "game/shell/InitLoading.h"
#include "game/shell/SoundManager.h"
#include "game/stage/Spawn.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using game::GameManager;
using SceneFlowTest = game::testing::ShellTest;

class SceneFlowFixture : public SceneFlowTest {
 protected:
  // LoadScene only queues the move. Applying it here makes the start scene active before the first
  // frame, so the frame counts in the tests begin at zero.
  void SetUp() override {
    SceneFlowTest::SetUp();
    game::GameScenes::Register(world().scenes());
    world().scenes().LoadScene(GameManager::kReadySceneName);
    world().scenes().ApplyPendingLoad();
  }
  const std::string& Active() { return world().scenes().ActiveScene().name(); }
  float Bar() {
    auto* loading = world().FindObjectOfType<game::InitLoading>();
    engine::ProgressBar* bar = loading ? loading->progressBar() : nullptr;
    // ADD_FAILURE is used because a fatal check cannot return a float; the -1 lies outside what
    // the bar can show.
    if (!bar) {
      ADD_FAILURE() << "no loading bar";
      return -1.0f;
    }
    return bar->value();
  }
};

TEST_F(SceneFlowFixture, TheStartSceneFillsItsBarThenMovesToTheStageWithItsActionRunOnce) {
  // One frame of the start scene is enough to ask for the sign-in, bring up the platform and start
  // the clock.
  Frames(1);
  EXPECT_EQ(platform_->signInRequests(), 1);
  EXPECT_TRUE(platform_->IsInitialized());
  EXPECT_TRUE(clock_->IsPlaying());

  // 0.1 s of waiting, then the bar at 1.5 a second: full after 0.1 + 0.67 s, some 46 frames.
  Frames(30);
  EXPECT_EQ(Active(), GameManager::kReadySceneName);
  // After 31 frames, about 0.52 s, some 0.42 s of filling at 1.5 a second give a bar near 0.63.
  const float partWay = Bar();
  EXPECT_GT(partWay, 0.2f);
  EXPECT_LT(partWay, 1.0f);
  // These checks bracket the expected frame 46: at 45 frames the start scene is still active, at
  // 49 the stage has taken over.
  Frames(14);
  EXPECT_EQ(Active(), GameManager::kReadySceneName);
  Frames(4);
  ASSERT_EQ(Active(), GameManager::kStageSceneName);
  EXPECT_TRUE(GameManager::Instance().IsStageScene());
  EXPECT_TRUE(GameManager::Instance().IsMoveScene());
  EXPECT_NE(game::Spawn::Instance(), nullptr);

  // From the stage, an action given with a move runs once, when the new scene enters.
  int ran = 0;
  GameManager::Instance().MoveScene(GameManager::kReadySceneName, [&] { ++ran; });
  Frames(2);
  EXPECT_EQ(Active(), GameManager::kReadySceneName);
  EXPECT_EQ(ran, 1);
  // The start scene fills its bar again and moves on to the stage by itself. The count stays at 1,
  // so the action was dropped after its first run.
  Frames(60);
  EXPECT_EQ(Active(), GameManager::kStageSceneName);
  EXPECT_EQ(ran, 1);
}

TEST_F(SceneFlowFixture, ThePlayerIsToldOnTheStageWhenProgressCannotBeSaved) {
  for (const bool saveable : {true, false}) {
    SCOPED_TRACE(saveable ? "a save file" : "a folder where the save file goes");
    game::CommonPopupManager::Instance().ClosePopupNoInvoke();
    // The old data manager is let go before its file is removed, and the next use opens the path
    // afresh. A folder at that path cannot be opened as a file, which is how the failing case is
    // made.
    game::DataManager::ResetInstance();
    std::filesystem::remove_all(dir_ / "save.db");
    if (!saveable) std::filesystem::create_directories(dir_ / "save.db");
    game::InitLoading::WarnIfSaveUnavailable();
    // Closing without callbacks at the top of the loop clears the previous round's popup, so an
    // open one here belongs to this round.
    EXPECT_EQ(game::CommonPopupManager::Instance().IsOpenPopup(), !saveable);
  }
}

TEST_F(SceneFlowFixture, LoadingTheShippedGameHandsItsSoundsToTheInterface) {
  game::GameLoader loader(game::GameLoader::Paths{CATTOWN_ASSETS, CATTOWN_ATLAS_DIR});
  ASSERT_TRUE(loader.RunAll()) << (loader.errors().empty() ? "" : loader.errors().front());
  // The null speaker records what is played. Exactly one entry proves that the loader's sound bank
  // reached the sound manager and that the purchase clip was found in it.
  engine::NullAudioBackend& speaker = engine::AudioDevice::UseNull();
  game::SoundManager::Instance().Purchase();
  ASSERT_EQ(speaker.played().size(), 1u);
  EXPECT_EQ(speaker.played()[0].clip, "purchase_chime");
}

TEST_F(SceneFlowFixture, MovingToTheActiveSceneDoesNothingAndOnlyTheLastActionRuns) {
  Frames(1);
  GameManager& manager = GameManager::Instance();
  bool dropped = false;
  // The start scene is already active, so no load is queued and the action is thrown away, not
  // kept for later. Calling InitScene by hand below would run it if it had been kept.
  manager.MoveScene(GameManager::kReadySceneName, [&] { dropped = true; });
  EXPECT_FALSE(world().scenes().HasPendingLoad());
  EXPECT_FALSE(manager.IsMoveScene());
  manager.InitScene();
  EXPECT_FALSE(dropped);

  int which = 0;
  // Both moves are asked for before a frame passes, so there is a single scene change and the
  // second action replaces the first.
  manager.MoveScene(GameManager::kStageSceneName, [&] { which = 1; });
  manager.MoveScene(GameManager::kStageSceneName, [&] { which = 2; });
  Frames(1);
  EXPECT_EQ(Active(), GameManager::kStageSceneName);
  EXPECT_EQ(which, 2);
  Frames(1);
  EXPECT_FALSE(dropped);
}

TEST_F(SceneFlowFixture, TheLoaderRunsOneStepAFrameAndHoldsTheBarBackUntilItIsDone) {
  // A loader over a folder that does not exist: the first step fails and the game stays put.
  auto loader = std::make_shared<game::GameLoader>(
      game::GameLoader::Paths{dir_ / "no-assets", dir_ / "no-atlases"});
  int failures = 0;
  loader->onFailure = [&](const game::GameLoader&) { ++failures; };
  // The first step is run by hand, which leaves the failing one as the next for the start scene to
  // run.
  ASSERT_TRUE(loader->RunNext());  // the art: a missing atlas only logs
  game::InitLoading::SetLoader(loader);
  // The bar alone would be full after some 46 frames, so 120 show that the failed loader is what
  // keeps the scene from moving. A count of 1 also shows that the failed step is not tried again.
  Frames(120);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(loader->errors().empty());
  EXPECT_EQ(Active(), GameManager::kReadySceneName);
  // The bar may not run ahead of the share of steps that the loader has finished.
  EXPECT_LE(Bar(), loader->Progress());
}

TEST_F(SceneFlowFixture, TheBlockedPlayerSceneStopsTheSharedRoutinesAndOffersMailAndQuit) {
  Frames(1);
  GameManager& manager = GameManager::Instance();
  bool late = false;
  manager.DoDelayAction([&] { late = true; }, &GameManager::wait1);
  manager.MoveScene(GameManager::kBlockSceneName);
  // The wait of one second would be over after about 60 of these 90 frames, so the action had time
  // to run if it had survived the move.
  Frames(90);
  EXPECT_FALSE(late) << "a move to the blocked-player scene stops every shared routine";
  EXPECT_EQ(Active(), GameManager::kBlockSceneName);
  auto* block = world().FindObjectOfType<game::BlockControl>();
  ASSERT_NE(block, nullptr);

  block->SendSupportMail();
  ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
  EXPECT_EQ(engine::Application::OpenedUrls()[0].rfind("mailto:", 0), 0u);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  block->Quit();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(SceneFlowFixture, AnOpenSaveChoiceWindowDelaysTheMoveOneFrameAndGoesAlongToTheStage) {
  GameManager& manager = GameManager::Instance();
  // Frames from a move back to the start scene until the stage is active again.
  auto framesToStage = [&](bool withWindow) {
    // One frame completes the move to the start scene; the window is created after it, under the
    // interface root of that scene.
    manager.MoveScene(GameManager::kReadySceneName);
    Frames(1);
    if (withWindow) {
      engine::Node& window = engine::Node::Create("SelectSave", manager.GetRootUI());
      manager.SetSelectSaveUI(&window);
    }
    int frames = 0;
    // The limit of 200 ends the loop if the stage is never reached, so the test fails instead of
    // hanging.
    while (Active() != GameManager::kStageSceneName && frames < 200) {
      Frames(1);
      ++frames;
    }
    return frames;
  };
  Frames(60);
  ASSERT_EQ(Active(), GameManager::kStageSceneName);
  const int plain = framesToStage(false);
  // Both runs take the same path and differ only in the window, so the extra frame is the cost of
  // carrying it along.
  EXPECT_EQ(framesToStage(true), plain + 1);
  engine::Node* window = manager.selectSaveUI();
  ASSERT_NE(window, nullptr);
  // The window must hang under the new scene's interface root; left in the start scene, it would
  // go away with it.
  EXPECT_EQ(window->parent(), manager.GetRootUI());
  EXPECT_EQ(&window->parent()->scene(), &world().scenes().ActiveScene());
}

TEST_F(SceneFlowFixture, ThePlatformIdIsStoredAtTheFirstSignInOnly) {
  // LoadAll returns its errors, so an empty list means success.
  ASSERT_TRUE(game::AssetManager::Instance()
                  .LoadAll(std::filesystem::path(CATTOWN_FIXTURES) / "sheets")
                  .empty());
  // The save file has to be open before the sign-in is answered, because the id is written into
  // it.
  game::DataManager::Instance().LoadGameData();
  Frames(1);
  // The request itself came from the start scene during the frame above; this only answers it.
  platform_->CompleteSignIn(true, "first-account");
  services::SaveFile* file = game::DataManager::Instance().File();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->LoadText(GameManager::kPlayerIdKey, ""), "first-account");
  platform_->SignIn();
  platform_->CompleteSignIn(true, "second-account");
  // An id that is already stored is never overwritten by a later sign-in, even one with another
  // account.
  EXPECT_EQ(file->LoadText(GameManager::kPlayerIdKey, ""), "first-account");
}

}  // namespace
