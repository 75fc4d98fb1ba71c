#include "game/data/rules/CurrencyRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("CurrencyRules", operation); }

}  // namespace

bool CurrencyRules::AddGold(BigNumber /*amount*/) {
  NotBuilt("AddGold");
  return false;
}

bool CurrencyRules::AddGold(int /*amount*/) {
  NotBuilt("AddGold");
  return false;
}

bool CurrencyRules::AddEnergy(BigNumber /*amount*/) {
  NotBuilt("AddEnergy");
  return false;
}

bool CurrencyRules::AddEnergy(int /*amount*/) {
  NotBuilt("AddEnergy");
  return false;
}

bool CurrencyRules::AddGem(int /*amount*/) {
  NotBuilt("AddGem");
  return false;
}

bool CurrencyRules::AddCoin(int /*amount*/) {
  NotBuilt("AddCoin");
  return false;
}

bool CurrencyRules::PayCost(int /*costType*/, int /*costValue*/) {
  NotBuilt("PayCost");
  return false;
}

bool CurrencyRules::AddGoldBox(int /*slot*/, int /*amount*/, bool /*toMail*/) {
  NotBuilt("AddGoldBox");
  return false;
}

bool CurrencyRules::AddEnergyBox(int /*slot*/, int /*amount*/, bool /*toMail*/) {
  NotBuilt("AddEnergyBox");
  return false;
}

bool CurrencyRules::AddExtraBox(int /*slot*/, int /*amount*/, bool /*toMail*/) {
  NotBuilt("AddExtraBox");
  return false;
}

void CurrencyRules::SaveGoldBoxes() { NotBuilt("SaveGoldBoxes"); }

void CurrencyRules::SaveEnergyBoxes() { NotBuilt("SaveEnergyBoxes"); }

void CurrencyRules::SaveExtraBoxes() { NotBuilt("SaveExtraBoxes"); }

BigNumber CurrencyRules::GetGold() const {
  NotBuilt("GetGold");
  return {};
}

BigNumber CurrencyRules::GetEnergy() const {
  NotBuilt("GetEnergy");
  return {};
}

int CurrencyRules::GetGem() const {
  NotBuilt("GetGem");
  return 0;
}

int CurrencyRules::GetCoin() const {
  NotBuilt("GetCoin");
  return 0;
}

}  // namespace game
