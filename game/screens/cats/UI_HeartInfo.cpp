/*
 * Lays out a popup with two level panels and a notice for the highest level, then fills it for one
 * cat when OnStartUI runs. SetUnit has to hand over the cat first, since OnStartUI changes nothing
 * without one. The cat's affection level picks a row of the Entity_UnitHeart table; that row and
 * the one for the level above supply the bonus figures, while the hearts come from the level
 * itself. Panels are found by child position, their bar and label by name, so Build and the
 * lookups must agree.
 */
#include "game/screens/cats/UI_HeartInfo.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/records/UnitData.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;

namespace {

template <typename T> T* Get(engine::Node* node) {
  return node ? node->GetComponent<T>() : nullptr;
}
void SetOn(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

void SetLabel(Node* node, const std::string& text) {
  if (Label* label = node ? node->GetComponent<Label>() : nullptr) label->SetText(text);
}

// Returns null when the table has no such level, which OnStartUI reads as the highest level being
// reached. Looping by reference makes the pointer reach the list's entry instead of a loop copy.
const Entity_UnitHeart::Param* RowOfLevel(int level) {
  for (const auto& row : AssetManager::Instance().Get<Entity_UnitHeart>().list)
    if (row.level == level) return &row;
  return nullptr;
}

void LevelPanel(Node& root, const char* name, const char* captionKey, float y) {
  using namespace window_parts;
  Node& panel = Place(root, name, {0.0f, y});
  // BarOf looks this child up by its name, as LabelOf does with "Bonus" below, so a rename has to
  // be made in both places.
  Node& bar = Place(panel, "Bar", {-300.0f, 30.0f});
  auto& widget = bar.AddComponent<engine::Widget>();
  // With the pivot on the left edge, the bar's rectangle grows to the right as SetBar widens it,
  // covering hearts centred at 25, 75, 125 and so on.
  widget.SetPivot({0.0f, 0.5f});
  for (int i = 0; i < UI_HeartInfo::kMostHearts; ++i) {
    UiSprite& heart = Picture(bar, "Heart", "icon_heart",
                              {UI_HeartInfo::kHeartWidth * (static_cast<float>(i) + 0.5f), 0.0f},
                              {46.0f, 44.0f}, 4);
    heart.SetType(UiSprite::Type::Simple);
  }
  Label& bonus = Text(panel, "Bonus", {}, {0.0f, -40.0f}, {640.0f, 60.0f}, 34, 4);
  bonus.SetWrap(true);
  Label& caption = Text(panel, "Caption", captionKey, {-250.0f, 90.0f}, {260.0f, 44.0f}, 30, 4);
  caption.SetTextColor({205, 137, 92, 255});
  caption.SetAlignment(engine::TextAlign::Left);
  Picture(panel, "Backdrop", "panel_inner", {0.0f, 10.0f}, {700.0f, 220.0f}, 2);
}

}  // namespace

void UI_HeartInfo::Build(Node& root) {
  using namespace window_parts;
  // A popup of the upper layer: drawn over the black backdrop the window manager shows.
  WindowRoot(root).SetDepth(UIEffects::kBlackBackdropDepth + 1);
  // The two level panels and "Max" must be added first and in this order, because Part reads them
  // as children 0, 1 and 2. "Next" and "Max" can share a position since OnStartUI shows just one
  // of them.
  LevelPanel(root, "Current", "heartinfo_now", 110.0f);
  LevelPanel(root, "Next", "heartinfo_next", -150.0f);
  Node& top = Place(root, "Max", {0.0f, -150.0f});
  Label& max = Text(top, "Label", "heartinfo_max", {0.0f, 0.0f}, {640.0f, 80.0f}, 40, 4);
  max.SetTextColor({205, 137, 92, 255});
  Picture(top, "Backdrop", "panel_inner", {0.0f, 10.0f}, {700.0f, 220.0f}, 2);
  Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, {800.0f, 760.0f}, 0).SetReceivesPointer(true);
  Title(root, "heartinfo_title", {0.0f, 330.0f}, 520.0f);
  ScreenFrame::AddCloseButton(root, {360.0f, 340.0f});
  root.AddComponent<UI_HeartInfo>();
}

