/*
 * Builds the shop window in code and runs it: three tabs of goods share one scroll view, with the
 * packages tab filled here and the other two left to gemTab_ and itemTab_. Build lays out the
 * visible tree plus a switched-off holder of templates; Wire later finds those parts by name,
 * once, and sorts the shop sheet's rows by tab. Jump and a tab press both end in ShowUI, which
 * shows one tab root, has that tab filled, then settles the scroll position and the dots. Clicks
 * carry no argument: an id sits in a ButtonHelper on the pressed node, and the handlers read it
 * through ButtonHelper::LastPressed. A purchase that calls back runs ShowUI again with the scroll
 * kept.
 */
#include "game/screens/economy/UI_Shop.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIColor.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/online/OnlineLayer.h"
#include "game/online/OnlineSetup.h"
#include "game/ports/Ports.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/economy/RewardIconView.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/IconLayout.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/Spawn.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;

namespace {

constexpr int kToastHeight = 600;
// Used for the tab bar and for the cat that ShowUI places, so the two stay in line: tabs 0, 1 and
// 2 sit at x -256, 0 and 256.
constexpr float kTabSpacing = 256.0f;
constexpr float kTabY = 500.0f;
constexpr int kTabDepth = 2;
// The list's view: its top edge sits this far above the scroll view's origin, so a card moved to
// (item + 0.36) x 320 lands with its top just under the view's top.
constexpr float kViewTopOffset = 290.0f;
constexpr float kViewTop = 430.0f;
constexpr Vec2 kView{960.0f, 1240.0f};
constexpr Vec2 kCard{920.0f, 300.0f};

engine::Localization& Texts() { return engine::Localization::Instance(); }

// One source for the whole program, created at the first call. While it is empty, GetShopEvent
// falls through to the online layer.
UI_Shop::ShopEventSource& EventSource() {
  static UI_Shop::ShopEventSource source;
  return source;
}

// These three helpers accept null and pass it on, so a chain such as
// LabelOf(ChildOf(ChildOf(state, part), 0)) ends in null when a link is missing, and the caller
// needs one check at the end.
Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }
UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }
Node* ChildOf(Node* node, std::size_t i) {
  return node && i < node->ChildCount() ? node->GetChild(i) : nullptr;
}

// ---- the tree ----

using namespace window_parts;

UiSprite& Icon(Node& parent, const char* name, const char* sprite, Vec2 at, Vec2 size, int depth) {
  UiSprite& icon = Picture(parent, name, sprite, at, size, depth);
  icon.SetType(UiSprite::Type::Simple);
  return icon;
}

// A pressable area of the size given, with the game's button on it.
engine::Widget& HitArea(Node& node, Vec2 size) {
  // The widget is returned because the callers go on to set its depth, which decides whether the
  // area lies over or under its neighbours.
  auto& hit = node.AddComponent<engine::Widget>();
  hit.SetSize(size);
  hit.SetReceivesPointer(true);
  node.AddComponent<UIButton>();
  return hit;
}

// A green price face with its white price on it, the label named for the tabs to find.
Node& PriceFace(Node& parent, const char* name, const char* labelName, Vec2 at, Vec2 size,
                int depth) {
  // The label is made first so that it is child 0 of the face, where MakePackageCard and
  // SetPackageState read it by position. The Mark picture starts switched off; ShowMoneyText turns
  // it on for a money type that has a picture.
  UiSprite& face = Picture(parent, name, "btn_green", at, size, depth);
  Label& price = Text(face.node(), labelName, "", {0.0f, 4.0f}, {size.x - 30.0f, size.y - 30.0f},
                      38, depth + 1);
  price.SetTextColor(kWhite);
  price.SetEffect(engine::TextEffect::Outline, GameManager::activeFontEfColor, 3);
  Icon(face.node(), "Mark", "icon_gem", {-size.x * 0.5f + 34.0f, 4.0f}, {44.0f, 44.0f}, depth + 2)
      .node()
      .SetActive(false);
  return face.node();
}

// MakePackageCard reads this icon by position: Sprite is child 0, Amount is child 1, and Frame is
// child 0 of Sprite. Adding a part before one of them would send pictures and texts to the wrong
// node.
void BuildIconTemplate(Node& holder) {
  Node& icon = Place(holder, "Icon", {0.0f, 0.0f});
  HitArea(icon, {100.0f, 100.0f}).SetDepth(8);  // over the card it sits on
  // -1 means "no package content". MakeInfoIcon finds this helper on the copy and overwrites the
  // id instead of adding a second helper.
  icon.AddComponent<ButtonHelper>().id = -1;
  UiSprite& sprite = Icon(icon, "Sprite", "icon_gem", {0.0f, 0.0f}, {84.0f, 84.0f}, 6);
  Icon(sprite.node(), "Frame", "frame_item", {0.0f, 0.0f}, {100.0f, 100.0f}, 5);
  Label& amount = Text(icon, "Amount", "", {0.0f, -42.0f}, {110.0f, 34.0f}, 28, 7);
  amount.SetTextColor(kWhite);
  amount.SetEffect(engine::TextEffect::Outline, kTextColor, 2);
}

