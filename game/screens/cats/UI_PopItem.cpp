/*
 * Shows one item in a popup and lets the player unlock it, upgrade it, put it on a cat or take it
 * off. Build lays out the node tree, and its child order has to match the Child enum because Part
 * finds the pieces by position. SetIndex stores the cat, the item's record and a close action,
 * then ShowUI paints the parts from that record and its sheet row. Upgrade repaints the open
 * popup, while Equip on an unlocked item closes it. The stored action is run by OnCloseUI.
 */
#include "game/screens/cats/UI_PopItem.h"

#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/cats/CatRowParts.h"
#include "game/screens/cats/UI_EquipInven.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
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

constexpr Vec2 kButtonSize{330.0f, 120.0f};

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

// A null node gives null, so a child lookup can be passed straight in and tested once.
template <typename T> T* Get(Node* node) { return node ? node->GetComponent<T>() : nullptr; }

// Finds the label and the face by child position, so it fits only buttons laid out the way
// MakeButton does it. A missing button or part is skipped.
void Caption(Node* button, const std::string& text, engine::Color outline, const char* sprite) {
  if (!button) return;
  if (Label* label = Get<Label>(button->GetChild(UI_PopItem::kButtonLabel))) {
    label->SetText(text);
    label->SetEffect(engine::TextEffect::Outline, outline, 3);
  }
  if (UiSprite* face = Get<UiSprite>(button->GetChild(UI_PopItem::kButtonFace)))
    face->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(window_parts::kAtlas, sprite));
}

Node& MakeButton(Node& root, const char* name, Vec2 at) {
  using namespace window_parts;
  Node& button = Place(root, name, at);
  auto& hit = button.AddComponent<engine::Widget>();
  hit.SetSize(kButtonSize);
  hit.SetReceivesPointer(true);
  // Over its face and the popup's panel, which is made later at depth 0.
  hit.SetDepth(5);
  button.AddComponent<UIButton>();
  // The lettering has to be added before the face: Caption reads child 0 as the label and child 1
  // as the face.
  Lettering(button, {}, {kButtonSize.x - 40.0f, 60.0f}, 42, kGreenOutline, 4);
  Picture(button, "Face", "btn_green", {0.0f, 0.0f}, kButtonSize, 3);
  return button;
}

}  // namespace

// ---- the tree -------------------------------------------------------------------------------

void UI_PopItem::Build(Node& root) {
  using namespace window_parts;
  // Over the black backdrop that the window manager lays behind popups.
  WindowRoot(root).SetDepth(kPanelDepth);
  root.AddComponent<UI_PopItem>();
  // From here to the Upgrade button the parts follow the Child enum one for one. A node added to
  // the root in between would shift the later ones, and Part would hand out the wrong piece.
  Picture(root, "Icon", "icon_star", {0.0f, 250.0f}, {260.0f, 260.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Label& level = Text(root, "Level", {}, {-230.0f, 370.0f}, {200.0f, 56.0f}, 40, 4);
  level.SetAlignment(engine::TextAlign::Left);
  engine::ProgressBar& gauge =
      ScreenFrame::BuildBar(root, "Gauge", {0.0f, 60.0f}, {520.0f, 56.0f}, 3);
  // An empty node that moves the two after it up by one place. ShowUI finds the count and the end
  // piece by their position in the gauge.
  Place(gauge.node(), "Gap", {0.0f, 0.0f});
  Label& count = Lettering(gauge.node(), {}, {400.0f, 46.0f}, 34, kGreenOutline, 6);
  count.node().SetName("Count");
  Picture(gauge.node(), "End", "bar_fill", {260.0f, 0.0f}, {34.0f, 50.0f}, 5);
  Label& name = Text(root, "Name", {}, {0.0f, 505.0f}, {540.0f, 76.0f}, 50, 3);
  name.SetTextColor(kWhite);
  name.SetEffect(engine::TextEffect::Outline, kTitleOutline, 3);
  Label& ability = Text(root, "Ability", {}, {0.0f, -60.0f}, {680.0f, 110.0f}, 36, 3);
  ability.SetWrap(true);
  MakeButton(root, "Equip", {-185.0f, -300.0f});
  // Stands on the same spot as the Equip button. ShowUI turns on one of the two and turns the
  // other off.
  Node& elsewhere =
      CatRowParts::BuildPortrait(root, "WornElsewhere", {-185.0f, -300.0f}, 150.0f, 3);
  Text(elsewhere, "WornBy", "catlist_item_worn_by", {0.0f, -95.0f}, {320.0f, 40.0f}, 28, 4);
  MakeButton(root, "Upgrade", {185.0f, -300.0f});

  // Under the parts the popup fills: its frame, the ribbon, the event mark and the icon's box.
  Picture(root, "Panel", "panel_cream", {0.0f, 20.0f}, {860.0f, 1080.0f}, 0)
      .SetReceivesPointer(true);
  Picture(root, "Ribbon", "panel_title", {0.0f, 505.0f}, {620.0f, 120.0f}, 2);
  Picture(root, "IconBox", "panel_inner", {0.0f, 250.0f}, {320.0f, 320.0f}, 1);
  // Comes after the enumerated parts, so it has no Child value and Awake looks it up by name.
  UiSprite& mark = Picture(root, "EventMark", "icon_star", {140.0f, 370.0f}, {80.0f, 80.0f}, 4);
  mark.SetType(UiSprite::Type::Simple);
  Lettering(mark.node(), "catlist_item_event", {160.0f, 40.0f}, 28, kTitleOutline, 5)
      .transform()
      .SetLocalPosition({0.0f, -50.0f, 0.0f});
  ScreenFrame::AddCloseButton(root, {390.0f, 520.0f});
}

void UI_PopItem::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::PopItem, Build); }

