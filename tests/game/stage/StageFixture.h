#pragma once
// What the stage's tests stand on: the shell's fixture with the shipped sheets, templates and
// maps, and a stage scene built as the program builds it: the camera rig, then the director.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/LocalNavMeshBuilder.h"
#include "game/stage/Spawn.h"
#include "tests/game/shell/FakeWindows.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::testing {

class StageTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"),
              std::vector<std::string>{});
    GameSounds::Load(CATTOWN_ASSETS "/sounds/recipes.json");
    RegisterGameTemplateReaders();
    engine::TemplateReader::RegisterFolder(world().resources(), CATTOWN_ASSETS "/templates");
    GameLoader::SetAssetsFolder(CATTOWN_ASSETS);
    GameManager::Instance();
    RegisterFakeWindows();
  }
  void TearDown() override {
    WindowFactories::Clear();
    ShellTest::TearDown();
  }

  // The stage scene's objects; the director's creation runs here, its start on the next frames.
  Spawn& MakeStage() {
    GameManager::Instance().ResourcesLoadObjectWithOriginPos("stage/stage");
    return engine::Node::Create("Spawn").AddComponent<Spawn>();
  }

  // Steps frames until the start routine has set the town up (the bake runs on its thread).
  void StartStage(Spawn& stage) {
    for (int frame = 0; frame < 600 && !stage.IsStarted(); ++frame) {
      Frames(1);
      if (LocalNavMeshBuilder* mesh = stage.NavMesh()) mesh->WaitForBake();
    }
    ASSERT_TRUE(stage.IsStarted()) << "the stage never finished starting";
  }

  Spawn& BuildStage() {
    Spawn& stage = MakeStage();
    StartStage(stage);
    return stage;
  }
};

}  // namespace game::testing
