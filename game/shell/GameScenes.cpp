/*
 * Holds one builder function per scene and hands each to the SceneManager with the scene's name
 * and index. Every builder makes its own canvas through Canvas(). The ready and stage builders
 * also add a node whose component takes over from there: InitLoading on the first, Spawn on the
 * second.
 */
#include "game/shell/GameScenes.h"

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/UiRoot.h"
#include "game/shell/BlockControl.h"
#include "game/shell/GameManager.h"
#include "game/shell/InitLoading.h"
#include "game/shell/Layers.h"
#include "game/shell/LoadingScreen.h"
#include "game/stage/Control.h"
#include "game/stage/Spawn.h"

namespace game {
namespace {

constexpr const char* kStageRig = "stage/stage";

engine::Node& Canvas() {
  engine::Node& canvas = engine::Node::Create("UIRoot");
  canvas.SetLayer(Layers::kGui);
  canvas.AddComponent<engine::UiRoot>();
  return canvas;
}

void BuildReadyScene(engine::Scene& /*scene*/) {
  engine::Node& canvas = Canvas();
  engine::ProgressBar& bar = LoadingScreen::Build(canvas);
  // The loading screen has to be built first, because InitLoading is handed a pointer to its bar.
  engine::Node::Create("InitLoading").AddComponent<InitLoading>().SetProgressBar(&bar);
}

void BuildStageScene(engine::Scene& /*scene*/) {
  // The camera and the sun; the director builds the town under them.
  if (engine::World::Current().resources().Has(kStageRig)) {
    GameManager::Instance().ResourcesLoadObjectWithOriginPos(kStageRig);
  }
  // The camera and touch controller sits on the rig the camera hangs in.
  if (engine::Node* rig = engine::World::Current().FindWithTag(Control::kTag)) {
    // The lookup follows the load above so that a tagged node inside the rig can be found. Without
    // one, the scene gets no Control but is still built.
    rig->AddComponent<Control>();
  }
  Canvas();
  engine::Node::Create("Spawn").AddComponent<Spawn>();
}

void BuildBlockScene(engine::Scene& /*scene*/) { BlockControl::BuildScreen(Canvas()); }

}  // namespace

void GameScenes::Register(engine::SceneManager& scenes) {
  scenes.Register(GameManager::kReadySceneName, GameManager::kReadySceneIndex, BuildReadyScene);
  scenes.Register(GameManager::kStageSceneName, GameManager::kStageSceneIndex, BuildStageScene);
  scenes.Register(GameManager::kBlockSceneName, GameManager::kBlockSceneIndex, BuildBlockScene);
}

}  // namespace game
