/*
 * Builds and runs a book of collectable sets, shown as a recycled list under a strip of tabs.
 * Build lays out the tree; Awake then finds the strip and the list in it, sorts the sheet's sets
 * by tab and copies the one built row. From there a tab change goes through OnTab to ShowUI, which
 * hands the list its new set count, and the list calls back into SetItemData to fill a row.
 * currentTab_ ties these together: it picks the sets, the sheet an entry id is looked up in and
 * the way its icon is drawn.
 */
#include "game/screens/economy/UI_Collection.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/sheets/Entity_Ability.h"
#include "game/data/sheets/Entity_CatType.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/data/sheets/Entity_Fish.h"
#include "game/data/sheets/Entity_Furniture.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"

namespace game {

using engine::Color;
using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;

namespace {

constexpr Vec2 kListSize{920.0f, 1130.0f};
constexpr float kListY = -225.0f;
// Rows repeat every kRowHeight, 260, so a backdrop 248 high leaves a gap of 12 between neighbours.
constexpr Vec2 kRowSize{900.0f, 248.0f};
constexpr float kHolderX = 330.0f;
constexpr float kHolderY = -36.0f;
constexpr Vec2 kIconSize{96.0f, 96.0f};
constexpr float kItemSide = 86.0f;
constexpr float kFishSide = 100.0f;
const char* const kTabKeys[UI_Collection::kTabCount] = {"collection_tab_0", "collection_tab_1",
                                                        "collection_tab_2", "collection_tab_3"};

constexpr Color kOpaque{255, 255, 255, 255};
// The dimmed looks come from alpha: 60 of 255 is about 24 percent, and 40 of 255 in kShadowTint
// about 16 percent.
constexpr Color kFaint{255, 255, 255, 60};
constexpr Color kShadowTint{0, 0, 0, 40};
constexpr Color kAbilityOn{130, 89, 89, 255};
constexpr Color kAbilityOff{170, 170, 170, 255};
constexpr Color kStateOn{159, 201, 212, 255};

// These values are tab positions and also the type numbers of the set sheet, because Awake files a
// set under tabSets_[type]. Reordering them means changing the sheet and LookOf as well.
enum Tab { kCats = 0, kFish, kFurniture, kEquipment };

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }
Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }
UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }
void Show(Node* node, bool on) {
  if (node) node->SetActive(on);
}
// Reads child 0 only, so the picture that belongs to a label has to be the first node placed under
// it. A missing node or a childless one gives null.
UiSprite* FirstChildSprite(Node* node) {
  return node && node->ChildCount() > 0 ? SpriteOf(node->GetChild(0)) : nullptr;
}

// Serves both the mark on a single icon and the one on a completed row. The lettering sits one
// depth above the pill so that the pill does not cover it.
void BuildNewMark(Node& parent, const char* name, Vec2 at, int depth) {
  using namespace window_parts;
  UiSprite& pill = Picture(parent, name, "btn_rose", at, {78.0f, 38.0f}, depth);
  Lettering(pill.node(), "collection_new", {64.0f, 28.0f}, 22, kRoseOutline, depth + 1);
}

// SetItemData reaches these pictures by position through IconChild, so the order of creation here
// is fixed: Entry, Frame, Check, New. Layering is set apart from that order by the depth argument,
// which is why Entry comes first yet has depth 5 against the frame's 4.
void BuildIcon(Node& holder) {
  using namespace window_parts;
  Node& icon = Place(holder, "Icon", {0.0f, 0.0f});
  auto& hit = icon.AddComponent<engine::Widget>();
  hit.SetSize(kIconSize);
  hit.SetReceivesPointer(true);
  icon.AddComponent<UIButton>();
  icon.AddComponent<ButtonHelper>();
  Picture(icon, "Entry", "cat_00", {0.0f, 0.0f}, {kItemSide, kItemSide}, 5)
      .SetType(UiSprite::Type::Simple);
  Picture(icon, "Frame", UI_Collection::kOwnedFrame, {0.0f, 0.0f}, kIconSize, 4);
  Picture(icon, "Check", "icon_check", {32.0f, -32.0f}, {44.0f, 44.0f}, 7)
      .SetType(UiSprite::Type::Simple);
  BuildNewMark(icon, "New", {22.0f, 40.0f}, 8);
}

