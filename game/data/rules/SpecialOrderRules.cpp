#include "game/data/rules/SpecialOrderRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("SpecialOrderRules", operation); }

}  // namespace

const SpecialOrderRules::SpecialOrder& SpecialOrderRules::GetSpecialOrder() const {
  NotBuilt("GetSpecialOrder");
  static const SpecialOrder kNone{0, 0, 0};
  return kNone;
}

void SpecialOrderRules::CheckSpecialOrder() { NotBuilt("CheckSpecialOrder"); }

void SpecialOrderRules::RefreshSpecialOrder() { NotBuilt("RefreshSpecialOrder"); }

bool SpecialOrderRules::AddSpecialOrderCount(int /*foodIndex*/) {
  NotBuilt("AddSpecialOrderCount");
  return false;
}

BigNumber SpecialOrderRules::CalculateSpecialOrderReward() {
  NotBuilt("CalculateSpecialOrderReward");
  return {};
}

void SpecialOrderRules::PaySpecialOrderReward() { NotBuilt("PaySpecialOrderReward"); }

}  // namespace game
