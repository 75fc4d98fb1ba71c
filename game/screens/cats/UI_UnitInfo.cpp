/*
 * Runs the screen of a single cat: its name, type, affection and skills, with tabs for equipment,
 * feeding and the room. Build creates the parts under fixed names, Wire finds them again and
 * attaches the handlers once, and OnStartUI fills them for the cat in curUnit_. Everything that
 * touches the cat goes through GetUnit, which yields null once the cat has left the stage. ShowUI
 * switches the tabs and restarts the touch routine that belongs to the open one. Changes marked by
 * isDirty_ are saved when the screen closes or steps to another cat.
 */
#include "game/screens/cats/UI_UnitInfo.h"

#include "game/screens/cats/UI_RoomEdit.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiSystem.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/sheets/Entity_Ability.h"
#include "game/data/sheets/Entity_UnitHeart.h"
#include "game/hud/HudRoomView.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/cats/UI_Feed.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/SampleMotion.h"
#include "game/stage/Showcase.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// Layout, in canvas units (1080 x 1920, origin at the centre): the room view fills the middle
// from y -326 up to 566, so the screen's own parts sit beside and below it.
constexpr float kPanelTop = -340.0f;
// The panel hangs from kPanelTop: its centre lies at -340 - 305 = -645 and its lower edge at -950,
// just inside the canvas edge at -960.
constexpr Vec2 kPanelSize{1040.0f, 610.0f};
constexpr float kNameY = -392.0f;
constexpr Vec2 kHeartOrigin{-470.0f, -455.0f};
// In canvas units the skill row starts at -470 + 640 = 170.
constexpr float kSkillX = 640.0f;  // from the heart panel's origin
constexpr float kTabY = -592.0f;
constexpr float kTabSpacing = 330.0f;
constexpr float kContentY = -775.0f;
constexpr float kStepX = 460.0f;
constexpr float kStepY = 120.0f;

// Names of the panels, as the screen finds them.
constexpr const char* kEquipPanel = "EquipPanel";
// Build places the panels under these names and panel() looks them up by the same ones, so both
// sides must use the constants.
constexpr const char* kFeedPanel = "FeedPanel";
constexpr const char* kRoomPanel = "RoomPanel";
// The room editor stands below the room view.
constexpr float kRoomEditY = -640.0f;
constexpr const char* kNamePanel = "NamePanel";
constexpr const char* kHeartPanel = "HeartPanel";

engine::Localization& Texts() { return engine::Localization::Instance(); }
std::string Tr(std::string_view key) { return Texts().Get(key); }

using namespace window_parts;

UiSprite& Icon(Node& parent, const char* name, const char* sprite, Vec2 at, Vec2 size, int depth) {
  UiSprite& icon = Picture(parent, name, sprite, at, size, depth);
  icon.SetType(UiSprite::Type::Simple);
  return icon;
}

// A picture that takes a press: the press list runs the screen's handler once wired.
UiSprite& PressPicture(Node& parent, const char* name, const char* sprite, Vec2 at, Vec2 size,
                       int depth) {
  UiSprite& face = Picture(parent, name, sprite, at, size, depth);
  face.SetReceivesPointer(true);
  face.node().AddComponent<UIButton>();
  face.node().AddComponent<ButtonHelper>();
  return face;
}

// An invisible widget that takes presses.
void HitArea(Node& node, Vec2 size) {
  auto& hit = node.AddComponent<engine::Widget>();
  hit.SetSize(size);
  hit.SetReceivesPointer(true);
  node.AddComponent<UIButton>();
  node.AddComponent<ButtonHelper>();
}

// A missing node, or one without a button, is passed over silently. Every call adds another
// handler, so a node wired twice would act twice on one press.
void OnClick(Node* node, std::function<void()> action) {
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  if (button) button->onClick.Add(std::move(action));
}

void SetSprite(UiSprite* sprite, const std::string& name) {
  if (!sprite) return;
  // The equipment atlas is asked first, and only if it is loaded. A name found in both atlases
  // therefore shows the equipment picture.
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
  // Equipment pictures live in their own atlas; everything else in the common one.
  const bool equipment = atlases.Has("equipment") && atlases.Find("equipment").Has(name);
  sprite->SetSprite(&atlases.FindSprite(equipment ? "equipment" : kAtlas, name));
}

UiSprite* SpriteOf(Node* node) { return node ? node->GetComponent<UiSprite>() : nullptr; }