// Creation order has to match RowChild, from Icons at 0 to State at 5, since a row is later filled
// by child position and not by name. SetIcon and Star hang under their labels as first children,
// where FirstChildSprite looks for them.
void BuildRow(Node& rows) {
  using namespace window_parts;
  Node& row = Place(rows, "Row", {0.0f, 0.0f});
  Node& holder = Place(row, "Icons", {kHolderX, kHolderY});
  // One icon is enough here: SetItemData clones it whenever a set has more entries than the holder
  // has icons.
  BuildIcon(holder);

  Label& title = Text(row, "Title", {}, {-170.0f, 76.0f}, {420.0f, 56.0f}, 38, 4);
  title.SetAlignment(engine::TextAlign::Left);
  Picture(title.node(), "SetIcon", "icon_trophy", {-250.0f, 0.0f}, {64.0f, 64.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  Label& ability = Text(row, "Ability", {}, {240.0f, 76.0f}, {330.0f, 48.0f}, 28, 4);
  ability.SetAlignment(engine::TextAlign::Left);
  Picture(ability.node(), "Star", "icon_star", {-195.0f, 0.0f}, {44.0f, 44.0f}, 4)
      .SetType(UiSprite::Type::Simple);
  BuildNewMark(row, "Complete", {400.0f, 112.0f}, 6);
  Picture(row, "Backdrop", "panel_inner", {0.0f, 0.0f}, kRowSize, 1);
  UiSprite& state = Picture(row, "State", "solid_white", {0.0f, 76.0f}, {870.0f, 72.0f}, 2);
  state.SetType(UiSprite::Type::Simple);
}

const engine::Sprite* FindSprite(const std::string& atlas, const std::string& sprite) {
  // An entry without a sheet row arrives with empty names and becomes a null sprite instead of an
  // atlas lookup. Otherwise the pointer refers to the library's own sprite, so the caller must not
  // delete it.
  if (atlas.empty() || sprite.empty()) return nullptr;
  return &engine::AtlasLibrary::Instance().FindSprite(atlas, sprite);
}

}  // namespace

// ---- the tree -------------------------------------------------------------------------------

void UI_Collection::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -110.0f}, {990.0f, 1480.0f}, 0)
      .SetReceivesPointer(true);
  UI_Tabs& tabs = UI_Tabs::Build(root, kTabCount, 196.0f, 104.0f, 204.0f, kTabKeys);
  // The strip starts at x -306 with tabs 204 apart, which puts the four tabs at -306, -102, 102
  // and 306. ShowUI repeats this arithmetic, so both places have to change together.
  tabs.transform().SetLocalPosition({-306.0f, 470.0f, 0.0f});

  Node& rows = ScreenFrame::BuildRecycledList(root, {0.0f, kListY}, kListSize, kRowHeight);
  BuildRow(rows);
  ScreenFrame::AddCloseButton(root, {440.0f, 590.0f});
  // The window component is added last, so the nodes that Awake searches for are in place whenever
  // it runs.
  root.AddComponent<UI_Collection>();
}

void UI_Collection::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Collection, Build); }

std::vector<int> UI_Collection::ParseEntries(std::string_view value) {
  // Splits on commas, trims spaces and keeps the order. For example "3, 7,,x,12" gives 3, 7 and
  // 12: the empty part is passed over silently and x is logged. SetItemData pairs the i-th id
  // returned with the i-th saved flag, so positions count kept ids only.
  std::vector<int> entries;
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    // Without a comma, find returns npos and substr takes all that is left; the break below then
    // ends the loop after this last part.
    std::string_view part = value.substr(0, comma);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    int id = 0;
    if (!part.empty()) {
      const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
      // Both checks are needed. from_chars reports no error for "12a", it merely stops at the a,
      // so the end pointer has to reach the end of the part. A number too big for int fails
      // through the error code.
      if (error == std::errc() && end == part.data() + part.size()) {
        entries.push_back(id);
      } else {
        engine::LogWarning("Collection: \"", part, "\" is not an entry id; it is left out");
      }
    }
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return entries;
}

// ---- creation -------------------------------------------------------------------------------

