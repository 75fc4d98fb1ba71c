#include "game/hud/HudTutorial.h"

#include "game/hud/UI_Stage.h"

namespace game {

HudTutorial::HudTutorial(UI_Stage& hud) : hud_(hud) {}

void HudTutorial::Build(engine::Node& /*uiRoot*/, engine::Node& /*hudRoot*/) {}
void HudTutorial::InitTutorial() {}
bool HudTutorial::CheckTutorial(int /*id*/) { return false; }
void HudTutorial::FinishTutorial(int /*id*/) {}
void HudTutorial::CheckTutorialAll() {}
void HudTutorial::ShowGuideOn(engine::Node* /*target*/, float /*delay*/, bool /*followWorld*/) {}
void HudTutorial::ShowGuideOff() {}
void HudTutorial::NewbieGuideOn() {}
void HudTutorial::NewbieGuideOff() {}
void HudTutorial::ShowNewbieGuide(const BigNumber& /*cost*/, const Entity_Work::Param* /*row*/) {}
void HudTutorial::ShowOverTown(bool /*show*/) {}

}  // namespace game