void BuildSlots(Node& panel) {
  Node& row = Place(panel, "Slots", {0.0f, kContentY});
  for (int slot = 0; slot < UI_UnitInfo::kSlotCount; ++slot) {
    // Slot 0 stands one spacing left of the centre, slot 1 on it and slot 2 one spacing right.
    // GuideAnchor0 repeats the place of slot 0, so the two must move together.
    const float x = (static_cast<float>(slot) - 1.0f) * UI_UnitInfo::kSlotSpacing;
    UiSprite& face = PressPicture(row, ("Slot" + std::to_string(slot)).c_str(), "frame_item",
                                  {x, 0.0f}, {150.0f, 150.0f}, 3);
    face.SetType(UiSprite::Type::Simple);
    // All slots share the handler UIOn_Equip, which reads this id to learn which one was pressed.
    face.node().GetComponent<ButtonHelper>()->id = slot;
    // Child 0: the worn item's picture.
    Icon(face.node(), "Item", "icon_plus", {0.0f, 0.0f}, {112.0f, 112.0f}, 4);
  }
}

void BuildNameAndHeart(Node& root) {
  Node& name = Place(root, kNamePanel, {0.0f, kNameY});
  Label& label = Text(name, "Name", {}, {-150.0f, 0.0f}, {560.0f, 64.0f}, 38, 3);
  label.SetAlignment(engine::TextAlign::Left);
  // A tap on the name, or on the pencil beside it, names the cat.
  label.SetReceivesPointer(true);
  // The input sits on the label's own node; Wire later hands it that label to write into.
  label.node().AddComponent<engine::TextInput>().characterLimit = UI_UnitInfo::kNameLimit;
  PressPicture(name, "Rename", "icon_pencil", {165.0f, 0.0f}, {60.0f, 60.0f}, 4);
  Label& type = Text(name, "Type", {}, {330.0f, 0.0f}, {300.0f, 50.0f}, 30, 3);
  type.SetTextColor({170, 130, 110, 255});
  type.SetAlignment(engine::TextAlign::Right);

  Node& heart = Place(root, kHeartPanel, kHeartOrigin);
  // The empty hearts under the bar show how far the affection can grow.
  for (int i = 0; i < UI_UnitInfo::kMaxHeartLevel; ++i) {
    Icon(heart, ("Empty" + std::to_string(i)).c_str(), "catinfo_heart_empty",
         {(static_cast<float>(i) + 0.5f) * UI_UnitInfo::kHeartWidth * 0.8f, 0.0f}, {40.0f, 40.0f},
         2);
  }
  Node& bar = Place(heart, "HeartBar", {0.0f, 0.0f});
  auto& hit = bar.AddComponent<engine::Widget>();
  // With the pivot on the left edge the bar grows to the right from the panel's origin as
  // ShowHeart widens it.
  hit.SetPivot({0.0f, 0.5f});
  hit.SetSize({0.0f, UI_UnitInfo::kHeartHeight});
  for (int i = 0; i < UI_UnitInfo::kMaxHeartLevel; ++i) {
    Icon(bar, ("Heart" + std::to_string(i)).c_str(), "icon_heart",
         {(static_cast<float>(i) + 0.5f) * UI_UnitInfo::kHeartWidth * 0.8f, 0.0f}, {44.0f, 44.0f},
         3);
  }
  // The whole bar opens the heart information.
  Node& info = Place(heart, "HeartInfo", {UI_UnitInfo::kMaxHeartLevel * 20.0f, -20.0f});
  HitArea(info, {420.0f, 100.0f});
  Label& level = Text(heart, "Level", {}, {10.0f, -44.0f}, {220.0f, 40.0f}, 28, 4);
  level.SetAlignment(engine::TextAlign::Left);
  level.SetPivot({0.0f, 0.5f});
  Icon(heart, "Next", "catinfo_heart_empty", {0.0f, 0.0f}, {46.0f, 46.0f}, 4);

  // The template is a sibling of this row, not a child: ShowSkill counts the row's children as
  // icons it may reuse, and hides them all before filling.
  Node& skills = Place(heart, "Skills", {kSkillX, 0.0f});
  // The template each skill icon is copied from: child 0 the icon, child 1 the level badge.
  Node& skill = Place(heart, "SkillTemplate", {kSkillX, 0.0f});
  // The hit area belongs to the template so that the copies bring their own button and
  // ButtonHelper with them.
  HitArea(skill, {84.0f, 84.0f});
  Icon(skill, "Icon", "catinfo_skill_1", {0.0f, 0.0f}, {84.0f, 84.0f}, 3);
  Icon(skill, "Level", "catinfo_skill_lv_1", {26.0f, -30.0f}, {44.0f, 44.0f}, 4);
  skill.SetActive(false);
  (void)skills;
}

