#pragma once
// The screen of one cat (window 1): its name and breed, its affection bar, its skills and three
// tabs: the three equipment slots, feeding (UI_Feed) and its mini room. The cat's furnished room
// with the showcase cat stands behind the screen (the HUD's room view). From here the player opens
// a slot's inventory, the cat list and the heart and skill popups, pets the cat and steps to the
// previous or next cat of the stage.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Label;
class TextInput;
class Node;
class UiSprite;
}  // namespace engine

namespace game {

class UI_RoomEdit;

class CatUnit;
class UI_Feed;
class UI_Tabs;

class UI_UnitInfo : public UIWindow {
 public:
  enum Tab { kEquipTab = 0, kFeedTab = 1, kRoomTab = 2, kTabCount = 3 };
  static constexpr int kSlotCount = 3;
  static constexpr float kSlotSpacing = 160.0f;
  static constexpr float kSkillSpacing = 92.0f;
  static constexpr float kHeartWidth = 50.0f;
  static constexpr float kHeartHeight = 48.0f;
  static constexpr int kMaxHeartLevel = 10;
  static constexpr int kTitleHeight = 650;
  // Guide steps that point into this screen.
  static constexpr int kGuideUnlockItem = 3;
  static constexpr int kGuideEquipSlot = 4;
  static constexpr int kGuideFeedFish = 10;

  // ---- texts ----
  static constexpr const char* kTitleKey = "catinfo_title";
  static constexpr const char* kTitleNamedKey = "catinfo_title_named";
  static constexpr const char* kDefaultNameKey = "catinfo_default_name";
  // Characters a name may hold: what fits on the name line at its size.
  static constexpr int kNameLimit = 14;
  static constexpr const char* kUnnamedSubtitleKey = "catinfo_unnamed";
  static constexpr const char* kNameFormatKey = "catinfo_name_format";
  static constexpr const char* kTypeKeyPrefix = "catinfo_type_";
  static constexpr const char* kHeartSeparatorKey = "catinfo_heart_separator";
  static constexpr const char* kHeartMaxKey = "catinfo_heart_max";
  static constexpr const char* kNoFishKey = "catinfo_no_fish";
  static constexpr const char* kGoFishingKey = "catinfo_go_fishing";
  static constexpr const char* kNoFurnitureKey = "catinfo_no_furniture";
  static constexpr const char* kGoCraneKey = "catinfo_go_crane";
  // Sprites of a skill icon and of its level badge: the prefix and the ability index or level.
  static constexpr const char* kSkillIconPrefix = "catinfo_skill_";
  static constexpr const char* kSkillLevelPrefix = "catinfo_skill_lv_";
  // Workplace indexes whose pond and claw machine the empty-list hints send the player to.
  static constexpr int kFishingWork = 10;
  static constexpr int kCraneWork = 14;

  // The mini-room editor (tab 2) plugs in here; until it does, the tab shows the room panel and
  // its hint only. Each hook may stay empty.
  struct RoomEditor {
    // At creation, with the room panel to build its list and tools in.
    std::function<void(engine::Node& roomPanel)> build;
    // The tab was shown: selection cleared, counts and list refreshed.
    std::function<void()> showTab;
    // The tab's touch routine (dragging pieces); none: the tab has no touch routine.
    std::function<engine::Routine()> touchLoop;
    // The window closed.
    std::function<void()> closed;
  };

  UI_UnitInfo();
  ~UI_UnitInfo() override;
  // A copy keeps the tab choices and finds its own parts when it wakes.
  UI_UnitInfo(const UI_UnitInfo& other);

  // ---- the window manager and the openers ----
  void SetUnit(CatUnit& cat) { curUnit_ = &cat; }
  // The cat shown, or none once the stage that held it is gone.
  CatUnit* GetUnit() const;
  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;

