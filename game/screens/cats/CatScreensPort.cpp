#include "game/screens/cats/CatScreensPort.h"

#include <memory>
#include <utility>

#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/cats/UI_EquipInven.h"
#include "game/screens/cats/UI_PopItem.h"
#include "game/screens/cats/UI_Units.h"
#include "game/screens/cats/UI_UnitsEquip.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIManager.h"

namespace game {

void CatScreensPort::Install() {
  // The skill opener reads the ability from the badge's list id.
  UIManager::SetButtonIdReader([](const engine::Node& button) {
    const auto* helper = button.GetComponent<ButtonHelper>();
    return helper ? helper->id : 0;
  });
  UI_Units::RegisterWindow();
  UI_UnitsEquip::RegisterWindow();
  UI_EquipInven::RegisterWindow();
  UI_PopItem::RegisterWindow();
  Ports::SetCats(std::make_shared<CatScreensPort>());
}

void CatScreensPort::EquipInvenSetUnit(CatUnit& unit, int slot) {
  if (auto* inven = FindWindow<UI_EquipInven>(UIId::EquipInven)) inven->SetUnit(unit, slot);
}

void CatScreensPort::PopItemSetIndex(CatUnit* unit, int kind, int index,
                                     std::function<void()> onClose) {
  if (auto* popup = FindWindow<UI_PopItem>(UIId::PopItem))
    popup->SetIndex(unit, kind, index, std::move(onClose));
}

void CatScreensPort::UnitsSetUnit(CatUnit& unit) {
  if (auto* units = FindWindow<UI_Units>(UIId::Units)) units->SetUnit(unit);
}

}  // namespace game
