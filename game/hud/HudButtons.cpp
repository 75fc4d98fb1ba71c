/*
 * Creates the HUD's buttons, quick menu and buff row as nodes, then keeps their visibility, badges
 * and positions in step with the game data. Build has to run first: it fills the handles and the
 * badge pool that the other methods read, and those methods mostly return quietly while a handle
 * is empty. The Check methods turn saved data and built workplaces into flags, and SetDotMark
 * turns a flag into a pooled badge. The quick menu combines three of these flags into one badge,
 * and a routine folds it over several frames. Clicks go through UIButton to the UIOn_ methods,
 * which ask UIManager for a screen.
 */
#include "game/hud/HudButtons.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/hud/HudRoomView.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/StageHud.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/ScreenParts.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"

namespace game {
namespace {

// ---- layout, HUD units: the columns stay clear of the money bar and the offline gold ----
constexpr float kRightX = 460.0f;
constexpr float kLeftX = -460.0f;
constexpr float kRightTopY = 740.0f;
constexpr float kLeftTopY = 620.0f;
// Both columns run downward in this step: the right one sits at 740, 605, 470, 335 and 200, the
// left one at 620, 485, 350 and 215.
constexpr float kColumnStep = 135.0f;
constexpr float kBottomY = -820.0f;
// A fraction of the target's size, measured from its centre: on a 120-unit button the badge sits
// 36 units right and 36 up.
constexpr float kBadgeCorner = 0.3f;
constexpr float kIconSize = 84.0f;
constexpr float kBuffSize = 70.0f;
// Depth of the round faces. Icons are drawn one above it and the quick menu's background two below
// it, so changing it moves all three together.
constexpr int kButtonDepth = 10;

// Workplaces behind the quick menu's mini-game buttons.
constexpr int kTreasureWork = 3;
constexpr int kFishingWork = 10;
constexpr int kCraneWork = 14;
// The starter pack: until it is bought the shop always shows a badge.
constexpr int kStarterProduct = 9;

// An empty node used for grouping or as an anchor. It takes the parent's layer explicitly, and its
// position is local to the parent.
engine::Node& Group(std::string name, engine::Node& parent, float x, float y) {
  engine::Node& node = engine::Node::Create(std::move(name), &parent);
  node.SetLayer(parent.layer());
  node.transform().SetLocalPosition({x, y, 0.0f});
  return node;
}

// The badge on target or below it that is in use: a hidden button keeps its badge, so the
// search looks through hidden parents too.
UI_DotMark* FindBadge(engine::Node& target) {
  // The walk can't be cut short, so the test on found makes the first match win. A badge node that
  // is itself switched off doesn't count, while one under a switched-off parent does.
  UI_DotMark* found = nullptr;
  target.ForEachInTree([&found](engine::Node& node) {
    if (found || !node.activeSelf()) return;
    if (auto* mark = node.GetComponent<UI_DotMark>()) found = mark;
  });
  return found;
}

// Prefers the target's own sprite over one further down, so a round button is measured by its face
// and not by its smaller icon.
engine::UiSprite* SpriteOf(engine::Node& target) {
  if (auto* own = target.GetComponent<engine::UiSprite>()) return own;
  return target.GetComponentInChildren<engine::UiSprite>(true);
}

// Accepts null, so callers can pass a handle's node without testing it first.
void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace

// ---- creation ----

engine::Node& HudButtons::RoundButton(engine::Node& parent, std::string name, std::string_view icon,
                                      float x, float y, void (HudButtons::*click)()) {
  // The face carries the sprite, the pointer area and the UIButton. The icon is made next, before
  // anything else is added below the face, which makes it child 0; Finish relies on that to find
  // the arrow.
  engine::UiSprite& face =
      ScreenParts::Picture(parent, "btn_round", x, y, kButtonSize, kButtonSize, kButtonDepth);
  face.node().SetName(std::move(name));
  face.SetReceivesPointer(true);
  ScreenParts::Picture(face.node(), icon, 0.0f, 4.0f, kIconSize, kIconSize, kButtonDepth + 1);
  auto& button = face.node().AddComponent<UIButton>();
  // A null click leaves the button without a handler, for buttons wired elsewhere. The lambda
  // holds this component's raw pointer, so the button must not be clicked after the component is
  // gone.
  if (click) button.onClick.Add([this, click] { (this->*click)(); });
  return face.node();
}

void HudButtons::Build(StageHud& owner) {
  // Kept as a plain pointer and read again on each recipe click, so the owner must outlive this
  // component.
  owner_ = &owner;
  engine::Node& root = node();
  engine::Node& templates = Group("Templates", root, 0.0f, 0.0f);
  // Switching the parent off hides the templates while their own active flags stay on, so a copy
  // placed under an active parent shows at once.
  templates.SetActive(false);
  dotMarkTemplate_ = &UI_DotMark::Build(&templates).node();
  // The pool copies the template made just above, so the order matters. Until the pool exists,
  // SetDotMark can't put up a new badge.
  dotMarkPool_ = std::make_unique<TransformPool>(dotMarkTemplate_.Get(), &root);

  // Each later button lowers y inside its own call, so the order of these statements is the order
  // on screen, and moving one shifts its neighbours.
  float y = kRightTopY;
  shopButton_ = &RoundButton(root, "Shop", "icon_shop", kRightX, y, &HudButtons::UIOn_Shop);
  boardButton_ =
      &RoundButton(root, "Board", "icon_quest", kRightX, y -= kColumnStep, &HudButtons::UIOn_Quest);
  collectionButton_ = &RoundButton(root, "Collection", "icon_trophy", kRightX, y -= kColumnStep,
                                   &HudButtons::UIOn_Collection);
  eventButton_ = &RoundButton(root, "Event", "icon_calendar", kRightX, y -= kColumnStep,
                              &HudButtons::UIOn_EventBeginner);
  mailButton_ =
      &RoundButton(root, "Mail", "icon_mail", kRightX, y -= kColumnStep, &HudButtons::UIOn_Mail);
  // Shown only while the event runs, and while there is mail.
  eventButton_->SetActive(false);
  mailButton_->SetActive(false);

  y = kLeftTopY;
  recipeButton_ = &RoundButton(root, "Recipe", "icon_recipe", kLeftX, y, &HudButtons::UIOn_Recipe);
  noticeButton_ = &RoundButton(root, "Notice", "icon_exclamation", kLeftX, y -= kColumnStep,
                               &HudButtons::UIOn_Notice);
  catsButton_ =
      &RoundButton(root, "Cats", "cat_00", kLeftX, y -= kColumnStep, &HudButtons::UIOn_Cats);
  unitEquipsButton_ = &RoundButton(root, "UnitEquips", "icon_outfit", kLeftX, y -= kColumnStep,
                                   &HudButtons::UIOn_UnitEquips);

  // The build row along the bottom; the build mode gives these their clicks.
  buildButton_ = &RoundButton(root, "Build", "icon_build", 0.0f, kBottomY, nullptr);
  buildButton_->transform().SetLocalScale(engine::Vec3(1.3f));
  moveModeButton_ = &RoundButton(root, "MoveMode", "icon_arrow", kRightX, kBottomY, nullptr);
  groundButton_ =
      &RoundButton(root, "Ground", "icon_map", kRightX, kBottomY + kColumnStep, nullptr);
  engine::Node& movePanel = Group("MoveModePanel", root, 0.0f, kBottomY);
  // Has to stay the first child of the panel, because the exit button is looked up by index.
  RoundButton(movePanel, "Exit", "icon_close", 0.0f, 0.0f, nullptr);
  movePanel.SetActive(false);
  moveModePanel_ = &movePanel;

  BuildQuickMenu(root);
  BuildBuffRow(root, templates);
}

void HudButtons::BuildQuickMenu(engine::Node& root) {
  // Child 0 the fold button, child 1 the background, child 2 the buttons inside.
  engine::Node& panel = Group("QuickMenu", root, kLeftX, kBottomY);
  // The fold code reaches the panel's parts by index, so the three children must be created in
  // this order.
  quickMenuPanel_ = &panel;
  engine::Node& toggle = RoundButton(panel, "QuickMenuButton", "icon_arrow_up", 0.0f, 0.0f,
                                     &HudButtons::OnButton_QuickMenu);
  // Its arrow is child 0, as the icon of a round button; child 1 anchors its badge.
  Group("BadgeAnchor", toggle, kBadgeCorner * kButtonSize, kBadgeCorner * kButtonSize);
  quickMenuButton_ = &toggle;

  engine::UiSprite& back =
      ScreenParts::Frame(panel, "panel_cream", 0.0f, -kMenuClosedHeight * 0.5f, kButtonSize + 20.0f,
                         kMenuClosedHeight, kButtonDepth - 2);
  back.node().SetName("Background");
  // Grows upward from the fold button's place.
  back.SetPivot({0.5f, 0.0f});
  // Hidden while folded. With its pivot on the lower edge at -40, the closed height of 80 spans
  // -40 to 40 around the fold button.
  back.node().SetActive(false);

  // The five buttons start on one spot, since Prepare stacks the active ones at each opening. The
  // three mini-game buttons stay off until their workplace is found; the other two stay on.
  engine::Node& set = Group("Buttons", panel, 0.0f, 0.0f);
  treasureButton_ =
      &RoundButton(set, "Treasure", "icon_equipment_box", 0.0f, 0.0f, &HudButtons::UIOn_Gacha);
  fishingButton_ =
      &RoundButton(set, "Fishing", "icon_fishing_rod", 0.0f, 0.0f, &HudButtons::UIOn_Fishing);
  craneButton_ = &RoundButton(set, "Crane", "icon_claw", 0.0f, 0.0f, &HudButtons::UIOn_Crane);
  RoundButton(set, "UnitBuff", "icon_heart", 0.0f, 0.0f, &HudButtons::UIOn_UnitBuff);
  RoundButton(set, "Option", "icon_settings", 0.0f, 0.0f, &HudButtons::UIOn_Option);
  treasureButton_->SetActive(false);
  fishingButton_->SetActive(false);
  craneButton_->SetActive(false);
  set.SetActive(false);
}

void HudButtons::BuildBuffRow(engine::Node& root, engine::Node& templates) {
  buffIconRow_ = &Group("BuffIcons", root, -60.0f, 790.0f);
  // Its own sprite is the round backing; child 0 the picture of the kind.
  engine::Node& icon = Group("BuffIcon", templates, 0.0f, 0.0f);
  auto& backing = icon.AddComponent<engine::UiSprite>();
  backing.SetSprite(&engine::AtlasLibrary::Instance().FindSprite(ScreenParts::kAtlas, "btn_round"));
  backing.SetSize({kBuffSize, kBuffSize});
  backing.SetDepth(kButtonDepth);
  backing.SetReceivesPointer(true);
  ScreenParts::Picture(icon, "icon_star", 0.0f, 2.0f, kBuffSize * 0.7f, kBuffSize * 0.7f,
                       kButtonDepth + 1);
  // The id is a placeholder that matches no real kind. ShowBuffIcon writes the kind into each copy
  // and gives it its own click handler.
  icon.AddComponent<ButtonHelper>().id = -1;
  icon.AddComponent<UIButton>();
  buffIconTemplate_ = &icon;
}

// ---- badges ----

void HudButtons::SetDotMark(engine::Node* target, bool on) {
  // Works on the badge's presence, so repeated calls are harmless: on with a badge resets its
  // scale, off without one does nothing, and a second badge is not added.
  if (!target) return;
  if (UI_DotMark* mark = FindBadge(*target)) {
    if (on) {
      mark->transform().SetLocalScale(engine::Vec3(1.0f));
    } else if (dotMarkPool_) {
      dotMarkPool_->ReturnToPool(&mark->node());
    } else {
      mark->node().SetActive(false);
    }
    return;
  }
  if (!on || !dotMarkPool_) return;
  engine::Node* badge = dotMarkPool_->GetFromPool();
  if (!badge) return;
  // Measured before the badge joins it: the badge's own dot is no sprite of the target.
  engine::Vec3 at{0.0f};
  if (engine::UiSprite* sprite = SpriteOf(*target)) {
    // A target with no sprite, such as the quick menu's anchor, keeps the offset at zero, so the
    // badge sits right on the anchor.
    at = {kBadgeCorner * sprite->width(), kBadgeCorner * sprite->height(), 0.0f};
  }
  // A pooled badge may come from another button, so parent, layer, position and scale are all set
  // anew.
  badge->SetParent(target, false);
  badge->SetLayer(target->layer());
  badge->transform().SetLocalPosition(at);
  badge->transform().SetLocalScale(engine::Vec3(1.0f));
}

// One free try is enough here, unlike fishing and crane, which wait for a full count. Without a
// record the flag and badge stay as they were.
void HudButtons::CheckFreeTreasure(bool alsoQuickMenu) {
  const std::shared_ptr<WorkData> record =
      DataManager::Instance().Work().GetWorkData(kTreasureWork);
  if (!record) return;
  freeTreasureReady_ = record->count > 0;
  SetDotMark(treasureButton(), freeTreasureReady_);
  if (alsoQuickMenu) CheckQuickMenuDotMark();
}

namespace {

// Tries full on a built mini-game workplace; none while it is not built. A workplace whose row
// is missing has no known limit and never shows a badge.
std::optional<bool> TriesFull(int workIndex) {
  const Spawn* stage = Spawn::Instance();
  const WorkPlace* work = stage ? stage->GetWork(workIndex) : nullptr;
  // None is different from false: the callers return on it and leave both flag and badge
  // untouched, whereas false takes the badge away.
  if (!work || !work->data) return std::nullopt;
  if (!work->asset) return false;
  // A count above the limit is full too: with a limit of 3, a count of 2 gives no badge, while 3
  // and 4 do.
  return work->data->count >= work->asset->maxValue;
}

}  // namespace

void HudButtons::CheckFishing(bool alsoQuickMenu) {
  const std::optional<bool> full = TriesFull(kFishingWork);
  if (!full) return;
  fishingReady_ = *full;
  SetDotMark(fishingButton(), fishingReady_);
  if (alsoQuickMenu) CheckQuickMenuDotMark();
}

void HudButtons::CheckCrane(bool alsoQuickMenu) {
  const std::optional<bool> full = TriesFull(kCraneWork);
  if (!full) return;
  craneReady_ = *full;
  SetDotMark(craneButton(), craneReady_);
  if (alsoQuickMenu) CheckQuickMenuDotMark();
}

// The badge goes on the anchor, not on the fold button itself, so Finish can hide it with the
// anchor while the menu is open. It reads the stored flags, so the three tests must have refreshed
// them beforehand.
void HudButtons::CheckQuickMenuDotMark() {
  engine::Node* toggle = quickMenuButton();
  if (!toggle || toggle->ChildCount() < 2) return;
  SetDotMark(toggle->GetChild(1), freeTreasureReady_ || fishingReady_ || craneReady_);
}

// A negative quest index means nothing to claim. Quests and the mission board share one badge, so
// either lights it and both must be done to clear it.
void HudButtons::CheckBoardAll() {
  QuestRules& quests = DataManager::Instance().Quest();
  SetDotMark(boardButton(), quests.FindClaimableQuest() >= 0 || quests.IsMissionBoardClaimable());
}

void HudButtons::CheckBoard(bool on) { SetDotMark(boardButton(), on); }

void HudButtons::SetCollectionDotMark(bool on) { SetDotMark(collectionButton(), on); }

void HudButtons::ShowBuildDotMark() { SetDotMark(buildButton(), true); }

// Mail shows through the button's visibility and not through a badge. The early return leaves the
// button as it is, which is hidden after Build.
void HudButtons::CheckMail() {
  DataManager& data = DataManager::Instance();
  // A new town gets no mail button until its third workplace.
  if (data.Work().GetWorkDataList().size() <= 2) return;
  Show(mailButton(), !data.Data().mails.empty());
}

void HudButtons::CheckShopDotMark() {
  DataManager& data = DataManager::Instance();
  // Once the pack is bought, the badge depends on unopened boxes: a single gold or energy box
  // above zero lights it.
  bool on = !data.Shop().IsAlreadyPurchase(kStarterProduct);
  if (!on) {
    const GameData& player = data.Data();
    for (const auto& count : player.goldBoxes) on = on || count > 0;
    for (const auto& count : player.energyBoxes) on = on || count > 0;
  }
  SetDotMark(shopButton(), on);
}

void HudButtons::CheckEvent() {
  DataManager& data = DataManager::Instance();
  const bool running = data.EventPass().IsEnableMainEvent();
  Show(eventButton(), running);
  if (!running) return;
  const EventPassData& pass = data.Data().eventPass;
  // Compares progress with the length of the premium list: with 5 entries, progress 4 gives no
  // badge and 5 does. The deny flag holds the badge back, and a change to it shows at the next
  // call of this method.
  const bool waiting = pass.progress >= static_cast<int>(pass.claimedPremium.size());
  SetDotMark(eventButton(), waiting && !eventDeny_);
}

// ---- quick menu ----

void HudButtons::OnButton_QuickMenu() {
  // Flipped before the fold starts, so quickMenuOpen already tells the new state while the
  // background is still moving.
  quickMenuOpen_ = !quickMenuOpen_;
  // A click mid-way turns the running fold round: what is drawn follows the flag.
  if (expandRoutine_) StopRoutine(expandRoutine_);
  expandRoutine_ = StartRoutine(ExpandRoutine(quickMenuOpen_));
}

void HudButtons::CloseQuickMenu() {
  // Toggles only from open, and the flag turns at once, so a second call during the fold does
  // nothing.
  if (quickMenuOpen_) OnButton_QuickMenu();
}

void HudButtons::Prepare(bool open, engine::UiSprite& back, engine::Node& toggle, engine::Node& set,
                         float& width, float& height, float& target) {
  // Reads the size drawn now, so a closing that interrupts an opening shrinks from where the
  // background stands.
  width = back.width();
  height = back.height();
  back.node().SetActive(true);
  toggle.SetActive(false);
  target = kMenuClosedHeight;
  if (!open) {
    set.SetActive(false);
    return;
  }
  // Starts at two for the buff and option buttons, which are active from the start; each built
  // mini-game workplace adds one.
  int count = 2;
  const Spawn* stage = Spawn::Instance();
  const std::pair<int, engine::Node*> games[] = {{kTreasureWork, treasureButton()},
                                                 {kFishingWork, fishingButton()},
                                                 {kCraneWork, craneButton()}};
  for (const auto& [index, button] : games) {
    if (!stage || !stage->GetWork(index) || !button) continue;
    button->SetActive(true);
    ++count;
  }
  // Only active buttons take a slot. With fishing not built, treasure is at 0, crane at 130, the
  // buff button at 260 and options at 390.
  int n = 0;
  for (std::size_t i = 0; i < set.ChildCount(); ++i) {
    engine::Node* child = set.GetChild(i);
    if (!child->activeSelf()) continue;
    child->transform().SetLocalPosition({0.0f, static_cast<float>(n++) * kMenuStep, 0.0f});
  }
  height = kMenuClosedHeight;
  // Room for the stack plus the fold button above it: two buttons give 360, all five give 750.
  target = static_cast<float>(count) * kMenuStep + 100.0f;
}

engine::Routine HudButtons::ExpandRoutine(bool open) {
  engine::Node* panel = quickMenuPanel();
  if (!panel || panel->ChildCount() < 3) co_return;
  // Held as handles because the nodes may be destroyed during a wait. The raw pointers below stay
  // inside a block that ends before the first wait.
  engine::Handle<engine::Node> toggle = panel->GetChild(0);
  engine::Handle<engine::Node> set = panel->GetChild(2);
  engine::Handle<engine::UiSprite> back = panel->GetChild(1)->GetComponent<engine::UiSprite>();
  float width = 0.0f;
  float height = 0.0f;
  float target = kMenuClosedHeight;
  {
    engine::UiSprite* backNow = back.Get();
    engine::Node* toggleNow = toggle.Get();
    engine::Node* setNow = set.Get();
    if (!backNow || !toggleNow || !setNow) co_return;
    Prepare(open, *backNow, *toggleNow, *setNow, width, height, target);
  }

  // The exact comparison relies on MoveTowards landing on the target. Growing from 80 to 360 at
  // 5000 units a second takes about 0.06 seconds.
  while (height != target) {
    height = engine::MoveTowards(height, target, engine::Time::deltaTime() * kMenuSpeed);
    if (engine::UiSprite* sprite = back.Get()) sprite->SetSize({width, height});
    // No wait after the last step, so Finish runs in the same frame in which the background gets
    // its final height.
    if (height != target) co_await engine::Wait::NextFrame();
  }

  engine::Node* button = toggle.Get();
  if (!button) co_return;
  Finish(open, *button, target);
  expandRoutine_ = {};
}

void HudButtons::Finish(bool open, engine::Node& button, float target) {
  engine::Node* panel = quickMenuPanel();
  engine::Node* set = panel ? panel->GetChild(2) : nullptr;
  engine::Node* backNode = panel ? panel->GetChild(1) : nullptr;
  engine::Node* arrowNode = button.GetChild(0);
  engine::Node* anchor = button.GetChild(1);
  auto* arrow = arrowNode ? arrowNode->GetComponent<engine::UiSprite>() : nullptr;
  if (open) {
    // For a target of 360 the background reaches from -40 to 320 and the fold button goes to 280,
    // 40 below the upper edge, just as when closed.
    button.transform().SetLocalPosition({0.0f, target - kMenuClosedHeight, 0.0f});
    Show(set, true);
    if (arrow) arrow->SetFlip(engine::UiSprite::Flip::Vertical);
    // While the menu is open the mini-game buttons show their own badges, so the combined one is
    // hidden with its anchor and returns on closing.
    Show(anchor, false);
  } else {
    button.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Show(backNode, false);
    if (arrow) arrow->SetFlip(engine::UiSprite::Flip::None);
    Show(anchor, true);
  }
  button.SetActive(true);
}

// ---- screens ----

void HudButtons::UIOn_Cats() {
  Spawn* stage = Spawn::Instance();
  if (!stage || stage->GetUnits().empty()) {
    engine::LogWarning("HUD: the town has no cat yet; the cat list stays closed");
    return;
  }
  // The cat whose room was last shown, while it is still in the town; else the first cat.
  CatUnit* cat = stage->GetUnits().front().get();
  // The loop only compares pointers, so a focus that is empty or no longer in the town matches
  // nothing and the first cat stays chosen.
  if (UI_Stage* hud = UI_Stage::Instance()) {
    for (const auto& unit : stage->GetUnits())
      if (unit.get() == hud->roomView().focusUnit()) cat = unit.get();
  }
  UIManager::Instance().OpenUnits(*cat);
}

void HudButtons::UIOn_UnitEquips() { UIManager::Instance().OpenUnitEquips(); }

void HudButtons::UIOn_Recipe() {
  const WorkPlace* work = owner_ ? owner_->SelectedWork() : nullptr;
  // The open sub-menu's workplace picks the recipe tab; with none open, or one without data, -1 is
  // passed.
  const int tab = work && work->data ? FoodRules::GetFoodCategoryByWork(work->data->workIndex) : -1;
  UIManager::Instance().OpenRecipe(tab);
}

void HudButtons::UIOn_Quest() { UIManager::Instance().OpenQuest(); }
void HudButtons::UIOn_Fishing() { UIManager::Instance().OpenFishing(); }
void HudButtons::UIOn_Crane() { UIManager::Instance().OpenCrane(); }
void HudButtons::UIOn_Gacha() { UIManager::Instance().OpenGacha(); }
void HudButtons::UIOn_OfflineGold() { UIManager::Instance().OpenOfflineGold(); }
void HudButtons::UIOn_Option() { UIManager::Instance().OpenOption(); }
void HudButtons::UIOn_Shop() { UIManager::Instance().OpenShop(0, 0); }
void HudButtons::UIOn_Mail() { UIManager::Instance().OpenMail(); }
void HudButtons::UIOn_SpecialOrder() { UIManager::Instance().OpenSpecialOrder(); }
void HudButtons::UIOn_UnitBuff() { UIManager::Instance().OpenUnitBuff(); }
void HudButtons::UIOn_Collection() { UIManager::Instance().OpenCollection(); }
void HudButtons::UIOn_Notice() { UIManager::Instance().OpenNotice(); }
void HudButtons::UIOn_EventBeginner() { UIManager::Instance().OpenEventBeginner(); }

// ---- buff icons ----

std::string HudButtons::BuffSprite(int kind) {
  switch (kind) {
    case 0:
      return "icon_heart";
    case 1:
      return "icon_star";
    case 2:
      return "icon_clock";
    default:
      return "";
  }
}

void HudButtons::ShowBuffIcon(bool on, int kind) {
  engine::Node* row = buffIconRow();
  if (!row) return;
  engine::Node* icon = nullptr;
  // Hidden icons are searched too, so a kind shown again reuses its icon and each kind has at most
  // one in the row.
  for (std::size_t i = 0; i < row->ChildCount() && !icon; ++i) {
    engine::Node* child = row->GetChild(i);
    if (auto* helper = child->GetComponent<ButtonHelper>(); helper && helper->id == kind)
      icon = child;
  }
  if (on) {
    if (!icon && buffIconTemplate_.Get()) {
      icon = &engine::Node::Instantiate(*buffIconTemplate_.Get(), row);
      const std::string sprite = BuffSprite(kind);
      if (auto* picture = icon->GetChild(0)->GetComponent<engine::UiSprite>())
        picture->SetSprite(
            &engine::AtlasLibrary::Instance().FindSprite(ScreenParts::kAtlas, sprite));
      icon->GetComponent<ButtonHelper>()->id = kind;
      // Added once, when the icon is made; adding it on each show would open the info several
      // times per click. Kind and sprite are captured by value because the handler outlives this
      // call.
      icon->GetComponent<UIButton>()->onClick.Add(
          [kind, sprite] { UIManager::Instance().OpenBuffInfo(kind, sprite); });
    }
    Show(icon, true);
  } else {
    Show(icon, false);
  }
  // Runs after showing and hiding alike, so the row closes its gaps: with three icons and the
  // middle one hidden, the others sit at 0 and 80. The order is that of creation, not of kind.
  int n = 0;
  for (std::size_t i = 0; i < row->ChildCount(); ++i) {
    engine::Node* child = row->GetChild(i);
    if (!child->activeSelf()) continue;
    child->transform().SetLocalPosition({static_cast<float>(n++) * kBuffStep, 0.0f, 0.0f});
  }
}

}  // namespace game