void UI_Collection::Awake() {
  // tabSets_ keeps pointers into the sheet's list instead of copies, so that list must stay in
  // place while the window uses them. Sets with a type outside 0 to 3 belong to no tab and are not
  // shown.
  for (const auto& set : AssetManager::Instance().Get<Entity_Collection>().list) {
    const int type = set.type;
    if (type >= 0 && type < kTabCount) tabSets_[static_cast<std::size_t>(type)].push_back(&set);
  }
  ScreenFrame::WireCloseButton(node(), UIId::Collection);
  Node* strip = node().FindChild("Tabs");
  tabs_ = strip ? strip->GetComponent<UI_Tabs>() : nullptr;
  if (UI_Tabs* tabs = tabs_.Get()) tabs->onChange.Add([this] { OnTab(); });
  Node* rows = node().Find("List/Rows");
  list_ = rows ? rows->GetComponent<UIWrapContent>() : nullptr;
  UIWrapContent* list = list_.Get();
  // A non-null list implies that rows was found, which is what allows the ChildCount call at the
  // end of this test. After the early return the list has no fill callback.
  if (!list || !tabs_.Get() || rows->ChildCount() == 0) {
    engine::LogError(DebugName(), ": the collection book needs Tabs and List/Rows with a row; ",
                     "make it with UI_Collection::Build");
    return;
  }
  Node& first = *rows->GetChild(0);
  // Counting starts at 1 because the built row is the first of the eight. Eight rows of 260 span
  // 2080 units against a view 1130 high, which leaves spare rows to recycle while scrolling.
  for (int k = 1; k < kRowCount; ++k) Node::Instantiate(first, rows);
  for (std::size_t k = 0; k < rows->ChildCount(); ++k) {
    Node* holder = rows->GetChild(k)->GetChild(kIconHolder);
    Node* icon = holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
    auto* press = icon ? icon->GetComponent<UIButton>() : nullptr;
    auto* helper = icon ? icon->GetComponent<ButtonHelper>() : nullptr;
    // The handler reads helper->id when pressed, not now. Rows and icons are reused for other
    // entries, and SetItemData only has to rewrite the id for the same handler to open the right
    // popup.
    if (press && helper) press->onClick.Add([this, helper] { UIOnMiniPopup(helper->id); });
  }
  // The fill callback is set before InitScroll so that it is already there for any row the list
  // asks to have filled.
  list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
    SetItemData(row, wrapIndex, dataIndex);
  };
  list->InitScroll();
}

const std::vector<const Entity_Collection::Param*>& UI_Collection::tabSets(int tab) const {
  // Out-of-range tabs are clamped, not refused: -1 reads tab 0 and 9 reads tab 3.
  return tabSets_[static_cast<std::size_t>(std::clamp(tab, 0, kTabCount - 1))];
}

// ---- opening and tabs -----------------------------------------------------------------------

void UI_Collection::OnStartUI(engine::Transform& /*root*/) {
  // currentTab_ changes only in OnTab, so a later opening of the same window object returns to the
  // tab last chosen. ShowUI is called separately below and keeps the scroll position.
  if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
  CheckNewCollection();
  ShowUI(true);
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey, ScreenFrame::kListTitleHeight);
}

void UI_Collection::OnCloseUI() {
  ScreenFrame::HideTitle();
  // New marks are cleared at closing and not at opening, because rows ask for them each time they
  // are refilled during the visit.
  DataManager::Instance().Furniture().ClearCollectionNew();
  if (UI_Stage* hud = UI_Stage::Instance()) hud->SetCollectionDotMark(false);
}

void UI_Collection::OnTab() {
  const UI_Tabs* tabs = tabs_.Get();
  // Rejecting bad indices here keeps currentTab_ within 0 to 3, which ShowUI and SetItemData rely
  // on when they index tabSets_ without a check.
  if (!tabs || tabs->selectIndex < 0 || tabs->selectIndex >= kTabCount) return;
  currentTab_ = tabs->selectIndex;
  ShowUI(false);
}

void UI_Collection::ShowUI(bool keepScroll) {
  // Moves the sample cat to the x of the selected tab: tab 2 gives 204 * 2 - 306 = 102.
  ScreenFrame::PlaceSampleCat({204.0f * static_cast<float>(currentTab_) - 306.0f, 556.0f, 100.0f});
  UIWrapContent* list = list_.Get();
  if (!list) return;
  // The count has to be set before the scroll starts, since the previous tab may have held a
  // different number of sets.
  list->SetMaxIndex(static_cast<int>(tabSets_[static_cast<std::size_t>(currentTab_)].size()));
  list->StartScroll(keepScroll, 0);
}

