/*
 * Shows the player's fishes as a grid of cells and sells the one that is tapped. Build lays out a
 * fixed set of rows once, and Wire connects their buttons and the wrap list to the window. From
 * then on the list asks SetItemData to fill a row for a data index, reading straight from the
 * saved fish list, so no copy is kept here. A tap goes through UIOn_MiniPopup to a popup whose
 * confirm callback runs Sell, which redraws the grid. What links a cell to its fish is the list
 * position written into its ButtonHelper.
 */
#include "game/minigames/UI_FishInven.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/IconLayout.h"
#include "game/shell/Layers.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;

namespace {

constexpr Vec2 kListView{760.0f, 1140.0f};
constexpr float kListY = -90.0f;
constexpr float kCellSize = 156.0f;
// The amount as short text; the caption says what it is.
constexpr int kGoldText = 0;

engine::Localization& Texts() { return engine::Localization::Instance(); }

// Read afresh on every call because a sale changes the list; the cast to int lets the result be
// compared with signed indices.
int FishCount() { return static_cast<int>(DataManager::Instance().Data().fishes.size()); }

void BuildCell(Node& row, int c) {
  using namespace window_parts;
  // The frame is the button; child 0 the fish, child 1 its affection.
  UiSprite& frame = Picture(row, ("Cell" + std::to_string(c)).c_str(), "frame_item", {0.0f, 0.0f},
                            {kCellSize, kCellSize}, 3);
  frame.SetReceivesPointer(true);
  Node& cell = frame.node();
  cell.transform().SetLocalPosition(
      IconLayout::SetIconArrayPosX(UI_FishInven::kCellCount, c, UI_FishInven::kCellSpacing));
  // SetItemData reaches the icon and the heart label by child index, so anything new in the cell
  // has to be added after these two.
  Picture(cell, "Icon", "fish_1", {0.0f, 10.0f}, {120.0f, 120.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  Label& heart = Text(cell, "Heart", "", {18.0f, -56.0f}, {110.0f, 40.0f}, 30, 5);
  heart.SetTextColor(kTextColor);
  Picture(cell, "HeartIcon", "icon_heart", {-40.0f, -56.0f}, {36.0f, 36.0f}, 5)
      .SetType(UiSprite::Type::Simple);
  cell.AddComponent<UIButton>();
  cell.AddComponent<ButtonHelper>();
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UI_FishInven::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -60.0f}, {860.0f, 1340.0f}, 1)
      .SetReceivesPointer(true);
  ScreenFrame::AddCloseButton(root, {380.0f, 570.0f}, 5);

  // The names "List", "Content" and "Empty" are looked up again by content() and emptyHint();
  // renaming a node here means changing the lookup too.
  Node& view = Place(root, "List", {0.0f, kListY});
  auto& panel = view.AddComponent<engine::Panel>();
  panel.SetSize(kListView);
  panel.SetClipping(true);
  panel.SetReceivesPointer(true);
  view.AddComponent<engine::ScrollView>().SetMovement(engine::ScrollView::Movement::Vertical);
  // The backing is 20 units larger than the clipped view each way, 780 by 1160, so a rim of it
  // shows around the list.
  Picture(root, "Inner", "panel_inner", {0.0f, kListY}, kListView + Vec2(20.0f, 20.0f), 2);
  Node& content = Place(view, "Content", {0.0f, 0.0f});
  for (int i = 0; i < kRowCount; ++i) {
    Node& row = Place(content, ("Row" + std::to_string(i)).c_str(), {0.0f, 0.0f});
    row.SetLayer(Layers::kGui);
    for (int c = 0; c < kCellCount; ++c) BuildCell(row, c);
  }
  // itemSize takes a whole number, so a fraction in kRowHeight would be dropped here.
  content.AddComponent<UIWrapContent>().itemSize = static_cast<int>(kRowHeight);

  Node& empty = Place(root, "Empty", {0.0f, 120.0f});
  Picture(empty, "Icon", "icon_fishing_rod", {0.0f, 80.0f}, {160.0f, 160.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& hint = Text(empty, "Text", kEmptyKey, {0.0f, -60.0f}, {640.0f, 120.0f}, 40, 3);
  hint.SetTextColor(kTextColor);
  root.AddComponent<UI_FishInven>();
}

void UI_FishInven::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::FishInven, Build); }

Node* UI_FishInven::emptyHint() const { return node().FindChild("Empty"); }
Node* UI_FishInven::content() const { return node().Find("List/Content"); }

// Runs its body once: both OnStartUI and ShowUI call it, and without the flag a second pass would
// add a second click handler to every cell. The flag is set before the content check, so a missing
// list is logged a single time and list_ stays empty, which the later methods test for.
void UI_FishInven::Wire() {
  if (wired_) return;
  wired_ = true;
  ScreenFrame::WireCloseButton(node(), UIId::FishInven);
  Node* rows = content();
  if (!rows) {
    engine::LogError(DebugName(), ": the fish list is missing; build it with UI_FishInven::Build");
    return;
  }
  // All cells share one handler; it learns which cell was tapped from ButtonHelper::LastPressed,
  // so nothing has to be rebound when a row shows other fishes.
  for (std::size_t r = 0; r < rows->ChildCount(); ++r) {
    Node& row = *rows->GetChild(r);
    for (std::size_t c = 0; c < row.ChildCount(); ++c) {
      if (auto* button = row.GetChild(c)->GetComponent<engine::Button>())
        button->onClick.Add([this] { UIOn_MiniPopup(); });
    }
  }
  list_ = rows->GetComponent<UIWrapContent>();
  if (UIWrapContent* list = list_.Get()) {
    // The callback is set before InitScroll and before ShowUI starts the scroll, so it is already
    // there when the list first needs a row filled.
    list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
      SetItemData(row, wrapIndex, dataIndex);
    };
    list->InitScroll();
  }
}

