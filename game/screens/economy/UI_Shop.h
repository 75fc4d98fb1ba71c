#pragma once
// The shop (window 100): every shop row on one of three tabs by its shop type: packages, gems
// (with the larger package offers on top) and items (hours of income, coins, today's furniture).
// A tap on a card hands its row to the purchase rule, which decides how it is paid; the window
// only shows the rows and refreshes after a purchase. Cards and cells are made once and kept.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/sheets/Entity_Shop.h"
#include "game/screens/economy/ShopGemTab.h"
#include "game/screens/economy/ShopItemTab.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace game {

class UI_Tabs;

class UI_Shop : public UIWindow {
 public:
  static constexpr int tabCount = 3;
  static constexpr int rowGap = -40;
  static constexpr int rowHeight = 320;
  static constexpr int kPackageDesigns = 9;
  static constexpr int kGemPackageDesigns = 3;
  // Rows above this index are workplace packages, drawn by their workplace's picture.
  static constexpr int kLastPlainRow = 100;
  static constexpr int kGemBadgeRow = 9;

  // ---- texts ----
  static constexpr const char* kTitle = "SHOP";
  static constexpr const char* kSubtitleKey = "shop_subtitle";
  static constexpr const char* kTabKeys[tabCount] = {"shop_tab_packages", "shop_tab_gems",
                                                     "shop_tab_items"};
  // The three labels of a package card: prefix, row index, suffix.
  static constexpr const char* kCardKeyPrefix = "shop_card_";
  static constexpr const char* kCardKeySuffixes[3] = {"_name", "_desc", "_note"};
  static constexpr const char* kBonusKey = "shop_bonus";
  static constexpr const char* kOwnedKey = "shop_owned";
  static constexpr const char* kAlreadyBoughtKey = "shop_already_bought";
  static constexpr const char* kMiniAmountKey = "shop_mini_amount";
  static constexpr const char* kContentPrefix = "x";
  static constexpr const char* kPackageSpritePrefix = "work_";
  static constexpr const char* kPackageFrameSprite = "frame_item_rare";

  // Parts of a package card's body, by position.
  enum CardChild { kState = 0, kLabel1, kLabel2, kLabel3, kCardFrame, kContents };
  // Parts of the state node.
  enum StateChild { kPriceHolder = 0, kOwnedMark, kBonusBadge };

  UI_Shop() = default;
  // A copy finds its own parts when it wakes.
  UI_Shop(const UI_Shop& other) : UIWindow(other), currentTab_(other.currentTab_) {}

  // ---- the window manager, the openers and the purchase rule ----
  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void Jump(int tab, int item);
  void ShowUI(bool keepScroll, int item);
  void OnTab();
  void SetTab(int index) { currentTab_ = index; }
  // Click handler of every card and cell.
  void BuyNow();
  // Click handler of a content icon: the content's information, or the row's.
  void UIOnMiniPopup();

  // The server's bonus for a shop row (0 for none); the online layer's unless a test sets one.
  using ShopEventSource = std::function<int(int shopRowIndex)>;
  static void SetShopEventSource(ShopEventSource source);
  static int GetShopEvent(int shopRowIndex);
  // What a row costs as text: the store's price, the ad text, or the money mark and amount.
  static std::string PriceText(const Entity_Shop::Param& row);
  // Writes a money text on a price label: the money's mark becomes the picture beside it (the
  // face's "Mark" part), the label keeps the amount. Money type 0 shows no picture.
  static void ShowMoneyText(engine::Label* label, const std::string& text, int moneyType);

  // ---- used by the tabs ----
  engine::Node* tabRoot(int tab) const;
  const std::vector<const Entity_Shop::Param*>& tabRows(int tab) const;
  engine::Node* Copy(engine::Node* original, engine::Node& parent);
  engine::Node* iconTemplate() const { return iconTemplate_.Get(); }
  engine::Node* sectionTitleTemplate() const { return sectionTitleTemplate_.Get(); }
  engine::Node* gemPackageTemplate() const { return gemPackageTemplate_.Get(); }
  engine::Node* gemPackageDesign(int i) const;
  engine::Node* gemCellTemplate() const { return gemCellTemplate_.Get(); }
  engine::Node* itemCellTemplate() const { return itemCellTemplate_.Get(); }
  std::vector<std::function<void()>>& timerStarters() { return timerStarters_; }
  // Makes the node a card or cell that buys the row when tapped.
  void MakeBuyButton(engine::Node& node, int rowIndex);
  // A content icon: its id names the package row, or -1 for the row itself.
  void MakeInfoIcon(engine::Node& icon, int packageIndex);

  // ---- read by tests ----
  int currentTab() const { return currentTab_; }
  UI_Tabs* tabs() const { return tabs_.Get(); }
  engine::ScrollView* scrollView() const { return scrollView_.Get(); }
  engine::Node* PackageCard(int rowIndex) const;
  ShopGemTab& gemTab() { return gemTab_; }
  ShopItemTab& itemTab() { return itemTab_; }

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Wire(); }

 private:
  void Wire();
  bool IsShopTab(const Entity_Shop::Param& row) const { return row.shopType == currentTab_; }
  void ShowPackageGoods();
  engine::Node* MakePackageCard(const Entity_Shop::Param& row, int position);
  void SetPackageState(engine::Node& card, const Entity_Shop::Param& row);
  void RefreshTabDots();
  void ResetScroll();

  bool wired_ = false;
  int currentTab_ = 0;
  std::array<std::vector<const Entity_Shop::Param*>, tabCount> tabRows_;
  std::array<engine::Handle<engine::Node>, tabCount> tabRoots_;
  std::map<int, engine::Handle<engine::Node>> packageRows_;
  std::vector<std::function<void()>> timerStarters_;
  ShopGemTab gemTab_{*this};
  ShopItemTab itemTab_{*this};

  engine::Handle<UI_Tabs> tabs_;
  engine::Handle<engine::ScrollView> scrollView_;
  engine::Handle<engine::Node> packageCardTemplate_;
  std::array<engine::Handle<engine::Node>, kPackageDesigns> packageDesigns_;
  engine::Handle<engine::Node> gemPackageTemplate_;
  std::array<engine::Handle<engine::Node>, kGemPackageDesigns> gemPackageDesigns_;
  engine::Handle<engine::Node> gemCellTemplate_;
  engine::Handle<engine::Node> itemCellTemplate_;
  engine::Handle<engine::Node> sectionTitleTemplate_;
  engine::Handle<engine::Node> iconTemplate_;
};

}  // namespace game
