/*
 * Lays out, fills and drives the cat list window: a head panel for the selected cat above a
 * recycled list of the others. SetUnit is the way in: it stores the cat and its stage position,
 * fills the head, then starts a routine that restarts the list one frame later, and the list fills
 * each row through SetItemData. Rows carry their cat's stage index in a ButtonHelper, which the
 * click handlers read back to find the cat. Build must add children in the order of the HeadChild
 * and RowChild enums, because the filling code fetches them by position.
 */
#include "game/screens/cats/UI_Units.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/sheets/Entity_Shop.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/ports/Ports.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/CommonPopupManager.h"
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

constexpr Vec2 kListSize{920.0f, 1020.0f};
constexpr float kListY = -320.0f;
constexpr float kHeadY = 405.0f;
constexpr Vec2 kRowSize{900.0f, 156.0f};
constexpr float kHeartScale = 0.8f;

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

// Accepts a null node or one without a label and does nothing, so callers can pass the result of a
// child lookup unchecked.
void SetLabel(Node* node, const std::string& text) {
  if (Label* label = node ? node->GetComponent<Label>() : nullptr) label->SetText(text);
}

// The texture sits on the frame's first child, not on the frame itself; a frame without that child
// yields null.
engine::UiTexture* PortraitOf(Node* frame) {
  Node* picture = frame ? frame->GetChild(0) : nullptr;
  return picture ? picture->GetComponent<engine::UiTexture>() : nullptr;
}

// The parts of a cat's line: name and workplace icon, skills beside them, hearts below.
void MakeName(Node& parent, Vec2 at, int depth) {
  Label& text = window_parts::Text(parent, "Name", {}, at, {300.0f, 52.0f}, 38, depth);
  text.SetAlignment(engine::TextAlign::Left);
}

void MakeHearts(Node& parent, Vec2 at, int depth) {
  Node& holder = window_parts::Place(parent, "Hearts", at);
  holder.transform().SetLocalScale({kHeartScale, kHeartScale, 1.0f});
  UiSprite& strip =
      window_parts::Picture(holder, "Strip", "catlist_hearts_1", {0.0f, 0.0f},
                            {CatRowParts::kHeartWidth, CatRowParts::kHeartHeight}, depth);
  strip.SetType(UiSprite::Type::Simple);
  // With the pivot at the middle of its left edge, the strip keeps its left end in place whatever
  // its width.
  strip.SetPivot({0.0f, 0.5f});
}

void MakeWork(Node& parent, Vec2 at, int depth) {
  window_parts::Picture(parent, "Work", "work_0", at, {60.0f, 60.0f}, depth)
      .SetType(UiSprite::Type::Simple);
}

void BuildHead(Node& root) {
  using namespace window_parts;
  Node& head = Place(root, "Head", {0.0f, kHeadY});
  // The x positions of name, skills, hearts and work icon are offsets from this one value: the
  // name lands at -225 + 190 = -35 and the skills at 165. Changing it moves the four together.
  const float left = -225.0f;
  CatRowParts::BuildPortrait(head, "Portrait", {-345.0f, 0.0f}, 190.0f, 3);
  MakeName(head, {left + 190.0f, 40.0f}, 4);
  Place(head, "Skills", {left + 390.0f, 40.0f});
  MakeHearts(head, {left - 10.0f, -40.0f}, 4);
  MakeWork(head, {left + 16.0f, 40.0f}, 4);

  UiSprite& face = Picture(head, "Reroll", "btn_orange", {320.0f, -20.0f}, {230.0f, 150.0f}, 4);
  face.SetReceivesPointer(true);
  face.node().AddComponent<UIButton>();
  Label& words = Lettering(face.node(), "catlist_reroll", {200.0f, 50.0f}, 36, kTitleOutline, 5);
  words.transform().SetLocalPosition({0.0f, 28.0f, 0.0f});
  Label& price = Lettering(face.node(), {}, {120.0f, 48.0f}, 34, kTitleOutline, 5);
  // Awake finds the label by this name to write the cost into it, so the two must match.
  price.node().SetName("Price");
  price.transform().SetLocalPosition({22.0f, -30.0f, 0.0f});
  Picture(face.node(), "Gem", "icon_gem", {-52.0f, -30.0f}, {48.0f, 48.0f}, 5)
      .SetType(UiSprite::Type::Simple);
  // Added after the parts that HeadChild counts, so it doesn't shift their positions; its lower
  // depth, not its place among the children, sets it apart from them.
  Picture(head, "Backdrop", "panel_inner", {0.0f, 0.0f}, {920.0f, 240.0f}, 2);
}