void UI_HeartInfo::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::HeartInfo, Build); }

void UI_HeartInfo::Awake() { ScreenFrame::WireCloseButton(node(), UIId::HeartInfo); }

Node* UI_HeartInfo::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  // A negative value turns into a huge unsigned index, so this one comparison rejects both ends of
  // the range.
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

Node* UI_HeartInfo::BarOf(Node* panel) { return panel ? panel->FindChild("Bar") : nullptr; }
Node* UI_HeartInfo::LabelOf(Node* panel) { return panel ? panel->FindChild("Bonus") : nullptr; }

namespace {

// A width of 150 shows three hearts. A width of 650 divides to 13 and is clamped to 12, though the
// widget itself still gets the full 650.
void SetBar(Node* bar, int width) {
  if (!bar) return;
  if (auto* widget = bar->GetComponent<engine::Widget>())
    widget->SetSize({static_cast<float>(width), static_cast<float>(UI_HeartInfo::kHeartHeight)});
  // One heart per 50 units, never more than the bar holds.
  const int hearts = std::clamp(width / UI_HeartInfo::kHeartWidth, 0, UI_HeartInfo::kMostHearts);
  for (std::size_t i = 0; i < bar->ChildCount(); ++i)
    bar->GetChild(i)->SetActive(static_cast<int>(i) < hearts);
}

}  // namespace

void UI_HeartInfo::OnStartUI(engine::Transform& /*root*/) {
  const CatUnit* cat = targetUnit_;
  if (!cat || !cat->data || node().ChildCount() < kChildCount) return;
  DataManager& data = DataManager::Instance();
  // A level past the table reads as the table's last, as the player data reads it.
  int top = 0;
  for (const auto& row : AssetManager::Instance().Get<Entity_UnitHeart>().list)
    top = std::max(top, row.level.Get());
  // With a table ending at level 10, a stored level of 12 is shown as 10, and the search for level
  // 11 then finds nothing.
  const int level = std::min(data.Unit().GetUnitHeartLevel(*cat->data).level, top);
  const Entity_UnitHeart::Param* cur = data.Unit().GetUnitHeartRow(level);
  const Entity_UnitHeart::Param* next = RowOfLevel(level + 1);
  SetOn(Part(kMax), next == nullptr);
  SetOn(Part(kNext), next != nullptr);
  SetBar(BarOf(Part(kCurrent)), level * kHeartWidth);
  SetBar(BarOf(Part(kNext)), level * kHeartWidth + kHeartWidth);

  const Entity_Work::Param* work = cat->work ? cat->work->asset : nullptr;
  // A cat without work, or whose work has no asset, gets -1 and so falls to the branch without a
  // bonus.
  const int type = work ? work->type.Get() : -1;
  if (type == 1 || type == 2) {
    const std::string format = Tr(kBonusKey);
    const std::string name = Tr(kWorkNameKeyPrefix + std::to_string(work->index.Get()));
    // A missing row counts as a bonus of 0, and 0 selects the no-bonus text instead of a filled
    // format.
    const int now = cur ? cur->materialUp.Get() : 0;
    SetLabel(
        LabelOf(Part(kCurrent)),
        now != 0 ? ScreenFrame::FillValues(format, {name, std::to_string(now)}) : Tr(kNoBonusKey));
    // The 0 used when there is no next row is never seen, because the "Next" panel was switched
    // off above.
    const int then = next ? next->materialUp.Get() : 0;
    SetLabel(LabelOf(Part(kNext)), ScreenFrame::FillValues(format, {name, std::to_string(then)}));
  } else {
    SetLabel(LabelOf(Part(kCurrent)), Tr(kNoBonusKey));
    SetLabel(LabelOf(Part(kNext)), {});
  }
}

}  // namespace game
