/*
 * Makes the build window's tree in code and runs its recycled list of workplaces. Waking sorts the
 * sheet rows into tabs, copies the template row and wires the buttons; opening refreshes the
 * special tab, picks the tab to show and starts the list. The list then calls back for each row it
 * fills, and that fill writes the workplace's id on the button, where a later press reads it. The
 * cook count, the current tab and the last built row are shared by these steps, so they have to be
 * set before the list starts. A press that can go ahead closes the window and hands the workplace
 * to the stage.
 */
#include "game/screens/economy/UI_Build.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/sheets/Entity_Shop.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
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

// While the tutorial is at this step, the guide points at a payable build button, or at a marked
// tab if the open one has no mark.
constexpr int kBuildGuideStep = 6;
// This tab is filled by event type at every opening, unlike the other three, which are filled
// once.
constexpr int kSpecialTab = 3;
// Event type of a workplace sold in the shop.
constexpr int kShopEvent = 2;
// Event types up to this one are bought; above it they come from an event.
constexpr int kLastBuyEvent = 4;
constexpr engine::Color kBuyOutline{205, 137, 92, 255};
constexpr engine::Color kCountColor{170, 120, 100, 255};
constexpr Vec2 kListSize{920.0f, 1130.0f};
constexpr float kListY = -225.0f;
// The height is 12 less than kRowHeight (176), which leaves a gap between neighbouring rows.
constexpr Vec2 kRowSize{900.0f, 164.0f};
constexpr Vec2 kButtonSize{250.0f, 96.0f};
constexpr float kButtonX = 300.0f;
const char* const kTabKeys[UI_Build::kTabCount] = {"build_tab_0", "build_tab_1", "build_tab_2",
                                                   "build_tab_3"};

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }
UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }

void SetLabel(Node* node, const std::string& text) {
  if (Label* label = LabelOf(node)) label->SetText(text);
}

void Show(Node* node, bool on) {
  if (node) node->SetActive(on);
}

// Collects the placed workplaces of this row's kind, skipping empty entries. The list itself is
// needed, not just its length, because the cost rule takes it.
WorkList BuiltOf(const Entity_Work::Param& row) {
  WorkList built;
  for (const auto& work : DataManager::Instance().Work().GetWorkDataList())
    if (work && work->workIndex == row.index) built.push_back(work);
  return built;
}

