#include "game/hud/HudRoomView.h"

#include "game/hud/UI_Stage.h"

namespace game {

HudRoomView::HudRoomView(UI_Stage& hud) : hud_(hud) {}
HudRoomView::~HudRoomView() = default;

void HudRoomView::Build(engine::Node& /*uiRoot*/, engine::Node& /*hudRoot*/) {}
void HudRoomView::FocusOn(bool /*on*/, CatUnit* /*cat*/) {}
void HudRoomView::ShowRoomOn() {}
engine::Node* HudRoomView::PutFurniture(const Entity_Furniture::Param& /*row*/) { return nullptr; }
engine::Node* HudRoomView::GetFurnitureByNum(int /*id*/) const { return nullptr; }
void HudRoomView::SetRoomColor(const Entity_Furniture::Param& /*row*/) {}
void HudRoomView::SetRoomColor(int /*index*/) {}
void HudRoomView::SetSampleCat(const CatBody& body) { sampleBody_ = body; }
void HudRoomView::ChangeSampleBodyColor(CatUnit& /*cat*/) {}

}  // namespace game