void BuildFrame(Node& root) {
  // The room view takes its touches as the screen's: they pet the cat and move the furniture,
  // and never reach the town behind (where a touch would close the screen).
  Node& room = Place(root, "RoomTouch", {0.0f, static_cast<float>(HudRoomView::kCameraOffsetY)});
  room.AddComponent<engine::Widget>().SetSize(
      {HudRoomView::kViewWidth * 1080.0f, HudRoomView::kViewHeight * 1920.0f});
  room.GetComponent<engine::Widget>()->SetReceivesPointer(true);
  Picture(root, "Panel", "panel_cream", {0.0f, kPanelTop - kPanelSize.y / 2.0f}, kPanelSize, 0)
      .SetReceivesPointer(true);
  Picture(root, "Content", "panel_inner", {0.0f, kContentY}, {980.0f, 300.0f}, 1);
  const char* const keys[] = {"catinfo_tab_equip", "catinfo_tab_feed", "catinfo_tab_room"};
  UI_Tabs& tabs = UI_Tabs::Build(root, UI_UnitInfo::kTabCount, 300.0f, 90.0f, kTabSpacing, keys);
  // Starting one spacing left of the centre puts the middle tab, feeding, at x 0, where
  // GuideAnchor1 also stands.
  tabs.transform().SetLocalPosition({-kTabSpacing, kTabY, 0.0f});
  ScreenFrame::AddCloseButton(root, {kStepX, 480.0f}, 6);

  // The previous and next cat, beside the room; the cat list over its upper left corner.
  UiSprite& prev = PressPicture(root, "Prev", "btn_round", {-kStepX, kStepY}, {100.0f, 100.0f}, 4);
  prev.SetType(UiSprite::Type::Simple);
  UiSprite& back = Icon(prev.node(), "Arrow", "icon_back", {0.0f, 0.0f}, {60.0f, 60.0f}, 5);
  (void)back;
  UiSprite& next = PressPicture(root, "Next", "btn_round", {kStepX, kStepY}, {100.0f, 100.0f}, 4);
  next.SetType(UiSprite::Type::Simple);
  // There is one arrow picture; mirroring it makes the arrow for the next cat.
  Icon(next.node(), "Arrow", "icon_back", {0.0f, 0.0f}, {60.0f, 60.0f}, 5)
      .SetFlip(UiSprite::Flip::Horizontal);
  UiSprite& units =
      PressPicture(root, "Units", "btn_round", {-kStepX, 480.0f}, {100.0f, 100.0f}, 4);
  units.SetType(UiSprite::Type::Simple);
  Icon(units.node(), "Paw", "icon_paw", {0.0f, 0.0f}, {64.0f, 64.0f}, 5);

  // The hint under an empty list: child 0 its text, child 1 the button to where the list fills.
  Node& hint = Place(root, "Hint", {0.0f, kContentY});
  // ShowHint and Wire reach the text as child 0 and the button as child 1, so the text has to be
  // made first. Both start without words, which ShowHint supplies for the tab at hand.
  Label& hintText = Text(hint, "Text", {}, {0.0f, 0.0f}, {900.0f, 60.0f}, 36, 5);
  hintText.SetWrap(true);
  UiSprite& go = PressPicture(hint, "Go", "btn_green", {0.0f, -60.0f}, {360.0f, 100.0f}, 5);
  Lettering(go.node(), {}, {300.0f, 64.0f}, 36, kGreenOutline, 6);
  hint.SetActive(false);

  // Where the guide points: the first slot, and the feeding tab.
  Place(root, "GuideAnchor0", {-UI_UnitInfo::kSlotSpacing, kContentY});
  Place(root, "GuideAnchor1", {0.0f, kTabY});
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

UI_UnitInfo::UI_UnitInfo() : feed_(std::make_unique<UI_Feed>(*this)) {}
// Defined here, where UI_Feed is a complete type, because destroying the unique_ptr needs its
// destructor.
UI_UnitInfo::~UI_UnitInfo() = default;
// A copy takes over the chosen tabs but gets its own UI_Feed bound to itself; sharing or copying
// the old one would tie it to the other screen. Handles, the cat and the wiring are not carried
// over, so the copy has to run its own Wire.
UI_UnitInfo::UI_UnitInfo(const UI_UnitInfo& other)
    : UIWindow(other),
      currentTab_(other.currentTab_),
      subTabIndex_(other.subTabIndex_),
      feed_(std::make_unique<UI_Feed>(*this)) {}

void UI_UnitInfo::Build(Node& root) {
  WindowRoot(root);
  BuildFrame(root);
  Place(root, kEquipPanel, {0.0f, 0.0f});
  Place(root, kFeedPanel, {0.0f, 0.0f});
  Place(root, kRoomPanel, {0.0f, 0.0f});
  // The panels must be placed before this point: the results of FindChild are dereferenced without
  // a check. The component goes on last, when the parts its Awake looks for exist.
  BuildSlots(*root.FindChild(kEquipPanel));
  UI_Feed::Build(*root.FindChild(kFeedPanel), root, kContentY);
  BuildNameAndHeart(root);
  root.AddComponent<UI_UnitInfo>();
}

void UI_UnitInfo::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::UnitInfo, Build); }

void UI_UnitInfo::Awake() {
  Wire();
  WireRoomEditor();
}

