/*
 * Builds and runs a recycled list in which a handful of row nodes stand in for the whole list of
 * cats. Build lays out the tree with one sample row; Awake multiplies that row, wires the clicks
 * and gives the list SetItemData as its row filler. Opening the window counts the cats, starts the
 * list a frame later and runs a loop over the queue of portrait jobs that SetItemData fills.
 * Clicks carry no cat: the handlers climb from the clicked node to its row and read the list index
 * that SetItemData stored in the row's ButtonHelper.
 */
#include "game/screens/cats/UI_UnitsEquip.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/data/DataManager.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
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

constexpr Vec2 kListSize{920.0f, 1240.0f};
constexpr float kListY = -200.0f;
constexpr Vec2 kRowSize{900.0f, 176.0f};
constexpr float kSlotsX = 210.0f;
constexpr float kHeartScale = 0.6f;

// A missing node or a node without a Label is passed over, so callers may hand in the result of
// GetChild unchecked.
void SetLabel(Node* node, const std::string& text) {
  if (Label* label = node ? node->GetComponent<Label>() : nullptr) label->SetText(text);
}

// The texture sits on the first child of the portrait frame, not on the frame itself.
engine::UiTexture* PortraitOf(Node* frame) {
  Node* picture = frame ? frame->GetChild(0) : nullptr;
  return picture ? picture->GetComponent<engine::UiTexture>() : nullptr;
}

// The order of the calls is a contract: portrait, name, slots, skills and hearts must be made in
// the order of the RowChild enum, because Awake and SetItemData reach them by index.
void BuildRow(Node& rows) {
  using namespace window_parts;
  Node& row = Place(rows, "Row", {0.0f, 0.0f});
  row.AddComponent<ButtonHelper>();
  Node& portrait = CatRowParts::BuildPortrait(row, "Portrait", {-365.0f, 0.0f}, 150.0f, 4);
  portrait.AddComponent<UIButton>();
  Label& name = Text(row, "Name", {}, {-140.0f, 42.0f}, {260.0f, 52.0f}, 36, 4);
  name.SetAlignment(engine::TextAlign::Left);
  Node& slots = Place(row, "Slots", {kSlotsX, 0.0f});
  // The template of the three slot buttons, made into them when the window wakes.
  UiSprite& slot = Picture(slots, "Slot", "frame_item", {0.0f, 0.0f}, {140.0f, 140.0f}, 4);
  slot.SetReceivesPointer(true);
  slot.node().AddComponent<UIButton>();
  slot.node().AddComponent<ButtonHelper>();
  Picture(slot.node(), "Icon", "equip_slot_empty_0", {0.0f, 0.0f}, {110.0f, 110.0f}, 5)
      .SetType(UiSprite::Type::Simple);
  // Hidden while it is only a template; Awake switches on the slot and its copies.
  slot.node().SetActive(false);
  Place(row, "Skills", {-230.0f, -40.0f});
  Node& holder = Place(row, "Hearts", {-60.0f, -40.0f});
  holder.transform().SetLocalScale({kHeartScale, kHeartScale, 1.0f});
  UiSprite& strip = Picture(holder, "Strip", "catlist_hearts_1", {0.0f, 0.0f},
                            {CatRowParts::kHeartWidth, CatRowParts::kHeartHeight}, 4);
  strip.SetType(UiSprite::Type::Simple);
  strip.SetPivot({0.0f, 0.5f});
  // Made after the five indexed children, as an earlier place would shift their indices. Its depth
  // of 2, against 4 and 5 for the rest, is what sets it behind them.
  Picture(row, "Backdrop", "panel_inner", {0.0f, 0.0f}, kRowSize, 2);
}

}  // namespace

void UI_UnitsEquip::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  Picture(root, "Panel", "panel_cream", {0.0f, -155.0f}, {990.0f, 1390.0f}, 0)
      .SetReceivesPointer(true);
  Node& rows = ScreenFrame::BuildRecycledList(root, {0.0f, kListY}, kListSize, kRowHeight);
  BuildRow(rows);
  // Stays inactive in the tree as a pattern that Awake finds by name and SetItemData passes to
  // ShowSkill.
  CatRowParts::BuildSkillIcon(root, 6).SetActive(false);
  ScreenFrame::AddCloseButton(root, {440.0f, 530.0f});
  // Added once the tree is complete, since Awake looks up the list, the sample row and the skill
  // icon in it.
  root.AddComponent<UI_UnitsEquip>();
}