// The order of the parts is a contract: Body is child 0 of the card, and the parts of Body and
// State are read by the positions kState, kLabel1 to kLabel3, kContents, kPriceHolder, kOwnedMark
// and kBonusBadge. Title, Description and Note must stay next to each other, since they are
// reached as kLabel1 + i.
void BuildPackageCardTemplate(Node& holder) {
  Node& card = Place(holder, "PackageCard", {0.0f, 0.0f});
  HitArea(card, kCard).SetDepth(1);
  Node& body = Place(card, "Body", {0.0f, 0.0f});
  // State: the price, the owned mark, the server's bonus.
  Node& state = Place(body, "State", {300.0f, -70.0f});
  PriceFace(state, "Price", "Label", {0.0f, 0.0f}, {260.0f, 100.0f}, 5);
  // Owned takes the same place and size as Price. SetPackageState shows exactly one of the two, so
  // they don't overlap on screen.
  UiSprite& owned = Picture(state, "Owned", "btn_grey", {0.0f, 0.0f}, {260.0f, 100.0f}, 5);
  Lettering(owned.node(), UI_Shop::kOwnedKey, {220.0f, 60.0f}, 36, kTextColor, 6);
  UiSprite& badge = Picture(state, "Bonus", "btn_rose", {0.0f, 112.0f}, {220.0f, 60.0f}, 5);
  Lettering(badge.node(), "", {190.0f, 40.0f}, 30, kRoseOutline, 6);
  Label& title = Text(body, "Title", "", {-130.0f, 100.0f}, {620.0f, 64.0f}, 46, 5);
  title.SetTextColor(kWhite);
  title.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  title.SetAlignment(engine::TextAlign::Left);
  Label& description = Text(body, "Description", "", {-130.0f, 44.0f}, {620.0f, 46.0f}, 30, 5);
  description.SetAlignment(engine::TextAlign::Left);
  Label& note = Text(body, "Note", "", {-130.0f, -2.0f}, {620.0f, 36.0f}, 26, 5);
  note.SetAlignment(engine::TextAlign::Left);
  UiSprite& shelf = Picture(body, "Shelf", "panel_inner", {-180.0f, -85.0f}, {520.0f, 116.0f}, 3);
  shelf.SetColor({255, 255, 255, 170});
  Place(body, "Contents", {-400.0f, -85.0f});
}

// The nine looks of a package card: a tinted backing and the colours of its texts.
constexpr engine::Color kDesignBacks[UI_Shop::kPackageDesigns] = {
    {255, 214, 170, 255}, {198, 230, 184, 255}, {214, 200, 240, 255},
    {255, 226, 150, 255}, {186, 220, 240, 255}, {250, 200, 210, 255},
    {230, 214, 190, 255}, {206, 236, 220, 255}, {255, 236, 196, 255}};
// Entry i belongs with entry i of kDesignBacks; BuildTemplates takes both with the same index, so
// a change of order has to be made in both tables.
constexpr engine::Color kDesignTexts[UI_Shop::kPackageDesigns] = {
    {196, 112, 62, 255}, {88, 140, 78, 255},  {122, 96, 170, 255},
    {178, 126, 40, 255}, {70, 124, 160, 255}, {186, 92, 112, 255},
    {140, 104, 72, 255}, {70, 140, 110, 255}, {170, 122, 60, 255}};

// The text colours travel on the panel as a UIColor, so whoever copies a design reads them off the
// copy and needs no table. Depth 2 keeps the backing under the card's shelf at 3 and its texts at
// 5.
void BuildDesign(Node& holder, const std::string& name, Vec2 size, engine::Color back,
                 engine::Color text) {
  UiSprite& design = Picture(holder, name.c_str(), "panel_inner", {0.0f, 0.0f}, size, 2);
  design.SetColor(back);
  auto& colours = design.node().AddComponent<UIColor>();
  colours.textColor = text;
  colours.subTextColor = {text.r, text.g, text.b, 200};
}

void BuildGemPackageTemplate(Node& holder) {
  constexpr Vec2 size{920.0f, 252.0f};
  Node& card = Place(holder, "GemPackage", {0.0f, 0.0f});
  HitArea(card, size).SetDepth(1);
  Label& title = Text(card, "Title", "", {-60.0f, 82.0f}, {520.0f, 60.0f}, 44, 5);
  title.SetTextColor(kWhite);
  title.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  title.SetAlignment(engine::TextAlign::Left);
  // The frame is 932 x 264, six units wider than the card on each side. At depth 1 it lies under
  // the design panel of 920 x 252 at depth 2, so it shows as a border.
  Picture(card, "Frame", "panel_inner", {0.0f, 0.0f}, {size.x + 12.0f, size.y + 12.0f}, 1)
      .SetColor({235, 210, 180, 255});
  PriceFace(card, "Buy", ShopGemTab::kPriceName, {320.0f, -52.0f}, {250.0f, 96.0f}, 5);
  Icon(card, "Picture", "shop_starter_package", {-370.0f, 58.0f}, {110.0f, 110.0f}, 5);
  Place(card, "Spare", {0.0f, 0.0f});
  Place(card, "Contents", {-300.0f, -56.0f});
  Text(card, "Duration", "", {320.0f, 40.0f}, {250.0f, 40.0f}, 28, 5);
  Label& second =
      Text(card, "Second", "shop_gem_package_note", {-60.0f, 30.0f}, {520.0f, 34.0f}, 24, 5);
  second.SetAlignment(engine::TextAlign::Left);
  Node& strip = Place(card, "Strip", {-300.0f, -56.0f});
  Icon(strip, "Plus", "icon_plus", {87.0f, 0.0f}, {36.0f, 36.0f}, 5);
  // The back starts with no width and has its pivot on the left edge, so a width given later makes
  // it grow to the right from x 119 and leaves the plus sign beside it clear.
  UiSprite& back = Picture(strip, "Back", "panel_inner", {119.0f, 0.0f}, {0.0f, 110.0f}, 3);
  back.SetPivot({0.0f, 0.5f});
  back.SetColor({255, 255, 255, 170});
}

