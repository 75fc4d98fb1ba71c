#include "game/screens/cats/CatScreensPort.h"

#include <memory>

#include "game/ports/Ports.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/cats/UI_UnitInfo.h"

namespace game {

void CatScreensPort::Install() {
  UI_UnitInfo::RegisterWindow();
  Ports::SetCats(std::make_shared<CatScreensPort>());
}

void CatScreensPort::UnitInfoSetUnit(CatUnit& unit) {
  if (auto* info = FindWindow<UI_UnitInfo>(UIId::UnitInfo)) info->SetUnit(unit);
}

}  // namespace game
