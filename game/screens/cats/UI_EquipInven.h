#pragma once
// The equipment inventory (window 4): every item of one slot kind in rows of three for one cat,
// the stage's preview cat above them, and a tab per kind. A cell opens the item's detail popup;
// the inventory shows what it changed once the popup closes.
#include <vector>

#include "engine/core/Object.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class CatUnit;
class UIWrapContent;
class UI_Tabs;

class UI_EquipInven : public UIWindow {
 public:
  static constexpr int kTabCount = 3;
  static constexpr int kRowCount = 8;
  static constexpr int kColumnCount = 3;
  static constexpr int kRowHeight = 330;
  static constexpr float kCellSpacing = 264.0f;
  static constexpr int kGuideUnlockItem = 3;
  static constexpr int kGuideEquipItem = 4;

  // Children of a cell and of its gauge, by position.
  enum CellChild { kIcon = 0, kGauge, kName, kLevel, kFrame, kReadyMark = 7, kCellChildCount };
  enum GaugeChild { kGaugeCount = 2, kGaugeEnd = 3 };

  static constexpr const char* kItemNamePrefix = "equip_name_";
  static constexpr const char* kLevelKey = "catlist_item_level";
  static constexpr const char* kMaxLevelKey = "catlist_item_max_level";
  static constexpr const char* kCountSeparator = "/";
  static constexpr const char* kEquipAtlas = "equipment";
  static constexpr const char* kWornFrame = "frame_item_legend";
  static constexpr const char* kNormalFrame = "frame_item";
  static constexpr const char* kLockedFrame = "frame_item";
  static constexpr int kTopLevel = 10;

  // Shared with the item popup: the level text, and the gauge's fill (none at the top level,
  // where nothing more is needed).
  static std::string LevelText(int level);
  static float GaugeValue(int pieces, int need);
  static std::string CountText(int pieces, int need);

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void SetUnit(CatUnit& cat, int tab);
  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override {}
  void OnTab();
  void ShowUI();
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  void UIOn_PopupDetail(const engine::Node& cell);
  void OnItemPopupClosed();

  // ---- read by tests ----
  CatUnit* curUnit() const;
  int currentTab() const { return currentTab_; }
  int wornItemIndex() const { return wornItemIndex_; }
  UIWrapContent* list() const { return list_.Get(); }
  UI_Tabs* tabs() const { return tabs_.Get(); }
  engine::Node* RowShowing(int dataIndex) const;
  // The cell that shows the kind's item at that list position, or none.
  engine::Node* CellShowing(int position) const;

 protected:
  void Awake() override;

 private:
  int ItemCount() const;
  void RefreshRowCount();

  CatUnit* curUnit_ = nullptr;
  int currentTab_ = 0;
  bool keepScroll_ = true;
  int wornItemIndex_ = 0;
  engine::Handle<UIWrapContent> list_;
  engine::Handle<UI_Tabs> tabs_;
};

}  // namespace game
