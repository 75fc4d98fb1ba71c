#pragma once
// The equipment overview (window 19): every cat with its three equipment slots. A slot opens the
// equipment inventory of that cat and slot, a portrait the cat's detail screen.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/screens/cats/CatRowParts.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UIWrapContent;

class UI_UnitsEquip : public UIWindow {
 public:
  static constexpr int kRowCount = 8;
  static constexpr int kRowHeight = 190;
  static constexpr int kTitleHeight = 650;
  static constexpr int kSlotCount = 3;
  static constexpr float kSlotSpacing = 156.0f;

  enum RowChild { kPortrait = 0, kName, kSlots, kSkills, kHearts, kRowChildCount };

  static constexpr const char* kTitleKey = "catlist_equip_title";
  static constexpr const char* kSubtitleKey = "catlist_equip_subtitle";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  // The click handlers: a slot, a portrait, a skill badge.
  void UIOn_EquipSlot(const engine::Node& slot);
  void UIOn_MiniRoom(const engine::Node& portrait);
  void UIOn_SkillInfo();

  // ---- read by tests ----
  int maxCount() const { return maxCount_; }
  UIWrapContent* list() const { return list_.Get(); }
  engine::Node* RowShowing(int dataIndex) const;
  std::size_t queuedPortraits() const { return portraits_.size(); }

 protected:
  void Awake() override;

 private:
  engine::Routine ShowUI(bool isContinue);

  int maxCount_ = 0;
  engine::Handle<engine::Node> skillIconTemplate_;
  engine::Handle<UIWrapContent> list_;
  CatRowParts::PortraitQueue portraits_;
  engine::RoutineHandle portraitRoutine_;
};

}  // namespace game
