/*
 * Shows the items of one equipment kind as a recycled grid for one cat. SetUnit stores the cat and
 * the tab; opening the window, changing the tab and closing the item popup all lead to ShowUI,
 * which finds the worn item, sets the row count and scrolls. The list calls back into SetItemData
 * to fill its rows, and each filled cell keeps its item's list position in its ButtonHelper, which
 * a tap reads to open the popup. currentTab_ ties this together: it selects the item list, the
 * cat's equipment slot and the place of the preview cat.
 */
#include "game/screens/cats/UI_EquipInven.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/cats/CatRowParts.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/IconLayout.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;

namespace {

constexpr Vec2 kListSize{920.0f, 1130.0f};
constexpr float kListY = -250.0f;
constexpr Vec2 kCellSize{246.0f, 312.0f};
// Used both for the tab strip and for placing the preview cat in ShowUI, so the cat moves by the
// same step as the tabs.
constexpr float kCatSpacing = 256.0f;
// The order matters: a tab's index is also the index into equipsByKind and into the cat's
// equipSlots.
const char* const kTabKeys[UI_EquipInven::kTabCount] = {
    "catlist_inven_tab_0", "catlist_inven_tab_1", "catlist_inven_tab_2"};

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

template <typename T> T* Get(Node* node) { return node ? node->GetComponent<T>() : nullptr; }

void SetLabel(Node* node, const std::string& text) {
  if (Label* label = Get<Label>(node)) label->SetText(text);
}

// A kind out of range gets a shared empty list. It is static so that the returned reference stays
// valid, and callers can read its size without a check of their own.
const EquipList& KindList(int kind) {
  static const EquipList none;
  if (kind < 0 || kind >= UI_EquipInven::kTabCount) return none;
  return DataManager::Instance().Derived().equipsByKind[static_cast<std::size_t>(kind)];
}

// Makes the pattern that Awake copies for each cell. SetItemData finds the parts by position, so
// they must be created in the order of CellChild: Icon 0, Gauge 1, Name 2, Level 3, Frame 4, Ready
// 7.
void BuildCell(Node& root) {
  using namespace window_parts;
  Node& cell = Place(root, "CellTemplate", {0.0f, 0.0f});
  auto& hit = cell.AddComponent<engine::Widget>();
  hit.SetSize(kCellSize);
  hit.SetReceivesPointer(true);
  cell.AddComponent<UIButton>();
  cell.AddComponent<ButtonHelper>();
  Picture(cell, "Icon", "icon_star", {0.0f, 34.0f}, {150.0f, 150.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  engine::ProgressBar& gauge =
      ScreenFrame::BuildBar(cell, "Gauge", {0.0f, -82.0f}, {200.0f, 40.0f}, 4);
  // An empty node that takes up a position, so that Count and End land on kGaugeCount (2) and
  // kGaugeEnd (3).
  Place(gauge.node(), "Gap", {0.0f, 0.0f});
  Label& count = Lettering(gauge.node(), {}, {180.0f, 34.0f}, 26, kGreenOutline, 6);
  count.node().SetName("Count");
  Picture(gauge.node(), "End", "bar_fill", {100.0f, 0.0f}, {26.0f, 34.0f}, 5);
  Text(cell, "Name", {}, {0.0f, -128.0f}, {236.0f, 40.0f}, 28, 4);
  Label& level = Text(cell, "Level", {}, {-58.0f, 128.0f}, {120.0f, 40.0f}, 28, 4);
  level.SetAlignment(engine::TextAlign::Left);
  Picture(cell, "Frame", UI_EquipInven::kNormalFrame, {0.0f, 0.0f}, kCellSize, 2);
  // Two empty nodes fill positions 5 and 6 and so keep Ready at kReadyMark, which is 7.
  Place(cell, "Spare5", {0.0f, 0.0f});
  Place(cell, "Spare6", {0.0f, 0.0f});
  Picture(cell, "Ready", "icon_arrow_up", {92.0f, 118.0f}, {58.0f, 58.0f}, 6)
      .SetType(UiSprite::Type::Simple);
  // The pattern itself stays hidden; Awake switches each copy on.
  cell.SetActive(false);
}

}  // namespace

// ---- shared with the popup ------------------------------------------------------------------

std::string UI_EquipInven::LevelText(int level) {
  // From kTopLevel upward the number gives way to a fixed text, so level 10 and anything above it
  // read the same.
  if (level >= kTopLevel) return Tr(kMaxLevelKey);
  return engine::Localization::Instance().Format(kLevelKey, level);
}

float UI_EquipInven::GaugeValue(int pieces, int need) {
  // At the top level nothing more is needed: the gauge is empty rather than divided by zero.
  if (need <= 0) return 0.0f;
  // The ratio isn't capped here: 15 pieces for a need of 10 give 1.5.
  return static_cast<float>(pieces) / static_cast<float>(need);
}

std::string UI_EquipInven::CountText(int pieces, int need) {
  // Without a need there is nothing to compare with, so 7 pieces show as "7" rather than "7/0";
  // with a need of 10 they show as "7/10".
  if (need <= 0) return std::to_string(pieces);
  return std::to_string(pieces) + kCountSeparator + std::to_string(need);
}

// ---- the tree -------------------------------------------------------------------------------

void UI_EquipInven::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -155.0f}, {990.0f, 1390.0f}, 0)
      .SetReceivesPointer(true);
  UI_Tabs& tabs = UI_Tabs::Build(root, kTabCount, 240.0f, 104.0f, kCatSpacing, kTabKeys);
  tabs.transform().SetLocalPosition({-kCatSpacing, 470.0f, 0.0f});
  ScreenFrame::BuildRecycledList(root, {0.0f, kListY}, kListSize, kRowHeight);
  BuildCell(root);
  ScreenFrame::AddCloseButton(root, {440.0f, 530.0f});
  root.AddComponent<UI_EquipInven>();
}

