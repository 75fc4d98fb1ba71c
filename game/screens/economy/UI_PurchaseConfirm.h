#pragma once
// The panel before a store purchase (window 23): what the product gives (gems with their bonus,
// a package's contents with the days they are paid over, or the event pass's premium rewards)
// and the store's price on its confirm button. Confirming starts the purchase once and closes
// the panel; closing it any other way starts nothing.
#include <functional>

#include "game/data/sheets/Entity_Shop.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Label;
class Node;
class UiSprite;
}  // namespace engine

namespace game {

class UI_PurchaseConfirm : public UIWindow {
 public:
  using Action = std::function<void()>;

  static constexpr int kRowStep = 150;
  static constexpr float kPanelWidth = 800.0f;
  static constexpr float kPanelBase = 360.0f;

  // Children of the panel, by position.
  enum Child { kTitle = 0, kItemCard, kPassGrid, kBuyButton, kClose, kBackground };
  // Parts of an item row and of a pass cell.
  enum RowChild { kRowIcon = 0, kRowAmount, kRowName, kRowDetail, kRowNote };
  enum CellChild { kCellIcon = 0, kCellAmount, kCellState };

  // ---- texts and sprites ----
  static constexpr const char* kGemTitleKey = "confirm_gem_title";
  static constexpr const char* kGemWordKey = "confirm_gem_word";
  static constexpr const char* kBonusNameKey = "confirm_bonus_name";
  static constexpr const char* kBonusWordKey = "confirm_bonus_word";
  static constexpr const char* kDetailKey = "confirm_detail";
  static constexpr const char* kAtOnceKey = "confirm_at_once";
  static constexpr const char* kOverDaysKey = "confirm_over_days";
  static constexpr const char* kWorkNamePrefix = "work_name_";
  static constexpr const char* kWorkDescPrefix = "work_desc_";
  static constexpr const char* kWorkPackageTitleKey = "confirm_work_package_title";
  static constexpr const char* kPackageWordKey = "confirm_package_word";
  static constexpr const char* kPassTitleKey = "confirm_pass_title";
  static constexpr const char* kRandomEquipKey = "confirm_random_equip";
  static constexpr const char* kPackageSpritePrefix = "work_";
  static constexpr const char* kAheadSprites[2] = {"frame_item", "frame_item"};
  static constexpr const char* kReachedSprites[2] = {"frame_item_rare", "frame_item_epic"};

  struct ConfirmRow {
    engine::UiSprite* icon = nullptr;
    engine::Label* amount = nullptr;
    engine::Label* name = nullptr;
    engine::Label* detail = nullptr;
    engine::Label* note = nullptr;
  };

  UI_PurchaseConfirm() = default;
  UI_PurchaseConfirm(const UI_PurchaseConfirm& other) : UIWindow(other) {}

  void SetAsset(const Entity_Shop::Param& row, Action onConfirm);
  ConfirmRow GetConfirmRow(int i, int count);
  // The confirm button's handler: the armed action runs at most once.
  void Confirm();
  // Closing without confirming drops the action.
  void OnCloseUI() override { onConfirm_ = nullptr; }

  bool armed() const { return static_cast<bool>(onConfirm_); }
  engine::Node* Part(Child child) const;

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();
  int ShowGems(const Entity_Shop::Param& row);
  int ShowPackage(const Entity_Shop::Param& row);
  int ShowWorkPackage(const Entity_Shop::Param& row);
  int ShowEventPass();

  bool wired_ = false;
  Action onConfirm_;
};

}  // namespace game
