#include "game/hud/HudEvents.h"

#include "game/hud/UI_Stage.h"

namespace game {

HudEvents::HudEvents(UI_Stage& hud) : hud_(hud) {}

void HudEvents::Build(engine::Node& /*uiRoot*/, engine::Node& /*hudRoot*/) {}
void HudEvents::ShowFrogIcon() {}
void HudEvents::HideFrogIcon() {}
void HudEvents::ShowGhostIcon() {}
void HudEvents::HideGhostIcon() {}
void HudEvents::ShowScreenShotMission() {}
void HudEvents::ScreenShotFinish() {}
void HudEvents::GotoFrog() {}
void HudEvents::GotoGhost() {}
void HudEvents::GotoUnitMission() {}
void HudEvents::GotoUnitMissionNoTracking() {}
void HudEvents::ShowSpecialOrder() {}
engine::Routine HudEvents::ShowSpecialOrder_Coroutine(bool /*update*/) { co_return; }
void HudEvents::CheckDoubleSpeedButton() {}
void HudEvents::RefreshDoubleSpeed() {}
void HudEvents::OnClickDoubleSpeed() {}
void HudEvents::SetDefaultCatPosition(bool /*animate*/) {}
void HudEvents::CheckJar() {}
void HudEvents::ShowBolu() {}
bool HudEvents::CloseBolu() { return false; }
void HudEvents::NoticeOn(bool /*on*/) {}
void HudEvents::ShowOverTown(bool /*show*/) {}

}  // namespace game