void UI_EquipInven::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::EquipInven, Build); }

// ---- creation -------------------------------------------------------------------------------

void UI_EquipInven::Awake() {
  ScreenFrame::WireCloseButton(node(), UIId::EquipInven);
  Node* strip = node().FindChild("Tabs");
  tabs_ = Get<UI_Tabs>(strip);
  if (UI_Tabs* tabs = tabs_.Get()) tabs->onChange.Add([this] { OnTab(); });
  Node* rows = node().Find("List/Rows");
  list_ = Get<UIWrapContent>(rows);
  Node* cellTemplate = node().FindChild("CellTemplate");
  UIWrapContent* list = list_.Get();
  // Without these parts no rows are made and the list gets no callback. The other methods check
  // their handles, so the window can still open, but with an empty grid.
  if (!list || !tabs_.Get() || !cellTemplate) {
    engine::LogError(DebugName(), ": the inventory needs Tabs, List/Rows and CellTemplate; make ",
                     "it with UI_EquipInven::Build");
    return;
  }
  // The 8 rows of 3 cells are made once, here. The list reuses them for any number of items, so a
  // cell has no fixed item.
  for (int r = 0; r < kRowCount; ++r) {
    Node& row = window_parts::Place(*rows, "Row", {0.0f, 0.0f});
    for (int c = 0; c < kColumnCount; ++c) {
      Node& cell = Node::Instantiate(*cellTemplate, &row);
      cell.SetName("Cell");
      cell.SetActive(true);
      cell.transform().SetLocalPosition(
          IconLayout::SetIconArrayPosX(kColumnCount, c, kCellSpacing));
      if (auto* bar = cell.GetComponentInChildren<engine::ProgressBar>(true))
        ScreenFrame::LinkBar(*bar);
      // The handler captures the cell and not an item, because recycling changes what the cell
      // shows. The item is read from the cell's helper when the tap comes.
      if (auto* button = cell.GetComponent<UIButton>())
        button->onClick.Add([this, at = &cell] { UIOn_PopupDetail(*at); });
    }
  }
  // Set before InitScroll, so that rows the list fills from then on go through SetItemData.
  list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
    SetItemData(row, wrapIndex, dataIndex);
  };
  list->InitScroll();
}

// ---- opening and tabs -----------------------------------------------------------------------

CatUnit* UI_EquipInven::curUnit() const {
  // The stored pointer is handed out only while PositionOf still finds a place for it. Methods
  // that need the cat ask here and handle null instead of reading curUnit_ directly.
  return CatRowParts::PositionOf(curUnit_) >= 0 ? curUnit_ : nullptr;
}

void UI_EquipInven::SetUnit(CatUnit& cat, int tab) {
  curUnit_ = &cat;
  // A different valid tab gives up the old scroll position, which belonged to another list. The
  // same tab, or one out of range, leaves both tab and position as they were.
  if (tab >= 0 && tab < kTabCount && tab != currentTab_) {
    keepScroll_ = false;
    currentTab_ = tab;
  }
  if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
}

