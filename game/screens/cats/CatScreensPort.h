#pragma once
// The cat screens as the window openers reach them: each call finds the window's own component,
// made on first use by the window manager.
#include "game/ports/CatScreens.h"

namespace game {

class CatScreensPort : public NullCatScreens {
 public:
  // Registers the windows' makers with the openers and installs this port.
  static void Install();

  void UnitInfoSetUnit(CatUnit& unit) override;
  void HeartInfoSetUnit(CatUnit& unit) override;
  void ShowCatSetUnit(CatUnit& unit) override;
  void SkillInfoSetSkill(CatUnit* unit, int abilityId, int level, bool greyed) override;
  void BuffInfoSetBuff(int kind, const std::string& sprite) override;
  void EquipInvenSetUnit(CatUnit& unit, int slot) override;
  void PopItemSetIndex(CatUnit* unit, int kind, int index, std::function<void()> onClose) override;
  void UnitsSetUnit(CatUnit& unit) override;
};

}  // namespace game
