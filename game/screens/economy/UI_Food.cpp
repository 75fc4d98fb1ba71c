/*
 * Builds the recipe window's node tree in code, fills it from the food sheet and the player's
 * recipe records, and buys recipe levels with energy. Build lays out named nodes and Wire later
 * finds them by the same names and paths, so a rename has to be made on both sides. ShowUI is the
 * single redraw: it sets the header, the material amount and the kitchen count first, because the
 * pooled rows, the tab marks and the recommendation read them afterwards. Tab presses and
 * successful purchases go back through ShowUI, and SetTab only picks the tab that the next redraw
 * will show.
 */
#include "game/screens/economy/UI_Food.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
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
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIEffects.h"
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

// The tutorial step at which ShowRecommend points the guide at the recommendation's button, once
// the energy covers the price.
constexpr int kGuideStep = 5;
// Colour of the level text on a row whose recipe has a record but still stands at level 0.
constexpr engine::Color kLearnColor{240, 99, 79, 255};
// The showcase cat stands on the selected tab.
constexpr float kTabSpacing = 256.0f;
constexpr float kTabY = 520.0f;
constexpr Vec2 kListView{960.0f, 840.0f};
constexpr float kListY = -380.0f;

// Parts of a row, by path from the row.
constexpr const char* kContent = "Content";
constexpr const char* kLock = "Lock";
// These paths repeat the nesting made in BuildRow. A lookup that no longer matches yields null,
// and the helpers below then skip the text or picture without an error.
constexpr const char* kRowFood = "Content/Food";
constexpr const char* kRowType = "Content/Type";
constexpr const char* kRowBuy = "Content/Buy";
constexpr const char* kRowLevel = "Content/Level";
constexpr const char* kRowName = "Content/Level/Name";
constexpr const char* kRowPrice = "Content/Price/Amount";
constexpr const char* kRowBonus = "Content/Bonus";
// Parts of a buy button.
constexpr const char* kCost = "Cost";
constexpr const char* kLevelText = "LevelText";
// The sparkle under a food-type picture.
constexpr const char* kSparkle = "Sparkle";

engine::Localization& Texts() { return engine::Localization::Instance(); }

// Returns a pointer to a sprite the atlas library holds; the caller doesn't own it.
const engine::Sprite* Common(const std::string& name) {
  return &engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, name);
}

// Accepts a null node or one without a sprite component and then does nothing, so callers can pass
// a lookup result straight in. LabelAt and SetText work together in the same way for texts.
void SetPicture(Node* node, const std::string& name) {
  if (auto* sprite = node ? node->GetComponent<UiSprite>() : nullptr)
    sprite->SetSprite(Common(name));
}

Label* LabelAt(const Node& from, std::string_view path) {
  Node* node = from.Find(path);
  return node ? node->GetComponent<Label>() : nullptr;
}