void BuildGemCellTemplate(Node& holder) {
  constexpr Vec2 size{250.0f, 310.0f};
  Node& cell = Place(holder, "GemCell", {0.0f, 0.0f});
  HitArea(cell, size).SetDepth(1);
  Icon(cell, "Icon", "shop_gems_small", {0.0f, 4.0f}, {130.0f, 130.0f}, 4);
  Label& amount = Text(cell, "Amount", "", {-18.0f, 110.0f}, {200.0f, 48.0f}, 40, 5);
  amount.SetTextColor(kWhite);
  amount.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  Label& bonus = Text(cell, "Bonus", "", {50.0f, 52.0f}, {150.0f, 36.0f}, 28, 6);
  bonus.SetTextColor(kWhite);
  bonus.SetEffect(engine::TextEffect::Outline, kRoseOutline, 3);
  Picture(cell, "Frame", "panel_inner", {0.0f, 0.0f}, size, 2);
  PriceFace(cell, "Buy", ShopGemTab::kPriceName, {0.0f, -110.0f}, {210.0f, 80.0f}, 4);
}

void BuildItemCellTemplate(Node& holder) {
  constexpr Vec2 size{250.0f, 310.0f};
  Node& cell = Place(holder, "ItemCell", {0.0f, 0.0f});
  HitArea(cell, size).SetDepth(1);
  Icon(cell, "Icon", "icon_gold_income", {0.0f, 22.0f}, {120.0f, 120.0f}, 4);
  Text(cell, "Label", "", {0.0f, 118.0f}, {230.0f, 44.0f}, 34, 5);
  Label& amount = Text(cell, "Amount", "", {0.0f, -52.0f}, {230.0f, 40.0f}, 32, 5);
  amount.SetTextColor(kWhite);
  amount.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  // PriceFace makes Price and Mark, then Box and SoldOut are added, and Mark is moved to the end.
  // The final order is Price 0, Box 1, SoldOut 2, Mark 3. Box and SoldOut start switched off, so a
  // fresh copy shows the plain price.
  Node& cost = PriceFace(cell, "Cost", "Price", {0.0f, -112.0f}, {210.0f, 80.0f}, 4);
  Label& box = Text(cost, "Box", "", {0.0f, 4.0f}, {130.0f, 50.0f}, 36, 5);
  box.SetTextColor(kWhite);
  box.SetEffect(engine::TextEffect::Outline, GameManager::shopFontEfColor, 3);
  box.node().SetActive(false);
  Label& sold = Lettering(cost, "shop_sold_out_mark", {180.0f, 50.0f}, 32,
                          GameManager::disableFontEfColor, 5);
  sold.node().SetName("SoldOut");
  sold.node().SetActive(false);
  // The mark stays the face's last part, after the three the tab reads by position.
  if (Node* mark = cost.FindChild("Mark")) mark->SetAsLastSibling();
  Picture(cell, "Frame", "panel_inner", {0.0f, 0.0f}, size, 2);
}