void BuildRow(Node& rows) {
  using namespace window_parts;
  Node& row = Place(rows, "Row", {0.0f, 0.0f});
  // Holds the stage index that SetItemData writes and the row's buttons read. It has to sit on the
  // row itself, since the handlers look a fixed number of levels up.
  row.AddComponent<ButtonHelper>();
  const float left = -270.0f;
  Node& select = CatRowParts::BuildPortrait(row, "Select", {-365.0f, 0.0f}, 140.0f, 4);
  select.AddComponent<UIButton>();
  MakeName(row, {left + 190.0f, 36.0f}, 4);
  Place(row, "Skills", {left + 390.0f, 36.0f});
  // Swap comes before Hearts and Work because RowChild numbers it 3; moving this block would make
  // the code fetch the wrong child.
  UiSprite& swap = Picture(row, "Swap", "btn_blue", {330.0f, 0.0f}, {210.0f, 104.0f}, 4);
  swap.SetReceivesPointer(true);
  swap.node().AddComponent<UIButton>();
  Lettering(swap.node(), "catlist_swap", {180.0f, 50.0f}, 36, {84, 130, 170, 255}, 5);
  MakeHearts(row, {left - 10.0f, -40.0f}, 4);
  MakeWork(row, {left + 16.0f, 36.0f}, 4);
  Picture(row, "Backdrop", "panel_inner", {0.0f, 0.0f}, kRowSize, 2);
}

}  // namespace

// ---- the tree -------------------------------------------------------------------------------

void UI_Units::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -155.0f}, {990.0f, 1390.0f}, 0)
      .SetReceivesPointer(true);
  BuildHead(root);
  // Only one row is built here; Awake clones it to fill the list.
  Node& rows = ScreenFrame::BuildRecycledList(root, {0.0f, kListY}, kListSize, kRowHeight);
  BuildRow(rows);
  // Kept inactive as the template that is handed to ShowSkill for the head and for the rows.
  Node& icon = CatRowParts::BuildSkillIcon(root, 6);
  icon.SetActive(false);
  ScreenFrame::AddCloseButton(root, {440.0f, 530.0f});
  root.AddComponent<UI_Units>();
}

void UI_Units::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Units, Build); }

// ---- creation -------------------------------------------------------------------------------