void SetText(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

// A type outside the tabs gets the lock picture instead of an index past the end of kTypeSprites.
std::string TypeSprite(int type) {
  return type >= 0 && type < UI_Food::kTabCount
             ? UI_Food::kTypeSprites[static_cast<std::size_t>(type)]
             : "icon_lock";
}

std::string FoodName(const Entity_Food::Param& food) {
  return Texts().Get(std::string(UI_Food::kNameKeyPrefix) + food.resName.Get());
}

// Enabled face and the green outline when the energy covers the price, the grey ones when not;
// the second label takes the outline's colour as its own.
void ShowAffordable(Node& button, bool covered) {
  ScreenFrame::ShowPriceLook(button.GetComponent<UiSprite>(), LabelAt(button, kCost), covered);
  // This colours the level text on every call, so a caller that wants another colour there has to
  // set it after this one.
  if (Label* second = LabelAt(button, kLevelText)) {
    second->SetTextColor(covered ? GameManager::activeFontEfColor
                                 : GameManager::disableFontEfColor);
  }
}

// ---- the tree ----

using namespace window_parts;

UiSprite& Icon(Node& parent, const char* name, const char* sprite, Vec2 at, Vec2 size, int depth) {
  UiSprite& icon = Picture(parent, name, sprite, at, size, depth);
  icon.SetType(UiSprite::Type::Simple);
  return icon;
}

// A food picture with its food-type picture on its corner; the sparkle plays on a level-up.
void FoodPictures(Node& parent, Vec2 at, float size, int depth) {
  // For size 110 at (-370, 4) the type picture lands at (-326, -34.5) and is 49.5 wide. The names
  // "Food", "Type" and the sparkle's are looked up later by the row, the recommendation and
  // PlaySparkle.
  Icon(parent, "Food", "food_fish_onigiri", at, {size, size}, depth);
  UiSprite& type = Icon(parent, "Type", "work_kitchen", {at.x + size * 0.4f, at.y - size * 0.35f},
                        {size * 0.45f, size * 0.45f}, depth + 1);
  // The sparkle is a child of the type picture, so it is centred on it, and it lies one depth
  // above so that it isn't covered. It starts inactive and is shown by PlaySparkle alone.
  UiSprite& sparkle =
      Icon(type.node(), kSparkle, "icon_star", {0.0f, 0.0f}, {90.0f, 90.0f}, depth + 2);
  sparkle.node().SetActive(false);
}

// A green price button: the energy price, the level it reaches under it, the energy picture.
Node& BuyButton(Node& parent, Vec2 at, Vec2 size, int depth) {
  UiSprite& face = Picture(parent, "Buy", "btn_green", at, size, depth);
  face.SetReceivesPointer(true);
  face.node().AddComponent<UIButton>();
  // ButtonHelper carries the id that tells a shared click handler which button was pressed;
  // SetItemData writes it for the rows.
  face.node().AddComponent<ButtonHelper>();
  Label& cost =
      Text(face.node(), kCost, "", {24.0f, 14.0f}, {size.x - 90.0f, 52.0f}, 40, depth + 1);
  cost.SetTextColor(kWhite);
  cost.SetEffect(engine::TextEffect::Outline, GameManager::activeFontEfColor, 3);
  Label& level =
      Text(face.node(), kLevelText, "", {0.0f, -30.0f}, {size.x - 40.0f, 36.0f}, 28, depth + 1);
  level.SetTextColor(GameManager::activeFontEfColor);
  Icon(face.node(), "Energy", "icon_energy", {-size.x * 0.5f + 40.0f, 14.0f}, {50.0f, 50.0f},
       depth + 1);
  return face.node();
}

// Builds one pooled row with two faces in the same place: Content for a food the player has a
// record of, and Lock for one without. SetItemData switches between them each time the row is
// given another food, so the texts start empty here.
void BuildRow(Node& content, int i) {
  Node& row = Place(content, ("Row" + std::to_string(i)).c_str(), {0.0f, 0.0f});
  auto& hit = row.AddComponent<engine::Widget>();
  hit.SetSize({kListView.x - 20.0f, UI_Food::kRowHeight - 10.0f});
  hit.SetReceivesPointer(true);  // a drag on a row scrolls the list

  Node& body = Place(row, kContent, {0.0f, 0.0f});
  FoodPictures(body, {-370.0f, 4.0f}, 110.0f, 3);
  // The buy button has to share its parent with the food pictures, because PlaySparkle goes from
  // the button to its parent and from there to "Type".
  BuyButton(body, {320.0f, 0.0f}, {270.0f, 116.0f}, 3);
  Label& level = Text(body, "Level", "", {-250.0f, 30.0f}, {110.0f, 48.0f}, 36, 3);
  level.SetAlignment(engine::TextAlign::Left);
  // The name hangs under the level label, so its position counts from that label: x is -250 + 175
  // = -75 in the row's content.
  Label& name = Text(level.node(), "Name", "", {175.0f, 0.0f}, {250.0f, 48.0f}, 36, 3);
  name.SetAlignment(engine::TextAlign::Left);
  Node& price = Place(body, "Price", {-250.0f, -30.0f});
  Icon(price, "Gold", "icon_gold", {12.0f, 0.0f}, {40.0f, 40.0f}, 3);
  Label& amount = Text(price, "Amount", "", {110.0f, 0.0f}, {160.0f, 44.0f}, 34, 3);
  amount.SetAlignment(engine::TextAlign::Left);
  // Depth 2 puts the frame behind the pictures and texts at depth 3, although it is added after
  // them.
  Picture(body, "Frame", "panel_inner", {0.0f, 0.0f}, hit.size(), 2);
  Label& bonus = Text(body, "Bonus", "", {90.0f, -30.0f}, {110.0f, 44.0f}, 32, 3);
  bonus.SetTextColor(GameManager::activeFontEfColor);

  Node& lock = Place(row, kLock, {0.0f, 0.0f});
  UiSprite& frame = Picture(lock, "Frame", "panel_inner", {0.0f, 0.0f}, hit.size(), 2);
  frame.SetColor(GameManager::disableBgColor);
  Icon(lock, "Icon", "icon_lock", {-370.0f, 0.0f}, {80.0f, 80.0f}, 3);
  Label& locked = Text(lock, "Text", UI_Food::kLockedKey, {60.0f, 0.0f}, {700.0f, 56.0f}, 34, 3);
  locked.SetTextColor(GameManager::disableFontColor);
  lock.SetActive(false);
}

void BuildRecommend(Node& root) {
  Node& panel = Place(root, "Recommend", {0.0f, 230.0f});
  Picture(panel, "Frame", "panel_inner", {0.0f, 0.0f}, {960.0f, 220.0f}, 2);
  // Uses the same child names as a row, with the button under the same parent, so PlaySparkle
  // works here unchanged.
  FoodPictures(panel, {-370.0f, 6.0f}, 130.0f, 3);
  Label& caption =
      Text(panel, "Caption", UI_Food::kRecommendKey, {-90.0f, 70.0f}, {360.0f, 40.0f}, 30, 3);
  caption.SetTextColor(GameManager::disableFontColor);
  caption.SetAlignment(engine::TextAlign::Left);
  Label& name = Text(panel, "Name", "", {-90.0f, 20.0f}, {360.0f, 52.0f}, 42, 3);
  name.SetAlignment(engine::TextAlign::Left);
  Label& now = Text(panel, "Level", "", {-190.0f, -50.0f}, {160.0f, 46.0f}, 34, 3);
  now.SetAlignment(engine::TextAlign::Left);
  Icon(panel, "Arrow", "icon_arrow", {-80.0f, -50.0f}, {40.0f, 40.0f}, 3);
  Label& next = Text(panel, "Next", "", {30.0f, -50.0f}, {180.0f, 46.0f}, 34, 3);
  next.SetTextColor(GameManager::activeFontEfColor);
  next.SetAlignment(engine::TextAlign::Left);
  BuyButton(panel, {300.0f, 0.0f}, {300.0f, 140.0f}, 3);
}

void BuildHeader(Node& root) {
  Node& header = Place(root, "Header", {0.0f, 395.0f});
  Node& icons = Place(header, "Icons", {-420.0f, 0.0f});
  Icon(icons, "Food", "food_fish_onigiri", {0.0f, 8.0f}, {90.0f, 90.0f}, 3);
  Icon(icons, "Type", "work_kitchen", {36.0f, -26.0f}, {44.0f, 44.0f}, 4);
  Label& title = Text(header, "Title", "", {-140.0f, 0.0f}, {420.0f, 60.0f}, 46, 3);
  title.SetAlignment(engine::TextAlign::Left);
  Label& caption =
      Text(header, "Caption", UI_Food::kMaterialKey, {300.0f, 26.0f}, {320.0f, 36.0f}, 28, 3);
  caption.SetTextColor(GameManager::disableFontColor);
  Icon(header, "Gold", "icon_gold", {190.0f, -20.0f}, {46.0f, 46.0f}, 3);
  Label& amount = Text(header, "Amount", "", {320.0f, -20.0f}, {200.0f, 50.0f}, 40, 3);
  amount.SetAlignment(engine::TextAlign::Left);
}

void BuildTabs(Node& root) {
  const char* const keys[] = {"food_type_0", "food_type_1", "food_type_2"};
  UI_Tabs& tabs = UI_Tabs::Build(root, UI_Food::kTabCount, 244.0f, 110.0f, kTabSpacing, keys);
  // Moving the strip left by one spacing centres three tabs on x = 0: they stand at -256, 0 and
  // 256. ShowUI uses the same sum for the showcase cat, so both have to change together.
  tabs.transform().SetLocalPosition({-kTabSpacing, kTabY, 0.0f});
  for (int i = 0; i < UI_Food::kTabCount; ++i) {
    Node& tab = *tabs.node().GetChild(static_cast<std::size_t>(i));
    if (Node* label = tab.FindChild(UI_Tabs::kLabelName))
      label->transform().SetLocalPosition({22.0f, -4.0f, 0.0f});
    // Both marks sit at the same spot of the tab; ShowUI turns on exactly one of them, depending
    // on whether the tab's kitchen stands.
    Icon(tab, "Open", UI_Food::kTypeSprites[static_cast<std::size_t>(i)], {-88.0f, 0.0f},
         {56.0f, 56.0f}, 2);
    Icon(tab, "Lock", "icon_lock", {-88.0f, 0.0f}, {48.0f, 48.0f}, 2).node().SetActive(false);
  }
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UI_Food::Build(Node& root) {
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -195.0f}, {1020.0f, 1370.0f}, 1)
      .SetReceivesPointer(true);
  BuildTabs(root);
  ScreenFrame::AddCloseButton(root, {450.0f, kTabY}, 5);
  BuildHeader(root);
  BuildRecommend(root);

  Node& view = Place(root, "List", {0.0f, kListY});
  auto& panel = view.AddComponent<engine::Panel>();
  panel.SetSize(kListView);
  // Clipping hides the parts of rows that reach beyond the list's view while they scroll.
  panel.SetClipping(true);
  panel.SetReceivesPointer(true);
  view.AddComponent<engine::ScrollView>().SetMovement(engine::ScrollView::Movement::Vertical);
  Node& content = Place(view, "Content", {0.0f, 0.0f});
  for (int i = 0; i < kRowCount; ++i) BuildRow(content, i);
  // The wrap component gets the row height as a whole number, so a fractional kRowHeight would
  // lose its fraction here.
  content.AddComponent<UIWrapContent>().itemSize = static_cast<int>(kRowHeight);

  // The component is added last, when every node that Wire looks up is already in place.
  root.AddComponent<UI_Food>();
}

