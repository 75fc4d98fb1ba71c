#pragma once
// The shop's gem tab: the large package offers as wide cards with their contents and how long
// they run, then the gem offers in a grid of three. A timed row that is bought shows the time
// left instead of its price. Built on its first show, then only refreshed.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/sheets/Entity_Shop.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

class UI_Shop;

class ShopGemTab {
 public:
  static constexpr int kPackageStep = 274;
  static constexpr int kCellStepX = 270;
  static constexpr int kCellStepY = 330;
  static constexpr int kContentStep = 110;
  static constexpr int kFirstContentGap = 64;
  static constexpr int kPriceSize = 34;
  static constexpr int kTimeLeftSize = 26;

  static constexpr const char* kPackageTitleKey = "shop_section_packages";
  static constexpr const char* kGemTitleKey = "shop_section_gems";
  static constexpr const char* kDurationKey = "shop_duration_days";
  static constexpr const char* kOnceKey = "shop_duration_once";
  static constexpr const char* kTimeLeftKey = "shop_time_left";
  static constexpr const char* kGemBonusKey = "shop_gem_bonus";
  static constexpr const char* kGemAmountPrefix = "";
  static constexpr const char* kContentPrefix = "x";
  // The price label of a card or cell is found under this name.
  static constexpr const char* kPriceName = "Price";

  // Parts of a package card, by position.
  enum CardChild {
    kTitle = 0,
    kFrame,
    kBuy,
    kPicture,
    kRibbon,
    kContents,
    kDuration,
    kSecond,
    kStrip,
    kCardChildCount
  };
  // Parts of a gem cell, by position.
  enum CellChild { kIcon = 0, kAmount, kBonus };

  explicit ShopGemTab(UI_Shop& shop) : shop_(shop) {}

  void ShowGemGoods();
  // Writes the price, or the time left of a bought timed row, once.
  static void ShowTimedPrice(engine::Label* label, const Entity_Shop::Param& row);
  // Keeps a bought timed row's label counting down each second; ends with the price. The label
  // lives as long as the window, whose routine this is.
  static engine::Routine TimedPrice_Coroutine(engine::Label* label, const Entity_Shop::Param* row);

  // Width of the strip behind the contents after the first: never below a one-content strip.
  static float StripWidth(int contents);

 private:
  void Build(engine::Node& root);
  void MakePackageCard(engine::Node& root, const Entity_Shop::Param& row, int i);
  void MakeGemCell(engine::Node& root, const Entity_Shop::Param& row, int k, float top);

  UI_Shop& shop_;
};

}  // namespace game
