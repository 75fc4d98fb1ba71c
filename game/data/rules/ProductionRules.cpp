#include "game/data/rules/ProductionRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("ProductionRules", operation); }

}  // namespace

BigNumber ProductionRules::GetWorkGradeValue(const Entity_Work::Param& /*asset*/, int /*level*/,
                                             bool /*withAbility*/) const {
  NotBuilt("GetWorkGradeValue");
  return {};
}

BigNumber ProductionRules::GetWorkEnergyValue(const Entity_Work::Param& /*row*/, int /*level*/,
                                              bool /*night*/) {
  NotBuilt("GetWorkEnergyValue");
  return {};
}

BigNumber ProductionRules::GetMaterialAmount(const Entity_Work::Param& /*row*/, int /*level*/,
                                             const CatUnit* /*unit*/) const {
  NotBuilt("GetMaterialAmount");
  return {};
}

BigNumber ProductionRules::GetMaterialAmount(const WorkPlace& /*work*/) const {
  NotBuilt("GetMaterialAmount");
  return {};
}

BigNumber ProductionRules::GetMaterialAmountAll(int /*workAssetIndex*/) const {
  NotBuilt("GetMaterialAmountAll");
  return {};
}

float ProductionRules::GetAbilityValue(const Entity_Ability::Param* /*row*/, int /*level*/) {
  NotBuilt("GetAbilityValue");
  return 0.0f;
}

void ProductionRules::UpdateAbilityAll() { NotBuilt("UpdateAbilityAll"); }

std::string ProductionRules::GetAbilityTxt(int /*assetIndex*/, int /*level*/,
                                           const std::string& /*text*/) const {
  NotBuilt("GetAbilityTxt");
  return {};
}

float ProductionRules::GetUnitBuffFactor() const { return 1.0f; }

}  // namespace game
