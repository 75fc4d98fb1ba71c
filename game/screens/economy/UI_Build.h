#pragma once
// The build window (window 3): the workplaces the player can add to the town on four tabs
// (production, rest, facilities, specials). A row starts the stage's placement mode, which pays
// and builds; a special workplace not unlocked yet sends the player to the shop or the event
// window instead. The window itself never pays.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/sheets/Entity_Work.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UIWrapContent;
class UI_Tabs;

class UI_Build : public UIWindow {
 public:
  static constexpr int kTabCount = 4;
  static constexpr int kRowCount = 8;
  static constexpr int kRowHeight = 176;

  // Children of a row's content panel, its build button and its lock panel, by position.
  enum ContentChild {
    kIcon = 0,
    kBuildButton,
    kBuiltMark,
    kName,
    kDescription,
    kCount,
    kBackdrop,
    kNextMark,
    kContentChildCount
  };
  enum ButtonChild { kCostLabel = 0, kButtonText, kButtonFace };
  enum LockChild { kHint = 0, kLockIcon };

  static constexpr const char* kTitleKey = "build_title";
  static constexpr const char* kSubtitleKey = "build_subtitle";
  static constexpr const char* kTabKeyPrefix = "build_tab_";
  static constexpr const char* kNameKeyPrefix = "work_name_";
  static constexpr const char* kDescriptionKeyPrefix = "work_desc_";
  static constexpr const char* kIconPrefix = "work_";
  static constexpr const char* kCountSeparator = "/";
  static constexpr const char* kHintKey = "build_hint";
  static constexpr const char* kHintTabKey = "build_hint_tab";
  static constexpr const char* kHintNameKey = "build_hint_name";
  static constexpr const char* kBuildTextKey = "build_button_build";
  static constexpr const char* kEventTextKey = "build_button_event";
  static constexpr const char* kBuyTextKey = "build_button_buy";
  static constexpr const char* kBuildSprite = "btn_green";
  static constexpr const char* kEventSprite = "btn_grey";
  static constexpr const char* kBuySprite = "btn_orange";
  // Where the lock panel's second element goes beside a hint.
  static constexpr float kLockIconBesideHint = -290.0f;

  // 3 -> 1, 4 -> 2, 8 -> 3, any other type -> 0.
  static int GetTabOfWork(int type);

  // Makes the window's tree on root in the game's look; the component wires it when it wakes.
  static void Build(engine::Node& root);
  // Lets the window manager make window 3 from that tree.
  static void RegisterWindow();

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void ShowUI(bool keepScroll);
  // The tab strip's change handler: the pressed tab's id is the tab.
  void OnTab();
  // The recycled list's fill callback.
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  void CheckTabDot();
  // A row's build button, with the id it carries (the row's workplace index).
  void BuildNow(int id);

  // ---- read by tests ----
  const std::vector<const Entity_Work::Param*>& tabWorks(int tab) const;
  int currentTab() const { return currentTab_; }
  int lastBuiltRow() const { return lastBuiltRow_; }
  const Entity_Work::Param* focusWork() const { return focusWork_; }
  const std::array<bool, kTabCount>& tabDots() const { return tabDots_; }
  UIWrapContent* list() const { return list_.Get(); }
  UI_Tabs* tabs() const { return tabs_.Get(); }
  // The row object that shows the data index now, or none.
  engine::Node* RowShowing(int dataIndex) const;

 protected:
  void Awake() override;

 private:
  int BuiltCount(const Entity_Work::Param& row) const;
  int BuildLimit(const Entity_Work::Param& row) const;
  bool IsLocked(const Entity_Work::Param& row) const;
  // Whether a press on the row's button for a workplace not unlocked opens anything.
  bool OffersSomething(const Entity_Work::Param& row) const;
  std::string LockHint(int dataIndex) const;
  void RefreshTab3();
  void FillButton(engine::Node& content, const Entity_Work::Param& row);

  std::array<std::vector<const Entity_Work::Param*>, kTabCount> tabWorks_;
  std::array<bool, kTabCount> tabDots_{};
  int currentTab_ = 0;
  int cookCount_ = 1;
  int lastBuiltRow_ = -1;
  const Entity_Work::Param* focusWork_ = nullptr;
  engine::Handle<UIWrapContent> list_;
  engine::Handle<UI_Tabs> tabs_;
};

}  // namespace game
