#pragma once
// The shop's item tab: gold and energy worth hours of the town's average income, coin offers and
// today's furniture offers, in up to four sections. An income offer that a held time box of its
// size can pay shows the box count instead of its price. Built on its first show; prices,
// amounts and states are refreshed at every show.
#include "game/data/sheets/Entity_Shop.h"

namespace engine {
class Node;
}

namespace game {

class UI_Shop;

class ShopItemTab {
 public:
  static constexpr int kSectionCount = 4;
  static constexpr int kSectionRewards[kSectionCount] = {101, 102, 4, 6};
  static constexpr int kSectionTitles[kSectionCount] = {1, 2, 4, 6};
  static constexpr int kCellStep = 270;
  static constexpr int kSectionStep = 330;
  static constexpr const char* kCoinsKey = "shop_coins_amount";
  static constexpr const char* kFurnitureAtlas = "furniture";

  // Parts of an item cell, by position, and of its cost node.
  enum CellChild { kIcon = 0, kFirstLabel, kAmount, kCost };
  enum CostChild { kPrice = 0, kBoxLabel, kSoldOut };

  explicit ShopItemTab(UI_Shop& shop) : shop_(shop) {}

  void ShowItemGoods();
  // The time box that may pay an offer: 1101 + slot for gold, 1201 + slot for energy, else 0.
  static int GetItemOfferId(int kind, int slot);
  // With boxes held, the box's mark and count replace the price.
  static void ShowOfferCost(engine::Node& cost, int offerId, int boxes);
  // The time-box slot an income offer of that many seconds matches, or -1.
  static int BoxSlotOf(int seconds);

 private:
  void Build(engine::Node& root);
  void Refresh(engine::Node& root);
  void RefreshFurniture(engine::Node& cell, const Entity_Shop::Param& row);

  UI_Shop& shop_;
};

}  // namespace game