void UI_Collection::CheckNewCollection() {
  tabDots_.fill(false);
  AssetManager& assets = AssetManager::Instance();
  for (const auto& [setIndex, marks] : DataManager::Instance().Derived().collectionNew) {
    const Entity_Collection::Param* set = assets.Find<Entity_Collection>(setIndex);
    if (!set || set->type < 0 || set->type >= kTabCount) continue;
    // One fresh entry in one set is enough to light the tab. Sets unknown to the sheet or with a
    // type off the tabs were skipped above.
    if (std::any_of(marks.begin(), marks.end(), [](bool mark) { return mark; }))
      tabDots_[static_cast<std::size_t>(set->type.Get())] = true;
  }
  UI_Stage* hud = UI_Stage::Instance();
  const UI_Tabs* tabs = tabs_.Get();
  // tabDots_ is complete by this point, so tabDots() gives the right answer even when there is no
  // HUD or strip to draw on. The loop below also passes false values, which removes dots left from
  // an earlier opening.
  if (!hud || !tabs) return;
  for (std::size_t i = 0; i < tabDots_.size() && i < tabs->node().ChildCount(); ++i)
    hud->SetDotMark(tabs->node().GetChild(i), tabDots_[i]);
}

// ---- rows -----------------------------------------------------------------------------------

UI_Collection::EntryLook UI_Collection::LookOf(int tab, int id) {
  AssetManager& assets = AssetManager::Instance();
  // The same id means a different thing on each tab, so the tab chooses the sheet. Id 7 on the
  // fish tab gives the sprite "fish_7", while the other sheets name their sprite in resName.
  switch (tab) {
    case kCats: {
      // The book's first tab gathers cat types: their faces and names.
      const auto* cat = assets.Find<Entity_CatType>(id);
      if (!cat) return {};
      return {window_parts::kAtlas, cat->resName.Get(), Tr(kCatNamePrefix + cat->type.Get())};
    }
    case kFish: {
      const auto* fish = assets.Find<Entity_Fish>(id);
      if (!fish) return {};
      return {window_parts::kAtlas, kFishSpritePrefix + std::to_string(id),
              Tr(kFishNamePrefix + fish->name.Get())};
    }
    case kFurniture: {
      const auto* piece = assets.Find<Entity_Furniture>(id);
      if (!piece) return {window_parts::kAtlas, kDefaultFurnitureSprite, {}};
      return {"furniture", piece->resName.Get(),
              Tr(kFurnitureNamePrefix + std::to_string(piece->subType.Get()))};
    }
    case kEquipment: {
      const auto* piece = assets.Find<Entity_Equip>(id);
      if (!piece) return {};
      return {"equipment", piece->resName.Get(), Tr(kEquipNamePrefix + piece->resName.Get())};
    }
    default:
      return {};
  }
}

engine::Node* UI_Collection::RowShowing(int dataIndex) const {
  const UIWrapContent* list = list_.Get();
  return list ? list->RowShowing(dataIndex) : nullptr;
}