void UI_Food::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Food, Build); }

void UI_Food::Wire() {
  // Wire is called at the start of SetTab, OnStartUI and ShowUI, whichever comes first. The flag
  // keeps a later call from adding the click handlers again, which would make one press buy
  // several times.
  if (wired_) return;
  wired_ = true;
  for (auto& foods : tabFoods_) foods.clear();
  for (const Entity_Food::Param& food : AssetManager::Instance().Get<Entity_Food>().list) {
    const int type = food.type;
    // Foods keep the sheet's order within their tab, and a type without a tab is left out. The
    // stored pointers lead into the sheet's own list, so they hold only while that list isn't
    // rebuilt.
    if (type >= 0 && type < kTabCount) tabFoods_[static_cast<std::size_t>(type)].push_back(&food);
  }

  Node* strip = node().FindChild("Tabs");
  tabs_ = strip ? strip->GetComponent<UI_Tabs>() : nullptr;
  if (UI_Tabs* tabs = tabs_.Get()) {
    tabs->onChange.Add([this] { OnTab(); });
    // Moves the highlight without firing onChange, as OnTab would otherwise run for a change that
    // no press has made.
    tabs->SetIndex_NoExecute(currentTab_);
  }
  title_ = LabelAt(node(), "Header/Title");
  amount_ = LabelAt(node(), "Header/Amount");
  headerIcons_ = node().Find("Header/Icons");
  recommend_ = node().FindChild("Recommend");
  recommendButton_ = node().Find("Recommend/Buy");
  if (Node* content = node().Find("List/Content")) {
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
      if (Node* buy = content->GetChild(i)->Find(kRowBuy)) {
        // All rows share one handler. It finds the food through the pressed button's id, so
        // nothing here depends on which food a pooled row shows.
        if (auto* button = buy->GetComponent<engine::Button>())
          button->onClick.Add([this] { BuyNow(); });
      }
    }
    list_ = content->GetComponent<UIWrapContent>();
  }
  if (UIWrapContent* list = list_.Get()) {
    // The callback is set before InitScroll, so that a row filled from there on already reaches
    // SetItemData.
    list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
      SetItemData(row, wrapIndex, dataIndex);
    };
    list->InitScroll();
  } else {
    engine::LogError(DebugName(),
                     ": the recipe list is missing; build the window with UI_Food::Build");
  }
  ScreenFrame::WireCloseButton(node(), UIId::Food);
  if (Node* buy = recommendButton_.Get()) {
    if (auto* button = buy->GetComponent<engine::Button>()) {
      button->onClick.Add([this] { RecommendBuy(); });
      // Holding this button down repeats the purchase, which is why RecommendBuy checks the window
      // and the food again on each press.
      UIEffects::Instance().SetContinuousButton(*button);
    }
  }
}

