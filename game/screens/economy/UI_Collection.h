#pragma once
// The collection book (window 21): sets of cat types, fish, furniture and equipment on four
// tabs, each set listing its entries as icons (owned ones checked, those obtained since the book
// was last closed marked new) and naming the ability bonus the set gives. Owning entries and the
// bonuses are rules of the player data; the book only shows them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/sheets/Entity_Collection.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UIWrapContent;
class UI_Tabs;

class UI_Collection : public UIWindow {
 public:
  static constexpr int kTabCount = 4;
  static constexpr int kRowCount = 8;
  static constexpr int kRowHeight = 260;
  static constexpr float kIconSpacing = 104.0f;

  // Children of a set row and of an entry icon, by position.
  enum RowChild { kIconHolder = 0, kTitle, kAbility, kCompleteMark, kBackdrop, kStateSprite };
  enum IconChild { kEntrySprite = 0, kFrame, kCheck, kNewMark };

  static constexpr const char* kTitleKey = "collection_title";
  static constexpr const char* kSubtitleKey = "collection_subtitle";
  static constexpr const char* kSetKeyPrefix = "collection_set_";
  static constexpr const char* kCatNamePrefix = "collection_cat_";
  static constexpr const char* kFishNamePrefix = "collection_";
  static constexpr const char* kFurnitureNamePrefix = "furniture_name_";
  static constexpr const char* kEquipNamePrefix = "equip_name_";
  static constexpr const char* kFishSpritePrefix = "fish_";
  static constexpr const char* kDefaultFurnitureSprite = "icon_gift";
  static constexpr const char* kOwnedFrame = "frame_item";
  static constexpr const char* kMissingFrame = "frame_item";

  static void Build(engine::Node& root);
  static void RegisterWindow();

  // The entry ids of a set's list, in order; empty and unreadable parts take no place.
  static std::vector<int> ParseEntries(std::string_view value);

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void ShowUI(bool keepScroll);
  void OnTab();
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  void CheckNewCollection();
  // An entry icon of the shown tab, carrying its entry id.
  void UIOnMiniPopup(int id);

  // The atlas, sprite and name of an entry of the tab; empty ones for an entry without a row.
  struct EntryLook {
    std::string atlas;
    std::string sprite;
    std::string name;
  };
  static EntryLook LookOf(int tab, int id);

  // ---- read by tests ----
  int currentTab() const { return currentTab_; }
  const std::vector<const Entity_Collection::Param*>& tabSets(int tab) const;
  const std::array<bool, kTabCount>& tabDots() const { return tabDots_; }
  UIWrapContent* list() const { return list_.Get(); }
  UI_Tabs* tabs() const { return tabs_.Get(); }
  // The row object that shows the data index now, or none.
  engine::Node* RowShowing(int dataIndex) const;

 protected:
  void Awake() override;

 private:
  std::array<std::vector<const Entity_Collection::Param*>, kTabCount> tabSets_;
  std::array<bool, kTabCount> tabDots_{};
  int currentTab_ = 0;
  engine::Handle<UIWrapContent> list_;
  engine::Handle<UI_Tabs> tabs_;
};

}  // namespace game
