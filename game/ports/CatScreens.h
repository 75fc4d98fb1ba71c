#pragma once
// What the window openers hand the cat screens before or after their windows open.
#include <functional>
#include <string>

namespace game {

class CatUnit;

class CatScreens {
 public:
  virtual ~CatScreens() = default;
  virtual void UnitInfoSetUnit(CatUnit& unit) = 0;
  virtual void EquipInvenSetUnit(CatUnit& unit, int slot) = 0;
  virtual void HeartInfoSetUnit(CatUnit& unit) = 0;
  virtual void PopItemSetIndex(CatUnit* unit, int kind, int index,
                               std::function<void()> onClose) = 0;
  virtual void ShowCatSetUnit(CatUnit& unit) = 0;
  virtual void UnitsSetUnit(CatUnit& unit) = 0;
  virtual void SkillInfoSetSkill(CatUnit* unit, int abilityId, int level, bool greyed) = 0;
  virtual void BuffInfoSetBuff(int kind, const std::string& sprite) = 0;
};

// No cat screens: the calls do nothing.
class NullCatScreens : public CatScreens {
 public:
  void UnitInfoSetUnit(CatUnit& /*unit*/) override {}
  void EquipInvenSetUnit(CatUnit& /*unit*/, int /*slot*/) override {}
  void HeartInfoSetUnit(CatUnit& /*unit*/) override {}
  void PopItemSetIndex(CatUnit* /*unit*/, int /*kind*/, int /*index*/,
                       std::function<void()> /*onClose*/) override {}
  void ShowCatSetUnit(CatUnit& /*unit*/) override {}
  void UnitsSetUnit(CatUnit& /*unit*/) override {}
  void SkillInfoSetSkill(CatUnit* /*unit*/, int /*abilityId*/, int /*level*/,
                         bool /*greyed*/) override {}
  void BuffInfoSetBuff(int /*kind*/, const std::string& /*sprite*/) override {}
};

}  // namespace game