const std::vector<const Entity_Food::Param*>& UI_Food::tabFoods(int tab) const {
  // The function returns a reference, so an invalid tab needs an empty list that outlives the
  // call.
  static const std::vector<const Entity_Food::Param*> none;
  return tab >= 0 && tab < kTabCount ? tabFoods_[static_cast<std::size_t>(tab)] : none;
}

Node* UI_Food::tabButton(int tab) const {
  UI_Tabs* tabs = tabs_.Get();
  if (!tabs || tab < 0 || static_cast<std::size_t>(tab) >= tabs->node().ChildCount())
    return nullptr;
  return tabs->node().GetChild(static_cast<std::size_t>(tab));
}

// ---- opening and tabs -------------------------------------------------------------------------

void UI_Food::SetTab(int index) {
  Wire();
  if (index == currentTab_) return;
  // An index out of range goes to the nearest tab: -1 selects 0, and anything past the end selects
  // the last one. Nothing is redrawn here; the new tab's contents appear with the next ShowUI.
  currentTab_ = std::clamp(index, 0, kTabCount - 1);
  if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
}

void UI_Food::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey);
  ShowUI(true, true);
  if (Node* panel = recommend_.Get())
    UIEffects::Instance().ScaleTweenUI(panel->transform(), &GameManager::wait0_2);
}