// ---- showing ----------------------------------------------------------------------------------

void UI_FishInven::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey);
  ShowUI();
}

void UI_FishInven::OnCloseUI() {
  ScreenFrame::HideTitle();
  StopAllRoutines();
}

void UI_FishInven::ShowUI() {
  Wire();
  RefreshRowCount();
  if (UIWrapContent* list = list_.Get()) list->StartScroll(false, 0);
}

void UI_FishInven::RefreshRowCount() {
  const int count = FishCount();
  // Rounds up so that a partly filled last row counts. With 4 cells per row, 9 fishes give (9 + 3)
  // / 4 = 3 rows, 8 give 2 and none gives 0.
  if (UIWrapContent* list = list_.Get()) list->SetMaxIndex((count + kCellCount - 1) / kCellCount);
  if (Node* empty = emptyHint()) empty->SetActive(count == 0);
}

void UI_FishInven::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  const auto& fishes = DataManager::Instance().Data().fishes;
  const int count = static_cast<int>(fishes.size());
  // The division is done in float to keep the partly filled last row. With 4 cells and 9 fishes it
  // yields 2.25, so row 2 is shown and row 3 hidden; integer division would give 2 and hide row 2
  // as well.
  if (dataIndex < 0 || static_cast<float>(count) / kCellCount <= static_cast<float>(dataIndex)) {
    row.SetActive(false);
    return;
  }
  // An earlier call may have hidden this row or some of its cells, so both are switched on again
  // explicitly.
  row.SetActive(true);
  for (int c = 0; c < kCellCount && static_cast<std::size_t>(c) < row.ChildCount(); ++c) {
    Node& cell = *row.GetChild(static_cast<std::size_t>(c));
    // Position in the fish list, counted row by row: with 4 cells per row, row 2 and cell 1 give
    // 9. With 9 fishes that is one past the end, so the cell is hidden.
    const int k = dataIndex * kCellCount + c;
    if (k >= count) {
      cell.SetActive(false);
      continue;
    }
    cell.SetActive(true);
    const int fish = fishes[static_cast<std::size_t>(k)];
    const Entity_Fish::Param* entry = AssetManager::Instance().Find<Entity_Fish>(fish);
    if (auto* icon = cell.GetChild(0)->GetComponent<UiSprite>())
      icon->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(
          window_parts::kAtlas, kFishPrefix + std::to_string(fish)));
    // A fish without a table row still gets its cell, with a heart value of 0; tapping it opens no
    // popup.
    if (auto* heart = cell.GetChild(1)->GetComponent<Label>())
      heart->SetText(kHeartPrefix +
                     std::to_string(entry ? static_cast<int>(entry->heartValue) : 0));
    // The id is the list position, not the fish number, so two fishes of the same kind can be told
    // apart.
    if (auto* helper = cell.GetComponent<ButtonHelper>()) helper->id = k;
  }
}

// ---- selling ----------------------------------------------------------------------------------

void UI_FishInven::UIOn_MiniPopup() {
  const ButtonHelper* pressed = ButtonHelper::LastPressed();
  if (!pressed) return;
  const int k = pressed->id;
  engine::LogDebug("Fish inventory: cell ", k);
  const auto& fishes = DataManager::Instance().Data().fishes;
  // The id was written when the cell was last filled, so it is checked against the list as it is
  // now before indexing.
  if (k < 0 || k >= static_cast<int>(fishes.size())) return;
  const int fish = fishes[static_cast<std::size_t>(k)];
  const Entity_Fish::Param* row = AssetManager::Instance().Find<Entity_Fish>(fish);
  if (!row) {
    engine::LogWarning("Fish inventory: fish ", fish, " has no Entity_Fish row; nothing offered");
    return;
  }
  const std::string key = kFishPrefix + std::to_string(fish);
  const BigNumber price = DataManager::Instance().Furniture().GetFishSellPrice(*row);
  const std::string text = Texts().Format(kHeartKey, static_cast<int>(row->heartValue)) + "\n" +
                           Texts().Get(kPriceKey) + " " +
                           NumberText::GetStringNumber(price, kGoldText);
  // The callback holds the position and the fish number by value, not the table row or a reference
  // into the list, since the list can change while the popup is open.
  UIManager::Instance().OpenMiniPopup(window_parts::kAtlas, key, Texts().Get(key), text, "",
                                      Texts().Get(kSellKey), [this, k, fish] { Sell(k, fish); });
}

void UI_FishInven::Sell(int position, int fishIndex) {
  // The popup sells the fish it showed: the row is found again by that fish, and the rule
  // refuses when the list has moved under it.
  const Entity_Fish::Param* row = AssetManager::Instance().Find<Entity_Fish>(fishIndex);
  DataManager::Instance().Furniture().SellFish(position, row);
  UIManager::Instance().CloseUI(UIId::MiniPopup, false);
  // Refills the grid from the current list, which renews the ids in the cells, the row count and
  // the empty hint.
  ShowUI();
}

}  // namespace game
