#include "game/screens/economy/EconomyScreensPort.h"

#include <memory>

#include "game/ports/Ports.h"

namespace game {

void EconomyScreensPort::Install() { Ports::SetEconomy(std::make_shared<EconomyScreensPort>()); }

void EconomyScreensPort::FoodSetTab(int /*tab*/) {}
void EconomyScreensPort::UpgradeSetWork(WorkPlace& /*work*/) {}
void EconomyScreensPort::FunctionInfoSetWork(WorkPlace& /*work*/) {}

}  // namespace game
