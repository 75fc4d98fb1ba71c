#pragma once
// A started stage with the HUD over it, as the program makes it: the interface root, the HUD port
// and the scene's UI_Stage, stepped until the HUD's start order has run.
#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/UiRoot.h"
#include "game/hud/StageHudPort.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/Layers.h"
#include "game/stage/Spawn.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {

class HudStageTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    engine::Node& canvas = engine::Node::Create("UIRoot");
    canvas.SetLayer(Layers::kGui);
    canvas.AddComponent<engine::UiRoot>();
    Ports::SetHud(std::make_shared<StageHudPort>());
    stage_ = &MakeStage();
    hud_ = &engine::Node::Create("UI_Stage").AddComponent<UI_Stage>();
    StartStage(*stage_);
    Frames(2);  // the HUD's start order runs once the town is ready
  }

  Spawn* stage_ = nullptr;
  UI_Stage* hud_ = nullptr;
};

}  // namespace game::testing
