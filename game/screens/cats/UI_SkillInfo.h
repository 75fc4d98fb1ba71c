#pragma once
// The skill popup (window 15): one ability of a cat, its level and what it does, and whether it
// works where the cat works now.
#include "engine/core/Object.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class CatUnit;

class UI_SkillInfo : public UIWindow {
 public:
  // Children of the popup, by position; the icon's own first child is the level badge.
  enum Child { kIcon = 0, kDescription, kInactiveNote, kFrame, kUnitsButton, kChildCount };

  static constexpr const char* kIconPrefix = "skill_";
  static constexpr const char* kBadgePrefix = "skill_level_";
  static constexpr const char* kFrameSprite = "frame_item_rare";
  static constexpr const char* kGreyedFrameSprite = "frame_item";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  // With a cat, the level is the one its skill record holds (a badge only shows it).
  void SetSkill(CatUnit* cat, int abilityIndex, int level, bool greyed);
  // Opens the cat list on the cat; without a cat the button is hidden.
  void UIOn_Units();

  CatUnit* targetUnit() const { return targetUnit_; }
  int level() const { return level_; }
  engine::Node* Part(Child child) const;

 protected:
  void Awake() override;

 private:
  CatUnit* targetUnit_ = nullptr;
  int level_ = 0;
};

}  // namespace game
