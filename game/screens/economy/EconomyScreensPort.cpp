#include "game/screens/economy/EconomyScreensPort.h"

#include <memory>

#include "engine/core/Transform.h"
#include "game/ports/Ports.h"
#include "game/screens/economy/UI_Food.h"
#include "game/screens/economy/UI_OfflineGold.h"
#include "game/screens/economy/UI_SpecialOrder.h"
#include "game/shell/UIManager.h"

namespace game {

void EconomyScreensPort::Install() {
  UI_Food::RegisterWindow();
  UI_SpecialOrder::RegisterWindow();
  UI_OfflineGold::RegisterWindow();
  Ports::SetEconomy(std::make_shared<EconomyScreensPort>());
}

void EconomyScreensPort::FoodSetTab(int tab) {
  engine::Transform* root = UIManager::Instance().GetUIRoot(UIId::Food);
  if (UI_Food* food = root ? root->node().GetComponentInChildren<UI_Food>(true) : nullptr)
    food->SetTab(tab);
}
void EconomyScreensPort::UpgradeSetWork(WorkPlace& /*work*/) {}
void EconomyScreensPort::FunctionInfoSetWork(WorkPlace& /*work*/) {}

}  // namespace game