// The order in which children are made is a contract with the enums ContentChild, ButtonChild and
// LockChild, since the fill code fetches them by position. A new part belongs after the listed
// ones, or the enums have to change with it.
void BuildRow(Node& rows) {
  using namespace window_parts;
  Node& row = Place(rows, "Row", {0.0f, 0.0f});
  Node& content = Place(row, "Content", {0.0f, 0.0f});
  UiSprite& icon = Picture(content, "Icon", "work_0", {-355.0f, 0.0f}, {136.0f, 136.0f}, 3);
  icon.SetType(UiSprite::Type::Simple);

  Node& button = Place(content, "BuildButton", {kButtonX, -28.0f});
  auto& hit = button.AddComponent<engine::Widget>();
  hit.SetSize(kButtonSize);
  hit.SetReceivesPointer(true);
  button.AddComponent<UIButton>();
  button.AddComponent<ButtonHelper>();
  // The amount is 90 narrower than the button and moved 24 to the right, which leaves the left
  // side to the coin at x -88. The words below have no coin beside them and stay in the middle.
  Label& cost = Lettering(button, {}, {kButtonSize.x - 90.0f, 56.0f}, 38, kGreenOutline, 5);
  cost.node().SetName("Cost");
  cost.transform().SetLocalPosition({24.0f, 4.0f, 0.0f});
  Label& words = Lettering(button, {}, {kButtonSize.x - 40.0f, 56.0f}, 38, kGreenOutline, 5);
  words.node().SetName("Text");
  Picture(button, "Face", ScreenFrame::kEnabledSprite, {0.0f, 0.0f}, kButtonSize, 4);
  // The price's coin: the amount beside it is a bare number.
  Picture(button, "Coin", "icon_gold", {-88.0f, 2.0f}, {54.0f, 54.0f}, 5)
      .SetType(UiSprite::Type::Simple);

  Picture(content, "BuiltMark", "icon_check", {kButtonX, -28.0f}, {84.0f, 84.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  Label& name = Text(content, "Name", {}, {-30.0f, 42.0f}, {430.0f, 56.0f}, 40, 4);
  name.SetAlignment(engine::TextAlign::Left);
  Label& description = Text(content, "Description", {}, {-30.0f, -30.0f}, {430.0f, 80.0f}, 28, 4);
  description.SetAlignment(engine::TextAlign::Left);
  description.SetWrap(true);
  Label& count = Text(content, "Count", {}, {kButtonX, 46.0f}, {220.0f, 44.0f}, 32, 4);
  count.SetTextColor(kCountColor);
  Picture(content, "Backdrop", "panel_inner", {0.0f, 0.0f}, kRowSize, 2);
  UiSprite& next = Picture(content, "NextMark", "btn_orange", {-355.0f, 58.0f}, {120.0f, 48.0f}, 5);
  Lettering(next.node(), "build_next", {100.0f, 34.0f}, 26, kTitleOutline, 6);

  Node& lock = Place(row, "Lock", {0.0f, 0.0f});
  Label& hint = Text(lock, "Hint", {}, {60.0f, 0.0f}, {640.0f, 120.0f}, 32, 4);
  hint.SetWrap(true);
  // Starts in the middle of the row; the fill moves it to the left when a hint needs the space.
  Picture(lock, "LockIcon", "icon_lock", {0.0f, 0.0f}, {96.0f, 96.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  UiSprite& shade = Picture(lock, "Backdrop", "panel_inner", {0.0f, 0.0f}, kRowSize, 2);
  shade.SetColor({228, 218, 206, 255});
}

}  // namespace

// Used to find the tab of a suggested or next workplace. Awake sorts rows with conditions of its
// own, so a change to either mapping needs the same change in the other.
int UI_Build::GetTabOfWork(int type) {
  switch (type) {
    case WorkType::Rest:
      return 1;
    case WorkType::Timer:
      return 2;
    case WorkType::Facility:
      return 3;
    default:
      return 0;
  }
}

// ---- the tree -------------------------------------------------------------------------------

void UI_Build::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -110.0f}, {990.0f, 1480.0f}, 0)
      .SetReceivesPointer(true);
  UI_Tabs& tabs = UI_Tabs::Build(root, kTabCount, 196.0f, 104.0f, 204.0f, kTabKeys);
  tabs.transform().SetLocalPosition({-306.0f, 470.0f, 0.0f});

  // One template row is enough here, because Awake makes the copies.
  Node& rows = ScreenFrame::BuildRecycledList(root, {0.0f, kListY}, kListSize, kRowHeight);
  BuildRow(rows);
  ScreenFrame::AddCloseButton(root, {440.0f, 590.0f});
  // Added after the tabs and the list, which Awake looks up by name.
  root.AddComponent<UI_Build>();
}

void UI_Build::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Build, Build); }

// ---- creation -------------------------------------------------------------------------------

void UI_Build::Awake() {
  // The tabs keep pointers to the sheet's rows, not copies, so the sheet's list must stay in place
  // while the window lives. Rows that belong to an event are left to RefreshTab3.
  for (const auto& row : AssetManager::Instance().Get<Entity_Work>().list) {
    if (row.eventType != 0) continue;
    if (row.type <= WorkType::Ingredient) tabWorks_[0].push_back(&row);
    if (row.type == WorkType::Rest) tabWorks_[1].push_back(&row);
    if (row.type == WorkType::Timer) tabWorks_[2].push_back(&row);
  }
  ScreenFrame::WireCloseButton(node(), UIId::Build);
  Node* strip = node().FindChild("Tabs");
  tabs_ = strip ? strip->GetComponent<UI_Tabs>() : nullptr;
  if (UI_Tabs* tabs = tabs_.Get()) tabs->onChange.Add([this] { OnTab(); });
  Node* rows = node().Find("List/Rows");
  list_ = rows ? rows->GetComponent<UIWrapContent>() : nullptr;
  UIWrapContent* list = list_.Get();
  // A list that was found means rows is not null, so the order of these tests lets the child count
  // be read last.
  if (!list || !tabs_.Get() || rows->ChildCount() == 0) {
    engine::LogError(DebugName(), ": the build window needs Tabs and List/Rows with a row; ",
                     "make it with UI_Build::Build");
    return;
  }
  Node& first = *rows->GetChild(0);
  // Eight rows of 176 cover 1408 against a list height of 1130, so there are spare rows to reuse
  // while scrolling.
  for (int k = 1; k < kRowCount; ++k) Node::Instantiate(first, rows);
  // Handlers are added after copying so that each one captures the helper of its own row. The id
  // is read at the press, not here, because a recycled row shows different workplaces over time.
  for (std::size_t k = 0; k < rows->ChildCount(); ++k) {
    Node* button = rows->GetChild(k)->Find("Content/BuildButton");
    auto* press = button ? button->GetComponent<UIButton>() : nullptr;
    auto* helper = button ? button->GetComponent<ButtonHelper>() : nullptr;
    if (press && helper) press->onClick.Add([this, helper] { BuildNow(helper->id); });
  }
  // Set before InitScroll, so the callback is in place for any row the list fills from then on.
  list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
    SetItemData(row, wrapIndex, dataIndex);
  };
  list->InitScroll();
}

