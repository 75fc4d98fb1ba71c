#include "game/hud/StageHudPort.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/GameManager.h"

namespace game {

bool StageHudPort::Exists() const { return UI_Stage::Instance() != nullptr; }

StageHud& StageHudPort::Target() const {
  if (UI_Stage* stage = UI_Stage::Instance()) return *stage;
  return none_;
}

void InstallStageHud(engine::SceneManager& scenes) {
  Ports::SetHud(std::make_shared<StageHudPort>());
  // The stage scene is the core's; its interface is laid over it once the scene is built.
  scenes.AddLoadedListener([](engine::Scene& scene) {
    if (scene.name() == GameManager::kStageSceneName)
      engine::Node::Create("UI_Stage").AddComponent<UI_Stage>();
  });
}

}  // namespace game
