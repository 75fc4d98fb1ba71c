#include "game/data/rules/UnitRules.h"

#include <algorithm>
#include <cstdint>

namespace game {

void UnitRules::SortEquipDictionary() {
  auto key = [](const EquipData& equip) {
    return static_cast<std::int64_t>(equip.level) * 99999 + equip.pieces;
  };
  for (auto& list : equipsByKind) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return key(*a) > key(*b); });
  }
}

}  // namespace game
