/*
 * Builds the panel as a node tree, then refills that same tree for each shop row handed to
 * SetAsset. The row's reward type picks one of the Show functions, which fills rows or cells and
 * returns how many row heights the content takes; SetAsset sizes the background from that number
 * and moves the title, close and buy parts to the new edges. Children are found by position
 * through the header's enums, so the creation order here and those enums have to change together.
 * The action stays armed in onConfirm_ until Confirm takes it or the window closes.
 */
#include "game/screens/economy/UI_PurchaseConfirm.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/sheets/Entity_EventBeginner.h"
#include "game/data/text/TextFill.h"
#include "game/hud/UIButton.h"
#include "game/ports/Ports.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/economy/RewardIconView.h"
#include "game/shell/GameManager.h"
#include "game/shell/IconLayout.h"
#include "game/shell/UIEffects.h"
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

constexpr Vec2 kRowIcon{64.0f, 64.0f};
constexpr Vec2 kPackageIcon{100.0f, 100.0f};
constexpr Vec2 kPlainIcon{84.0f, 84.0f};

engine::Localization& Texts() { return engine::Localization::Instance(); }

// The lookup helpers pass null through and SetText ignores a null label, so lookups can be nested
// without checks and a missing part only skips its text.
Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }
UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }
Node* ChildOf(Node* node, std::size_t i) {
  return node && i < node->ChildCount() ? node->GetChild(i) : nullptr;
}
void SetText(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}
// Rows and cells are hidden, not destroyed: the next product reuses them by index and clones only
// what is still lacking.
void HideChildren(Node* node) {
  if (!node) return;
  for (std::size_t i = 0; i < node->ChildCount(); ++i) node->GetChild(i)->SetActive(false);
}

// A content row: its icon and amount, the reward's name and the amount again in words.
std::string FillContent(const UI_PurchaseConfirm::ConfirmRow& row, int type, int value) {
  const RewardIcon icon = RewardIconView::Show(type, value, row.icon, row.amount, "");
  // Set on every fill because rows are reused: ShowWorkPackage gives row 0 a 100 or 84 unit icon
  // that the next product would otherwise inherit.
  if (row.icon) row.icon->SetSize(kRowIcon);
  std::string name = DataManager::Instance().Reward().GetRewardTitle(type, value).title;
  // A draw that names no item has no title of its own.
  if (name.empty() && type == RewardType::RandomEquip)
    name = Texts().Get(UI_PurchaseConfirm::kRandomEquipKey);
  SetText(row.name, name);
  SetText(row.detail, icon.amount.empty()
                          ? std::string()
                          : Texts().Format(UI_PurchaseConfirm::kDetailKey, icon.amount));
  // Wipes the note a package may have left in this reused row. ShowPackage writes its own note
  // after this call.
  SetText(row.note, "");
  return icon.amount;
}

using namespace window_parts;

// The first five children have to follow RowChild: icon, amount, name, detail, note. The backdrop
// has no enum entry and comes last so that it shifts none of them.
void BuildRow(Node& holder) {
  Node& row = Place(holder, "ConfirmRow", {0.0f, 0.0f});
  Picture(row, "Icon", "icon_gem", {-300.0f, 12.0f}, kRowIcon, 4).SetType(UiSprite::Type::Simple);
  Label& amount = Text(row, "Amount", "", {-300.0f, -40.0f}, {130.0f, 34.0f}, 26, 5);
  amount.SetTextColor(kWhite);
  amount.SetEffect(engine::TextEffect::Outline, kTextColor, 2);
  Label& name = Text(row, "Name", "", {-20.0f, 24.0f}, {400.0f, 48.0f}, 36, 4);
  name.SetAlignment(engine::TextAlign::Left);
  Label& detail = Text(row, "Detail", "", {-20.0f, -28.0f}, {400.0f, 40.0f}, 28, 4);
  detail.SetAlignment(engine::TextAlign::Left);
  detail.SetTextColor(GameManager::disableFontEfColor);
  Label& note = Text(row, "Note", "", {270.0f, 0.0f}, {180.0f, 80.0f}, 26, 4);
  note.SetTextColor(GameManager::activeFontEfColor);
  note.SetWrap(true);
  Picture(row, "Back", "panel_inner", {0.0f, 0.0f}, {720.0f, 136.0f}, 3);
}