// The room tab's editor, under the room view; it keeps its own list, tools and hint.
void UI_UnitInfo::WireRoomEditor() {
  Node* room = panel(kRoomPanel);
  // A second call leaves the existing editor alone, so the panel does not collect several.
  if (!room || roomEdit_.Get()) return;
  UI_RoomEdit& editor = UI_RoomEdit::Build(*room);
  editor.transform().SetLocalPosition({0.0f, kRoomEditY, 0.0f});
  // The screen's frame lies behind the editor; the editor's own would hide the tab strip.
  if (Node* frame = editor.Part("Panel")) frame->SetActive(false);
  roomEdit_ = &editor;
  // The hooks read the handle anew on each call instead of keeping a pointer, so they do nothing
  // once the editor is gone. Showing also needs a valid cat.
  roomEditor_.showTab = [this] {
    UI_RoomEdit* edit = roomEdit_.Get();
    if (CatUnit* cat = GetUnit(); edit && cat) edit->OnShow(*cat);
  };
  roomEditor_.closed = [this] {
    if (UI_RoomEdit* edit = roomEdit_.Get()) edit->OnHide();
  };
}

// Awake and OnStartUI both call this, so that the parts are ready whichever comes first. The
// wired_ flag keeps the handlers from being added twice, which would make one tap on the arrow
// step two cats.
void UI_UnitInfo::Wire() {
  if (wired_) return;
  wired_ = true;
  Node& root = node();
  if (Node* strip = root.FindChild("Tabs")) {
    tabs_ = strip->GetComponent<UI_Tabs>();
    if (UI_Tabs* tabs = tabs_.Get()) {
      tabs->onChange.Add([this] { OnTab(); });
      // The strip is brought in line with currentTab_, which a copied screen has inherited.
      tabs->SetIndex_NoExecute(currentTab_);
    }
  }
  for (int slot = 0; slot < kSlotCount; ++slot) OnClick(slotButton(slot), [this] { UIOn_Equip(); });
  prevButton_ = root.FindChild("Prev");
  // Two parts bear the name "Next": this arrow under the root and the marker under the heart
  // panel. Each is looked up from its own parent.
  nextButton_ = root.FindChild("Next");
  OnClick(prevButton_.Get(), [this] { PrevUnit(); });
  OnClick(nextButton_.Get(), [this] { NextUnit(); });
  OnClick(root.FindChild("Units"), [this] { UIOn_Units(); });
  if (Node* name = root.FindChild(kNamePanel)) {
    if (Node* label = name->FindChild("Name")) {
      nameLabel_ = label->GetComponent<Label>();
      nameField_ = label->GetComponent<engine::TextInput>();
    }
    if (engine::TextInput* field = nameField_.Get()) {
      field->SetLabel(nameLabel_.Get());
      field->onSubmit.Add([this](const std::string& text) { SetName(text); });
      // The label takes taps for typing by itself; the pencil starts the same field by hand.
      OnClick(name->FindChild("Rename"), [this] {
        if (engine::TextInput* typing = nameField_.Get()) typing->StartTyping();
      });
    }
    if (Node* type = name->FindChild("Type")) typeLabel_ = type->GetComponent<Label>();
  }
  if (Node* heart = root.FindChild(kHeartPanel)) {
    heartBar_ = heart->FindChild("HeartBar");
    heartMarker_ = heart->FindChild("Next");
    skillRoot_ = heart->FindChild("Skills");
    skillTemplate_ = heart->FindChild("SkillTemplate");
    if (Node* level = heart->FindChild("Level")) heartLabel_ = level->GetComponent<Label>();
    OnClick(heart->FindChild("HeartInfo"), [this] { UIOn_HeartInfo(); });
  }
  hint_ = root.FindChild("Hint");
  if (Node* hint = hint_.Get()) {
    if (Node* text = hint->GetChild(0)) hintLabel_ = text->GetComponent<Label>();
    hintButton_ = hint->GetChild(1);
    // The handler is fixed but looks at hintAction_ at the time of the press, so ShowHint can
    // change the destination without touching the button's handlers.
    OnClick(hintButton_.Get(), [this] {
      if (hintAction_) hintAction_();
    });
  }
  ScreenFrame::WireCloseButton(root, UIId::UnitInfo);
  feed_->Wire(root);
  // Missing parts are reported but do not stop the screen: the methods that fill them test each
  // handle and skip what is absent.
  if (!heartBar_ || !skillRoot_ || !nameLabel_)
    engine::LogError(DebugName(), ": parts are missing; build the window with UI_UnitInfo::Build");
}

// Replaces the whole set of hooks, including showTab and closed from WireRoomEditor; a hook left
// empty is simply not called. The build hook runs at once if the room panel exists.
void UI_UnitInfo::SetRoomEditor(RoomEditor editor) {
  roomEditor_ = std::move(editor);
  if (roomEditor_.build) {
    if (Node* room = panel(kRoomPanel)) roomEditor_.build(*room);
  }
}