void UI_PopItem::Awake() {
  if (auto* button = Get<UIButton>(Part(kEquipButton))) button->onClick.Add([this] { Equip(); });
  if (auto* button = Get<UIButton>(Part(kUpgradeButton)))
    button->onClick.Add([this] { Upgrade(); });
  if (auto* bar = Get<engine::ProgressBar>(Part(kGauge))) ScreenFrame::LinkBar(*bar);
  eventMark_ = node().FindChild("EventMark");
  ScreenFrame::WireCloseButton(node(), UIId::PopItem);
}

// A position beyond the children gives null, so callers test the result instead of the child
// count.
Node* UI_PopItem::Part(Child child) const {
  const auto index = static_cast<std::size_t>(child);
  return index < node().ChildCount() ? node().GetChild(index) : nullptr;
}

// The popup does not own the cat. The kept pointer is handed out only while PositionOf still finds
// it; otherwise the popup carries on with no cat, and Equip then changes nothing.
CatUnit* UI_PopItem::curUnit() const {
  return CatRowParts::PositionOf(curUnit_) >= 0 ? curUnit_ : nullptr;
}

// A row that is not null also proves that equipData_ is set, which is why the callers check the
// row alone before they read the level or the pieces.
const Entity_Equip::Param* UI_PopItem::ShownRow() const {
  return equipData_ ? AssetManager::Instance().Find<Entity_Equip>(equipData_->index) : nullptr;
}

// ---- showing --------------------------------------------------------------------------------

void UI_PopItem::SetIndex(CatUnit* cat, int kind, int index, std::function<void()> onClose) {
  curUnit_ = cat;
  slotKind_ = kind;
  // If no record comes back, ShowUI leaves the parts as they were and the event mark is hidden.
  equipData_ = DataManager::Instance().Unit().GetEquipOfKind(kind, index);
  onClose_ = std::move(onClose);
  ShowUI();
  const Entity_Equip::Param* row = ShownRow();
  if (Node* mark = eventMark_.Get()) mark->SetActive(row && row->eventType == 1);
}