void UI_Food::OnCloseUI() { ScreenFrame::HideTitle(); }

// The order matters: ShowRecipeTab stores the material amount that the row prices are based on,
// and kitchenCount_ has to be current before the tab marks and RefreshRecommend use it.
void UI_Food::ShowUI(bool playSample, bool keepScroll) {
  Wire();
  ShowRecipeTab();
  ScreenFrame::PlaceSampleCat(
      {kTabSpacing * static_cast<float>(currentTab_) - kTabSpacing, 556.0f, 100.0f}, playSample);
  kitchenCount_ = KitchenCount();
  if (UIWrapContent* list = list_.Get()) {
    list->SetMaxIndex(static_cast<int>(tabFoods(currentTab_).size()));
    list->StartScroll(keepScroll, 0);
  }
  for (int i = 0; i < kTabCount; ++i) {
    Node* tab = tabButton(i);
    if (!tab) continue;
    // Tabs open from the left by number of kitchens: with two kitchens, tabs 0 and 1 are open and
    // tab 2 shows the lock.
    const bool open = i < kitchenCount_;
    if (Node* mark = tab->FindChild("Open")) mark->SetActive(open);
    if (Node* mark = tab->FindChild("Lock")) mark->SetActive(!open);
  }
  RefreshRecommend();
}

// Takes the tab from the id of the last pressed button rather than from the strip's own index.
void UI_Food::OnTab() {
  UI_Tabs* tabs = tabs_.Get();
  const ButtonHelper* pressed = ButtonHelper::LastPressed();
  if (!tabs || !pressed) return;
  const int id = pressed->id;
  if (id >= kitchenCount_ || id < 0) {
    // The strip may already highlight the locked tab, so the highlight is put back on the tab
    // still shown, again without firing onChange.
    tabs->SetIndex_NoExecute(currentTab_);
    return;
  }
  currentTab_ = id;
  ShowUI(true, false);
}

int UI_Food::KitchenCount() {
  // While the stage exists its count wins over the player's records.
  if (Spawn* stage = Spawn::Instance()) return stage->GetCookWorkCount();
  // Outside the stage scene the records say which kitchens stand.
  DataManager& data = DataManager::Instance();
  int count = 0;
  for (const auto& work : data.Work().GetWorkDataList()) {
    const Entity_Work::Param* row = work ? data.Work().GetWorkAsset(work->workIndex) : nullptr;
    count += row && row->type == WorkType::Cooking ? 1 : 0;
  }
  return count;
}