// ---- parts ------------------------------------------------------------------------------------

Node* UI_UnitInfo::panel(const char* name) const { return node().FindChild(name); }

Node* UI_UnitInfo::slotButton(int slot) const {
  Node* equip = panel(kEquipPanel);
  Node* row = equip ? equip->FindChild("Slots") : nullptr;
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (!row || slot < 0 || static_cast<std::size_t>(slot) >= row->ChildCount()) return nullptr;
  return row->GetChild(static_cast<std::size_t>(slot));
}

Node* UI_UnitInfo::tabButton(int tab) const {
  UI_Tabs* tabs = tabs_.Get();
  if (!tabs || tab < 0 || static_cast<std::size_t>(tab) >= tabs->node().ChildCount())
    return nullptr;
  return tabs->node().GetChild(static_cast<std::size_t>(tab));
}

Node* UI_UnitInfo::guideAnchor(int which) const {
  return node().FindChild(which == 0 ? "GuideAnchor0" : "GuideAnchor1");
}

// Looks for curUnit_ among the stage's cats by address, without reading through the pointer until
// it is found. A cat without data counts as none, so callers that get a non-null result may use
// cat->data unchecked.
CatUnit* UI_UnitInfo::GetUnit() const {
  // A cat of an earlier stage is gone with it.
  Spawn* stage = Spawn::Instance();
  if (!stage || !curUnit_) return nullptr;
  for (const auto& cat : stage->GetUnits())
    if (cat.get() == curUnit_) return curUnit_->data ? curUnit_ : nullptr;
  return nullptr;
}

// ---- opening and closing ----------------------------------------------------------------------

void UI_UnitInfo::OnStartUI(engine::Transform& /*root*/) {
  Wire();
  isDirty_ = false;
  feed_->Opened();
  // With a single cat there is nowhere to step to, and both arrows are hidden.
  const bool several = DataManager::Instance().Data().units.size() > 1;
  if (Node* prev = prevButton_.Get()) prev->SetActive(several);
  if (Node* next = nextButton_.Get()) next->SetActive(several);
  CatUnit* cat = GetUnit();
  if (!cat) engine::LogWarning(DebugName(), ": opened without a cat of this stage");
  if (UI_Stage* hud = UI_Stage::Instance(); hud && cat) hud->roomView().FocusOn(true, cat);
  ShowName();
  ShowTypeName();
  ShowHeart();
  ShowUI();
  ShowSkill();
}

void UI_UnitInfo::OnCloseUI() {
  feed_->Closed();
  StopTouchRoutine();
  CatUnit* cat = GetUnit();
  if (UI_Stage* hud = UI_Stage::Instance()) {
    if (cat) hud->roomView().FocusOn(false, cat);
    hud->ShowTitleOff();
  }
  // One save at closing covers the changes gathered while the screen was open, and none is written
  // if nothing changed.
  if (isDirty_) {
    DataManager::Instance().Store().Save(SavedValue::Units);
    isDirty_ = false;
  }
  if (roomEditor_.closed) roomEditor_.closed();
}

// ---- tabs -------------------------------------------------------------------------------------

void UI_UnitInfo::OnTab() {
  UI_Tabs* tabs = tabs_.Get();
  if (!tabs) return;
  // The strip's index is clamped because it decides the branch in ShowUI, where any value other
  // than equipment or feeding opens the room.
  currentTab_ = std::clamp(tabs->selectIndex, 0, kTabCount - 1);
  ShowUI();
}

// For choosing a tab from code: the strip is only set to the index, and ShowUI is called directly.
void UI_UnitInfo::SelectTab(int tab) {
  currentTab_ = std::clamp(tab, 0, kTabCount - 1);
  if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(currentTab_);
  ShowUI();
}

// A stopped PetCatLoop no longer reaches its release branch, so the touch is ended here and
// keyDown_ cleared. Otherwise a tab change in the middle of petting would leave the cat being
// touched.
void UI_UnitInfo::StopTouchRoutine() {
  if (touchRoutine_) StopRoutine(touchRoutine_);
  touchRoutine_ = {};
  keyDown_ = false;
  if (Spawn* stage = Spawn::Instance()) {
    if (SampleMotion* motion = stage->GetShowcase().Body().motion.Get()) motion->TouchOff();
  }
}

void UI_UnitInfo::ShowTabPanels(bool equip, bool feed, bool room, bool nameAndHeart) {
  if (Node* p = panel(kEquipPanel)) p->SetActive(equip);
  if (Node* p = panel(kFeedPanel)) p->SetActive(feed);
  if (Node* p = panel(kRoomPanel)) p->SetActive(room);
  if (Node* p = panel(kNamePanel)) p->SetActive(nameAndHeart);
  if (Node* p = panel(kHeartPanel)) p->SetActive(nameAndHeart);
}

