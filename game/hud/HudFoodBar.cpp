#include "game/hud/HudFoodBar.h"

#include "game/hud/UI_Stage.h"

namespace game {

HudFoodBar::HudFoodBar(UI_Stage& hud) : hud_(hud) {}

void HudFoodBar::Build(engine::Node& /*uiRoot*/, engine::Node& /*hudRoot*/) {}
void HudFoodBar::SetFoodIcon() {}
void HudFoodBar::AddFoodIcon(WorkPlace* /*work*/, const FoodData& /*food*/) {}
void HudFoodBar::RemoveFoodIcon(engine::Node& /*icon*/) {}
void HudFoodBar::CheckMoleSell() {}
void HudFoodBar::SnapIconsToSlots() {}
void HudFoodBar::ShowOverTown(bool /*show*/) {}

}  // namespace game
