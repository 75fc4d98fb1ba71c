#pragma once
// The cat list (window 6): the selected cat in a head panel over every other cat in a recycled
// list. A listed cat can be selected, or swapped with the selected one (each keeps its workplace
// and they exchange everything else); the selected cat can be re-rolled into a new random cat
// for the price of the change-cat shop row.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/screens/cats/CatRowParts.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class CatUnit;
class UIWrapContent;

class UI_Units : public UIWindow {
 public:
  static constexpr int kRowCount = 8;
  static constexpr int kRowHeight = 170;
  static constexpr int kTitleHeight = 650;

  // Children of the head panel and of a list row, by position.
  enum HeadChild { kHeadPortrait = 0, kHeadName, kHeadSkills, kHeadHearts, kHeadWork };
  enum RowChild { kSelect = 0, kName, kSkills, kSwap, kHearts, kWork, kRowChildCount };

  static constexpr const char* kTitleKey = "catlist_title";
  static constexpr const char* kSubtitleKey = "catlist_subtitle";
  static constexpr const char* kRerollQuestionKey = "catlist_reroll_question";
  static constexpr const char* kRerollHighSkillKey = "catlist_reroll_high_skill";
  static constexpr const char* kRerollExtraSkillKey = "catlist_reroll_extra_skill";
  // A first skill above this level is worth a warning before it is lost.
  static constexpr int kHighSkillLevel = 3;

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void SetUnit(CatUnit& cat);
  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void ReOpenUI() override;
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  // The click handlers: a row's portrait, a row's swap button, the re-roll button, a skill badge.
  void SelectUnit(const engine::Node& button);
  void ChangeUnit(const engine::Node& button);
  void ChangeNewCat();
  void UIOn_SkillInfo();

  // ---- read by tests ----
  // The selected cat, or none once it left the stage.
  CatUnit* targetUnit() const;
  int targetUnitIndex() const { return targetUnitIndex_; }
  int maxCount() const { return maxCount_; }
  engine::Node* headPanel() const { return head_.Get(); }
  engine::Node* rerollButton() const { return reroll_.Get(); }
  UIWrapContent* list() const { return list_.Get(); }
  // The row object that shows the data index now, or none.
  engine::Node* RowShowing(int dataIndex) const;
  std::size_t queuedPortraits() const { return portraits_.size(); }

 protected:
  void Awake() override;

 private:
  void ShowSelectedUnit();
  engine::Routine ShowUI(bool isContinue);
  void ConfirmChangeNewCat();
  void DoChangeNewCat();
  // Hands the cat detail window its new cat when that window exists.
  static void FollowInUnitInfo(CatUnit& cat);
  // Runs on the stage, so closing the window between its two frames never leaves the two cats
  // undressed.
  static engine::Routine ChangeUnitRoutine(engine::Handle<UI_Units> window, CatUnit* selected,
                                           CatUnit* other);

  CatUnit* targetUnit_ = nullptr;
  int targetUnitIndex_ = -1;
  int maxCount_ = 0;
  engine::Handle<engine::Node> head_;
  engine::Handle<engine::Node> reroll_;
  engine::Handle<engine::Node> skillIconTemplate_;
  engine::Handle<UIWrapContent> list_;
  CatRowParts::PortraitQueue portraits_;
  engine::RoutineHandle portraitRoutine_;
};

}  // namespace game