// ---- opening and tabs -----------------------------------------------------------------------

void UI_Build::OnStartUI(engine::Transform& /*root*/) {
  Spawn* stage = Spawn::Instance();
  // Has to be read before the list starts, because the fill uses it as the limit for ingredient
  // workplaces.
  cookCount_ = stage ? stage->GetCookCount() : 0;
  focusWork_ = stage ? stage->CheckBuildWork().suggested : nullptr;
  // Comes before ShowUI and CheckTabDot, which both read the special tab's rows.
  RefreshTab3();
  if (focusWork_) {
    currentTab_ = GetTabOfWork(focusWork_->type);
    if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
    ShowUI(false);
  } else {
    if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
    // Without a suggestion the window reopens on the tab it last showed and asks the list to keep
    // its position. Going through OnTab would lose that position, since it passes false.
    ShowUI(true);
  }
  CheckTabDot();
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey, ScreenFrame::kListTitleHeight);
}

void UI_Build::OnCloseUI() { ScreenFrame::HideTitle(); }

void UI_Build::RefreshTab3() {
  std::vector<const Entity_Work::Param*>& special = tabWorks_[kSpecialTab];
  special.clear();
  for (const auto& row : AssetManager::Instance().Get<Entity_Work>().list)
    if (row.eventType > 0) special.push_back(&row);
  const Spawn* stage = Spawn::Instance();
  // A negative needWork means no condition. From 0 up, the row stays only if the stage has that
  // workplace, so without a stage all such rows go.
  std::erase_if(special, [stage](const Entity_Work::Param* row) {
    return row->needWork >= 0 && (!stage || !stage->GetWork(row->needWork));
  });
}

void UI_Build::OnTab() {
  // The strip has taken the pressed tab's id when it tells us.
  const UI_Tabs* tabs = tabs_.Get();
  // currentTab_ is used elsewhere as an unchecked index into the tab arrays, so an id outside 0 to
  // 3 is dropped here.
  if (!tabs || tabs->selectIndex < 0 || tabs->selectIndex >= kTabCount) return;
  currentTab_ = tabs->selectIndex;
  ShowUI(false);
}

void UI_Build::ShowUI(bool keepScroll) {
  // The x follows the tab strip, which starts at -306 with a step of 204: tab 2 gives 408 - 306 =
  // 102.
  ScreenFrame::PlaceSampleCat({204.0f * static_cast<float>(currentTab_) - 306.0f, 556.0f, 100.0f});
  UIWrapContent* list = list_.Get();
  if (!list) return;
  const auto& works = tabWorks_[static_cast<std::size_t>(currentTab_)];
  const int n = static_cast<int>(works.size());
  list->SetMaxIndex(n);
  // Worked out before StartScroll because filling a locked row asks LockHint, which compares
  // against it. With rows 0, 1 and 3 built the value is 3, so gaps before it do not matter.
  lastBuiltRow_ = -1;
  for (int i = 0; i < n; ++i)
    if (BuiltCount(*works[static_cast<std::size_t>(i)]) > 0) lastBuiltRow_ = i;
  // The suggestion is kept until the next opening, so returning to its tab scrolls to it again. A
  // suggestion missing from the tab's rows falls back to the normal start.
  const auto focus = focusWork_ && GetTabOfWork(focusWork_->type) == currentTab_
                         ? std::find(works.begin(), works.end(), focusWork_)
                         : works.end();
  if (focus != works.end()) {
    list->StartScroll(false, static_cast<int>(focus - works.begin()));
  } else {
    list->StartScroll(keepScroll, 0);
  }
}