// The names given here are the ones Wire looks up. A template renamed in one place leaves an empty
// handle, which shows up as an error in Copy when the template is first needed.
void BuildTemplates(Node& root) {
  Node& holder = Place(root, "Templates", {0.0f, 0.0f});
  BuildPackageCardTemplate(holder);
  for (int i = 0; i < UI_Shop::kPackageDesigns; ++i)
    BuildDesign(holder, "PackageDesign" + std::to_string(i), kCard, kDesignBacks[i],
                kDesignTexts[i]);
  BuildGemPackageTemplate(holder);
  // Gem designs take every second colour: design 1 uses entry 2 and design 2 uses entry 4. With
  // nine entries the last usable index is 8, so kGemPackageDesigns can't go above five without
  // longer tables.
  for (int i = 0; i < UI_Shop::kGemPackageDesigns; ++i)
    BuildDesign(holder, "GemPackageDesign" + std::to_string(i), {920.0f, 252.0f},
                kDesignBacks[i * 2], kDesignTexts[i * 2]);
  BuildGemCellTemplate(holder);
  BuildItemCellTemplate(holder);
  UiSprite& title =
      Picture(holder, "SectionTitle", "panel_title", {0.0f, 0.0f}, {640.0f, 84.0f}, 3);
  Lettering(title.node(), "", {560.0f, 56.0f}, 40, kTitleOutline, 4);
  BuildIconTemplate(holder);
  // Switching off the holder hides the templates as a group while their inner parts keep their own
  // on and off states, which the copies take over.
  holder.SetActive(false);
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UI_Shop::Build(Node& root) {
  WindowRoot(root);
  // Child 0 of child 0 is the scroll view; its content holds the three tab roots.
  Node& body = Place(root, "Body", {0.0f, 0.0f});
  // The view's origin is at y 430 - 290 = 140. With a height of 1240 the pivot is 1 - 290 / 1240,
  // about 0.77, which puts the top edge at 430 and the bottom edge at -810.
  Node& view = Place(body, "Scroll", {0.0f, kViewTop - kViewTopOffset});
  auto& panel = view.AddComponent<engine::Panel>();
  panel.SetSize(kView);
  panel.SetPivot({0.5f, 1.0f - kViewTopOffset / kView.y});
  panel.SetClipping(true);
  panel.SetReceivesPointer(true);
  panel.SetDepth(2);
  view.AddComponent<engine::ScrollView>().SetMovement(engine::ScrollView::Movement::Vertical);
  Node& content = Place(view, "Content", {0.0f, 0.0f});
  for (int t = 0; t < tabCount; ++t) Place(content, ("Tab" + std::to_string(t)).c_str(), {0, 0});

  Picture(root, "Panel", "panel_cream", {0.0f, -170.0f}, {1020.0f, 1470.0f}, 1)
      .SetReceivesPointer(true);
  UI_Tabs& tabs = UI_Tabs::Build(root, tabCount, 244.0f, 110.0f, kTabSpacing, kTabKeys);
  // The bar is moved left by one spacing so that the middle one of the three tabs is centred on
  // the window.
  tabs.transform().SetLocalPosition({-kTabSpacing, kTabY, 0.0f});
  // The tabs' touch areas lie over the panel behind them, else the panel takes their taps.
  for (std::size_t i = 0; i < tabs.node().ChildCount(); ++i)
    if (auto* hit = tabs.node().GetChild(i)->GetComponent<engine::Widget>())
      hit->SetDepth(kTabDepth);
  ScreenFrame::AddCloseButton(root, {450.0f, kTabY}, 5);
  BuildTemplates(root);
  root.AddComponent<UI_Shop>();
}

void UI_Shop::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Shop, Build); }

// Called from OnStartUI, Jump and ShowUI, so it doesn't matter which comes first. The flag makes
// it run once; a second run would add OnTab to the tab bar again, and a press would then show the
// tab twice.
void UI_Shop::Wire() {
  if (wired_) return;
  wired_ = true;
  if (Node* view = node().Find("Body/Scroll"))
    scrollView_ = view->GetComponent<engine::ScrollView>();
  // A missing scroll view is logged and the rest still runs: content is null, the tab roots stay
  // empty, and ShowPackageGoods and ResetScroll return early on that.
  if (!scrollView_.Get()) {
    engine::LogError(DebugName(), ": the shop has no scroll view; build it with UI_Shop::Build");
  }
  Node* content = scrollView_.Get() ? scrollView_->content() : nullptr;
  for (int t = 0; t < tabCount; ++t) {
    tabRoots_[static_cast<std::size_t>(t)] = ChildOf(content, static_cast<std::size_t>(t));
    tabRows_[static_cast<std::size_t>(t)].clear();
  }
  // The lists hold pointers into the sheet, so the sheet's list must stay in place as long as they
  // are used. A row whose type is outside 0 to tabCount - 1 goes into no list. The list of tab 0
  // is made anew in ShowUI.
  for (const Entity_Shop::Param& row : AssetManager::Instance().Get<Entity_Shop>().list) {
    const int type = row.shopType;
    if (type >= 0 && type < tabCount) tabRows_[static_cast<std::size_t>(type)].push_back(&row);
  }
  Node* strip = node().FindChild("Tabs");
  tabs_ = strip ? strip->GetComponent<UI_Tabs>() : nullptr;
  if (UI_Tabs* bar = tabs_.Get()) {
    bar->onChange.Add([this] { OnTab(); });
    bar->SetIndex_NoExecute(currentTab_);
  }
  ScreenFrame::WireCloseButton(node(), UIId::Shop);
  if (Node* holder = node().FindChild("Templates")) {
    packageCardTemplate_ = holder->FindChild("PackageCard");
    for (int i = 0; i < kPackageDesigns; ++i)
      packageDesigns_[static_cast<std::size_t>(i)] =
          holder->FindChild("PackageDesign" + std::to_string(i));
    gemPackageTemplate_ = holder->FindChild("GemPackage");
    for (int i = 0; i < kGemPackageDesigns; ++i)
      gemPackageDesigns_[static_cast<std::size_t>(i)] =
          holder->FindChild("GemPackageDesign" + std::to_string(i));
    gemCellTemplate_ = holder->FindChild("GemCell");
    itemCellTemplate_ = holder->FindChild("ItemCell");
    sectionTitleTemplate_ = holder->FindChild("SectionTitle");
    iconTemplate_ = holder->FindChild("Icon");
  }
}

// ---- shared with the tabs ---------------------------------------------------------------------

void UI_Shop::SetShopEventSource(ShopEventSource source) { EventSource() = std::move(source); }

// A source that has been set wins outright, even when it answers 0; the online layer is asked only
// without one, and with neither the answer is 0. SetPackageState shows no badge for a result below
// 1.
int UI_Shop::GetShopEvent(int shopRowIndex) {
  if (EventSource()) return EventSource()(shopRowIndex);
  if (OnlineLayer* online = InstalledOnline()) return online->GetShopEvent(shopRowIndex);
  return 0;
}

