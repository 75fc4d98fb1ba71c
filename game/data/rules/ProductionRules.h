#pragma once
// What a workplace yields at a level: its grade value (the base of every production value and
// of its level-raise price), the energy of a rest batch, the material a worked workplace feeds
// its kitchen, and the ability bonuses granted by equipment, cats' second skills and the
// collection book.
#include <map>
#include <string>

#include "game/data/BigNumber.h"
#include "game/data/PlayerStore.h"
#include "game/data/sheets/Entity_Ability.h"
#include "game/data/sheets/Entity_Work.h"

namespace game {

class UnitRules;
class WorkRules;

class CatUnit;
class WorkPlace;

class ProductionRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  ProductionRules(PlayerStore& store, UnitRules& unit, WorkRules& work);
  ProductionRules(const ProductionRules&) = delete;
  ProductionRules& operator=(const ProductionRules&) = delete;

  // Ability subIndex values that raise an income rather than a workplace or a food.
  static constexpr int kScreenshotGoldAbility = 1001;
  static constexpr int kBoluIncomeAbility = 1002;
  static constexpr int kBalloonIncomeAbility = 1003;
  static constexpr int kSpecialOrderAbility = 1004;
  static constexpr int kOfflineMinutesAbility = 1005;

  // The row's base value at the level, growing by 1.1 per level, raised by the row's workplace
  // ability when withAbility is set.
  BigNumber GetWorkGradeValue(const Entity_Work::Param& asset, int level, bool withAbility) const;
  // The energy of one rest batch; night (when asked for) and the energy booster raise it.
  BigNumber GetWorkEnergyValue(const Entity_Work::Param& row, int level, bool night);
  // The material a cat brings per cycle at that workplace level; zero without a cat.
  BigNumber GetMaterialAmount(const Entity_Work::Param& row, int level, const CatUnit* unit) const;
  BigNumber GetMaterialAmount(const WorkPlace& work) const;
  // The material of every manned workplace of the stage that delivers to that kitchen.
  BigNumber GetMaterialAmountAll(int workAssetIndex) const;

  // The ability's percent at the level; 0 without a row.
  static float GetAbilityValue(const Entity_Ability::Param* row, int level);
  // Rebuilds abilityValues and maxOfflineMinutes from the equipment, the cats and the book.
  void UpdateAbilityAll();
  // 1 + the granted percents / 100 of every ability with that subIndex: the factor on the
  // income that subIndex raises.
  float GetAbilityFactor(int subIndex) const;
  // The player-facing description of the ability at the level, decorated with text.
  std::string GetAbilityTxt(int assetIndex, int level, const std::string& text) const;
  // The cats' overall bonus factor; no rule raises it, so it stays 1.
  float GetUnitBuffFactor() const;

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  UnitRules& unit_;
  WorkRules& work_;
};

}  // namespace game
