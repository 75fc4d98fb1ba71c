// The HUD port as the program wires it: the stage scene gets its interface, other scenes none,
// and the port answers with the do-nothing HUD there.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiRoot.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::testing {
namespace {

class StageHudPortTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GameLoader::SetAssetsFolder(CATTOWN_ASSETS);
    const auto canvas = [](engine::Scene&) {
      engine::Node& root = engine::Node::Create("UIRoot");
      root.SetLayer(Layers::kGui);
      root.AddComponent<engine::UiRoot>();
    };
    world().scenes().Register(GameManager::kReadySceneName, GameManager::kReadySceneIndex, canvas);
    world().scenes().Register(GameManager::kStageSceneName, GameManager::kStageSceneIndex, canvas);
    GameManager::Instance();
    InstallStageHud(world().scenes());
  }
  void Load(const char* scene) {
    world().scenes().LoadScene(scene);
    world().scenes().ApplyPendingLoad();
  }
};

TEST_F(StageHudPortTest, OnlyTheStageSceneGetsTheHud) {
  Load(GameManager::kReadySceneName);
  EXPECT_EQ(UI_Stage::Instance(), nullptr);
  EXPECT_FALSE(Ports::Hud().Exists());
  // Outside the stage a pickup is still collected, at once.
  int collected = 0;
  Ports::Hud().ShowEnergyIcon({0.0f, 0.0f, 0.0f}, [&collected] { ++collected; });
  EXPECT_EQ(collected, 1);

  Load(GameManager::kStageSceneName);
  ASSERT_NE(UI_Stage::Instance(), nullptr);
  EXPECT_TRUE(Ports::Hud().Exists());
  Ports::Hud().MainUIOff(true, false);
  EXPECT_TRUE(UI_Stage::Instance()->IsMainUIOff());

  Load(GameManager::kReadySceneName);
  EXPECT_EQ(UI_Stage::Instance(), nullptr) << "the HUD went with its scene";
  EXPECT_FALSE(Ports::Hud().Exists());
}

}  // namespace
}  // namespace game::testing
