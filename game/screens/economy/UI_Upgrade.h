#pragma once
// The upgrade popup (window 5): what a built workplace makes now and after the raise, what the
// raise costs in gold, and the button that pays it. The rule raises 1, 10 or 100 levels by how
// far the gold covers them; the popup quotes that same raise, so the price shown is the price
// paid.
#include "engine/core/Object.h"
#include "game/data/BigNumber.h"
#include "game/data/sheets/Entity_Work.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class WorkPlace;

class UI_Upgrade : public UIWindow {
 public:
  // Children of the popup, by position.
  enum Child {
    kName = 0,
    kIcon,
    kLevel,
    kDescription,
    kCurrent,
    kNextPanel,
    kUpgradeButton,
    kChildCount
  };
  // Children of the next-output panel and of the button.
  enum NextChild { kNextLabel = 0, kNextLevel };
  enum ButtonChild { kCostLabel = 0, kButtonFace };

  static constexpr const char* kNameKeyPrefix = "work_name_";
  static constexpr const char* kIconPrefix = "work_";
  static constexpr const char* kMaterialPrefixKey = "upgrade_prefix_material";
  static constexpr const char* kEnergyPrefixKey = "upgrade_prefix_energy";
  static constexpr const char* kMaterialDescriptionKey = "upgrade_desc_material";
  static constexpr const char* kCategoryFormatKey = "upgrade_desc_category";
  static constexpr const char* kCategoryKeyPrefix = "upgrade_category_";
  static constexpr const char* kEnergyDescriptionKey = "upgrade_desc_energy";
  static constexpr const char* kToastKey = "upgrade_toast";
  static constexpr const char* kNextLevelKey = "upgrade_next_level";
  static constexpr int kToastHeight = 600;

  // The raise the rule makes at this gold and what it charges for it.
  struct Quote {
    int levels = 1;
    BigNumber price;
  };
  static Quote QuoteUpgrade(const Entity_Work::Param& row, int level, const BigNumber& gold);

  static void Build(engine::Node& root);
  static void RegisterWindow();

  void SetWork(WorkPlace& work) { selectWork_ = &work; }
  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void ShowUI();
  // The button's click handler.
  void UpgradeWork();

  WorkPlace* selectWork() const;
  bool upgraded() const { return upgraded_; }
  const Quote& quote() const { return quote_; }
  engine::Node* Part(Child child) const;

 protected:
  void Awake() override;

 private:
  WorkPlace* selectWork_ = nullptr;
  bool upgraded_ = false;
  Quote quote_;
};

}  // namespace game
