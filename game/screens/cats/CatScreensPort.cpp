#include "game/screens/cats/CatScreensPort.h"

#include <memory>

#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/cats/UI_BuffInfo.h"
#include "game/screens/cats/UI_HeartInfo.h"
#include "game/screens/cats/UI_ShowCat.h"
#include "game/screens/cats/UI_SkillInfo.h"
#include "game/screens/cats/UI_UnitBuff.h"
#include "game/screens/cats/UI_UnitInfo.h"

namespace game {

void CatScreensPort::Install() {
  UI_UnitInfo::RegisterWindow();
  UI_HeartInfo::RegisterWindow();
  UI_ShowCat::RegisterWindow();
  UI_UnitBuff::RegisterWindow();
  UI_SkillInfo::RegisterWindow();
  UI_BuffInfo::RegisterWindow();
  Ports::SetCats(std::make_shared<CatScreensPort>());
}

void CatScreensPort::HeartInfoSetUnit(CatUnit& unit) {
  if (auto* popup = FindWindow<UI_HeartInfo>(UIId::HeartInfo)) popup->SetUnit(unit);
}

void CatScreensPort::ShowCatSetUnit(CatUnit& unit) {
  if (auto* reveal = FindWindow<UI_ShowCat>(UIId::ShowCat)) reveal->SetUnit(unit);
}

void CatScreensPort::SkillInfoSetSkill(CatUnit* unit, int abilityId, int level, bool greyed) {
  if (auto* popup = FindWindow<UI_SkillInfo>(UIId::SkillInfo))
    popup->SetSkill(unit, abilityId, level, greyed);
}

void CatScreensPort::BuffInfoSetBuff(int kind, const std::string& sprite) {
  if (auto* popup = FindWindow<UI_BuffInfo>(UIId::BuffInfo)) popup->SetBuff(kind, sprite);
}

void CatScreensPort::UnitInfoSetUnit(CatUnit& unit) {
  if (auto* info = FindWindow<UI_UnitInfo>(UIId::UnitInfo)) info->SetUnit(unit);
}

}  // namespace game