void UI_Units::Awake() {
  ScreenFrame::WireCloseButton(node(), UIId::Units);
  head_ = node().FindChild("Head");
  skillIconTemplate_ = node().FindChild("SkillIcon");
  Node* rows = node().Find("List/Rows");
  list_ = rows ? rows->GetComponent<UIWrapContent>() : nullptr;
  UIWrapContent* list = list_.Get();
  // If the rows node is missing, the list is null too, so the test ends before rows is
  // dereferenced. On failure nothing below is wired and the window stays without working buttons
  // or rows.
  if (!list || !head_.Get() || !skillIconTemplate_.Get() || rows->ChildCount() == 0) {
    engine::LogError(DebugName(), ": the cat list needs Head, SkillIcon and List/Rows with a ",
                     "row; make it with UI_Units::Build");
    return;
  }
  reroll_ = head_->FindChild("Reroll");
  if (auto* button = reroll_.Get() ? reroll_->GetComponent<UIButton>() : nullptr)
    button->onClick.Add([this] { ChangeNewCat(); });
  if (const auto* price = AssetManager::Instance().Find<Entity_Shop>(ShopRow::ChangeCat))
    SetLabel(reroll_->FindChild("Price"), std::to_string(price->cost.Get()));

  Node& first = *rows->GetChild(0);
  // Starts at 1 because the built row counts as the first: seven clones make kRowCount = 8. The
  // buttons are wired in the loop below, once all rows exist, so each handler captures its own
  // row's node.
  for (int k = 1; k < kRowCount; ++k) Node::Instantiate(first, rows);
  for (std::size_t k = 0; k < rows->ChildCount(); ++k) {
    Node& row = *rows->GetChild(k);
    Node* select = row.GetChild(kSelect);
    Node* swap = row.GetChild(kSwap);
    if (auto* button = select ? select->GetComponent<UIButton>() : nullptr)
      button->onClick.Add([this, select] { SelectUnit(*select); });
    if (auto* button = swap ? swap->GetComponent<UIButton>() : nullptr)
      button->onClick.Add([this, swap] { ChangeUnit(*swap); });
  }
  // Set before InitScroll, so the list has its fill callback from the start.
  list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
    SetItemData(row, wrapIndex, dataIndex);
  };
  list->InitScroll();
}

// ---- opening --------------------------------------------------------------------------------

CatUnit* UI_Units::targetUnit() const {
  // A cat of an earlier stage is gone with it.
  return CatRowParts::PositionOf(targetUnit_) >= 0 ? targetUnit_ : nullptr;
}

void UI_Units::SetUnit(CatUnit& cat) {
  targetUnit_ = &cat;
  // Must precede ShowSelectedUnit, which uses the index for the portrait; SetItemData later uses
  // it to leave this cat out of the list.
  targetUnitIndex_ = CatRowParts::PositionOf(&cat);
  ShowSelectedUnit();
  // The selected cat has no row, so five units give four entries. The size is cast before the
  // subtraction, so an empty list gives -1, raised to 0, instead of wrapping around.
  maxCount_ = std::max(0, static_cast<int>(DataManager::Instance().Data().units.size()) - 1);
  // SetUnit also runs while the window is open, after a selection or a swap, so the earlier
  // portrait loop is stopped first; otherwise two loops would work on the same queue.
  if (portraitRoutine_.id != 0) StopRoutine(portraitRoutine_);
  portraitRoutine_ = StartRoutine(portraits_.Loop());
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey, kTitleHeight);
  StartRoutine(ShowUI(true));
}

// Nothing to show yet: the content depends on a cat, which arrives through SetUnit.
void UI_Units::OnStartUI(engine::Transform& /*root*/) {}

// Runs the whole of SetUnit again, so position, count, head and rows are read afresh. Does nothing
// once the cat has left the stage.
void UI_Units::ReOpenUI() {
  if (CatUnit* cat = targetUnit()) SetUnit(*cat);
}

void UI_Units::OnCloseUI() {
  ScreenFrame::HideTitle();
  if (portraitRoutine_.id != 0) StopRoutine(portraitRoutine_);
  // The handle is cleared so that the next SetUnit doesn't try to stop a routine that has already
  // ended. The selected cat is kept, which lets ReOpenUI find it.
  portraitRoutine_ = {};
}

void UI_Units::ShowSelectedUnit() {
  CatUnit* cat = targetUnit();
  Node* head = head_.Get();
  if (!cat || !head) return;
  Spawn* stage = Spawn::Instance();
  // The head portrait is requested at once, while those of the rows go through the queue.
  if (auto* portrait = PortraitOf(head->GetChild(kHeadPortrait)); portrait && stage)
    stage->GetPortrait(targetUnitIndex_, *portrait);
  SetLabel(head->GetChild(kHeadName), CatRowParts::CatName(*cat));
  CatRowParts::ShowWorkIcon(head->GetChild(kHeadWork), *cat);
  if (Node* hearts = head->GetChild(kHeadHearts)) CatRowParts::ShowHeart(*hearts, *cat);
  if (Node* skills = head->GetChild(kHeadSkills))
    CatRowParts::ShowSkill(*skills, *cat, *skillIconTemplate_, [this] { UIOn_SkillInfo(); });
}