// ---- rows -----------------------------------------------------------------------------------

int UI_Build::BuiltCount(const Entity_Work::Param& row) const {
  const auto& works = DataManager::Instance().Work().GetWorkDataList();
  return static_cast<int>(std::count_if(works.begin(), works.end(), [&row](const auto& work) {
    return work && work->workIndex == row.index;
  }));
}

// An ingredient workplace can be built once per cook: with three cooks the third can still be
// added and a fourth cannot. Other types are limited to one.
int UI_Build::BuildLimit(const Entity_Work::Param& row) const {
  return row.type == WorkType::Ingredient ? cookCount_ : 1;
}

// Progress opens one workplace beyond the highest built: with a highest index of 5, row 6 can be
// built and row 7 is locked. Facilities and event rows are outside this order and are not locked
// by it.
bool UI_Build::IsLocked(const Entity_Work::Param& row) const {
  return GetTabOfWork(row.type) != kSpecialTab && row.eventType == 0 &&
         row.index > DataManager::Instance().Derived().highestWorkIndex + 1;
}

// Mirrors the choices BuildNow makes for a workplace that is not unlocked, so that a button is
// shown just where a press leads somewhere. A new event type has to be added in both places.
bool UI_Build::OffersSomething(const Entity_Work::Param& row) const {
  if (DataManager::Instance().Work().IsWorkUnlocked(row.index)) return true;
  if (row.eventType == kShopEvent) return AssetManager::Instance().Find<Entity_Shop>(row.index);
  return row.eventType == static_cast<int>(UIId::EventBeginner);
}

std::string UI_Build::LockHint(int dataIndex) const {
  // With nothing built on the tab no row follows a built one, so none carries the hint.
  if (lastBuiltRow_ < 0 || dataIndex != lastBuiltRow_ + 1) return {};
  // The hint names the workplace that has to come next. If the highest index is 5, that is 6; when
  // 6 stands on another tab, the first row after the last built one tells the player which tab to
  // visit.
  const int nextIndex = DataManager::Instance().Derived().highestWorkIndex + 1;
  const Entity_Work::Param* next = AssetManager::Instance().Find<Entity_Work>(nextIndex);
  if (!next) return {};
  const auto& works = tabWorks_[static_cast<std::size_t>(currentTab_)];
  // The next workplace is already on this tab, so there is nothing to point to.
  if (std::find(works.begin(), works.end(), next) != works.end()) return {};
  engine::Localization& texts = engine::Localization::Instance();
  const std::string tab =
      texts.Format(kHintTabKey, Tr(kTabKeyPrefix + std::to_string(GetTabOfWork(next->type))));
  const std::string name = Tr(kNameKeyPrefix + std::to_string(nextIndex));
  return ScreenFrame::FillValues(
      Tr(kHintKey), {tab, texts.Format(kHintNameKey, name), NumberText::KoreanSuffix(name)});
}

engine::Node* UI_Build::RowShowing(int dataIndex) const {
  const UIWrapContent* list = list_.Get();
  return list ? list->RowShowing(dataIndex) : nullptr;
}

const std::vector<const Entity_Work::Param*>& UI_Build::tabWorks(int tab) const {
  // A tab number outside the range is moved to the nearest end: -1 reads tab 0 and 9 reads tab 3.
  return tabWorks_[static_cast<std::size_t>(std::clamp(tab, 0, kTabCount - 1))];
}

