#pragma once
// The item detail popup (window 11, over the inventory): one item's icon, name, level, pieces
// held and needed and its ability, with Upgrade (which also unlocks) and Equip (which also takes
// the item off, or takes it from the cat that wears it). Its close action runs once, however it
// closes.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/EquipData.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class CatUnit;

class UI_PopItem : public UIWindow {
 public:
  enum Child {
    kIcon = 0,
    kLevel,
    kGauge,
    kName,
    kAbility,
    kEquipButton,
    kWornElsewhere,
    kUpgradeButton,
    kChildCount
  };
  enum ButtonChild { kButtonLabel = 0, kButtonFace };

  static constexpr const char* kUnlockCaptionKey = "catlist_item_unlock";
  static constexpr const char* kUpgradeCaptionKey = "catlist_item_upgrade";
  static constexpr const char* kMaxCaptionKey = "catlist_item_max_level";
  static constexpr const char* kEquipCaptionKey = "catlist_item_equip";
  static constexpr const char* kTakeOffCaptionKey = "catlist_item_take_off";
  static constexpr const char* kLockedCaptionKey = "catlist_item_locked";
  static constexpr const char* kUnlockedTitleKey = "catlist_item_unlocked_title";
  static constexpr const char* kUpgradedTitleKey = "catlist_item_upgraded_title";
  static constexpr const char* kMaxMessageKey = "catlist_item_max_message";
  static constexpr const char* kShortLockedKey = "catlist_item_short_locked";
  static constexpr const char* kShortUnlockedKey = "catlist_item_short_unlocked";
  static constexpr const char* kCollectMoreKey = "catlist_item_collect_more";
  static constexpr const char* kUnlockFirstKey = "catlist_item_unlock_first";
  static constexpr const char* kReadySprite = "btn_green";
  static constexpr const char* kNotReadySprite = "btn_grey";
  static constexpr const char* kEquipSprite = "btn_green";
  static constexpr const char* kTakeOffSprite = "btn_rose";
  static constexpr const char* kLockedSprite = "btn_grey";
  // Above the popup backdrop's depth, below the common popups'.
  static constexpr int kPanelDepth = 40;
  // Pieces from which a locked item can be unlocked.
  static constexpr int kUnlockPieces = 10;

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void SetIndex(CatUnit* cat, int kind, int index, std::function<void()> onClose);
  void ShowUI();
  void Upgrade();
  void Equip();
  void OnCloseUI() override;

  // ---- read by tests ----
  engine::Node* Part(Child child) const;
  const EquipData* equipData() const { return equipData_.get(); }
  engine::Node* eventMark() const { return eventMark_.Get(); }

 protected:
  void Awake() override;

 private:
  CatUnit* curUnit() const;
  const Entity_Equip::Param* ShownRow() const;
  engine::Routine ShowGuideAfterPopup();

  CatUnit* curUnit_ = nullptr;
  int slotKind_ = 0;
  std::shared_ptr<EquipData> equipData_;
  std::function<void()> onClose_;
  engine::Handle<engine::Node> eventMark_;
};

}  // namespace game