// Repaints from the current record on each call, so whatever one state switches on has to be
// switched off again by the other branch. It runs again after an upgrade on the same nodes.
void UI_PopItem::ShowUI() {
  const Entity_Equip::Param* row = ShownRow();
  if (!row || node().ChildCount() < kChildCount) return;
  DataManager& data = DataManager::Instance();
  const int level = equipData_->level;
  const int pieces = equipData_->pieces;
  const int need = UnitRules::GetEquipUpgradeNeed(level);
  const bool top = level >= UI_EquipInven::kTopLevel;

  UiSprite* icon = Get<UiSprite>(Part(kIcon));
  if (icon)
    icon->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(UI_EquipInven::kEquipAtlas,
                                                                 row->resName.Get()));
  if (Label* label = Get<Label>(Part(kLevel))) label->SetText(UI_EquipInven::LevelText(level));
  if (Label* ability = Get<Label>(Part(kAbility))) {
    ability->SetText(data.Production().GetAbilityTxt(row->ability, level, ""));
    ability->SetTextColor(level > 0 ? GameManager::activeFontColor : GameManager::disableFontColor);
  }

  // A top-level item needs nothing more: never the ready look, whatever it holds.
  const bool ready = !top && pieces >= need;
  // With 10 pieces needed, 9 give the disabled colour and 10 the active one. The fill and the end
  // piece share the tint so that the bar looks like one shape.
  const engine::Color tint = ready ? GameManager::activeGaugeColor : GameManager::disableGaugeColor;
  Node* gaugeNode = Part(kGauge);
  if (auto* gauge = Get<engine::ProgressBar>(gaugeNode)) {
    if (UiSprite* fill = gauge->foreground()) fill->SetColor(tint);
    // At the top level the bar is drawn empty, whatever number of pieces is held.
    gauge->SetValue(top ? 0.0f : UI_EquipInven::GaugeValue(pieces, need));
  }
  if (auto* end =
          Get<UiSprite>(gaugeNode ? gaugeNode->GetChild(UI_EquipInven::kGaugeEnd) : nullptr))
    end->SetColor(tint);
  if (auto* count =
          Get<Label>(gaugeNode ? gaugeNode->GetChild(UI_EquipInven::kGaugeCount) : nullptr))
    count->SetText(UI_EquipInven::CountText(pieces, need));
  if (Label* name = Get<Label>(Part(kName)))
    name->SetText(Tr(UI_EquipInven::kItemNamePrefix + row->resName.Get()));

  Node* upgrade = Part(kUpgradeButton);
  Node* equip = Part(kEquipButton);
  Node* elsewhere = Part(kWornElsewhere);
  // The level picks the words and readiness picks the colours. A level 0 item short of pieces
  // still reads as an unlock, but on the grey face.
  const char* upgradeKey = top          ? kMaxCaptionKey
                           : level == 0 ? kUnlockCaptionKey
                                        : kUpgradeCaptionKey;
  Caption(upgrade, Tr(upgradeKey),
          ready ? GameManager::activeFontEfColor : GameManager::disableFontEfColor,
          ready ? kReadySprite : kNotReadySprite);

  if (level == 0) {
    if (icon) icon->SetGreyscale(true);
    // The locked look stays on show: a press offers the box window.
    if (equip) equip->SetActive(true);
    if (elsewhere) elsewhere->SetActive(false);
    Caption(equip, Tr(kLockedCaptionKey), GameManager::disableFontEfColor, kLockedSprite);
  } else {
    // Undoes the locked look, which would otherwise stay on the icon after an unlock in this same
    // popup.
    if (icon) icon->SetGreyscale(false);
    const CatUnit* cat = curUnit();
    Spawn* stage = Spawn::Instance();
    int wearer = -1;
    if (stage) {
      const auto& units = stage->GetUnits();
      for (std::size_t i = 0; i < units.size(); ++i) {
        const CatUnit* other = units[i].get();
        // The shown cat is left out of the search: its own wearing is handled below as taking off.
        if (!other || other == cat || !other->data) continue;
        // The row's type picks the slot to compare, so an item is looked for only in the slot of
        // its own kind.
        if (other->data->equipSlots[static_cast<std::size_t>(row->type.Get())] == row->index) {
          // The position in the stage's list is kept, not the cat, because GetPortrait takes that
          // position. The first wearer found ends the search.
          wearer = static_cast<int>(i);
          break;
        }
      }
    }
    if (equip) equip->SetActive(wearer < 0);
    if (elsewhere) elsewhere->SetActive(wearer >= 0);
    if (wearer >= 0) {
      Node* picture = elsewhere ? elsewhere->GetChild(0) : nullptr;
      // The stage needs no check here, since a wearer can only have been found with one.
      if (auto* texture = Get<engine::UiTexture>(picture)) stage->GetPortrait(wearer, *texture);
    } else if (cat && cat->data &&
               cat->data->equipSlots[static_cast<std::size_t>(row->type.Get())] == row->index) {
      // Only the caption differs from the case below: Equip makes the same ChangeEquip call for
      // both.
      Caption(equip, Tr(kTakeOffCaptionKey), GameManager::redFontEfColor, kTakeOffSprite);
    } else {
      Caption(equip, Tr(kEquipCaptionKey), GameManager::activeFontEfColor, kEquipSprite);
    }
  }

  // The unlock guide is tested first, so when both checks hold only that one is shown.
  UI_Stage* hud = UI_Stage::Instance();
  if (!hud) return;
  if (hud->CheckTutorial(UI_EquipInven::kGuideUnlockItem)) {
    hud->ShowGuideOn(upgrade, 0.0f, false);
  } else if (hud->CheckTutorial(UI_EquipInven::kGuideEquipItem)) {
    StartRoutine(ShowGuideAfterPopup());
  }
}

