#pragma once
// What the window openers hand the cat screens before or after their windows open.
#include <functional>
#include <string>

namespace game {

class CatUnit;

class CatScreens {
 public:
  virtual ~CatScreens() = default;
  virtual void UnitInfoSetUnit(CatUnit& /*unit*/) {}
  virtual void EquipInvenSetUnit(CatUnit& /*unit*/, int /*slot*/) {}
  virtual void HeartInfoSetUnit(CatUnit& /*unit*/) {}
  virtual void PopItemSetIndex(CatUnit* /*unit*/, int /*kind*/, int /*index*/,
                               std::function<void()> /*onClose*/) {}
  virtual void ShowCatSetUnit(CatUnit& /*unit*/) {}
  virtual void UnitsSetUnit(CatUnit& /*unit*/) {}
  virtual void SkillInfoSetSkill(CatUnit* /*unit*/, int /*abilityId*/, int /*level*/, bool /*greyed*/) {}
  virtual void BuffInfoSetBuff(int /*kind*/, const std::string& /*sprite*/) {}
};

}  // namespace game