engine::Routine UI_Units::ShowUI(bool isContinue) {
  co_await engine::Wait::NextFrame();
  // Looked up after the wait, because the list may have gone during that frame. The count is also
  // read only now, so it is the latest one.
  if (UIWrapContent* list = list_.Get()) {
    list->SetMaxIndex(maxCount_);
    list->StartScroll(isContinue, 0);
  }
}

// ---- rows -----------------------------------------------------------------------------------

Node* UI_Units::RowShowing(int dataIndex) const {
  const UIWrapContent* list = list_.Get();
  return list ? list->RowShowing(dataIndex) : nullptr;
}

void UI_Units::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  // Skips the selected cat. With five cats and position 2 selected, entries 0 and 1 show cats 0
  // and 1, while entries 2 and 3 show cats 3 and 4.
  const int index = dataIndex >= targetUnitIndex_ ? dataIndex + 1 : dataIndex;
  CatUnit* cat = CatRowParts::UnitAt(index);
  // The child count check covers the skills and hearts children, which are dereferenced below
  // without a test. An entry out of range or without a cat hides its row, and a later valid fill
  // shows it again.
  if (dataIndex < 0 || dataIndex >= maxCount_ || !cat || row.ChildCount() < kRowChildCount) {
    row.SetActive(false);
    return;
  }
  row.SetActive(true);
  SetLabel(row.GetChild(kName), CatRowParts::CatName(*cat));
  // Stores the stage index, not the list entry, so the handlers can look up the cat without
  // repeating the shift.
  if (auto* helper = row.GetComponent<ButtonHelper>()) helper->id = index;
  CatRowParts::ShowWorkIcon(row.GetChild(kWork), *cat);
  CatRowParts::ShowSkill(*row.GetChild(kSkills), *cat, *skillIconTemplate_,
                         [this] { UIOn_SkillInfo(); });
  CatRowParts::ShowHeart(*row.GetChild(kHearts), *cat);
  // The queued job runs later, so it holds a handle to the texture and asks for the stage again;
  // if either is gone by then, it does nothing.
  engine::Handle<engine::UiTexture> portrait = PortraitOf(row.GetChild(kSelect));
  portraits_.Push([portrait, index] {
    Spawn* stage = Spawn::Instance();
    if (engine::UiTexture* texture = portrait.Get(); texture && stage)
      stage->GetPortrait(index, *texture);
  });
}

// ---- selecting and swapping -------------------------------------------------------------------

void UI_Units::FollowInUnitInfo(CatUnit& cat) {
  if (UIManager::Instance().GetUIRoot(UIId::UnitInfo)) Ports::Cats().UnitInfoSetUnit(cat);
}

void UI_Units::SelectUnit(const Node& button) {
  // One level up from the button is the row that holds the id.
  CatUnit* cat = CatRowParts::UnitAt(CatRowParts::ListIdAbove(&button, 1));
  if (!cat) return;
  SetUnit(*cat);
  FollowInUnitInfo(*cat);
}

void UI_Units::ChangeUnit(const Node& button) {
  CatUnit* other = CatRowParts::UnitAt(CatRowParts::ListIdAbove(&button, 1));
  CatUnit* selected = targetUnit();
  Spawn* stage = Spawn::Instance();
  if (!other || !selected || other == selected || !stage) return;
  // Started on the stage, not on this window, so the second half still runs if the window closes
  // in between.
  stage->StartRoutine(ChangeUnitRoutine(this, selected, other));
}