// Waits at least one frame, then for as long as a common popup is open, so that the guide does not
// appear beneath it. The HUD is looked up anew after the wait.
engine::Routine UI_PopItem::ShowGuideAfterPopup() {
  co_await engine::Wait::NextFrame();
  while (CommonPopupManager::Instance().IsOpenPopup()) co_await engine::Wait::NextFrame();
  if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowGuideOn(Part(kEquipButton), 0.0f, false);
}

// ---- the buttons ----------------------------------------------------------------------------

void UI_PopItem::Upgrade() {
  const Entity_Equip::Param* row = ShownRow();
  if (!row) return;
  DataManager& data = DataManager::Instance();
  CommonPopupManager& popups = CommonPopupManager::Instance();
  // Read before the attempt. The result popup below uses the level as it stands after a success.
  const int level = equipData_->level;
  if (data.Unit().UpgradeEquip(*equipData_)) {
    ShowUI();
    const int now = equipData_->level;
    // Level 1 after a success means the item was locked until now, so it gets the unlocked title.
    // Level 2 or more gets the upgraded one.
    popups.StartPopup(PopupType::Result, Tr(now == 1 ? kUnlockedTitleKey : kUpgradedTitleKey), {},
                      {}, UI_EquipInven::kEquipAtlas,
                      Tr(UI_EquipInven::kItemNamePrefix + row->resName.Get()),
                      data.Production().GetAbilityTxt(row->ability, now, ""), row->resName);
    return;
  }
  // The attempt failed. At the top level there is nothing more to buy; below it the failure is put
  // down to too few pieces and the boxes are offered.
  if (level >= UI_EquipInven::kTopLevel) {
    popups.StartPopup(PopupType::Message, Tr(kMaxMessageKey));
    return;
  }
  popups.StartPopup(PopupType::Question, Tr(level == 0 ? kShortLockedKey : kShortUnlockedKey),
                    [] { UIManager::Instance().OpenGacha(); });
}

void UI_PopItem::Equip() {
  const Entity_Equip::Param* row = ShownRow();
  if (!row) return;
  // Without a valid cat or a stage the press ends here and the popup stays open.
  if (equipData_->level > 0) {
    CatUnit* cat = curUnit();
    Spawn* stage = Spawn::Instance();
    if (!cat || !stage) return;
    stage->ChangeEquip(*cat, *row, true);
    UIManager::Instance().CloseUI(UIId::PopItem, false);
    return;
  }
  // A locked item is never put on: the press only offers the boxes.
  auto openBoxes = [] { UIManager::Instance().OpenGacha(); };
  CommonPopupManager& popups = CommonPopupManager::Instance();
  // At 9 pieces the notice asks for more; at 10 it says to unlock the item first.
  if (equipData_->pieces < kUnlockPieces) {
    // For a row with a nonzero event type the press does nothing while pieces are short, so no
    // boxes are offered for it.
    if (row->eventType != 0) return;
    popups.StartPopup(PopupType::Notice, Tr(kCollectMoreKey), openBoxes);
  } else {
    popups.StartPopup(PopupType::Notice, Tr(kUnlockFirstKey), openBoxes);
  }
}

void UI_PopItem::OnCloseUI() {
  // Taken first: the action may open this popup again and hand it a new one.
  std::function<void()> action = std::move(onClose_);
  // A moved-from std::function may still hold something, so it is emptied by hand. A second close
  // then finds no action to run.
  onClose_ = nullptr;
  if (action) action();
}

}  // namespace game