void UI_UnitInfo::ShowUI() {
  // The old routine has to stop before a branch starts its own; two loops would share keyDown_ and
  // touchRoutine_ could hold only one of them.
  StopTouchRoutine();
  UI_Stage* hud = UI_Stage::Instance();
  if (hud) {
    // The guide first points at a general anchor, with the equipment steps ahead of feeding. The
    // matching tab then moves it to the real target: slot 0 in ShowEquipSlots or the first cell of
    // the feed list.
    if (hud->CheckTutorial(kGuideEquipSlot) || hud->CheckTutorial(kGuideUnlockItem))
      hud->ShowGuideOn(guideAnchor(0), 0.0f, false);
    else if (hud->CheckTutorial(kGuideFeedFish))
      hud->ShowGuideOn(guideAnchor(1), 0.0f, false);
  }
  // Touch routines start only while the window is active in the hierarchy; a hidden window still
  // gets its panels set.
  const bool open = node().activeInHierarchy();
  switch (currentTab_) {
    case kEquipTab:
      if (UI_RoomEdit* edit = roomEdit_.Get()) edit->OnHide();
      ShowTabPanels(true, false, false, true);
      ShowEquipSlots();
      if (open) touchRoutine_ = StartRoutine(PetCatLoop());
      break;
    case kFeedTab: {
      if (UI_RoomEdit* edit = roomEdit_.Get()) edit->OnHide();
      ShowTabPanels(false, true, false, true);
      // ShowTab fills the list and reports whether it is empty. The hint is shared by the tabs, so
      // the other case must switch it off, or a text from another tab could remain.
      const bool empty = feed_->ShowTab();
      if (empty) {
        ShowHint(kNoFishKey, kGoFishingKey, kFishingWork,
                 [] { UIManager::Instance().OpenFishing(); });
      } else if (Node* hint = hint_.Get()) {
        hint->SetActive(false);
      }
      if (open) touchRoutine_ = StartRoutine(PetCatLoop());
      if (hud && hud->CheckTutorial(kGuideFeedFish))
        hud->ShowGuideOn(feed_->firstCell(), 0.0f, false);
      break;
    }
    default:
      // The room tab is the one that hides the name and heart panels, and it starts the editor's
      // own touch loop, if there is one, in place of petting.
      ShowTabPanels(false, false, true, false);
      if (!roomEdit_.Get()) {
        ShowHint(kNoFurnitureKey, kGoCraneKey, kCraneWork,
                 [] { UIManager::Instance().OpenCrane(); });
      } else if (Node* hint = hint_.Get()) {
        hint->SetActive(false);
      }
      if (roomEditor_.showTab) roomEditor_.showTab();
      if (open && roomEditor_.touchLoop) touchRoutine_ = StartRoutine(roomEditor_.touchLoop());
      break;
  }
}

void UI_UnitInfo::ShowHint(const char* textKey, const char* buttonKey, int workIndex,
                           std::function<void()> go) {
  Node* hint = hint_.Get();
  if (!hint) return;
  hint->SetActive(true);
  if (Label* text = hintLabel_.Get()) text->SetText(Tr(textKey));
  // The button is offered only if the player's works include workIndex. Without it the text drops
  // from y 40 to 0, the button is hidden and the action is emptied.
  bool built = false;
  for (const auto& work : DataManager::Instance().Data().works)
    if (work && work->workIndex == workIndex) built = true;
  if (Node* label = hint->GetChild(0))
    label->transform().SetLocalPosition({0.0f, built ? 40.0f : 0.0f, 0.0f});
  if (Node* button = hintButton_.Get()) {
    button->SetActive(built);
    if (Node* caption = button->FindChild("Label")) {
      if (auto* words = caption->GetComponent<Label>()) words->SetText(Tr(buttonKey));
    }
  }
  hintAction_ = built ? std::move(go) : std::function<void()>{};
}

// ---- the cat's parts --------------------------------------------------------------------------

void UI_UnitInfo::ShowName() {
  CatUnit* cat = GetUnit();
  if (!cat) return;
  const std::string& name = cat->data->name;
  // The field keeps the bare name, empty for an unnamed cat, while the label shows a default text
  // in smaller letters. Typing thus starts from the real name and not from the default.
  if (engine::TextInput* field = nameField_.Get()) {
    field->Cancel();  // a name half typed for another cat is not this one's
    field->SetText(name);
  }
  if (Label* label = nameLabel_.Get()) {
    label->SetFontSize(name.empty() ? 28 : 38);
    label->SetText(name.empty() ? Tr(kDefaultNameKey) : name);
  }
  if (UI_Stage* hud = UI_Stage::Instance()) {
    const std::string subtitle =
        name.empty() ? Tr(kUnnamedSubtitleKey) : Texts().Format(kNameFormatKey, name);
    hud->ShowTitleOn(Tr(name.empty() ? kTitleKey : kTitleNamedKey), subtitle, kTitleHeight);
  }
}