engine::Routine UI_Units::ChangeUnitRoutine(engine::Handle<UI_Units> window, CatUnit* selected,
                                            CatUnit* other) {
  Spawn* stage = Spawn::Instance();
  if (!stage || !selected->data || !other->data) co_return;
  // Swapping the workplaces first cancels their move when the records are exchanged. If cat A has
  // record X at work 1 and cat B has Y at work 2, X gets 2 and Y gets 1; then A takes Y and is
  // still at 1, and B takes X and stays at 2.
  std::swap(selected->data->workId, other->data->workId);
  std::swap(selected->data, other->data);
  stage->RefreshUnitHeartLevel(*selected);
  stage->RefreshUnitHeartLevel(*other);
  DataManager& data = DataManager::Instance();
  // Saved before the wait, with both swaps done, so the stored units never hold half an exchange.
  data.Store().Save(SavedValue::Units);
  // Both cats are undressed now and dressed a frame later from the records they hold after the
  // swap; skills are calculated last, once the equipment is loaded.
  stage->UnEquipAndRefreshBody(*selected, false);
  stage->UnEquipAndRefreshBody(*other, false);
  co_await engine::Wait::NextFrame();
  // The routine belongs to the stage, so both cats are still its own.
  stage->LoadEquipAll(*selected);
  stage->LoadEquipAll(*other);
  data.Unit().CalculateUnitSkill(*selected);
  data.Unit().CalculateUnitSkill(*other);
  // The selection follows the record.
  if (UI_Units* units = window.Get()) units->SetUnit(*other);
  // Not tied to this window's handle, so the detail window gets the cat even if the list has
  // closed.
  FollowInUnitInfo(*other);
}

// ---- re-roll --------------------------------------------------------------------------------

void UI_Units::ChangeNewCat() {
  if (!targetUnit()) return;
  CommonPopupManager::Instance().StartPopup(PopupType::Question, Tr(kRerollQuestionKey),
                                            [this] { ConfirmChangeNewCat(); });
}

void UI_Units::ConfirmChangeNewCat() {
  // Fetched again rather than passed in, because the cat may have left the stage while the
  // question was open.
  CatUnit* cat = targetUnit();
  if (!cat || !cat->data) return;
  // Takes the levels of the first two skills in stored order; a skill the cat lacks counts as 0.
  std::array<int, 2> levels{0, 0};
  std::size_t n = 0;
  for (const auto& skill : cat->data->skills) {
    if (n >= levels.size()) break;
    levels[n++] = skill.second;
  }
  // The first skill is tested before the second, so one warning at most appears. Levels 4 and 1
  // give the high-skill warning, 3 and 1 the extra-skill one, and 3 and 0 go straight to the
  // re-roll.
  const char* warning = levels[0] > kHighSkillLevel ? kRerollHighSkillKey
                        : levels[1] > 0             ? kRerollExtraSkillKey
                                                    : nullptr;
  if (!warning) {
    DoChangeNewCat();
    return;
  }
  CommonPopupManager::Instance().StartPopup(PopupType::Question, Tr(warning),
                                            [this] { DoChangeNewCat(); });
}

void UI_Units::DoChangeNewCat() {
  // The rule pays, changes, saves and opens the reveal; the list refreshes when it closes.
  if (CatUnit* cat = targetUnit()) DataManager::Instance().Unit().ChangeNewUnit(*cat);
}

void UI_Units::UIOn_SkillInfo() {
  const engine::Button* button = engine::Button::current();
  // A skill badge lies one level deeper than the row's buttons, inside the Skills holder, hence 2
  // levels up. Without a current button, null is passed on.
  CatUnit* cat =
      button ? CatRowParts::UnitAt(CatRowParts::ListIdAbove(&button->node(), 2)) : nullptr;
  UIManager::Instance().OpenSkillInfo(cat);
}

}  // namespace game