void UI_UnitsEquip::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::UnitsEquip, Build); }

void UI_UnitsEquip::Awake() {
  ScreenFrame::WireCloseButton(node(), UIId::UnitsEquip);
  skillIconTemplate_ = node().FindChild("SkillIcon");
  Node* rows = node().Find("List/Rows");
  list_ = rows ? rows->GetComponent<UIWrapContent>() : nullptr;
  UIWrapContent* list = list_.Get();
  // The list can only be set if rows was found, so the child count is read from a real node. On
  // failure no handlers are wired and the list is not initialised.
  if (!list || !skillIconTemplate_.Get() || rows->ChildCount() == 0) {
    engine::LogError(DebugName(), ": the equipment overview needs SkillIcon and List/Rows with ",
                     "a row; make it with UI_UnitsEquip::Build");
    return;
  }
  Node& first = *rows->GetChild(0);
  // Seven copies join the sample to make eight rows. They are made before the slots are
  // multiplied: a row copied afterwards would already hold three slots and gain two more in the
  // loop below.
  for (int k = 1; k < kRowCount; ++k) Node::Instantiate(first, rows);
  for (std::size_t k = 0; k < rows->ChildCount(); ++k) {
    Node& row = *rows->GetChild(k);
    // Handlers are added to each row after copying, so each one captures the portrait or slot of
    // its own row.
    Node* portrait = row.GetChild(kPortrait);
    if (auto* button = portrait ? portrait->GetComponent<UIButton>() : nullptr)
      button->onClick.Add([this, portrait] { UIOn_MiniRoom(*portrait); });
    Node* slots = row.GetChild(kSlots);
    Node* slotTemplate = slots ? slots->GetChild(0) : nullptr;
    if (!slotTemplate) continue;
    // The template is slot 0; slots 1 and 2 are its copies.
    for (int s = 1; s < kSlotCount; ++s) Node::Instantiate(*slotTemplate, slots);
    for (int s = 0; s < kSlotCount; ++s) {
      Node& slot = *slots->GetChild(static_cast<std::size_t>(s));
      slot.SetActive(true);
      slot.transform().SetLocalPosition(IconLayout::SetIconArrayPosX(kSlotCount, s, kSlotSpacing));
      // The slot's number, 0 to 2, which UIOn_EquipSlot reads back to tell the inventory which
      // slot was clicked.
      if (auto* helper = slot.GetComponent<ButtonHelper>()) helper->id = s;
      if (auto* button = slot.GetComponent<UIButton>())
        button->onClick.Add([this, at = &slot] { UIOn_EquipSlot(*at); });
    }
  }
  // Set before InitScroll, so the list has its row filler from the start.
  list->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
    SetItemData(row, wrapIndex, dataIndex);
  };
  list->InitScroll();
}

void UI_UnitsEquip::OnStartUI(engine::Transform& /*root*/) {
  ScreenFrame::ShowTitle(kTitleKey, kSubtitleKey, kTitleHeight);
  // ShowUI reads maxCount_ only after its one-frame wait, so the count set on the next line is the
  // one it passes to the list.
  StartRoutine(ShowUI(false));
  maxCount_ = static_cast<int>(DataManager::Instance().Data().units.size());
  // A loop left from an earlier opening is stopped first; otherwise two would work on the same
  // queue.
  if (portraitRoutine_.id != 0) StopRoutine(portraitRoutine_);
  portraitRoutine_ = StartRoutine(portraits_.Loop());
}

void UI_UnitsEquip::OnCloseUI() {
  ScreenFrame::HideTitle();
  if (portraitRoutine_.id != 0) StopRoutine(portraitRoutine_);
  // Clearing the handle keeps the id checks from stopping the same routine twice.
  portraitRoutine_ = {};
}

engine::Routine UI_UnitsEquip::ShowUI(bool isContinue) {
  co_await engine::Wait::NextFrame();
  // The handle is resolved after the wait, as the list may have gone during that frame.
  if (UIWrapContent* list = list_.Get()) {
    list->SetMaxIndex(maxCount_);
    list->StartScroll(isContinue, 0);
  }
}