// Same rule as the row: icon, amount and state are read back by their CellChild positions.
void BuildCell(Node& holder) {
  Node& cell = Place(holder, "PassCell", {0.0f, 0.0f});
  Picture(cell, "Icon", "icon_gem", {0.0f, 14.0f}, {54.0f, 54.0f}, 5)
      .SetType(UiSprite::Type::Simple);
  Label& amount = Text(cell, "Amount", "", {0.0f, -30.0f}, {96.0f, 30.0f}, 24, 6);
  amount.SetTextColor(kWhite);
  amount.SetEffect(engine::TextEffect::Outline, kTextColor, 2);
  Picture(cell, "State", "frame_item", {0.0f, 0.0f}, {96.0f, 96.0f}, 4)
      .SetType(UiSprite::Type::Simple);
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UI_PurchaseConfirm::Build(Node& root) {
  // A popup: drawn over the black backdrop the window manager shows behind it.
  WindowRoot(root).SetDepth(UIEffects::kBlackBackdropDepth + 1);
  // From here the panel's children are created in the order of the Child enum, from the title at 0
  // to the background at 5. A part inserted between them would make Part return the wrong node for
  // everything after it.
  Node& panel = Place(root, "Panel", {0.0f, 0.0f});
  Title(panel, "", {0.0f, 0.0f}, 680.0f);  // child 0: the ribbon carries the title's label
  Place(panel, "ItemCard", {0.0f, 0.0f});
  Place(panel, "PassGrid", {0.0f, 0.0f});
  UiSprite& buy = Picture(panel, "Buy", "btn_green", {0.0f, 0.0f}, {340.0f, 120.0f}, 3);
  buy.SetReceivesPointer(true);
  buy.node().AddComponent<UIButton>();
  // The lettering has to be the button's first child, since SetAsset writes the price into child
  // 0.
  Lettering(buy.node(), "", {290.0f, 80.0f}, 44, kGreenOutline, 4);
  ScreenFrame::AddCloseButton(panel, {0.0f, 0.0f}, 4);
  UiSprite& back =
      Picture(panel, "Background", "panel_cream", {0.0f, 0.0f}, {kPanelWidth, kPanelBase}, 1);
  back.SetReceivesPointer(true);
  // The patterns for rows and cells live outside the panel under an inactive holder, so they never
  // show themselves; clones go under the card or the grid and are activated there.
  Node& holder = Place(root, "Templates", {0.0f, 0.0f});
  BuildRow(holder);
  BuildCell(holder);
  holder.SetActive(false);
  root.AddComponent<UI_PurchaseConfirm>();
}

void UI_PurchaseConfirm::RegisterWindow() {
  WindowFactories::RegisterBuilt(UIId::PurchaseConfirm, Build);
}

// Reached from both Awake and SetAsset, whichever runs first; the flag keeps the click handler
// from being added twice. It is set before the check, so an incomplete panel is reported once and
// not tried again.
void UI_PurchaseConfirm::Wire() {
  if (wired_) return;
  wired_ = true;
  // The background is the last entry of Child, so finding it means the positions before it are
  // filled too.
  if (!Part(kBackground)) {
    engine::LogError(DebugName(),
                     ": the panel is missing parts; build it with "
                     "UI_PurchaseConfirm::Build");
    return;
  }
  ScreenFrame::WireCloseButton(node(), UIId::PurchaseConfirm);
  Node* buy = Part(kBuyButton);
  if (auto* button = buy ? buy->GetComponent<engine::Button>() : nullptr)
    button->onClick.Add([this] { Confirm(); });
}

Node* UI_PurchaseConfirm::Part(Child child) const {
  return ChildOf(node().FindChild("Panel"), static_cast<std::size_t>(child));
}

// ---- filling ----------------------------------------------------------------------------------

UI_PurchaseConfirm::ConfirmRow UI_PurchaseConfirm::GetConfirmRow(int i, int count) {
  // Clones the pattern until index i exists: with one row present, asking for row 2 makes two
  // more. A negative index, a missing card or a missing pattern gives a ConfirmRow of null
  // pointers.
  Node* card = Part(kItemCard);
  Node* holder = node().FindChild("Templates");
  Node* original = holder ? holder->FindChild("ConfirmRow") : nullptr;
  if (!card || i < 0) return {};
  while (card->ChildCount() <= static_cast<std::size_t>(i)) {
    if (!original) return {};
    Node::Instantiate(*original, card);
  }
  Node* row = card->GetChild(static_cast<std::size_t>(i));
  row->SetActive(true);
  // The place depends on count as well as on i, so callers settle the number of lines before they
  // ask for the first row.
  row->transform().SetLocalPosition(IconLayout::SetIconArrayPosY(count, i, kRowStep));
  return {SpriteOf(ChildOf(row, kRowIcon)), LabelOf(ChildOf(row, kRowAmount)),
          LabelOf(ChildOf(row, kRowName)), LabelOf(ChildOf(row, kRowDetail)),
          LabelOf(ChildOf(row, kRowNote))};
}

// Clears what the last product left, fills by type, fits the frame and arms the action last.
// Without a card or a grid it returns early and arms nothing.
void UI_PurchaseConfirm::SetAsset(const Entity_Shop::Param& row, Action onConfirm) {
  Wire();
  Node* card = Part(kItemCard);
  Node* grid = Part(kPassGrid);
  if (!card || !grid) return;
  // The Show functions only switch on what they use, so without this a one-line gem product opened
  // after a five-item package would keep four old rows.
  HideChildren(card);
  HideChildren(grid);
  if (Node* buy = Part(kBuyButton))
    SetText(LabelOf(ChildOf(buy, 0)), Ports::Online().GetPrice(row.productID.Get()));
  int lines = 0;
  const int type = row.rewardType;
  // The event pass is the only type drawn in the grid; all others use the card's rows.
  card->SetActive(type != RewardType::Perk);
  grid->SetActive(type == RewardType::Perk);
  switch (type) {
    case RewardType::Gem:
      lines = ShowGems(row);
      break;
    case RewardType::Package:
      lines = ShowPackage(row);
      break;
    case RewardType::WorkPackage:
      lines = ShowWorkPackage(row);
      break;
    case RewardType::Perk:
      lines = ShowEventPass();
      break;
    default:
      // A type without its own layout gets an empty title and no rows. The frame keeps its base
      // height, and the action is still armed below.
      SetText(LabelOf(ChildOf(Part(kTitle), 0)), "");
      break;
  }
  // Two lines give 150 * 2 + 360 = 660, so half is 330: the title lands at y 310, the close button
  // at 290 and the buy button at -230.
  const float height = static_cast<float>(kRowStep * lines) + kPanelBase;
  if (UiSprite* back = SpriteOf(Part(kBackground))) back->SetSize({kPanelWidth, height});
  // The frame's parts keep to its edges as it grows with the content.
  const float half = height * 0.5f;
  auto place = [this](Child child, engine::Vec3 at) {
    if (Node* part = Part(child)) part->transform().SetLocalPosition(at);
  };
  place(kTitle, {0.0f, half - 20.0f, 0.0f});
  place(kClose, {kPanelWidth * 0.5f - 40.0f, half - 40.0f, 0.0f});
  place(kBuyButton, {0.0f, -half + 100.0f, 0.0f});
  // The panel's content sits between the title and the button.
  card->transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
  grid->transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
  onConfirm_ = std::move(onConfirm);
}

void UI_PurchaseConfirm::Confirm() {
  // Taken before anything runs: a second tap, or a back key while the store answers, finds
  // nothing armed and starts no second purchase.
  Action action = std::exchange(onConfirm_, nullptr);
  if (!action) return;
  // By now the action sits in a local, so OnCloseUI clearing onConfirm_ cannot destroy the
  // function about to be called.
  UIManager::Instance().CloseUI(UIId::PurchaseConfirm, false);
  action();
}

int UI_PurchaseConfirm::ShowGems(const Entity_Shop::Param& row) {
  // For gem products rewardIndex is the base amount itself. With 500 and a bonus of 50 the title
  // says 550, while the rows show 500 and 50 apart.
  const int total = row.rewardIndex + row.bonus;
  SetText(LabelOf(ChildOf(Part(kTitle), 0)),
          FillTwo(Texts().Get(kGemTitleKey), Texts().Get(kGemWordKey), std::to_string(total)));
  const bool bonus = row.bonus >= 1;
  const int lines = bonus ? 2 : 1;
  const ConfirmRow first = GetConfirmRow(0, lines);
  const std::string amount = FillContent(first, row.rewardType, row.rewardIndex);
  if (bonus) {
    const ConfirmRow second = GetConfirmRow(1, lines);
    // Read back from the first row's label, so that row has to be filled before the bonus row can
    // build its name on it.
    const std::string name = first.name ? first.name->text() : std::string();
    FillContent(second, row.rewardType, row.bonus);
    SetText(second.name, FillTwo(Texts().Get(kBonusNameKey), name, Texts().Get(kBonusWordKey)));
    SetText(second.detail, Texts().Format(kDetailKey, amount));
  }
  return lines;
}

int UI_PurchaseConfirm::ShowPackage(const Entity_Shop::Param& row) {
  SetText(LabelOf(ChildOf(Part(kTitle), 0)), Texts().Get(row.resName.Get()));
  const auto items = DataManager::Instance().Shop().UnpackPackage(row);
  const int lines = static_cast<int>(items.size());
  // An empty package skips the loop and returns 0, which leaves the panel at its base height.
  for (int i = 0; i < lines; ++i) {
    const Entity_Package::Param& item = *items[static_cast<std::size_t>(i)];
    const ConfirmRow line = GetConfirmRow(i, lines);
    FillContent(line, item.rewardType, item.rewardValue);
    // A daily item is paid on every day the row runs: its period only marks it as daily.
    const int days = row.duration > 0 ? int{row.duration} : int{item.period};
    // A period below 1 means paid at once, whatever the duration. With period 1 and duration 30
    // the note says 30 days; with duration 0 and period 7 it falls back to 7.
    SetText(line.note,
            item.period < 1 ? Texts().Get(kAtOnceKey) : Texts().Format(kOverDaysKey, days));
  }
  return lines;
}

int UI_PurchaseConfirm::ShowWorkPackage(const Entity_Shop::Param& row) {
  const std::string index = std::to_string(row.index.Get());
  SetText(LabelOf(ChildOf(Part(kTitle), 0)),
          FillTwo(Texts().Get(kWorkPackageTitleKey), Texts().Get(kWorkNamePrefix + index),
                  Texts().Get(kPackageWordKey)));
  const auto items = DataManager::Instance().Shop().UnpackPackage(row);
  // One line more than the items, because row 0 presents the package itself. Three items make four
  // lines and a panel 960 high.
  const int lines = static_cast<int>(items.size()) + 1;
  const ConfirmRow package = GetConfirmRow(0, lines);
  // Above 100 the sprite name is built from the index, so 101 looks for "work_101"; up to 100
  // resName doubles as the sprite name and the icon is smaller.
  if (row.index > 100) {
    RewardIconView::SetSprite(package.icon, "common", kPackageSpritePrefix + index);
    if (package.icon) package.icon->SetSize(kPackageIcon);
  } else {
    RewardIconView::SetSprite(package.icon, "common", row.resName.Get());
    if (package.icon) package.icon->SetSize(kPlainIcon);
  }
  // Row 0 does not go through FillContent, so each of its labels is written here, even the empty
  // ones, or text from an earlier product would remain.
  SetText(package.amount, "");
  SetText(package.name, Texts().Get(row.resName.Get()));
  SetText(package.detail, Texts().Get(kWorkDescPrefix + index));
  SetText(package.note, "");
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ConfirmRow line = GetConfirmRow(static_cast<int>(i) + 1, lines);
    FillContent(line, items[i]->rewardType, items[i]->rewardValue);
  }
  return lines;
}