void UI_UnitInfo::ShowTypeName() {
  CatUnit* cat = GetUnit();
  if (Label* label = typeLabel_.Get(); label && cat)
    label->SetText(Tr(kTypeKeyPrefix + std::to_string(cat->data->catType)));
}

void UI_UnitInfo::ShowHeart() {
  CatUnit* cat = GetUnit();
  if (!cat) return;
  const HeartLevel heart = DataManager::Instance().Unit().GetUnitHeartLevel(*cat->data);
  // Points past the table leave the cat at its last row: never more hearts than the table has.
  const int rows = static_cast<int>(AssetManager::Instance().Get<Entity_UnitHeart>().list.size());
  // Example: with 6 rows in the table, a level of 8 shows 6 hearts and counts as full. An empty
  // table gives no filled hearts, and maxed then depends on kMaxHeartLevel alone.
  const int hearts = std::clamp(heart.level, 0, std::min(rows, kMaxHeartLevel));
  const bool maxed = heart.level >= kMaxHeartLevel || (rows > 0 && heart.level >= rows);
  if (Node* bar = heartBar_.Get()) {
    if (auto* widget = bar->GetComponent<engine::Widget>())
      widget->SetSize({static_cast<float>(hearts * 50), kHeartHeight});
    for (std::size_t i = 0; i < bar->ChildCount(); ++i)
      bar->GetChild(i)->SetActive(static_cast<int>(i) < hearts);
  }
  if (Node* heartPanel = panel(kHeartPanel)) {
    for (int i = 0; i < kMaxHeartLevel; ++i) {
      // At least one empty heart remains visible, even if the table has no rows.
      if (Node* empty = heartPanel->FindChild("Empty" + std::to_string(i)))
        empty->SetActive(i < std::max(rows, 1) && i < kMaxHeartLevel);
    }
  }
  // The 50 has to agree with kHeartWidth, by which Build spaced the hearts. With both at 50 the
  // step is 40: three hearts end at 120 and the marker lands at 140, the centre of the fourth.
  const float x = static_cast<float>(hearts * 50) * 0.8f;
  if (Label* label = heartLabel_.Get()) {
    if (maxed) {
      label->transform().SetLocalPosition({x - 30.0f, -44.0f, 0.0f});
      label->SetText(Tr(kHeartMaxKey));
    } else {
      label->transform().SetLocalPosition({x + 10.0f, -44.0f, 0.0f});
      label->SetText(std::to_string(heart.progress) + Tr(kHeartSeparatorKey) +
                     std::to_string(heart.need));
    }
  }
  if (Node* marker = heartMarker_.Get()) {
    marker->SetActive(!maxed);
    marker->transform().SetLocalPosition({x + kHeartWidth * 0.4f, 0.0f, 0.0f});
  }
}

void UI_UnitInfo::ShowSkill() {
  Node* root = skillRoot_.Get();
  Node* original = skillTemplate_.Get();
  CatUnit* cat = GetUnit();
  if (!root) return;
  // Icons of the previous cat are hidden and reused in order, and new ones are copied only when
  // the row runs out. A cat with two skills after one with four leaves the last two hidden.
  for (std::size_t i = 0; i < root->ChildCount(); ++i) root->GetChild(i)->SetActive(false);
  if (!cat || !original) return;
  // A cat without work gets -1 and is compared with each skill's subIndex like any other.
  const int workIndex = cat->work && cat->work->asset ? cat->work->asset->index.Get() : -1;
  std::size_t i = 0;
  for (const auto& [ability, level] : cat->data->skills) {
    Node* icon = i < root->ChildCount() ? root->GetChild(i) : nullptr;
    if (!icon) {
      icon = &Node::Instantiate(*original, root);
      icon->SetName("Skill" + std::to_string(i));
      // Added only when the icon is created; a reused icon already has its handler.
      OnClick(icon, [this] { UIOn_SkillInfo(); });
    }
    icon->transform().SetLocalPosition({static_cast<float>(i) * kSkillSpacing, 0.0f, 0.0f});
    icon->SetActive(true);
    // A reused icon may stand for a different ability now, so its id is written on each pass.
    if (auto* helper = icon->GetComponent<ButtonHelper>()) helper->id = ability;
    UiSprite* picture = SpriteOf(icon->GetChild(0));
    UiSprite* badge = SpriteOf(icon->GetChild(1));
    SetSprite(picture, kSkillIconPrefix + std::to_string(ability));
    const auto* row = AssetManager::Instance().Find<Entity_Ability>(ability);
    // Only abilities with more than one level have a badge and turn grey when the cat works
    // elsewhere. The other branch resets both, since a reused icon may still be grey or badged.
    if (row && row->maxLv > 1) {
      const bool greyed = workIndex != row->subIndex;
      if (picture) picture->SetGreyscale(greyed);
      if (badge) {
        badge->node().SetActive(true);
        SetSprite(badge, kSkillLevelPrefix + std::to_string(level.Get()));
        badge->SetGreyscale(greyed);
      }
    } else {
      if (picture) picture->SetGreyscale(false);
      if (badge) badge->node().SetActive(false);
    }
    ++i;
  }
}