  // ---- the template's buttons ----
  void OnTab();
  void UIOn_Equip();
  void UIOn_Units();
  void UIOn_HeartInfo();
  void UIOn_SkillInfo();
  void PrevUnit();
  void NextUnit();
  // The name the player typed: stored as it stands.
  void SetName(const std::string& text);
  // Selects a tab as its button would.
  void SelectTab(int tab);

  void ShowUI();
  void ShowName();
  void ShowTypeName();
  void ShowHeart();
  void ShowSkill();
  void ShowEquipSlots();

  // ---- the room editor's seam ----
  void SetRoomEditor(RoomEditor editor);
  UI_RoomEdit* roomEdit() const { return roomEdit_.Get(); }
  void MarkRoomDirty() { isDirty_ = true; }
  bool isDirty() const { return isDirty_; }
  int subTabIndex() const { return subTabIndex_; }
  void SetSubTabIndex(int index) { subTabIndex_ = index; }

  // ---- parts, for the feeding and the tests ----
  int currentTab() const { return currentTab_; }
  UI_Feed& feed() { return *feed_; }
  engine::Node* panel(const char* name) const;
  engine::Node* slotButton(int slot) const;
  engine::Node* skillRoot() const { return skillRoot_.Get(); }
  engine::Node* heartBar() const { return heartBar_.Get(); }
  engine::Label* heartLabel() const { return heartLabel_.Get(); }
  engine::Node* heartMarker() const { return heartMarker_.Get(); }
  engine::Label* nameLabel() const { return nameLabel_.Get(); }
  engine::TextInput* nameField() const { return nameField_.Get(); }
  engine::Label* typeLabel() const { return typeLabel_.Get(); }
  engine::Node* prevButton() const { return prevButton_.Get(); }
  engine::Node* nextButton() const { return nextButton_.Get(); }
  engine::Node* tabButton(int tab) const;
  engine::Node* hint() const { return hint_.Get(); }
  engine::Label* hintLabel() const { return hintLabel_.Get(); }
  engine::Node* hintButton() const { return hintButton_.Get(); }
  engine::Node* guideAnchor(int which) const;
  bool touchRoutineRunning() const { return static_cast<bool>(touchRoutine_); }

  // Makes the window's tree on root in the game's look.
  static void Build(engine::Node& root);
  // Lets the window manager make window 1 from that tree.
  static void RegisterWindow();

  // The hint under an empty list: its text, and the button to the place that fills the list when
  // that place is built.
  void ShowHint(const char* textKey, const char* buttonKey, int workIndex,
                std::function<void()> go);

 protected:
  void Awake() override;

 private:
  void Wire();
  void WireRoomEditor();
  void ShowTabPanels(bool equip, bool feed, bool room, bool nameAndHeart);
  void StopTouchRoutine();
  void StepUnit(int step);
  engine::Routine PetCatLoop();

  bool wired_ = false;
  CatUnit* curUnit_ = nullptr;
  int currentTab_ = kEquipTab;
  int subTabIndex_ = 0;
  bool isDirty_ = false;
  bool keyDown_ = false;
  engine::RoutineHandle touchRoutine_;
  RoomEditor roomEditor_;
  engine::Handle<UI_RoomEdit> roomEdit_;
  std::unique_ptr<UI_Feed> feed_;

  engine::Handle<UI_Tabs> tabs_;
  engine::Handle<engine::Node> skillRoot_;
  engine::Handle<engine::Node> skillTemplate_;
  engine::Handle<engine::Node> heartBar_;
  engine::Handle<engine::Label> heartLabel_;
  engine::Handle<engine::Node> heartMarker_;
  engine::Handle<engine::Label> nameLabel_;
  engine::Handle<engine::TextInput> nameField_;
  engine::Handle<engine::Label> typeLabel_;
  engine::Handle<engine::Node> prevButton_;
  engine::Handle<engine::Node> nextButton_;
  engine::Handle<engine::Node> hint_;
  engine::Handle<engine::Label> hintLabel_;
  engine::Handle<engine::Node> hintButton_;
  std::function<void()> hintAction_;
};

}  // namespace game