// Doesn't answer yes or no: it returns the first food in the sheet with grade 0 and this type, or
// null if there is none. ShowRecipeTab uses that food as the tab's header picture.
const Entity_Food::Param* UI_Food::IsFoodTab(int tab) const {
  for (const Entity_Food::Param& food : AssetManager::Instance().Get<Entity_Food>().list) {
    if (food.grade == 0 && food.type == tab) return &food;
  }
  return nullptr;
}

void UI_Food::ShowRecipeTab() {
  DataManager& data = DataManager::Instance();
  const int kitchen = FoodRules::GetWorkIndexByFoodCategory(currentTab_);
  // A tab without a matching kitchen index shows an amount of zero, and its row prices then come
  // out as zero too.
  materialAmount_ = kitchen >= 0 ? data.Production().GetMaterialAmountAll(kitchen) : BigNumber();
  const std::string typeName = Texts().Get(kTypeNamePrefix + std::to_string(currentTab_));
  SetText(title_.Get(), Texts().Format(kHeaderKey, typeName));
  SetText(amount_.Get(), NumberText::GetStringNumber(materialAmount_, ScreenFrame::kBareAmount));
  if (Node* icons = headerIcons_.Get()) {
    Node* food = icons->FindChild("Food");
    Node* type = icons->FindChild("Type");
    SetPicture(type, TypeSprite(currentTab_));
    if (const Entity_Food::Param* first = IsFoodTab(currentTab_)) SetPicture(food, first->resName);
    // The juice's cup stands taller than the bowls and the fried foods.
    const float y = currentTab_ == 1 ? 18.0f : 8.0f;
    if (food) food->transform().SetLocalPosition({0.0f, y, 0.0f});
    // The type picture keeps 34 below the food picture: y is -16 on tab 1 and -26 on the others,
    // the latter as BuildHeader places it.
    if (type) type->transform().SetLocalPosition({36.0f, y - 34.0f, 0.0f});
  }
}

// ---- the recommendation -----------------------------------------------------------------------

UI_Food::NextBuy UI_Food::GetNextBuy(const Entity_Food::Param& food, const RecipeData* recipe,
                                     const BigNumber& energy) {
  // Without a record the price is that of level 0 and the purchase is a single level.
  const int level = recipe ? recipe->level.Get() : 0;
  const BigNumber c1 = FoodRules::GetRecipeCost(food, level);
  if (!recipe) return {c1, 1};
  // Sums a block of 100 as an arithmetic series: half the count times the first plus the last
  // price. The sum is exact if the price rises by the same amount per level, and an estimate
  // otherwise.
  const BigNumber c100 = 50.0f * (c1 + FoodRules::GetRecipeCost(food, level + 99));
  if (energy > 20.0f * c100) return {c100, 100};
  const BigNumber c10 = 5.0f * (c1 + FoodRules::GetRecipeCost(food, level + 9));
  // A block is offered only when the energy exceeds twenty times its price, and the larger block
  // is tried first. If single prices run from 10 to 19 over ten levels, the block costs 5 * (10 +
  // 19) = 145 and is offered above 2900 energy; at exactly 2900 the offer stays at one level.
  if (energy > 20.0f * c10) return {c10, 10};
  return {c1, 1};
}