// Lays out two cells per step of the running season, one for each of its two rewards, in sheet
// order. The result is a height in row units, not a count of cells.
int UI_PurchaseConfirm::ShowEventPass() {
  SetText(LabelOf(ChildOf(Part(kTitle), 0)), Texts().Get(kPassTitleKey));
  DataManager& data = DataManager::Instance();
  const EventPassData& pass = data.EventPass().GetEventPassData();
  std::vector<const Entity_EventBeginner::Param*> steps;
  for (const auto& step : AssetManager::Instance().Get<Entity_EventBeginner>().list) {
    if (step.season == pass.season) steps.push_back(&step);
  }
  const int u = static_cast<int>(steps.size());
  const int progress = pass.progress;
  // Not checked for null, because SetAsset has already returned if the panel has no grid. Any new
  // caller has to keep that promise.
  Node* grid = Part(kPassGrid);
  Node* holder = node().FindChild("Templates");
  Node* original = holder ? holder->FindChild("PassCell") : nullptr;
  for (int i = 0; i < u; ++i) {
    const Entity_EventBeginner::Param& step = *steps[static_cast<std::size_t>(i)];
    for (int half = 0; half < 2; ++half) {
      // Both cells of a step are neighbours: step 3 owns cells 6 and 7. As number rises by one
      // each time, at most one cell is missing at any pass.
      const int number = 2 * i + half;
      if (grid->ChildCount() <= static_cast<std::size_t>(number)) {
        if (!original) return (2 * u) / 5;
        Node& made = Node::Instantiate(*original, grid);
        made.transform().SetLocalPosition(
            IconLayout::SetIconArrayPosXY(2 * u, 7, number, 100.0f, 110.0f));
      }
      Node* cell = grid->GetChild(static_cast<std::size_t>(number));
      cell->SetActive(true);
      const int type = half == 0 ? int{step.rewardTypeP1} : int{step.rewardTypeP2};
      const int value = half == 0 ? int{step.rewardValueP1} : int{step.rewardValueP2};
      Node* icon = ChildOf(cell, kCellIcon);
      RewardIconView::Show(type, value, SpriteOf(icon), LabelOf(ChildOf(cell, kCellAmount)), "");
      // The step equal to progress already counts as reached: with progress 2, steps 0 to 2 get
      // the reached frame and step 3 the other one.
      const char* state = progress < i ? kAheadSprites[half] : kReachedSprites[half];
      RewardIconView::SetSprite(SpriteOf(ChildOf(cell, kCellState)), "common", state);
      if (half == 0 && icon) {
        // Both cases set place and size, since a reused cell may hold the other kind from before.
        // The second reward's cell keeps the pattern's icon layout.
        const bool small = RewardRules::IsSmallRewardIcon(type);
        icon->transform().SetLocalPosition({0.0f, small ? 14.0f : 0.0f, 0.0f});
        if (UiSprite* sprite = SpriteOf(icon))
          sprite->SetSize(small ? Vec2{54.0f, 54.0f} : Vec2{110.0f, 110.0f});
      }
    }
  }
  // Whole-number division: ten steps make 20 cells and 4 row units, so the panel becomes 960 high.
  return (2 * u) / 5;
}

}  // namespace game
