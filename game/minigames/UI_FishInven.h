#pragma once
// The fish inventory (window 7): the caught fish, four to a row in the order caught. Tapping one
// opens the small info popup with its picture, name, affection and price, and its sell button
// sells that fish for gold.
#include "engine/core/Object.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class UIWrapContent;

class UI_FishInven : public UIWindow {
 public:
  static constexpr const char* kTitleKey = "fishinven_title";
  static constexpr const char* kSubtitleKey = "fishinven_subtitle";
  static constexpr const char* kEmptyKey = "fishinven_empty";
  static constexpr const char* kHeartKey = "fishinven_heart";
  static constexpr const char* kPriceKey = "fishinven_price";
  static constexpr const char* kSellKey = "fishinven_sell";
  // The fish's sprite and the key of its name.
  static constexpr const char* kFishPrefix = "fish_";
  static constexpr const char* kHeartPrefix = "+";
  static constexpr int kRowCount = 8;
  static constexpr int kCellCount = 4;
  static constexpr float kCellSpacing = 170.0f;
  static constexpr float kRowHeight = 190.0f;

  UI_FishInven() = default;
  UI_FishInven(const UI_FishInven& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void ShowUI();
  void RefreshRowCount();
  void SetItemData(engine::Node& row, int wrapIndex, int dataIndex);
  // A fish cell was tapped: offers that fish for sale.
  void UIOn_MiniPopup();
  // Sells the fish at position when it is still the fish kind that was tapped.
  void Sell(int position, int fishIndex);

  engine::Node* emptyHint() const;
  engine::Node* content() const;
  UIWrapContent* list() const { return list_.Get(); }

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();

  bool wired_ = false;
  engine::Handle<UIWrapContent> list_;
};

}  // namespace game
