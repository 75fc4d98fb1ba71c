#pragma once
// The sub-menu over a tapped workplace (and the confirm menu of placement), the work clocks of
// kitchens, the add-cat icons, the recommended-upgrade button and the recipe badge. Owned by
// UI_Stage, which runs its routines.
//
// The sub-menu: child 0 its content, whose child 0 is the confirm row (two buttons) and child 1
// the workplace row: the unique-action button (icon child 0, skill badge child 1), the level-up
// button (level label child 0) and a spare button that stays hidden.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/sheets/Entity_Food.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

class TransformPool;
class UI_Stage;
class WorkPlace;

class HudWorkMenu {
 public:
  // ---- layout, HUD units ----
  static constexpr float kButtonStep = 140.0f;
  static constexpr float kButtonRise = 24.0f;
  static constexpr float kButtonSize = 120.0f;
  // The buttons stand this far above the workplace's foot.
  static constexpr float kMenuHeight = 250.0f;
  static constexpr int kRecommendMinWorks = 6;
  static constexpr int kRecipeMinWorks = 3;
  static constexpr int kHintAfterTaps = 5;
  static constexpr int kToastHeight = 600;

  // ---- names of the pictures and texts ----
  static constexpr const char* kCatInfoSprite = "workmenu_cat_info";
  static constexpr const char* kFacilitySprite = "workmenu_facility";
  static constexpr const char* kAddUnitSprite = "workmenu_add_unit";
  static constexpr const char* kSkillBadgePrefix = "workmenu_skill_";  // + skill level
  static constexpr const char* kWorkIconPrefix = "work_";              // + workplace index
  static constexpr const char* kLevelKey = "workmenu_level";           // "{0}" the level
  static constexpr const char* kUpgradeToastKey = "workmenu_upgrade_toast";
  static constexpr const char* kHoldHintKey = "workmenu_hold_hint";
  static constexpr const char* kWorkNamePrefix = "work_name_";  // + workplace index
  // The clock's object under a kitchen's root.
  static constexpr const char* kClockName = "WorkClock";

  explicit HudWorkMenu(UI_Stage& hud);
  ~HudWorkMenu();
  HudWorkMenu(const HudWorkMenu&) = delete;
  HudWorkMenu& operator=(const HudWorkMenu&) = delete;

  void Build(engine::Node& uiRoot, engine::Node& hudRoot);
  // Holding the recommended-upgrade button repeats its click.
  void MakeRecommendButtonRepeat();

  // ---- the sub-menu ----
  void ShowWorkMenuOn(WorkPlace& work);
  void ShowSubMenuOn(const engine::Vec3& at, std::function<void()> first,
                     std::function<void()> second);
  void ShowSubMenuOff();
  void UpdateSubMenuPos(const engine::Vec3& at);
  bool IsShowSubMenu() const;
  WorkPlace* GetSelectWork() const;
  void ChangeWorkUnit(WorkPlace& work);
  static std::string GetWorkSprName(int index);
  // Where the k-th of n shown buttons of the workplace row stands: a row centred on the menu,
  // the outer buttons raised a step per place from the middle.
  static engine::Vec2 RowPosition(int k, int n);

  // ---- button handlers ----
  void OnSubMenuButton1();
  void OnSubMenuButton2();
  void OnButton_WorkUniqueAction();
  void OnButton_WorkLevelUp();

  // ---- over the workplaces ----
  void SetWorkTimeUI(WorkPlace& work);
  void ShowAddUnitIcon(WorkPlace& work);
  void RemoveAddUnitIcon(WorkPlace& work);
  // The first add-cat icon in use, or none.
  engine::Node* FirstAddUnitIcon() const;

  // ---- money watchers ----
  bool CheckRecommendUpgrade();
  void UpgradeNow();
  const Entity_Food::Param* CheckRecipeUpgrade();
  // The energy refresh's follow-up: the recipe badge a frame later.
  engine::Routine DelayedCheckRecipeUpgrade();
  bool recipeUpgradeReady() const { return recipeUpgradeReady_; }
  WorkPlace* recommendWork() const;
  engine::Node* recommendUpgradeButton() const { return recommendUpgradeButton_.Get(); }

  // ---- read by tests ----
  engine::Node* subMenu() const { return subMenu_.Get(); }
  engine::Node* confirmRow() const { return confirmRow_.Get(); }
  engine::Node* workRow() const { return workRow_.Get(); }
  engine::Node* upgradeHoldHint() const { return upgradeHoldHint_.Get(); }
  TransformPool& addUnitIconPool() { return *addUnitIconPool_; }
  int upgradeTapCount() const { return upgradeTapCount_; }
  bool upgradeHintShown() const { return upgradeHintShown_; }

 private:
  void BuildSubMenu(engine::Node& uiRoot);
  void BuildRecommendButton(engine::Node& hudRoot);
  void BuildAddUnitIcons(engine::Node& uiRoot);
  void SetUpWorkRow(WorkPlace& work);
  void ShowSubMenuAt(const engine::Vec3& at);
  void RunConfirmAction(int which);
  void OnAddUnitIcon(int workId);
  void PlayUpgradeSparkle();
  // The tap that is releasing the recommended-upgrade button now, as opposed to its hold repeat.
  bool TappedNow() const;
  engine::Routine WorkTime_Coroutine(engine::Handle<engine::Node> workRoot);
  engine::Routine HideUpgradeHoldHint();
  engine::Routine Sparkle(engine::Handle<engine::Node> sparkle);

  UI_Stage& hud_;
  engine::Handle<engine::Node> subMenu_;
  engine::Handle<engine::Node> confirmRow_;
  engine::Handle<engine::Node> workRow_;
  engine::Handle<engine::Node> recommendUpgradeButton_;
  engine::Handle<engine::Node> upgradeHoldHint_;
  engine::Handle<engine::Node> addUnitIconTemplate_;
  std::unique_ptr<TransformPool> addUnitIconPool_;
  // The icons handed out, in order: each is named after its workplace's id.
  std::vector<engine::Handle<engine::Node>> addUnitIcons_;
  std::array<std::function<void()>, 2> subMenuActions_;
  // A workplace is known by its root too: one whose object has gone is no longer selected.
  WorkPlace* selectWork_ = nullptr;
  engine::Handle<engine::Node> selectRoot_;
  WorkPlace* recommendWork_ = nullptr;
  engine::Handle<engine::Node> recommendRoot_;
  // One running clock per kitchen, by its record's id.
  std::map<int, engine::RoutineHandle> clocks_;
  engine::RoutineHandle hintRoutine_;
  engine::RoutineHandle sparkleRoutine_;
  int upgradeTapCount_ = 0;
  bool upgradeHintShown_ = false;
  bool recipeUpgradeReady_ = false;
};

}  // namespace game