void UI_Build::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  const auto& works = tabWorks_[static_cast<std::size_t>(currentTab_)];
  // An index with no workplace behind it hides the row object; it is shown again once it gets a
  // valid one.
  if (dataIndex < 0 || dataIndex >= static_cast<int>(works.size()) || row.ChildCount() < 2) {
    row.SetActive(false);
    return;
  }
  // The same row object may have shown a locked, built or payable workplace before, so each path
  // below sets the visibility of both panels and of the parts it uses.
  row.SetActive(true);
  const Entity_Work::Param& work = *works[static_cast<std::size_t>(dataIndex)];
  Node& content = *row.GetChild(0);
  Node& lock = *row.GetChild(1);
  if (IsLocked(work)) {
    content.SetActive(false);
    lock.SetActive(true);
    const std::string hint = LockHint(dataIndex);
    if (Node* icon = lock.GetChild(kLockIcon))
      icon->transform().SetLocalPosition({hint.empty() ? 0.0f : kLockIconBesideHint, 0.0f, 0.0f});
    SetLabel(lock.GetChild(kHint), hint);
    return;
  }
  content.SetActive(true);
  lock.SetActive(false);
  // After this test the children named in ContentChild can be fetched by position without further
  // checks.
  if (content.ChildCount() < kContentChildCount) return;
  const std::string index = std::to_string(work.index.Get());
  if (UiSprite* icon = SpriteOf(content.GetChild(kIcon)))
    icon->SetSprite(
        &engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, kIconPrefix + index));
  SetLabel(content.GetChild(kName), Tr(kNameKeyPrefix + index));
  SetLabel(content.GetChild(kDescription), Tr(kDescriptionKeyPrefix + index));
  const int built = BuiltCount(work);
  const int limit = BuildLimit(work);
  SetLabel(content.GetChild(kCount),
           std::to_string(built) + kCountSeparator + std::to_string(limit));
  Show(content.GetChild(kNextMark),
       work.index == DataManager::Instance().Derived().highestWorkIndex + 1);
  Node* button = content.GetChild(kBuildButton);
  // At the limit the mark takes the button's place, as with 1/1. The button is hidden, so its old
  // id does not need to be replaced.
  if (built >= limit) {
    Show(button, false);
    Show(content.GetChild(kBuiltMark), true);
    return;
  }
  Show(content.GetChild(kBuiltMark), false);
  if (!button) return;
  Show(button, true);
  // This is the id the click handler passes to BuildNow, so it has to change whenever the row is
  // given another workplace.
  if (auto* helper = button->GetComponent<ButtonHelper>()) helper->id = work.index;
  FillButton(content, work);
}

void UI_Build::FillButton(Node& content, const Entity_Work::Param& row) {
  Node& button = *content.GetChild(kBuildButton);
  if (button.ChildCount() <= kButtonFace) return;
  Node* costNode = button.GetChild(kCostLabel);
  Node* textNode = button.GetChild(kButtonText);
  UiSprite* face = SpriteOf(button.GetChild(kButtonFace));
  // The coin is found by name because it comes after the face and has no entry in ButtonChild.
  Node* coin = button.FindChild("Coin");
  // Puts words in place of the price: the amount and coin are hidden, and the face and outline are
  // set to match the action.
  auto look = [&](const char* key, const char* sprite, engine::Color outline) {
    Show(costNode, false);
    Show(coin, false);
    Show(textNode, true);
    SetLabel(textNode, Tr(key));
    if (face)
      face->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, sprite));
    if (Label* text = LabelOf(textNode)) text->SetEffect(engine::TextEffect::Outline, outline, 3);
  };
  if (currentTab_ == kSpecialTab) {
    // Being unlocked is tested first, so a workplace the player already owns offers building,
    // whatever event it came from.
    if (DataManager::Instance().Work().IsWorkUnlocked(row.index)) {
      look(kBuildTextKey, kBuildSprite, GameManager::activeFontEfColor);
    } else if (!OffersSomething(row)) {
      // A button that would open nothing is not offered at all.
      Show(&button, false);
    } else if (row.eventType > kLastBuyEvent) {
      look(kEventTextKey, kEventSprite, GameManager::disableFontEfColor);
    } else {
      look(kBuyTextKey, kBuySprite, kBuyOutline);
    }
    return;
  }
  const WorkList built = BuiltOf(row);
  const BigNumber cost = DataManager::Instance().Work().GetWorkBuildCost(row, &built).cost;
  // Undoes what the word look may have left on a recycled button.
  Show(costNode, true);
  Show(coin, true);
  Show(textNode, false);
  SetLabel(costNode, NumberText::GetStringNumber(cost, 0));
  // Gold equal to the cost is enough, which agrees with BuildNow, where a press is refused only
  // when gold is below the cost.
  const bool covered = DataManager::Instance().Currency().GetGold() >= cost;
  ScreenFrame::ShowPriceLook(face, LabelOf(costNode), covered);
  UI_Stage* hud = UI_Stage::Instance();
  if (covered && hud && hud->CheckTutorial(kBuildGuideStep)) hud->ShowGuideOn(&button, 0.0f, false);
}