Node* UI_UnitsEquip::RowShowing(int dataIndex) const {
  const UIWrapContent* list = list_.Get();
  return list ? list->RowShowing(dataIndex) : nullptr;
}

// Fills a recycled row for one list index, so everything shown has to be set anew. With 20 cats,
// indices 0 to 19 fill a row, while -1 or 20 hides it; a missing cat or a row with fewer than five
// children hides it too.
void UI_UnitsEquip::SetItemData(Node& row, int /*wrapIndex*/, int dataIndex) {
  CatUnit* cat = CatRowParts::UnitAt(dataIndex);
  if (dataIndex < 0 || dataIndex >= maxCount_ || !cat || !cat->data ||
      row.ChildCount() < kRowChildCount) {
    row.SetActive(false);
    return;
  }
  row.SetActive(true);
  SetLabel(row.GetChild(kName), CatRowParts::CatName(*cat));
  // This is the index the click handlers find when they climb from a slot, portrait or skill
  // badge.
  if (auto* helper = row.GetComponent<ButtonHelper>()) helper->id = dataIndex;
  const UnitRules& rules = DataManager::Instance().Unit();
  Node& slots = *row.GetChild(kSlots);
  for (int s = 0; s < kSlotCount; ++s) {
    Node* slot = slots.GetChild(static_cast<std::size_t>(s));
    Node* icon = slot ? slot->GetChild(0) : nullptr;
    auto* sprite = icon ? icon->GetComponent<UiSprite>() : nullptr;
    if (!sprite) continue;
    const std::string name = rules.GetEquipIconSprName(*cat->data, s);
    const int worn = cat->data->equipSlots[static_cast<std::size_t>(s)];
    // Worn items are drawn from the equipment atlas, the empty slots from the common one.
    engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
    // The atlas is tested before Find is called on it. A worn item whose atlas or sprite is absent
    // is looked up in the common atlas instead.
    const bool item = worn != 0 && atlases.Has("equipment") && atlases.Find("equipment").Has(name);
    sprite->SetSprite(&atlases.FindSprite(item ? "equipment" : window_parts::kAtlas, name));
  }
  CatRowParts::ShowSkill(*row.GetChild(kSkills), *cat, *skillIconTemplate_,
                         [this] { UIOn_SkillInfo(); });
  CatRowParts::ShowHeart(*row.GetChild(kHearts), *cat);
  // The job runs later from the queue, so it holds a handle and does nothing if the texture or the
  // stage is gone by then.
  engine::Handle<engine::UiTexture> portrait = PortraitOf(row.GetChild(kPortrait));
  portraits_.Push([portrait, dataIndex] {
    Spawn* stage = Spawn::Instance();
    if (engine::UiTexture* texture = portrait.Get(); texture && stage)
      stage->GetPortrait(dataIndex, *texture);
  });
}

void UI_UnitsEquip::UIOn_EquipSlot(const Node& slot) {
  const auto* helper = slot.GetComponent<ButtonHelper>();
  // Two levels up from a slot: first Slots, then the row that holds the list index. A portrait
  // hangs directly under the row, hence the 1 in UIOn_MiniRoom.
  CatUnit* cat = CatRowParts::UnitAt(CatRowParts::ListIdAbove(&slot, 2));
  if (helper && cat) UIManager::Instance().OpenEquipInven(*cat, helper->id);
}

void UI_UnitsEquip::UIOn_MiniRoom(const Node& portrait) {
  if (CatUnit* cat = CatRowParts::UnitAt(CatRowParts::ListIdAbove(&portrait, 1)))
    UIManager::Instance().OpenUnitInfo(*cat);
}

void UI_UnitsEquip::UIOn_SkillInfo() {
  // ShowSkill's callback has no argument, so the clicked badge is taken from the button being
  // handled.
  const engine::Button* button = engine::Button::current();
  CatUnit* cat =
      button ? CatRowParts::UnitAt(CatRowParts::ListIdAbove(&button->node(), 2)) : nullptr;
  UIManager::Instance().OpenSkillInfo(cat);
}

}  // namespace game