void UI_EquipInven::OnStartUI(engine::Transform& /*root*/) {
  if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
  // Opened from the overview, the preview may still wear another cat's looks.
  if (Spawn* stage = Spawn::Instance(); stage && curUnit()) stage->RefreshSampleCat(*curUnit());
  ShowUI();
}

void UI_EquipInven::OnTab() {
  const UI_Tabs* tabs = tabs_.Get();
  // The selected index is checked before it is stored, because currentTab_ is later used to index
  // equipSlots without another check.
  if (!tabs || tabs->selectIndex < 0 || tabs->selectIndex >= kTabCount) return;
  keepScroll_ = false;
  currentTab_ = tabs->selectIndex;
  ShowUI();
}

int UI_EquipInven::ItemCount() const { return static_cast<int>(KindList(currentTab_).size()); }

void UI_EquipInven::RefreshRowCount() {
  // Rounds up so that a part-filled last row counts: 7 items give (7 + 2) / 3 = 3 rows, and no
  // items give 0.
  if (UIWrapContent* list = list_.Get())
    list->SetMaxIndex((ItemCount() + kColumnCount - 1) / kColumnCount);
}

void UI_EquipInven::ShowUI() {
  const CatUnit* cat = curUnit();
  // 0 stands for nothing worn, and also for no cat or a cat without data.
  const int worn =
      cat && cat->data ? cat->data->equipSlots[static_cast<std::size_t>(currentTab_)] : 0;
  wornItemIndex_ = 0;
  const EquipList& items = KindList(currentTab_);
  // Turns the worn item's index into its position in this list. If nothing is worn or the item
  // isn't in the list, the position stays 0 and the list would start at its first row.
  for (std::size_t i = 0; worn != 0 && i < items.size(); ++i) {
    if (items[i] && items[i]->index == worn) {
      wornItemIndex_ = static_cast<int>(i);
      break;
    }
  }
  // Puts the preview cat at x -256, 0 or 256 for tabs 0, 1 and 2.
  ScreenFrame::PlaceSampleCat(
      {static_cast<float>(currentTab_) * kCatSpacing - kCatSpacing, 556.0f, 100.0f});
  RefreshRowCount();
  // The division turns the item's position into its row: an item worn at position 7 is in row 2.
  if (UIWrapContent* list = list_.Get())
    list->StartScroll(keepScroll_, wornItemIndex_ / kColumnCount);
  // Later refreshes, such as the one after the popup closes, keep the player's place until a tab
  // change clears the flag again.
  keepScroll_ = true;
  UI_Stage* hud = UI_Stage::Instance();
  // In these two guide steps the hint points at the first cell. This comes after StartScroll
  // because RowShowing can return a row only once the list has placed it.
  if (hud && (hud->CheckTutorial(kGuideUnlockItem) || hud->CheckTutorial(kGuideEquipItem))) {
    Node* row = RowShowing(0);
    if (Node* first = row ? row->GetChild(0) : nullptr) hud->ShowGuideOn(first, 0.0f, false);
  }
}

// ---- rows -----------------------------------------------------------------------------------

Node* UI_EquipInven::RowShowing(int dataIndex) const {
  const UIWrapContent* list = list_.Get();
  return list ? list->RowShowing(dataIndex) : nullptr;
}

// Position 7 means row 2, column 1. The result is null when that row isn't on one of the recycled
// rows or when the cell is hidden.
Node* UI_EquipInven::CellShowing(int position) const {
  Node* row = RowShowing(position / kColumnCount);
  Node* cell = row ? row->GetChild(static_cast<std::size_t>(position % kColumnCount)) : nullptr;
  return cell && cell->activeSelf() ? cell : nullptr;
}