// Store prices are asked for by product id; the other cost types are written from the row's own
// cost.
std::string UI_Shop::PriceText(const Entity_Shop::Param& row) {
  if (row.costType == CostType::Store) return Ports::Online().GetPrice(row.productID.Get());
  return NumberText::GetMoneyCost(row.costType, row.cost, &row);
}

void UI_Shop::ShowMoneyText(Label* label, const std::string& text, int moneyType) {
  if (!label) return;
  std::string amount = text;
  // Drops a leading tag in brackets, since the picture takes its place. "[gem] 500" has its
  // bracket end at 4 and its first non-space at 6, which leaves "500". A tag with nothing after it
  // leaves an empty text, and a tag that is never closed leaves the text whole. With moneyType 0
  // nothing is cut.
  if (moneyType != 0 && amount.starts_with('[')) {
    const std::size_t end = amount.find(']');
    const std::size_t from = end == std::string::npos ? 0 : amount.find_first_not_of(' ', end + 1);
    amount = from == std::string::npos ? std::string() : amount.substr(from);
  }
  label->SetText(amount);
  // The mark is looked for beside the label, under the same parent, as PriceFace builds it. A
  // label without such a neighbour gets its text and keeps its position.
  Node* face = label->node().parent();
  Node* mark = face ? face->FindChild("Mark") : nullptr;
  if (!mark) return;
  // Cost types and reward types are compared against the same number, and the tests are not
  // exclusive: if two match, the later one decides the picture. Box pictures count from 1, so
  // RewardType::FirstGoldBox + 1 gives "icon_gold_box_2". A type that matches nothing leaves the
  // name empty and hides the mark.
  std::string sprite;
  if (moneyType == CostType::Gold || moneyType == RewardType::GoldIncome) sprite = "icon_gold";
  if (moneyType == CostType::Energy || moneyType == RewardType::EnergyIncome)
    sprite = "icon_energy";
  if (moneyType == CostType::Gem) sprite = "icon_gem";
  if (moneyType == CostType::Coin) sprite = "icon_coin";
  if (moneyType == CostType::Ad) sprite = "icon_ad";
  for (int slot = 0; slot < RewardType::TimeBoxSlots; ++slot) {
    if (moneyType == RewardType::FirstGoldBox + slot)
      sprite = "icon_gold_box_" + std::to_string(slot + 1);
    if (moneyType == RewardType::FirstEnergyBox + slot)
      sprite = "icon_energy_box_" + std::to_string(slot + 1);
  }
  mark->SetActive(!sprite.empty());
  if (!sprite.empty()) RewardIconView::SetSprite(SpriteOf(mark), "common", sprite);
  // Beside a picture the amount moves over to leave it room.
  const engine::Vec3 at = label->transform().localPosition();
  // x is set outright, not shifted, so calling this again on the same label doesn't move it
  // further.
  label->transform().SetLocalPosition({sprite.empty() ? 0.0f : 22.0f, at.y, at.z});
}

Node* UI_Shop::tabRoot(int tab) const {
  return tab >= 0 && tab < tabCount ? tabRoots_[static_cast<std::size_t>(tab)].Get() : nullptr;
}

const std::vector<const Entity_Shop::Param*>& UI_Shop::tabRows(int tab) const {
  // The result is a reference, so a tab out of range needs an empty list that outlives the call.
  static const std::vector<const Entity_Shop::Param*> none;
  return tab >= 0 && tab < tabCount ? tabRows_[static_cast<std::size_t>(tab)] : none;
}

Node* UI_Shop::gemPackageDesign(int i) const {
  return i >= 0 && i < kGemPackageDesigns ? gemPackageDesigns_[static_cast<std::size_t>(i)].Get()
                                          : nullptr;
}

// Returns null after logging when the template is missing, and callers must check for it. The copy
// is switched on and put at its parent's origin, so a caller that wants it elsewhere sets the
// position afterwards.
Node* UI_Shop::Copy(Node* original, Node& parent) {
  if (!original) {
    engine::LogError(DebugName(),
                     ": a template of the shop is missing; build it with UI_Shop::Build");
    return nullptr;
  }
  Node& copy = Node::Instantiate(*original, &parent);
  copy.SetActive(true);
  copy.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  return &copy;
}

// Call this once for a node: the id is overwritten on a second call, but another click handler is
// added, and one press would then run BuyNow twice. The id must be the row's index in the shop
// sheet, as BuyNow looks the row up by it.
void UI_Shop::MakeBuyButton(Node& node, int rowIndex) {
  auto* helper = node.GetComponent<ButtonHelper>();
  if (!helper) helper = &node.AddComponent<ButtonHelper>();
  helper->id = rowIndex;
  if (auto* button = node.GetComponent<engine::Button>()) button->onClick.Add([this] { BuyNow(); });
}

// An index of 0 or more names a package content, and -1 stands for the shop row of the card around
// the icon; UIOnMiniPopup tells them apart by that. As with MakeBuyButton, each call adds a
// handler.
void UI_Shop::MakeInfoIcon(Node& icon, int packageIndex) {
  auto* helper = icon.GetComponent<ButtonHelper>();
  if (!helper) helper = &icon.AddComponent<ButtonHelper>();
  helper->id = packageIndex;
  if (auto* button = icon.GetComponent<engine::Button>())
    button->onClick.Add([this] { UIOnMiniPopup(); });
}