// Finds the food with the cheapest next level among the tabs with a kitchen, and in the same pass
// notes which tabs hold something affordable. Foods without a record take no part in either.
void UI_Food::RefreshRecommend() {
  DataManager& data = DataManager::Instance();
  std::array<bool, kTabCount> dots{};
  recommendFood_ = nullptr;
  BigNumber best;
  std::shared_ptr<RecipeData> bestRecord;
  const BigNumber energy = data.Currency().GetEnergy();
  for (int t = 0; t < std::min(kitchenCount_, kTabCount); ++t) {
    for (const Entity_Food::Param* food : tabFoods(t)) {
      std::shared_ptr<RecipeData> record = data.Food().GetRecipe(food->index);
      if (!record) continue;
      const BigNumber cost = FoodRules::GetRecipeCost(*food, record->level);
      // A zero cost counts as no choice yet; ties keep the earlier food.
      if (best.IsZero() || cost < best) {
        best = cost;
        bestRecord = record;
        recommendFood_ = food;
      }
      const int type = food->type;
      // The dot goes by the price of a single level, and energy equal to the price is enough.
      if (!(energy < cost) && type >= 0 && type < kTabCount)
        dots[static_cast<std::size_t>(type)] = true;
    }
  }
  if (UI_Stage* hud = UI_Stage::Instance()) {
    // Goes over all tabs, not just the open ones, so a dot left from an earlier state is cleared.
    for (int i = 0; i < kTabCount; ++i)
      hud->SetDotMark(tabButton(i), dots[static_cast<std::size_t>(i)]);
  }
  // The button shows what a press pays: a block of levels costs its summed price.
  const NextBuy next =
      recommendFood_ ? GetNextBuy(*recommendFood_, bestRecord.get(), energy) : NextBuy{best, 1};
  ShowRecommend(recommendFood_, bestRecord.get(), next.price, next.levels);
}

// RefreshRecommend passes food and recipe either both set or both null. With null the price reads
// "-", the button takes its grey look and the hint texts replace the levels.
void UI_Food::ShowRecommend(const Entity_Food::Param* food, const RecipeData* recipe,
                            const BigNumber& cost, int levels) {
  Node* panel = recommend_.Get();
  Node* button = recommendButton_.Get();
  if (!panel || !button) return;
  if (food) {
    SetPicture(panel->FindChild("Food"), food->resName);
    SetPicture(panel->Find("Type"), TypeSprite(food->type));
    SetText(LabelAt(*panel, "Name"), FoodName(*food));
  } else {
    SetText(LabelAt(*panel, "Name"), Texts().Get(kNoRecipeKey));
  }
  SetText(LabelAt(*button, kCost),
          food ? NumberText::GetStringNumber(cost, ScreenFrame::kBareAmount) : "-");
  const bool covered = food && !(DataManager::Instance().Currency().GetEnergy() < cost);
  ShowAffordable(*button, covered);
  if (covered) {
    UI_Stage* hud = UI_Stage::Instance();
    if (hud && hud->CheckTutorial(kGuideStep)) hud->ShowGuideOn(button, 0.0f, false);
  }
  if (!recipe) {
    SetText(LabelAt(*panel, "Level"), Texts().Get(kNoRecipeKey));
    SetText(LabelAt(*panel, "Next"), Texts().Get(kNoRecipeHintKey));
    SetText(LabelAt(*button, kLevelText), "");
    return;
  }
  const int level = recipe->level;
  SetText(LabelAt(*panel, "Level"), Texts().Format(kLevelKey, level));
  // This label shows the level reached and the button shows the step: level 7 with a block of 10
  // gives 17 here and "+10" there.
  SetText(LabelAt(*panel, "Next"), Texts().Format(kNextLevelKey, level + levels));
  SetText(LabelAt(*button, kLevelText), "+" + std::to_string(levels));
}

// ---- rows -------------------------------------------------------------------------------------

