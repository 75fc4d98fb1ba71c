#pragma once
// The whole game started as the program starts it, on the shell tests' fresh data folder, settable
// clock, scripted draws and recording platform services; each frame moves the clock by the step.
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRoot.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/GameManager.h"
#include "game/shell/WindowFactories.h"
#include "game/stage/LocalNavMeshBuilder.h"
#include "game/stage/Spawn.h"
#include "tests/game/shell/ShellFixture.h"

namespace app::testing {

class WholeGameTest : public game::testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GameSetupOptions options{CATTOWN_ASSETS, CATTOWN_ATLAS_DIR, "http://127.0.0.1:9", nullptr,
                             [this] { loadFailed_ = true; }};
    ASSERT_TRUE(SetUpGame(world(), options));
  }
  void TearDown() override {
    engine::Input::Instance().Clear();
    TearDownGame();
    game::WindowFactories::Clear();
    ShellTest::TearDown();
  }

  // The program quits (the player data is saved as at a quit) and starts again on the same data
  // folder and clock.
  void Restart() {
    world().SendApplicationQuit();
    TearDownGame();
    world_.reset();
    ResetShared();
    game::WindowFactories::Clear();
    world_.emplace();
    GameSetupOptions options{CATTOWN_ASSETS, CATTOWN_ATLAS_DIR, "http://127.0.0.1:9", nullptr,
                             [this] { loadFailed_ = true; }};
    ASSERT_TRUE(SetUpGame(world(), options));
  }

  // Frames as the program's loop makes them: the touches of the frame, the step, the layout the
  // drawing makes; the clock moves with them.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(kDt);
      engine::Input::Instance().BeginFrame();
      world().Step(kDt);
      if (engine::Node* canvas = game::GameManager::Instance().GetRootUI())
        if (auto* root = canvas->GetComponent<engine::UiRoot>()) root->Layout();
      if (game::Spawn* stage = game::Spawn::Instance(); stage && !stage->IsStarted())
        if (game::LocalNavMeshBuilder* mesh = stage->NavMesh()) mesh->WaitForBake();
    }
  }

  // Plays until the stage scene has started its town and its HUD, at most the frames given.
  bool PlayUntilTown(int frames) {
    for (int i = 0; i < frames; ++i) {
      Play(1);
      const game::Spawn* stage = game::Spawn::Instance();
      if (stage && stage->IsStarted() && game::UI_Stage::Instance() &&
          world().scenes().ActiveScene().name() == game::GameManager::kStageSceneName)
        return true;
    }
    return false;
  }

  bool loadFailed_ = false;
};

}  // namespace app::testing