Node* UI_Shop::PackageCard(int rowIndex) const {
  const auto found = packageRows_.find(rowIndex);
  return found == packageRows_.end() ? nullptr : found->second.Get();
}

// ---- opening and tabs -------------------------------------------------------------------------

void UI_Shop::OnStartUI(engine::Transform& /*root*/) {
  // This prepares the window and its heading but fills no tab; the goods appear with Jump or
  // ShowUI. The title and the full money display switched on here are switched off again in
  // OnCloseUI.
  Wire();
  if (UI_Stage* hud = UI_Stage::Instance()) {
    hud->ShowTitleOn(kTitle, Texts().Get(kSubtitleKey), ScreenFrame::kListTitleHeight);
    hud->ShowFullMoneyUI(true);
  }
}

void UI_Shop::OnCloseUI() {
  if (UI_Stage* hud = UI_Stage::Instance()) {
    hud->ShowTitleOff();
    hud->ShowFullMoneyUI(false);
  }
  StopAllRoutines();
}

void UI_Shop::Jump(int tab, int item) {
  Wire();
  // A tab out of range goes to the nearest one, so with three tabs 5 becomes 2 and -1 becomes 0.
  tab = std::clamp(tab, 0, tabCount - 1);
  if (tab != currentTab_) {
    currentTab_ = tab;
    // The bar is moved without running its handler, because ShowUI follows at once and OnTab would
    // read whatever button was pressed last.
    if (UI_Tabs* bar = tabs_.Get()) bar->SetIndex_NoExecute(tab);
  }
  ShowUI(false, item);
}

void UI_Shop::OnTab() {
  const ButtonHelper* pressed = ButtonHelper::LastPressed();
  // The tab buttons are expected to carry their tab number as id. Another id, or no press at all,
  // leaves the current tab as it is.
  if (!pressed || pressed->id < 0 || pressed->id >= tabCount) return;
  currentTab_ = pressed->id;
  ShowUI(false, 0);
}

