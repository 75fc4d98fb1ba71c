/*
 * Passes what the window openers send on to the cat windows. Each setter finds its window by id at
 * the moment of the call and forwards its arguments to that window's component, so this class
 * keeps no window pointer that could go stale. When the lookup gives nothing, the call has no
 * effect. Install prepares the ground: it sets the button id reader, registers the window makers
 * and then publishes the port.
 */
#include "game/screens/cats/CatScreensPort.h"

#include <memory>
#include <utility>

#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/cats/UI_BuffInfo.h"
#include "game/screens/cats/UI_EquipInven.h"
#include "game/screens/cats/UI_HeartInfo.h"
#include "game/screens/cats/UI_PopItem.h"
#include "game/screens/cats/UI_ShowCat.h"
#include "game/screens/cats/UI_SkillInfo.h"
#include "game/screens/cats/UI_UnitBuff.h"
#include "game/screens/cats/UI_UnitInfo.h"
#include "game/screens/cats/UI_Units.h"
#include "game/screens/cats/UI_UnitsEquip.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIManager.h"

namespace game {

// The port is published last, so a call that comes in through it finds the makers already
// registered.
void CatScreensPort::Install() {
  // The skill opener reads the ability from the badge's list id.
  UIManager::SetButtonIdReader([](const engine::Node& button) {
    const auto* helper = button.GetComponent<ButtonHelper>();
    // A button without a helper reads as 0, which can't be told apart from a helper whose id is 0.
    return helper ? helper->id : 0;
  });
  UI_UnitInfo::RegisterWindow();
  UI_HeartInfo::RegisterWindow();
  UI_ShowCat::RegisterWindow();
  UI_UnitBuff::RegisterWindow();
  UI_SkillInfo::RegisterWindow();
  UI_BuffInfo::RegisterWindow();
  UI_Units::RegisterWindow();
  UI_UnitsEquip::RegisterWindow();
  UI_EquipInven::RegisterWindow();
  UI_PopItem::RegisterWindow();
  Ports::SetCats(std::make_shared<CatScreensPort>());
}

void CatScreensPort::HeartInfoSetUnit(CatUnit& unit) {
  if (auto* popup = FindWindow<UI_HeartInfo>(UIId::HeartInfo)) popup->SetUnit(unit);
}

void CatScreensPort::ShowCatSetUnit(CatUnit& unit) {
  if (auto* reveal = FindWindow<UI_ShowCat>(UIId::ShowCat)) reveal->SetUnit(unit);
}

// The unit is a pointer here, unlike in most setters, and is passed on unchecked, null included.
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

void CatScreensPort::EquipInvenSetUnit(CatUnit& unit, int slot) {
  if (auto* inven = FindWindow<UI_EquipInven>(UIId::EquipInven)) inven->SetUnit(unit, slot);
}

void CatScreensPort::PopItemSetIndex(CatUnit* unit, int kind, int index,
                                     std::function<void()> onClose) {
  // If the window isn't found, onClose is dropped without being called, so a caller must not count
  // on it to finish its work.
  if (auto* popup = FindWindow<UI_PopItem>(UIId::PopItem))
    popup->SetIndex(unit, kind, index, std::move(onClose));
}

void CatScreensPort::UnitsSetUnit(CatUnit& unit) {
  if (auto* units = FindWindow<UI_Units>(UIId::Units)) units->SetUnit(unit);
}

}  // namespace game