void UI_UnitInfo::ShowEquipSlots() {
  if (Node* hint = hint_.Get()) hint->SetActive(false);
  CatUnit* cat = GetUnit();
  if (!cat) return;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    Node* button = slotButton(slot);
    // An absent button or picture ends up as a null sprite, which SetSprite ignores.
    SetSprite(SpriteOf(button ? button->GetChild(0) : nullptr),
              DataManager::Instance().Unit().GetEquipIconSprName(*cat->data, slot));
  }
  UI_Stage* hud = UI_Stage::Instance();
  if (hud && (hud->CheckTutorial(kGuideUnlockItem) || hud->CheckTutorial(kGuideEquipSlot)))
    hud->ShowGuideOn(slotButton(0), 0.0f, false);
}

// ---- buttons ----------------------------------------------------------------------------------

void UI_UnitInfo::UIOn_Equip() {
  CatUnit* cat = GetUnit();
  ButtonHelper* pressed = ButtonHelper::LastPressed();
  if (!cat || !pressed) return;
  // The id comes from whichever ButtonHelper was pressed last, so it is clamped to a valid slot.
  UIManager::Instance().OpenEquipInven(*cat, std::clamp(pressed->id, 0, kSlotCount - 1));
}

void UI_UnitInfo::UIOn_Units() {
  if (CatUnit* cat = GetUnit()) UIManager::Instance().OpenUnits(*cat);
}

void UI_UnitInfo::UIOn_HeartInfo() {
  if (CatUnit* cat = GetUnit()) UIManager::Instance().OpenHeartInfo(*cat);
}

// Passes just the cat; the ability that was pressed stands in the icon's ButtonHelper id.
void UI_UnitInfo::UIOn_SkillInfo() { UIManager::Instance().OpenSkillInfo(GetUnit()); }

void UI_UnitInfo::PrevUnit() { StepUnit(-1); }
void UI_UnitInfo::NextUnit() { StepUnit(1); }

void UI_UnitInfo::StepUnit(int step) {
  Spawn* stage = Spawn::Instance();
  CatUnit* cat = GetUnit();
  if (!stage || !cat) return;
  const auto& units = stage->GetUnits();
  const int count = static_cast<int>(units.size());
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (units[static_cast<std::size_t>(i)].get() == cat) at = i;
  // Wraps at both ends. From cat 0 of 4 a step of -1 gives -1 % 4 = -1, then -1 + 4 = 3, the last
  // cat; from 3 a step of 1 gives 0. The count cannot be zero, since GetUnit has just found a cat
  // in this list.
  const int target = ((at + step) % count + count) % count;
  // The room left behind keeps its moved pieces: they are saved before the next cat shows.
  if (isDirty_) DataManager::Instance().Store().Save(SavedValue::Units);
  // The feed is closed while curUnit_ still names the old cat; OnStartUI opens it again for the
  // new one and clears isDirty_.
  feed_->Closed();
  curUnit_ = units[static_cast<std::size_t>(target)].get();
  engine::Transform& root = node().transform();
  OnStartUI(root);
}

void UI_UnitInfo::SetName(const std::string& text) {
  CatUnit* cat = GetUnit();
  if (!cat) return;
  cat->data->name = text;
  // Saving the units also writes changes that were waiting for the screen to close, so none are
  // left pending.
  isDirty_ = false;
  DataManager::Instance().Store().Save(SavedValue::Units);
  ShowName();
}

// ---- petting ----------------------------------------------------------------------------------

engine::Routine UI_UnitInfo::PetCatLoop() {
  for (;;) {
    engine::Input& input = engine::Input::Instance();
    const bool held = input.GetMouseButtonHeld(0) || input.TouchCount() > 0;
    SampleMotion* motion = nullptr;
    // Fetched anew each frame, as the stage or its motion may go away between two frames.
    if (Spawn* stage = Spawn::Instance()) motion = stage->GetShowcase().Body().motion.Get();
    // The room view counts as UI because of the RoomTouch widget over it, so this test lets
    // petting through. If a held pointer slides off the UI, neither branch runs: the touch stays
    // as it was until the release.
    if (held && engine::UiSystem::IsPointerOverUi(0)) {
      if (!keyDown_) {
        keyDown_ = true;
      } else if (motion) {
        const auto point = input.MousePosition();
        motion->TouchOn({point.x, point.y});
      }
    } else if (!held && keyDown_) {
      keyDown_ = false;
      if (motion) motion->TouchOff();
    }
    co_await engine::Wait::NextFrame();
  }
}

}  // namespace game
