#include "game/shell/GameManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "services/random/ScriptedRandom.h"

namespace {

using game::GameManager;

TEST(GameManager, ScreenMetricsFollowTheAspectFromTheReferenceSize) {
  engine::World world;
  GameManager& manager = GameManager::Instance();
  struct Case {
    int width, height;
    float factor, factorReal;
    int virtualWidth, virtualHeight;
    float camSize;
  };
  const Case cases[] = {
      {1080, 2340, 1.21875f, 1.21875f, 1080, 2340, 3.046875f},
      {1080, 1920, 1.0f, 1.0f, 1080, 1920, 2.5f},
      {1536, 2048, 1.0f, 0.75f, 1440, 1920, 2.5f},
      {1080, 2340, 1.21875f, 1.21875f, 1080, 2340, 3.046875f},  // after a wide one: no drift
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    manager.RefreshResolution();
    EXPECT_NEAR(manager.GetScreenRatioFactor(), c.factor, 1e-4) << c.width << "x" << c.height;
    EXPECT_NEAR(manager.GetScreenRatioFactorReal(), c.factorReal, 1e-4);
    EXPECT_EQ(manager.screenWidth(), c.virtualWidth);
    EXPECT_EQ(manager.screenHeight(), c.virtualHeight);
    EXPECT_NEAR(manager.GetStartCamSize(), c.camSize, 1e-4);
    EXPECT_NEAR(manager.GetOutLineSize(), 0.004f / c.factor, 1e-6);
  }
  engine::Screen::SetSize(540, 960);
}

TEST(GameManager, DelayedActionsAndRateJudgement) {
  engine::World world;
  GameManager& manager = GameManager::Instance();
  int ran = 0;
  manager.DoDelayAction([&] { ++ran; });
  manager.DoDelayAction([&] { ran += 10; }, &GameManager::wait0_5);
  world.Step(0.1);
  EXPECT_EQ(ran, 1);
  for (int i = 0; i < 4; ++i) world.Step(0.1);
  EXPECT_EQ(ran, 11);

  auto random = std::make_shared<services::ScriptedRandom>();
  services::Random::SetCurrent(random);
  random->PushFloats({100.0f, 0.0f, 0.5f});
  EXPECT_TRUE(manager.JudgeRate(100));
  EXPECT_TRUE(manager.JudgeRate(0)) << "zero passes only on a draw of exactly 0";
  EXPECT_FALSE(manager.JudgeRate(0));
  services::Random::SetCurrent(nullptr);
}

TEST(GameManager, MovingToTheActiveSceneLoadsNothingAndDropsTheAction) {
  engine::World world;
  world.scenes().Register(GameManager::kReadySceneName, 0, {});
  world.scenes().Register(GameManager::kStageSceneName, 1, {});
  world.scenes().LoadScene(0);
  world.Step(0.1);
  GameManager& manager = GameManager::Instance();
  bool ran = false;
  manager.MoveScene(GameManager::kReadySceneName, [&] { ran = true; });
  world.Step(0.1);
  manager.InitScene();
  EXPECT_FALSE(ran);
  EXPECT_FALSE(manager.IsMoveScene());

  int which = 0;
  manager.MoveScene(GameManager::kStageSceneName, [&] { which = 1; });
  manager.MoveScene(GameManager::kStageSceneName, [&] { which = 2; });
  world.Step(0.1);
  EXPECT_TRUE(manager.IsStageScene());
  manager.InitScene();
  EXPECT_EQ(which, 2) << "only the last action runs";
}

}  // namespace