void UI_Shop::ShowUI(bool keepScroll, int item) {
  Wire();
  ScreenFrame::PlaceSampleCat(
      {kTabSpacing * static_cast<float>(currentTab_) - kTabSpacing, 556.0f, 100.0f}, true);
  for (int t = 0; t < tabCount; ++t) {
    if (Node* root = tabRoot(t)) root->SetActive(t == currentTab_);
  }
  // Routines left from the previous show are stopped before the tab is filled, so one started
  // while filling is not stopped with them.
  StopAllRoutines();
  if (currentTab_ == 2) {
    itemTab_.ShowItemGoods();
  } else if (currentTab_ == 1) {
    gemTab_.ShowGemGoods();
  } else {
    // The list starts from the whole sheet each time because the loop below removes rows. Starting
    // from the shortened list would keep a package out even after its workplace had been built.
    auto& rows = tabRows_[0];
    rows.clear();
    for (const Entity_Shop::Param& row : AssetManager::Instance().Get<Entity_Shop>().list) {
      if (IsShopTab(row)) rows.push_back(&row);
    }
    Spawn* stage = Spawn::Instance();
    // Goes from the back, so erasing a row doesn't shift those still to be checked. A negative
    // needWork sets no condition, while 0 is already a workplace to look for. Without a stage,
    // every row that needs a workplace is dropped.
    for (std::size_t i = rows.size(); i-- > 0;) {
      const int needWork = rows[i]->needWork;
      if (needWork >= 0 && !(stage && stage->GetWork(needWork)))
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ShowPackageGoods();
  }
  if (!keepScroll) ResetScroll();
  // Item 0 means no jump, so the first card is reached by the reset to the top instead. Item 2
  // scrolls to (2 + 0.36) x 320 = 755.2. This comes after the reset, which would otherwise undo
  // it.
  if (item != 0) {
    if (engine::ScrollView* view = scrollView_.Get()) {
      view->ScrollTo({0.0f, (static_cast<float>(item) + 0.36f) * static_cast<float>(rowHeight)},
                     false);
      view->StopMovement();
    }
  }
  RefreshTabDots();
}

void UI_Shop::ResetScroll() {
  engine::ScrollView* view = scrollView_.Get();
  if (!view) return;
  view->ScrollTo({0.0f, 0.0f}, false);
  view->SetDragAmount(0.0f, 0.0f);
}

// ---- the packages tab -------------------------------------------------------------------------

void UI_Shop::ShowPackageGoods() {
  Node* root = tabRoot(currentTab_);
  if (!root) return;
  root->SetActive(true);
  const auto& rows = tabRows_[static_cast<std::size_t>(currentTab_)];
  // Cards are laid out again at every show: a card whose row appears later (its workplace built)
  // takes its place in the list and pushes the ones below it down instead of landing on one.
  for (auto& [index, card] : packageRows_) {
    if (Node* made = card.Get()) made->SetActive(false);
  }
  // p counts the rows listed now, not rows of the sheet, so the cards close up where a row is left
  // out. Cards are kept by row index, which lets a card move to another position and still belong
  // to its row.
  for (std::size_t p = 0; p < rows.size(); ++p) {
    const Entity_Shop::Param& row = *rows[p];
    Node* card = PackageCard(row.index);
    if (!card) {
      card = MakePackageCard(row, static_cast<int>(p));
      if (!card) continue;
      packageRows_[row.index] = card;
    }
    card->SetActive(true);
    card->transform().SetLocalPosition(
        IconLayout::SetIconArrayPosY2(static_cast<int>(p), -rowHeight));
    // Ownership, price and bonus can change between shows, so they are set for kept cards too and
    // not just for new ones.
    SetPackageState(*card, row);
  }
}

// Fills in what stays the same for a row: design, texts, colours and icons. It runs when no card
// for the row exists yet; the changing parts are left to SetPackageState.
Node* UI_Shop::MakePackageCard(const Entity_Shop::Param& row, int position) {
  Node* root = tabRoot(0);
  if (!root) return nullptr;
  Node* card = Copy(packageCardTemplate_.Get(), *root);
  if (!card) return nullptr;
  // A slotIndex beyond the designs takes the nearest one, so 12 gives design 8 of the nine. If the
  // design can't be copied, the card is still made, with kTextColor for its texts.
  const int design = std::clamp<int>(row.slotIndex, 0, kPackageDesigns - 1);
  Node* look = Copy(packageDesigns_[static_cast<std::size_t>(design)].Get(), *card);
  const UIColor* colours = look ? look->GetComponent<UIColor>() : nullptr;
  const engine::Color text = colours ? colours->textColor : kTextColor;
  const engine::Color subText = colours ? colours->subTextColor : kTextColor;
  card->transform().SetLocalPosition(IconLayout::SetIconArrayPosY2(position, -rowHeight));

  Node* body = ChildOf(card, 0);
  const std::string index = std::to_string(row.index.Get());
  for (int i = 0; i < 3; ++i) {
    if (Label* label = LabelOf(ChildOf(body, static_cast<std::size_t>(kLabel1 + i))))
      label->SetText(Texts().Get(kCardKeyPrefix + index + kCardKeySuffixes[i]));
  }
  if (Label* label = LabelOf(ChildOf(body, kLabel1)))
    label->SetEffect(engine::TextEffect::Outline, text, 3);
  if (Label* label = LabelOf(ChildOf(body, kLabel2))) label->SetTextColor(text);
  if (Label* label = LabelOf(ChildOf(body, kLabel3))) label->SetTextColor(subText);
  Node* state = ChildOf(body, kState);
  for (const std::size_t part : {std::size_t{kPriceHolder}, std::size_t{kOwnedMark}}) {
    if (Label* label = LabelOf(ChildOf(ChildOf(state, part), 0)))
      label->SetEffect(engine::TextEffect::Outline, text, 3);
  }
  // The card as a whole is the buy button, and its helper's id is also what UIOnMiniPopup finds
  // when it searches upwards from an icon.
  MakeBuyButton(*card, row.index);

  Node* contents = ChildOf(body, kContents);
  if (!contents) return card;
  // The first icon stands for the package itself, hence the id -1 and the empty amount. It stays
  // at the start of the row of icons.
  if (Node* icon = Copy(iconTemplate_.Get(), *contents)) {
    MakeInfoIcon(*icon, -1);
    if (Label* amount = LabelOf(ChildOf(icon, 1))) amount->SetText("");
    Node* picture = ChildOf(icon, 0);
    UiSprite* sprite = SpriteOf(picture);
    // Rows above kLastPlainRow have a picture named after their index and a frame of their own,
    // both drawn larger; the others use the picture named in the sheet and keep the template's
    // frame.
    if (row.index > kLastPlainRow) {
      RewardIconView::SetSprite(sprite, "common", kPackageSpritePrefix + index);
      if (sprite) sprite->SetSize({100.0f, 100.0f});
      if (picture) picture->transform().SetLocalPosition({0.0f, -6.0f, 0.0f});
      if (UiSprite* frame = SpriteOf(ChildOf(picture, 0))) {
        RewardIconView::SetSprite(frame, "common", kPackageFrameSprite);
        frame->SetColor(GameManager::whiteColor);
        frame->SetSize({112.0f, 112.0f});
      }
    } else {
      RewardIconView::SetSprite(sprite, "common", row.resName.Get());
      if (sprite) sprite->SetSize({84.0f, 84.0f});
    }
  }
  const auto items = DataManager::Instance().Shop().UnpackPackage(row);
  for (std::size_t i = 0; i < items.size(); ++i) {
    Node* icon = Copy(iconTemplate_.Get(), *contents);
    // A failed copy means the template is missing, so further tries would only log the same error
    // again.
    if (!icon) break;
    // The content's id is set as the icon is made, so its information never depends on where
    // the icon sits in the card.
    MakeInfoIcon(*icon, items[i]->index);
    // Slot 0 is taken by the package's own icon, so content 0 goes to slot 1, content 1 to slot 2,
    // with 110 between slots.
    icon->transform().SetLocalPosition(
        IconLayout::SetIconArrayPosX2(static_cast<int>(i) + 1, 110.0f, 0));
    RewardIconView::Show(items[i]->rewardType, items[i]->rewardValue, SpriteOf(ChildOf(icon, 0)),
                         LabelOf(ChildOf(icon, 1)), kContentPrefix);
  }
  return card;
}

void UI_Shop::SetPackageState(Node& card, const Entity_Shop::Param& row) {
  Node* state = ChildOf(ChildOf(&card, 0), kState);
  Node* price = ChildOf(state, kPriceHolder);
  Node* owned = ChildOf(state, kOwnedMark);
  Node* badge = ChildOf(state, kBonusBadge);
  if (!price || !owned || !badge) return;
  const bool bought = DataManager::Instance().Shop().IsAlreadyPurchase(row.index) != nullptr;
  price->SetActive(!bought);
  owned->SetActive(bought);
  // An owned package shows neither price nor bonus, so the online side is not asked about it.
  if (bought) {
    badge->SetActive(false);
    return;
  }
  if (Label* label = LabelOf(ChildOf(price, 0)))
    label->SetText(Ports::Online().GetPrice(row.productID.Get()));
  const int bonus = GetShopEvent(row.index);
  badge->SetActive(bonus >= 1);
  if (bonus >= 1) {
    if (Label* label = LabelOf(ChildOf(badge, 0))) label->SetText(Texts().Format(kBonusKey, bonus));
  }
}

// ---- buying, dots and information -------------------------------------------------------------

void UI_Shop::BuyNow() {
  const ButtonHelper* pressed = ButtonHelper::LastPressed();
  if (!pressed) return;
  const Entity_Shop::Param* row = AssetManager::Instance().Find<Entity_Shop>(pressed->id);
  if (!row) return;
  DataManager& data = DataManager::Instance();
  // Rows with duration -1 can be owned once, and a second press gives a message instead of a
  // purchase. Rows with another duration go on to Purchase even when a purchase is on record.
  if (row->duration == -1 && data.Shop().IsAlreadyPurchase(row->index)) {
    if (UI_Stage* hud = UI_Stage::Instance())
      hud->ShowMsg(Texts().Get(kAlreadyBoughtKey), false, kToastHeight);
    return;
  }
  // The callback holds a handle, not this, because the window may be gone by the time the purchase
  // calls back. If it still exists, it is shown again at the same scroll position so the card can
  // turn to owned.
  engine::Handle<UI_Shop> self = this;
  data.Shop().Purchase(*row, [self] {
    if (UI_Shop* shop = self.Get()) shop->ShowUI(true, 0);
  });
}

void UI_Shop::RefreshTabDots() {
  const GameData& data = DataManager::Instance().Data();
  bool boxes = false;
  // One box of either kind is enough, and the loop stops there. Both arrays are read with the same
  // slot, so energyBoxes must be at least as long as goldBoxes.
  for (std::size_t slot = 0; slot < data.goldBoxes.size() && !boxes; ++slot)
    boxes = data.goldBoxes[slot] >= 1 || data.energyBoxes[slot] >= 1;
  // One entry per tab, in tab order: the packages never get a dot, the gems have one until row
  // kGemBadgeRow is bought, and the items have one while a box is held.
  const bool dots[tabCount] = {
      false, DataManager::Instance().Shop().IsAlreadyPurchase(kGemBadgeRow) == nullptr, boxes};
  UI_Stage* hud = UI_Stage::Instance();
  UI_Tabs* bar = tabs_.Get();
  if (!hud || !bar) return;
  for (std::size_t i = 0; i < bar->node().ChildCount() && i < tabCount; ++i)
    hud->SetDotMark(bar->node().GetChild(i), dots[i]);
}

void UI_Shop::UIOnMiniPopup() {
  const ButtonHelper* pressed = ButtonHelper::LastPressed();
  if (!pressed) return;
  const int packageIndex = pressed->id;
  // The card is the nearest holder of a row id above the icon, however deep the icon sits.
  Node* above = pressed->node().parent();
  // The search starts at the icon's parent because the icon has a ButtonHelper too, and its id is
  // a package index or -1, not a shop row.
  const ButtonHelper* card = above ? above->GetComponentInParent<ButtonHelper>() : nullptr;
  const Entity_Shop::Param* shopRow =
      card ? AssetManager::Instance().Find<Entity_Shop>(card->id) : nullptr;
  RewardRules& rewards = DataManager::Instance().Reward();
  // A content shows its own picture, title and amount from the package sheet and doesn't need the
  // card's row.
  if (packageIndex >= 0) {
    const Entity_Package::Param* package =
        AssetManager::Instance().Find<Entity_Package>(packageIndex);
    if (!package) return;
    const RewardIcon icon = rewards.GetRewardIcon(package->rewardType, package->rewardValue);
    const RewardTitle title = rewards.GetRewardTitle(package->rewardType, package->rewardValue);
    UIManager::Instance().OpenMiniPopup(RewardIconView::AtlasName(icon.atlas), icon.sprite,
                                        title.title, title.detail,
                                        Texts().Format(kMiniAmountKey, icon.amount), "", {});
    return;
  }
  // Reached with a negative id, so the popup describes the package as a whole, with the row's
  // picture and no amount. Without a card above the icon there is nothing to describe.
  if (!shopRow) return;
  const RewardTitle title = rewards.GetRewardTitle(shopRow->rewardType, shopRow->rewardIndex);
  UIManager::Instance().OpenMiniPopup("common", shopRow->resName.Get(), title.title, title.detail,
                                      "", "", {});
}

}  // namespace game