void UI_EquipInven::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  const EquipList& items = KindList(currentTab_);
  const int n = static_cast<int>(items.size());
  // A recycled row beyond the data must be hidden, or it would go on showing the items it held
  // before.
  if (dataIndex < 0 || dataIndex >= (n + kColumnCount - 1) / kColumnCount) {
    row.SetActive(false);
    return;
  }
  row.SetActive(true);
  const CatUnit* cat = curUnit();
  const int worn =
      cat && cat->data ? cat->data->equipSlots[static_cast<std::size_t>(currentTab_)] : 0;
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
  for (int c = 0; c < kColumnCount; ++c) {
    Node* cell = row.GetChild(static_cast<std::size_t>(c));
    if (!cell) continue;
    const int i = dataIndex * kColumnCount + c;
    // The last row may be short: with 7 items, row 2 fills one cell, and positions 7 and 8 get
    // null and are hidden below. An empty entry in the list is treated the same way.
    const EquipData* equip = i < n ? items[static_cast<std::size_t>(i)].get() : nullptr;
    const Entity_Equip::Param* asset =
        equip ? AssetManager::Instance().Find<Entity_Equip>(equip->index) : nullptr;
    if (!asset || cell->ChildCount() < kCellChildCount) {
      cell->SetActive(false);
      continue;
    }
    cell->SetActive(true);
    // This is the position in the current tab's list, not the item's own index. UIOn_PopupDetail
    // passes it on together with currentTab_, and the two belong together.
    if (auto* helper = cell->GetComponent<ButtonHelper>()) helper->id = i;
    const int level = equip->level;
    const int pieces = equip->pieces;
    const int need = UnitRules::GetEquipUpgradeNeed(level);
    UiSprite* icon = Get<UiSprite>(cell->GetChild(kIcon));
    if (icon) icon->SetSprite(&atlases.FindSprite(kEquipAtlas, asset->resName.Get()));
    Node* gaugeNode = cell->GetChild(kGauge);
    auto* gauge = Get<engine::ProgressBar>(gaugeNode);
    SetLabel(gaugeNode ? gaugeNode->GetChild(kGaugeCount) : nullptr, CountText(pieces, need));
    Label* name = Get<Label>(cell->GetChild(kName));
    if (name) name->SetText(Tr(kItemNamePrefix + asset->resName.Get()));
    SetLabel(cell->GetChild(kLevel), LevelText(level));
    UiSprite* frame = Get<UiSprite>(cell->GetChild(kFrame));
    // Level 0 is drawn as locked. Both branches set the same properties, because a recycled cell
    // still has the look of its previous item; a property added to one branch needs its
    // counterpart in the other.
    if (level > 0) {
      if (icon) {
        icon->SetAlpha(1.0f);
        icon->SetGreyscale(false);
      }
      if (name) name->SetTextColor(GameManager::activeFontColor);
      if (frame) {
        frame->SetSprite(&atlases.FindSprite(window_parts::kAtlas,
                                             asset->index == worn ? kWornFrame : kNormalFrame));
        frame->SetColor(GameManager::whiteColor);
      }
    } else {
      if (icon) {
        icon->SetAlpha(0.5f);
        icon->SetGreyscale(true);
      }
      if (name) name->SetTextColor(GameManager::disableFontColor);
      if (frame) {
        frame->SetSprite(&atlases.FindSprite(window_parts::kAtlas, kLockedFrame));
        frame->SetColor(GameManager::disableBgColor);
      }
    }
    // A top-level item has nothing left to gather: empty, disabled, never marked ready.
    const bool ready = level < kTopLevel && need > 0 && pieces >= need;
    // One tint serves the bar's fill and its end piece, so the two look like a single gauge.
    const engine::Color tint =
        ready ? GameManager::activeGaugeColor : GameManager::disableGaugeColor;
    if (gauge) {
      if (UiSprite* fill = gauge->foreground()) fill->SetColor(tint);
      gauge->SetValue(level >= kTopLevel ? 0.0f : GaugeValue(pieces, need));
    }
    if (auto* end = Get<UiSprite>(gaugeNode ? gaugeNode->GetChild(kGaugeEnd) : nullptr))
      end->SetColor(tint);
    if (Node* mark = cell->GetChild(kReadyMark)) mark->SetActive(ready);
  }
}

// Does nothing if the cat is gone, even though the cells may still be on screen.
void UI_EquipInven::UIOn_PopupDetail(const Node& cell) {
  CatUnit* cat = curUnit();
  const auto* helper = cell.GetComponent<ButtonHelper>();
  if (!cat || !helper) return;
  // The popup can outlive this window, so the callback holds a handle that gives null once the
  // window is destroyed, instead of a raw this.
  engine::Handle<UI_EquipInven> self(this);
  UIManager::Instance().OpenPopItem(cat, currentTab_, helper->id, [self] {
    if (UI_EquipInven* inven = self.Get()) inven->OnItemPopupClosed();
  });
}

// ShowUI finds the worn item again and keeps the scroll position; UpdateItemAll then refills the
// cells, since the popup may have changed levels, pieces or the worn item.
void UI_EquipInven::OnItemPopupClosed() {
  ShowUI();
  if (UIWrapContent* list = list_.Get()) list->UpdateItemAll();
}

}  // namespace game