void UI_Build::CheckTabDot() {
  tabDots_.fill(false);
  const BigNumber gold = DataManager::Instance().Currency().GetGold();
  Spawn* stage = Spawn::Instance();
  const int cooks = stage ? stage->GetCookCount() : 0;
  WorkRules& rules = DataManager::Instance().Work();
  for (int tab = 0; tab < kSpecialTab; ++tab) {
    for (const Entity_Work::Param* row : tabWorks_[static_cast<std::size_t>(tab)]) {
      if (row->cost == 0.0f) continue;
      // A cheap first filter on the base cost, before the placed workplaces are collected. The
      // full cost, which takes those into account, is compared last.
      if (gold < WorkRules::GetWorkBaseCost(*row)) continue;
      const WorkList built = BuiltOf(*row);
      // With two cooks and one placed, an ingredient row can still light the tab; any other type
      // stops counting after its first.
      const int limit = row->type == WorkType::Ingredient ? cooks : 1;
      if (static_cast<int>(built.size()) >= limit) continue;
      // A row the player cannot build yet lights nothing.
      if (IsLocked(*row)) continue;
      if (gold >= rules.GetWorkBuildCost(*row, &built).cost)
        tabDots_[static_cast<std::size_t>(tab)] = true;
    }
  }
  for (const Entity_Work::Param* row : tabWorks_[kSpecialTab]) {
    // Gold plays no part here: an unlocked special workplace that has not been placed is enough,
    // and one such row settles the tab.
    if (rules.IsWorkUnlocked(row->index) && BuiltCount(*row) == 0) {
      tabDots_[kSpecialTab] = true;
      break;
    }
  }
  UI_Stage* hud = UI_Stage::Instance();
  const UI_Tabs* tabs = tabs_.Get();
  if (!hud || !tabs) return;
  const Node& strip = tabs->node();
  // Marks are matched to tabs by position, so the strip's first children have to be the tabs in
  // order. Both marks on and marks off are sent, which clears old ones.
  for (std::size_t i = 0; i < strip.ChildCount() && i < tabDots_.size(); ++i)
    hud->SetDotMark(strip.GetChild(i), tabDots_[i]);
  // If the open tab has a mark itself, the guide is not sent to a tab. Otherwise it goes to the
  // first marked one.
  if (tabDots_[static_cast<std::size_t>(currentTab_)] || !hud->CheckTutorial(kBuildGuideStep))
    return;
  for (std::size_t i = 0; i < strip.ChildCount() && i < tabDots_.size(); ++i) {
    if (tabDots_[i]) {
      hud->ShowGuideOn(strip.GetChild(i), 0.0f, false);
      return;
    }
  }
}

// ---- building -------------------------------------------------------------------------------

void UI_Build::BuildNow(int id) {
  const Entity_Work::Param* row = AssetManager::Instance().Find<Entity_Work>(id);
  if (!row) return;
  DataManager& data = DataManager::Instance();
  // Facilities skip the gold test. One that is not unlocked leads to its shop offer or event, and
  // the return keeps placement from starting.
  if (row->type == WorkType::Facility) {
    if (!data.Work().IsWorkUnlocked(row->index)) {
      if (row->eventType == kShopEvent) {
        if (const auto* shop = AssetManager::Instance().Find<Entity_Shop>(row->index))
          UIManager::Instance().OpenShop(0, shop->slotIndex);
      } else {
        UIManager::Instance().OpenEvent(row->eventType);
      }
      return;
    }
  } else if (data.Currency().GetGold() < data.Work().GetWorkBuildCost(*row).cost) {
    // The price is checked again at the press, because gold may have changed since the row was
    // filled. Too little gold leaves the window open.
    return;
  }
  // The row belongs to the sheet and not to the window, so it can still be handed to the stage
  // after closing.
  UIManager::Instance().CloseUI(UIId::Build, false);
  if (Spawn* stage = Spawn::Instance()) stage->ReadyAddWork(*row);
}

}  // namespace game