void UI_Food::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  const auto& foods = tabFoods(currentTab_);
  // The wrap list can hold more rows than the tab has foods; a surplus row is hidden, and it is
  // switched on again above once it gets a valid index.
  if (dataIndex < 0 || dataIndex >= static_cast<int>(foods.size())) {
    row.SetActive(false);
    return;
  }
  const Entity_Food::Param& food = *foods[static_cast<std::size_t>(dataIndex)];
  row.SetActive(true);
  DataManager& data = DataManager::Instance();
  const std::shared_ptr<RecipeData> record = data.Food().GetRecipe(food.index);
  Node* content = row.FindChild(kContent);
  Node* lock = row.FindChild(kLock);
  if (!content || !lock) return;
  // No record means locked, which differs from a record at level 0: that one shows its content and
  // offers to learn the recipe.
  if (!record) {
    content->SetActive(false);
    lock->SetActive(true);
    return;
  }
  const int level = record->level;
  content->SetActive(true);
  lock->SetActive(false);
  SetText(LabelAt(row, kRowLevel), Texts().Format(kLevelKey, level));
  SetPicture(row.Find(kRowFood), food.resName);
  SetPicture(row.Find(kRowType), TypeSprite(food.type));

  // A recipe not yet learned shows the bonus it would have at level 1.
  const int bonus = data.Food().GetFoodPriceFactor(food, std::max(1, level), true);
  // The price is the tab's material amount raised by the bonus in percent: a bonus of 25
  // multiplies it by 1.25.
  SetText(LabelAt(row, kRowPrice),
          NumberText::GetStringNumber(materialAmount_ * (1.0f + static_cast<float>(bonus) * 0.01f),
                                      ScreenFrame::kBareAmount));
  SetText(LabelAt(row, kRowBonus), Texts().Format(kBonusKey, bonus));
  SetText(LabelAt(row, kRowName), FoodName(food));

  Node* buy = row.Find(kRowBuy);
  if (!buy) return;
  const BigNumber energy = data.Currency().GetEnergy();
  const NextBuy next = GetNextBuy(food, record.get(), energy);
  SetText(LabelAt(*buy, kCost), NumberText::GetStringNumber(next.price, ScreenFrame::kBareAmount));
  // Has to be rewritten whenever the row changes its food, since BuyNow looks the food up by this
  // id.
  if (auto* helper = buy->GetComponent<ButtonHelper>()) helper->id = food.index;
  ShowAffordable(*buy, !(energy < next.price));
  Label* levelText = LabelAt(*buy, kLevelText);
  if (level > 0) {
    SetText(levelText, Texts().Format(kNextLevelKey, level + next.levels));
  } else {
    SetText(levelText, Texts().Get(kLearnKey));
    // Comes after ShowAffordable, which would otherwise overwrite this colour. When the row is
    // reused for a learned food, ShowAffordable sets the normal colour again.
    if (levelText) levelText->SetTextColor(kLearnColor);
  }
}

// ---- buying -----------------------------------------------------------------------------------

void UI_Food::BuyNow() {
  const ButtonHelper* pressed = ButtonHelper::LastPressed();
  if (!pressed) return;
  const Entity_Food::Param* food = AssetManager::Instance().Find<Entity_Food>(pressed->id);
  // An id that matches no food buys nothing. The pressed button is passed along so that the
  // sparkle plays in its own row.
  if (food) BuyComplete(*food, &pressed->node());
}

void UI_Food::RecommendBuy() {
  // A press held on past the window's closing, or with nothing to recommend, buys nothing.
  if (!node().activeInHierarchy() || !recommendFood_) return;
  // The reference is to the sheet's entry, so it stays on the bought food even though the redraw
  // inside BuyComplete chooses a new recommendation.
  BuyComplete(*recommendFood_, recommendButton_.Get());
}

// Shared end of both purchase paths. A result of zero or less leaves the window as it is, 1 opens
// the new-recipe popup, and a larger result plays the sparkle.
void UI_Food::BuyComplete(const Entity_Food::Param& food, Node* button) {
  const int result = DataManager::Instance().Food().AddRecipeData(food);
  if (result <= 0) return;
  if (result == 1) {
    CommonPopupManager::Instance().StartPopup(PopupType::Result, Texts().Get(kNewRecipeKey), {}, {},
                                              window_parts::kAtlas, FoodName(food), "",
                                              food.resName, TypeSprite(food.type));
  } else {
    PlaySparkle(button);
  }
  // The recommendation may belong to another tab than the one shown. The tab changes before the
  // redraw, so header, list and cat all follow the bought food.
  if (food.type != currentTab_ && food.type >= 0 && food.type < kTabCount) {
    currentTab_ = food.type;
    if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
  }
  ShowUI(false, false);
}

// Finds the sparkle by way of the button's parent, which holds the type picture both in a row and
// in the recommendation. A null button or a missing node on the way just means no effect.
void UI_Food::PlaySparkle(Node* button) {
  Node* parent = button ? button->parent() : nullptr;
  Node* type = parent ? parent->FindChild("Type") : nullptr;
  Node* sparkle = type ? type->FindChild(kSparkle) : nullptr;
  if (!sparkle) return;
  UIEffects& effects = UIEffects::Instance();
  effects.ActiveObjectDuration(*sparkle, GameManager::wait0_5, nullptr);
  effects.ScaleTweenTransform(sparkle->transform(), engine::Vec3(0.4f), engine::Vec3(1.3f), 3.0f);
}

}  // namespace game
