#include "game/hud/HudWorkMenu.h"

#include "game/hud/UI_Stage.h"

namespace game {

HudWorkMenu::HudWorkMenu(UI_Stage& hud) : hud_(hud) {}
HudWorkMenu::~HudWorkMenu() = default;

void HudWorkMenu::Build(engine::Node& /*uiRoot*/, engine::Node& /*hudRoot*/) {}
void HudWorkMenu::ShowWorkMenuOn(WorkPlace& /*work*/) {}
void HudWorkMenu::ShowSubMenuOn(const engine::Vec3& /*at*/, std::function<void()> /*first*/,
                                std::function<void()> /*second*/) {}
void HudWorkMenu::ShowSubMenuOff() {}
void HudWorkMenu::UpdateSubMenuPos(const engine::Vec3& /*at*/) {}
bool HudWorkMenu::IsShowSubMenu() const { return false; }
WorkPlace* HudWorkMenu::GetSelectWork() const { return nullptr; }
void HudWorkMenu::ChangeWorkUnit(WorkPlace& /*work*/) {}
std::string HudWorkMenu::GetWorkSprName(int /*index*/) { return {}; }
void HudWorkMenu::SetWorkTimeUI(WorkPlace& /*work*/) {}
void HudWorkMenu::ShowAddUnitIcon(WorkPlace& /*work*/) {}
void HudWorkMenu::RemoveAddUnitIcon(WorkPlace& /*work*/) {}
engine::Node* HudWorkMenu::FirstAddUnitIcon() const { return nullptr; }
bool HudWorkMenu::CheckRecommendUpgrade() { return false; }
void HudWorkMenu::UpgradeNow() {}
const Entity_Food::Param* HudWorkMenu::CheckRecipeUpgrade() { return nullptr; }
WorkPlace* HudWorkMenu::recommendWork() const { return nullptr; }
void HudWorkMenu::MakeRecommendButtonRepeat() {}

}  // namespace game