void UI_Collection::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  const auto& sets = tabSets_[static_cast<std::size_t>(currentTab_)];
  if (dataIndex < 0 || dataIndex >= static_cast<int>(sets.size()) ||
      row.ChildCount() <= kStateSprite) {
    // The list can hand over an index beyond the shown tab's sets; such a row is hidden, and the
    // SetActive(true) below brings it back when it is reused.
    row.SetActive(false);
    return;
  }
  const Entity_Collection::Param& set = *sets[static_cast<std::size_t>(dataIndex)];
  row.SetActive(true);
  DataManager& data = DataManager::Instance();
  const std::vector<int> entries = ParseEntries(set.value.Get());
  const int n = static_cast<int>(entries.size());
  const CollectionMap& owned = data.Furniture().GetCollection();
  const auto saved = owned.find(set.index);
  const auto isOwned = [&](int i) {
    // Saved flags may be missing for the set or shorter than its entry list; either way the entry
    // counts as not owned.
    return saved != owned.end() && i < static_cast<int>(saved->second.size()) &&
           saved->second[static_cast<std::size_t>(i)].Get();
  };
  int ownedCount = 0;
  for (int i = 0; i < n; ++i)
    if (isOwned(i)) ++ownedCount;
  // The n > 0 test matters: a set with no readable entries would otherwise satisfy 0 == 0 and
  // count as complete.
  const bool complete = saved != owned.end() && n > 0 && ownedCount == n;

  Node& holder = *row.GetChild(kIconHolder);
  // A recycled row may have shown a longer set before, so every icon is switched off first and
  // only the n needed ones are switched on again.
  for (std::size_t k = 0; k < holder.ChildCount(); ++k) holder.GetChild(k)->SetActive(false);
  for (int i = 0; i < n && holder.ChildCount() > 0; ++i) {
    Node* icon = holder.GetChild(static_cast<std::size_t>(i));
    if (!icon) {
      // Icons are cloned on demand and stay with the row for later sets. A clone made here was not
      // there when Awake attached the press handlers, so it gets its own, bound to its own helper.
      icon = &Node::Instantiate(*holder.GetChild(0), &holder);
      auto* press = icon->GetComponent<UIButton>();
      auto* helper = icon->GetComponent<ButtonHelper>();
      if (press && helper) press->onClick.Add([this, helper] { UIOnMiniPopup(helper->id); });
    }
    const int id = entries[static_cast<std::size_t>(i)];
    if (auto* helper = icon->GetComponent<ButtonHelper>()) helper->id = id;
    // Icons are aligned to the right: the last entry sits at x 0 and the earlier ones step left by
    // 104. With four entries the positions are -312, -208, -104 and 0.
    icon->transform().SetLocalPosition({-kIconSpacing * static_cast<float>(n - i - 1), 0.0f, 0.0f});
    icon->SetActive(true);
    if (icon->ChildCount() <= kNewMark) continue;
    const EntryLook look = LookOf(currentTab_, id);
    if (UiSprite* sprite = SpriteOf(icon->GetChild(kEntrySprite))) {
      sprite->SetSprite(FindSprite(look.atlas, look.sprite));
      // Fish are drawn larger and turned by 45 degrees. Size and angle are written for the other
      // tabs too, because the same icon may have held a fish before.
      const float side = currentTab_ == kFish ? kFishSide : kItemSide;
      sprite->SetSize({side, side});
      sprite->transform().SetLocalEulerAngles({0.0f, 0.0f, currentTab_ == kFish ? -45.0f : 0.0f});
    }
    const bool have = isOwned(i);
    if (UiSprite* frame = SpriteOf(icon->GetChild(kFrame))) {
      frame->SetColor(have ? kOpaque : kFaint);
      frame->SetSprite(FindSprite(window_parts::kAtlas, have ? kOwnedFrame : kMissingFrame));
    }
    Show(icon->GetChild(kCheck), have);
    Show(icon->GetChild(kNewMark), have && data.Furniture().IsCollectionNew(set.index, i));
  }

  const Entity_Ability::Param* ability = AssetManager::Instance().Find<Entity_Ability>(set.ability);
  if (!ability) return;
  Label* title = LabelOf(row.GetChild(kTitle));
  Label* abilityText = LabelOf(row.GetChild(kAbility));
  if (UiSprite* setIcon = FirstChildSprite(row.GetChild(kTitle))) {
    setIcon->SetSprite(FindSprite(window_parts::kAtlas, set.resName.Get()));
    setIcon->SetColor(complete ? kOpaque : kShadowTint);
  }
  if (UiSprite* star = FirstChildSprite(row.GetChild(kAbility)))
    star->SetColor(complete ? kOpaque : kShadowTint);
  // This mark asks for more than completeness: every entry must be owned and the player data must
  // also report the whole row as new.
  Show(row.GetChild(kCompleteMark), complete && data.Furniture().IsCollectionRowAllNew(set.index));
  if (abilityText) abilityText->SetTextColor(complete ? kAbilityOn : kAbilityOff);
  if (UiSprite* state = SpriteOf(row.GetChild(kStateSprite)))
    state->SetColor(complete ? kStateOn : kShadowTint);
  if (title) title->SetText(Tr(kSetKeyPrefix + std::to_string(set.index.Get())));
  if (abilityText)
    abilityText->SetText(data.Production().GetAbilityTxt(ability->index, set.abilityLv, {}));
}

// ---- entry popups ---------------------------------------------------------------------------

void UI_Collection::UIOnMiniPopup(int id) {
  // The id alone is ambiguous, so it is read against currentTab_, the tab whose rows carry the
  // pressed icon.
  const EntryLook look = LookOf(currentTab_, id);
  UIManager::Instance().OpenMiniPopup(look.atlas, look.sprite, look.name, {}, {}, {}, {});
}

}  // namespace game
