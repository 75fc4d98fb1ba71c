/*
 * Builds the town HUD's come-and-go pieces once as hidden nodes, then shows, fills and hides them
 * as game events and taps arrive. Build fixes the order of children, and the later methods find
 * their nodes by that child index, so the two must change together. The class keeps handles and
 * looks them up at each use, so a node that is gone turns most calls into a no-op. Work that lasts
 * longer than a frame runs as routines started on hud_, guarded by specialOrderBusy_,
 * doubleSpeedOn_ and noticeRoutine_. Ad rewards come back through callbacks that hold a handle to
 * the UI_Stage and re-enter through events().
 */
#include "game/hud/HudEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/text/NumberText.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudSparkle.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenParts.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/Control.h"
#include "game/stage/Spawn.h"
#include "game/stage/motion/MoveTargetPos.h"

namespace game {
namespace {

// ---- layout, HUD units: the column under the notice button, the right side under the mail
// button, and Bolu where the offline gold shows (the two never show together) ----
constexpr engine::Vec3 kSideIconsAt{-460.0f, 340.0f, 0.0f};
constexpr float kSideIconSize = 96.0f;
constexpr engine::Vec3 kOrderAt{430.0f, 30.0f, 0.0f};
constexpr engine::Vec3 kSpeedIn{440.0f, -170.0f, 0.0f};
constexpr engine::Vec3 kSpeedOut{700.0f, -170.0f, 0.0f};
constexpr int kSpeedSlide = 1800;  // units a second
constexpr engine::Vec3 kBoluAt{-420.0f, 750.0f, 0.0f};
constexpr engine::Vec3 kBoluDialogAt{320.0f, -300.0f, 0.0f};
// The showcase cat stands on the bar's edge beside Bolu, turned toward the town.
constexpr engine::Vec3 kBoluCatBeside{106.0f, -66.0f, 100.0f};
constexpr engine::Vec3 kBoluCatTurn{-10.0f, 150.0f, -10.0f};
// Parking spot for the showcase cat, far above the 1920-unit-high screen.
constexpr engine::Vec3 kSampleCatAway{0.0f, 10000.0f, 0.0f};
// Number of coins in the flying effect only; the gold itself is paid by the data manager's rules.
// The same goes for kOrderCoins.
constexpr int kBoluCoins = 25;
constexpr int kOrderCoins = 12;
constexpr int kBoluTutorial = 8;
constexpr int kToastHeight = 600;
// Base depth of everything here. The other widgets stay within 6 steps of it, while Bolu's dialog
// starts 20 steps up to lie over them.
constexpr int kDepth = 10;

constexpr engine::Color kInk = GameManager::activeFontColor;
constexpr engine::Color kOutline = GameManager::whiteColor;

std::string Text(std::string_view key) { return engine::Localization::Instance().Get(key); }

// A text of the tables with "{0}" and "{1}" filled in.
std::string Fill(std::string_view key, const std::string& first, const std::string& second) {
  // Each mark is replaced once, at its first place, and 3 is the length of a mark. A text "{0}:
  // {1}" with "Fish" and "12" becomes "Fish: 12"; a text without a mark stays as it is.
  std::string text = Text(key);
  for (const auto& [mark, value] : {std::pair{"{0}", first}, std::pair{"{1}", second}}) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, 3, value);
  }
  return text;
}

engine::Node& Group(std::string name, engine::Node& parent, const engine::Vec3& at) {
  engine::Node& node = engine::Node::Create(std::move(name), &parent);
  // A new node is put on its parent's layer here, and the position is relative to the parent.
  node.SetLayer(parent.layer());
  node.transform().SetLocalPosition(at);
  return node;
}

engine::Label& Words(engine::Node& parent, std::string name, float x, float y, float width,
                     float height, int fontSize, int depth) {
  // The label is made with no text, so the caller sets it at once or when its event comes.
  engine::Label& label = ScreenParts::Text(parent, "", x, y, width, height, fontSize, kInk, depth);
  label.node().SetName(std::move(name));
  label.SetEffect(engine::TextEffect::Outline, kOutline, 3);
  return label;
}

// A round HUD button with its picture as child 0; click runs on a tap.
engine::Node& RoundButton(engine::Node& parent, std::string name, std::string_view icon, float x,
                          float y, float size, std::function<void()> click, int depth = kDepth) {
  engine::UiSprite& face = ScreenParts::Picture(parent, "btn_round", x, y, size, size, depth);
  face.node().SetName(std::move(name));
  face.SetReceivesPointer(true);
  // The picture is 72% of the face, so a 96-unit button gets a 69-unit icon, one depth step above
  // the face.
  ScreenParts::Picture(face.node(), icon, 0.0f, 3.0f, size * 0.72f, size * 0.72f, depth + 1);
  face.node().AddComponent<UIButton>().onClick.Add(std::move(click));
  return face.node();
}

void SetSprite(engine::Node* node, const std::string& sprite) {
  // A null node, or one without a sprite, is skipped, so callers can pass GetChild results
  // straight in.
  auto* picture = node ? node->GetComponent<engine::UiSprite>() : nullptr;
  if (picture)
    picture->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(ScreenParts::kAtlas, sprite));
}

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

void Play(engine::Node* node) {
  if (auto* sparkle = node ? node->GetComponent<HudSparkle>() : nullptr) sparkle->Play();
}

// Where the node stands in HUD units: its offsets summed up to the HUD's origin.
engine::Vec3 HudPoint(const engine::Node& node, const engine::Node* origin) {
  // Only local offsets are added, so a scale or rotation on the way up is ignored. The origin's
  // own offset is left out, and a null origin sums up to the tree's root. Bolu's dialog at (320,
  // -300) under Bolu at (-420, 750) gives (-100, 450).
  engine::Vec3 at{0.0f};
  for (const engine::Node* n = &node; n && n != origin; n = n->parent())
    at += n->transform().localPosition();
  return {at.x, at.y, 0.0f};
}

}  // namespace

HudEvents::HudEvents(UI_Stage& hud) : hud_(hud) {}

// ---- creation ----

void HudEvents::Build(engine::Node& uiRoot, engine::Node& hudRoot) {
  // One group of its own: the HUD's return shows its groups, and these show by their events.
  engine::Node& events = Group("Events", hudRoot, engine::Vec3{0.0f});
  BuildSideIcons(events);
  BuildSpecialOrder(events);
  BuildDoubleSpeed(events);
  BuildBolu(events);
  // The marker hangs under uiRoot, not the Events group, so hiding the HUD root's groups doesn't
  // reach it; ShowOverTown switches it.
  BuildMissionMarker(uiRoot);
}

void HudEvents::BuildSideIcons(engine::Node& parent) {
  engine::Node& column = Group("SideIcons", parent, kSideIconsAt);
  sideIcons_ = &column;
  // The order of creation is what missionIcon, frogIcon and ghostIcon rely on: children 0, 1 and
  // 2. A new icon belongs after them.
  engine::Node& mission = RoundButton(column, "PhotoMission", "icon_camera", 0.0f, 0.0f,
                                      kSideIconSize, [this] { GotoUnitMission(); });
  // The helper's id carries the picked cat's index in Spawn's unit list from ShowScreenShotMission
  // to GotoUnitMission.
  mission.AddComponent<ButtonHelper>().id = 0;
  RoundButton(column, "Frog", "icon_frog", 0.0f, 0.0f, kSideIconSize, [this] { GotoFrog(); });
  RoundButton(column, "Ghost", "icon_ghost", 0.0f, 0.0f, kSideIconSize, [this] { GotoGhost(); });
  // All three are made at the same spot and hidden; ArrangeSideIcons spreads them when one is
  // shown.
  for (std::size_t i = 0; i < column.ChildCount(); ++i) column.GetChild(i)->SetActive(false);
}

void HudEvents::BuildMissionMarker(engine::Node& uiRoot) {
  engine::Node& marker = Group("MissionMarker", uiRoot, engine::Vec3{0.0f});
  missionMarker_ = &marker;
  engine::Node& follow = Group("Follow", marker, engine::Vec3{0.0f});
  // The follow component sits on this inner node and the pin is its child, so the pin keeps its
  // 90-unit lift above the followed point.
  follow.AddComponent<UIFollowTarget>();
  // Floats over the head; a tap asks for the photo without moving the camera.
  engine::UiSprite& pin =
      ScreenParts::Picture(follow, "event_photo_marker", 0.0f, 90.0f, 96.0f, 96.0f, kDepth);
  pin.SetReceivesPointer(true);
  pin.node().AddComponent<UIButton>().onClick.Add([this] { GotoUnitMissionNoTracking(); });
  // Stays off until ShowScreenShotMission has given it a head to follow.
  follow.SetActive(false);
}

void HudEvents::BuildSpecialOrder(engine::Node& parent) {
  engine::UiSprite& panel =
      ScreenParts::Frame(parent, "panel_cream", kOrderAt.x, kOrderAt.y, 200.0f, 196.0f, kDepth);
  panel.node().SetName("SpecialOrder");
  panel.SetReceivesPointer(true);
  panel.node().AddComponent<UIButton>().onClick.Add([this] {
    if (HudButtons* buttons = hud_.buttons()) buttons->UIOn_SpecialOrder();
  });
  engine::Node& root = panel.node();
  specialOrderPanel_ = &root;

  // 0: the order's picture: its food, its category's frame, the fulfilled tick.
  engine::Node& icon = Group("Icon", root, {0.0f, 26.0f, 0.0f});
  // Child 0 is the food, 1 the frame and 2 the tick; ShowSpecialOrder_Coroutine addresses them by
  // these numbers. Depth, not child order, puts the food over the frame and the tick over both.
  ScreenParts::Picture(icon, "food_fish_onigiri", 0.0f, 2.0f, 88.0f, 88.0f, kDepth + 3);
  ScreenParts::Picture(icon, "order_frame_0", 0.0f, 0.0f, 118.0f, 118.0f, kDepth + 2);
  ScreenParts::Picture(icon, "icon_check", 44.0f, -36.0f, 60.0f, 60.0f, kDepth + 4)
      .node()
      .SetActive(false);
  // 1: a delivery's sparkle; 2: the completion's.
  Group("Sparkle", root, {0.0f, 26.0f, 0.0f})
      .AddComponent<HudSparkle>()
      .Make("icon_star", 6, 90.0f, 34.0f, kDepth + 5);
  Group("Complete", root, {0.0f, 26.0f, 0.0f})
      .AddComponent<HudSparkle>()
      .Make("icon_gold", 10, 140.0f, 44.0f, kDepth + 6);
  // 3: the delivered share; 4: its count.
  engine::UiSprite& back =
      ScreenParts::Frame(root, "bar_back", 0.0f, -62.0f, 172.0f, 40.0f, kDepth + 1);
  back.node().SetName("Bar");
  engine::UiSprite& fill =
      ScreenParts::Frame(back.node(), "bar_fill", -80.0f, 0.0f, 160.0f, 28.0f, kDepth + 2);
  // With the pivot on its left edge at x = -80, the 160-unit fill spans -80 to 80 when full and
  // grows to the right from a fixed edge.
  fill.SetPivot({0.0f, 0.5f});
  auto& bar = back.node().AddComponent<engine::ProgressBar>();
  bar.SetForeground(&fill);
  bar.SetValue(0.0f);
  orderBar_ = &bar;
  orderCount_ = &Words(root, "Count", 0.0f, -62.0f, 160.0f, 36.0f, 30, kDepth + 3);
  root.SetActive(false);
}

void HudEvents::BuildDoubleSpeed(engine::Node& parent) {
  // Made where it waits, off the screen's edge, so that is where it slides back to.
  engine::Node& offer = Group("DoubleSpeed", parent, kSpeedOut);
  RoundButton(offer, "Button", "icon_double_speed", 0.0f, 0.0f, 124.0f,
              [this] { OnClickDoubleSpeed(); });
  ScreenParts::Picture(offer, "icon_ad", 42.0f, 40.0f, 50.0f, 50.0f, kDepth + 2);
  engine::UiSprite& tag =
      ScreenParts::Frame(offer, "panel_cream", 0.0f, -92.0f, 150.0f, 48.0f, kDepth + 1);
  Words(tag.node(), "Label", 0.0f, 0.0f, 136.0f, 40.0f, 28, kDepth + 2)
      .SetText(Text("event_double_speed_offer"));
  auto& slide = offer.AddComponent<MoveTargetPos>();
  // The way in is 700 - 440 = 260 units, about 0.14 seconds at 1800 units a second.
  slide.targetPos = kSpeedIn;
  slide.speed = kSpeedSlide;
  slide.hideAtOrigin = true;
  offer.SetActive(false);
  doubleSpeedButton_ = &slide;

  // The countdown stands where the offer was; its label is child 0.
  engine::UiSprite& timer = ScreenParts::Frame(parent, "panel_cream", kSpeedIn.x - 20.0f,
                                               kSpeedIn.y, 210.0f, 84.0f, kDepth);
  timer.node().SetName("DoubleSpeedTimer");
  doubleSpeedLabel_ = &Words(timer.node(), "Time", 30.0f, 0.0f, 130.0f, 56.0f, 36, kDepth + 2);
  ScreenParts::Picture(timer.node(), "icon_double_speed", -66.0f, 2.0f, 70.0f, 70.0f, kDepth + 1);
  timer.node().SetActive(false);
  doubleSpeedTimer_ = &timer.node();
}

void HudEvents::BuildBolu(engine::Node& parent) {
  engine::Node& bolu = Group("Bolu", parent, kBoluAt);
  boluButton_ = &bolu;
  // 0: Bolu; a tap opens the offer.
  RoundButton(bolu, "Face", "icon_bolu", 0.0f, 0.0f, 124.0f, [this] { ShowBolu(); });

  // 1: the offer, hanging below Bolu.
  engine::UiSprite& dialog = ScreenParts::Frame(bolu, "panel_cream", kBoluDialogAt.x,
                                                kBoluDialogAt.y, 580.0f, 430.0f, kDepth + 20);
  dialog.node().SetName("Dialog");
  dialog.SetReceivesPointer(true);  // a tap on the offer is no tap on the town
  engine::Node& content = Group("Content", dialog.node(), engine::Vec3{0.0f});
  // Content: 0 the income, 1 its coin, 2 the watch-ad button, 3 the lines per category.
  boluIncome_ = &Words(content, "Income", 40.0f, 70.0f, 320.0f, 70.0f, 50, kDepth + 22);
  ScreenParts::Picture(content, "icon_gold", -150.0f, 72.0f, 84.0f, 84.0f, kDepth + 22);
  engine::UiSprite& watch =
      ScreenParts::Frame(content, "btn_green", 0.0f, -140.0f, 330.0f, 110.0f, kDepth + 22);
  watch.node().SetName("Watch");
  watch.SetReceivesPointer(true);
  watch.node().AddComponent<UIButton>().onClick.Add([this] { GetBoluIncome(); });
  ScreenParts::Picture(watch.node(), "icon_ad", -110.0f, 4.0f, 64.0f, 64.0f, kDepth + 23);
  engine::Label& watchText =
      Words(watch.node(), "Label", 36.0f, 4.0f, 210.0f, 64.0f, 40, kDepth + 23);
  watchText.SetTextColor(GameManager::whiteColor);
  watchText.SetEffect(engine::TextEffect::Outline, GameManager::activeFontEfColor, 3);
  watchText.SetText(Text("event_bolu_watch"));
  engine::Label& lines = Words(content, "Lines", 0.0f, -30.0f, 500.0f, 96.0f, 28, kDepth + 22);
  lines.SetWrap(true);
  boluLines_ = &lines;
  // Made after the lines so that the content's children 0 to 3 keep the numbers given above.
  Words(content, "Title", 0.0f, 160.0f, 500.0f, 56.0f, 36, kDepth + 22)
      .SetText(Text("event_bolu_offer"));
  RoundButton(
      dialog.node(), "Close", "icon_close", 262.0f, 186.0f, 76.0f, [this] { CloseBolu(); },
      kDepth + 24);
  // The dialog and Bolu have separate switches: SetDefaultCatPosition shows Bolu with the dialog
  // closed, and ShowBolu opens the dialog.
  dialog.node().SetActive(false);
  bolu.SetActive(false);
}

// Switches the outer marker node, while a mission switches the inner Follow node. The pin needs
// both on, so hiding the town view doesn't forget a running mission.
void HudEvents::ShowOverTown(bool show) { Show(missionMarker_.Get(), show); }

// ---- side icons ----

engine::Node* HudEvents::missionIcon() const {
  engine::Node* column = sideIcons_.Get();
  return column ? column->GetChild(0) : nullptr;
}
engine::Node* HudEvents::frogIcon() const {
  engine::Node* column = sideIcons_.Get();
  return column ? column->GetChild(1) : nullptr;
}
engine::Node* HudEvents::ghostIcon() const {
  engine::Node* column = sideIcons_.Get();
  return column ? column->GetChild(2) : nullptr;
}

void HudEvents::ArrangeSideIcons() {
  engine::Node* column = sideIcons_.Get();
  if (!column) return;
  // Counts shown icons only, so hidden ones leave no gap: with the mission and ghost shown and the
  // frog hidden, they stand at y = 0 and y = -100.
  int n = 0;
  for (std::size_t i = 0; i < column->ChildCount(); ++i) {
    engine::Node* icon = column->GetChild(i);
    if (!icon->activeSelf()) continue;
    icon->transform().SetLocalPosition({0.0f, -kSideIconStep * static_cast<float>(n++), 0.0f});
  }
}

// Restacks after each switch, because showing or hiding one icon moves those below it.
void HudEvents::ShowSideIcon(engine::Node* icon, bool on) {
  Show(icon, on);
  ArrangeSideIcons();
}

void HudEvents::ShowFrogIcon() { ShowSideIcon(frogIcon(), true); }
void HudEvents::HideFrogIcon() { ShowSideIcon(frogIcon(), false); }

void HudEvents::ShowGhostIcon() {
  engine::Node* icon = ghostIcon();
  // Acts only on a real change, so repeated calls cost no new layout.
  if (icon && !icon->activeSelf()) ShowSideIcon(icon, true);
}

void HudEvents::HideGhostIcon() {
  engine::Node* icon = ghostIcon();
  if (icon && icon->activeSelf()) ShowSideIcon(icon, false);
}

void HudEvents::ShowScreenShotMission() {
  engine::Node* icon = missionIcon();
  // One mission at a time: while the icon shows, the chosen cat and the pin's target stay as they
  // are.
  if (!icon || icon->activeSelf()) return;
  // Needs at least three cats in the save data, and at least one actually standing in the town.
  if (DataManager::Instance().Data().units.size() <= 2) return;
  Spawn* stage = Spawn::Instance();
  if (!stage || stage->GetUnits().empty()) return;
  const int pick = GameManager::Instance().GetRandom(static_cast<int>(stage->GetUnits().size()));
  CatUnit& cat = *stage->GetUnits()[static_cast<std::size_t>(pick)];
  // Uses the cat's stored head, and searches its model only when that handle is empty.
  engine::Node* head = cat.head.Get();
  if (!head && cat.root) head = CatAppearance::GetHead(*cat.root.Get());
  engine::Node* marker = missionMarker_.Get();
  engine::Node* follow = marker ? marker->GetChild(0) : nullptr;
  auto* pin = follow ? follow->GetComponent<UIFollowTarget>() : nullptr;
  auto* helper = icon->GetComponent<ButtonHelper>();
  // Everything is checked before anything is changed, so a failure here leaves the icon hidden and
  // the id untouched, and a later call can try again.
  if (!head || !pin || !helper) {
    engine::LogWarning("HUD: cat ", pick, " has no head to mark; no photo mission now");
    return;
  }
  helper->id = pick;
  pin->target = engine::Handle<engine::Node>(head);
  pin->node().SetActive(true);
  ShowSideIcon(icon, true);
}

void HudEvents::ScreenShotFinish() {
  // Only the Follow node goes off; the outer marker belongs to ShowOverTown. The old id and target
  // remain until the next mission overwrites them.
  if (engine::Node* marker = missionMarker_.Get()) Show(marker->GetChild(0), false);
  ShowSideIcon(missionIcon(), false);
}

void HudEvents::GotoFrog() {
  Spawn* stage = Spawn::Instance();
  engine::Node* frog = stage ? stage->GetFrogTrans() : nullptr;
  Control* control = Control::Find();
  // Without a frog or a camera control the tap does nothing.
  if (frog && control) control->SetTargetCamPos(frog->transform().position());
}

void HudEvents::GotoGhost() {
  Spawn* stage = Spawn::Instance();
  WorkPlace* ghost = stage ? stage->GetWork(kGhostWork) : nullptr;
  Control* control = Control::Find();
  if (ghost && ghost->root && control)
    control->SetTargetCamPos(ghost->root->transform().position());
}

void HudEvents::GotoUnitMission() {
  engine::Node* icon = missionIcon();
  Spawn* stage = Spawn::Instance();
  if (!icon || !stage) return;
  const int id = icon->GetComponent<ButtonHelper>()->id;
  auto& cats = stage->GetUnits();
  // The unit list may have shrunk since the pick, so the id is checked against its present size
  // before it is used as an index.
  if (id < 0 || id >= static_cast<int>(cats.size())) {
    engine::LogWarning("HUD: the photo mission's cat ", id, " has left the town");
    return;
  }
  UIManager::Instance().OpenTracking();
  engine::Node* root = cats[static_cast<std::size_t>(id)]->root.Get();
  // The tracking screen is already open by now; if the cat's root or the control is gone, just the
  // camera's look is skipped.
  if (Control* control = Control::Find(); control && root) control->LookAtModeOn(*root);
}

void HudEvents::GotoUnitMissionNoTracking() { UIManager::Instance().OpenTracking(); }

// ---- special order ----

void HudEvents::ShowSpecialOrder() {
  engine::Node* panel = specialOrderPanel_.Get();
  if (!panel) return;
  const Spawn* stage = Spawn::Instance();
  // The panel depends on the order stand being in the town; without it the panel is hidden and no
  // routine starts.
  if (!stage || !stage->GetWork(kOrderWork)) {
    panel->SetActive(false);
    return;
  }
  panel->SetActive(true);
  // Runs before the routine starts, which reads the order that this call has checked.
  DataManager::Instance().SpecialOrder().CheckSpecialOrder();
  hud_.StartRoutine(ShowSpecialOrder_Coroutine(false));
}

engine::Routine HudEvents::ShowSpecialOrder_Coroutine(bool update) {
  while (specialOrderBusy_) co_await engine::Wait::NextFrame();
  // Read only after the wait above, so a run queued behind a celebration sees the new order and
  // not the one just finished.
  SpecialOrderRules& orders = DataManager::Instance().SpecialOrder();
  const auto& order = orders.GetSpecialOrder();
  // The values are copied out of the order, so the refresh further down can't change them during
  // this run.
  const int food = order[0];
  const int target = order[1];
  const int delivered = order[2];
  engine::Node* panel = specialOrderPanel_.Get();
  // A zero food or target means there is no order. Leaving here keeps the busy flag clear and
  // keeps the division by target below from meeting a zero.
  if (food * target == 0 || !panel) co_return;
  // No co_await lies between the wait loop's last check and this line, so two waiting runs can't
  // both get through.
  specialOrderBusy_ = true;

  engine::Handle<engine::Node> icon = panel->GetChild(0);
  // If the food has no table row, the earlier pictures stay while the bar and count still update.
  if (const auto* row = AssetManager::Instance().Find<Entity_Food>(food)) {
    SetSprite(icon->GetChild(0), std::string(row->resName));
    // There are frames 0 to 2 only, so the food's type is clamped: a type of 5 would take
    // order_frame_2.
    SetSprite(icon->GetChild(1),
              "order_frame_" + std::to_string(std::clamp(static_cast<int>(row->type), 0, 2)));
  }
  // With 3 of 12 delivered, the bar stands at 0.25 and the count reads "3/12".
  if (engine::ProgressBar* bar = orderBar_.Get())
    bar->SetValue(static_cast<float>(delivered) / static_cast<float>(target));
  if (engine::Label* count = orderCount_.Get())
    count->SetText(std::to_string(delivered) + "/" + std::to_string(target));

  if (delivered < target) {
    // The sparkle and the pop answer a delivery; a plain refresh passes false and just redraws.
    if (update) {
      Play(panel->GetChild(1));
      hud_.StartRoutine(Pop(icon));
    }
    Show(icon->GetChild(2), false);
    // An unfinished order gives the flag back without having waited, so only a completion makes
    // other runs queue.
    specialOrderBusy_ = false;
    co_return;
  }

  // Paid before the celebration: a quit during it must not lose the order's gold.
  orders.PaySpecialOrderReward();
  hud_.ShowMoneyParticle(HudPoint(*panel, hud_.hudRoot()), UI_Stage::kGold, false, kOrderCoins);
  hud_.StartRoutine(Pop(icon));
  Show(icon->GetChild(2), true);
  Play(panel->GetChild(1));
  co_await GameManager::wait0_5;
  // The data moves on to the next order while the icon still shows the old one; the icon is then
  // hidden until the final run redraws it.
  orders.RefreshSpecialOrder();
  // Looked up again through the handle, since the panel may have been destroyed during the wait.
  if (engine::Node* shown = specialOrderPanel_.Get()) Play(shown->GetChild(2));
  Show(icon.Get(), false);
  co_await GameManager::wait1;
  Show(icon.Get(), true);
  // Released before the next run starts, as that run waits at its top for as long as the flag is
  // set. It then draws the new order and removes the tick.
  specialOrderBusy_ = false;
  hud_.StartRoutine(ShowSpecialOrder_Coroutine(false));
}

// A quick swell and settle: the order's picture answers a delivery.
engine::Routine HudEvents::Pop(engine::Handle<engine::Node> target) {
  constexpr float kSeconds = 0.3f;
  float t = 0.0f;
  while (t < 1.0f) {
    // The handle is looked up each frame, so the routine ends quietly if the node is destroyed
    // midway.
    engine::Node* node = target.Get();
    if (!node) co_return;
    // Half a sine wave over 0.3 seconds: scale 1 at the start, 1.25 at t = 0.5, and back towards
    // 1.
    node->transform().SetLocalScale(engine::Vec3(1.0f + 0.25f * std::sin(t * 3.14159265f)));
    co_await engine::Wait::NextFrame();
    t += engine::Time::deltaTime() / kSeconds;
  }
  // The last frame rarely lands exactly on t = 1, so the scale is set back to 1 here.
  if (engine::Node* node = target.Get()) node->transform().SetLocalScale(engine::Vec3(1.0f));
}

// ---- double speed ----

void HudEvents::CheckDoubleSpeedButton() {
  MoveTargetPos* offer = doubleSpeedButton_.Get();
  if (!offer) return;
  DataManager& data = DataManager::Instance();
  // The offer is for a busy kitchen with a bare counter: at most two counter foods, at least four
  // work entries and no boost running.
  const bool wanted = data.Data().counterFoods.size() <= 2 &&
                      data.Work().GetWorkDataList().size() >= 4 && !doubleSpeedOn_;
  if (wanted) {
    // With no ad ready nothing changes; an offer already on screen is not slid away.
    if (!Ports::Online().IsAnyAdsReady()) return;
    offer->node().SetActive(true);
    offer->MoveOn(true);
    return;
  }
  offer->MoveOn(false);
  // Shown but never slid in (the HUD was hidden): nothing to slide out, so it just goes.
  if (!offer->isOn() && offer->transform().localPosition() == offer->originPos())
    offer->node().SetActive(false);
}

void HudEvents::RefreshDoubleSpeed() {
  const int remain = DataManager::Instance().WorkTimer().GetDoubleSpeedRemainSeconds();
  // An end further off than a boost lasts is void, as the kitchens' clocks take it.
  if (remain > 0 && remain <= kDoubleSpeedSeconds) {
    if (MoveTargetPos* offer = doubleSpeedButton_.Get()) offer->MoveOn(false);
    // Picks up a boost already running in the data, without the start toast. The flag check
    // prevents a second countdown. The limit above is inclusive: 300 seconds left counts, 301 does
    // not.
    if (!doubleSpeedOn_) doubleSpeedRoutine_ = hud_.StartRoutine(DoubleSpeed_Coroutine(false));
    return;
  }
  CheckDoubleSpeedButton();
}

void HudEvents::OnClickDoubleSpeed() {
  Ports::Online().ShowRewardedAds(
      [hud = engine::Handle<UI_Stage>(&hud_)] {
        if (UI_Stage* stage = hud.Get()) stage->events().OnDoubleSpeedReward();
      },
      nullptr, Text("event_double_speed_ad"), "");
}

void HudEvents::OnDoubleSpeedReward() {
  // Must come before the routine starts: the routine reads the remaining time at once, and would
  // end straight away if it still found zero.
  DataManager::Instance().WorkTimer().SetDoubleSpeedTime(kDoubleSpeedSeconds);
  if (MoveTargetPos* offer = doubleSpeedButton_.Get()) offer->MoveOn(false);
  // A second reward restarts the count from its new end, with one toast.
  if (doubleSpeedRoutine_) hud_.StopRoutine(doubleSpeedRoutine_);
  // A stopped routine never reaches its own clean-up, so the flag is cleared here for it.
  doubleSpeedOn_ = false;
  doubleSpeedRoutine_ = hud_.StartRoutine(DoubleSpeed_Coroutine(true));
}

engine::Routine HudEvents::DoubleSpeed_Coroutine(bool showMsg) {
  Show(doubleSpeedTimer_.Get(), true);
  doubleSpeedOn_ = true;
  if (showMsg) hud_.ShowMsg(Text("event_double_speed_start"), 1, kToastHeight);
  while (true) {
    // The time left is read from the work timer on each pass, not counted down here, so late
    // wake-ups don't add up to an error.
    const int remain = DataManager::Instance().WorkTimer().GetDoubleSpeedRemainSeconds();
    if (remain <= 0) break;
    if (engine::Label* label = doubleSpeedLabel_.Get())
      label->SetText(NumberText::GetTimeString2(remain));
    co_await GameManager::wait1;
  }
  hud_.ShowMsg(Text("event_double_speed_end"), 0, kToastHeight);
  // Cleared before CheckDoubleSpeedButton below, which makes no offer while the flag is set. The
  // empty handle tells OnDoubleSpeedReward that there is nothing to stop.
  doubleSpeedOn_ = false;
  doubleSpeedRoutine_ = {};
  Show(doubleSpeedTimer_.Get(), false);
  CheckDoubleSpeedButton();
}

// ---- Bolu ----

engine::Node* HudEvents::boluDialog() const {
  engine::Node* bolu = boluButton_.Get();
  return bolu ? bolu->GetChild(1) : nullptr;
}

bool HudEvents::IsBoluOpen() const {
  const engine::Node* dialog = boluDialog();
  // Asks for the whole hierarchy, so a dialog left on under a hidden Bolu or HUD counts as closed.
  return dialog && dialog->activeInHierarchy();
}

engine::Vec3 HudEvents::BoluCatPosition() const {
  const engine::Node* bolu = boluButton_.Get();
  const engine::Vec3 at = bolu ? HudPoint(*bolu, hud_.hudRoot()) : kBoluAt;
  // HudPoint drops the depth, so z comes from the offset alone. With Bolu at (-420, 750) the cat
  // stands at (-314, 684, 100).
  return {at.x + kBoluCatBeside.x, at.y + kBoluCatBeside.y, kBoluCatBeside.z};
}

void HudEvents::ParkSampleCat() {
  if (Spawn* stage = Spawn::Instance())
    stage->SetSampleBodyTransform(kSampleCatAway, engine::Vec3{0.0f}, false, 0, true);
}

void HudEvents::SetDefaultCatPosition(bool animate) {
  engine::Node* bolu = boluButton_.Get();
  if (!bolu) return;
  // Starts from the hidden state, so each early return below leaves Bolu off and the cat parked.
  // He comes back only if the offline gold is not showing, an ad is ready and the jar holds
  // something.
  bolu->SetActive(false);
  ParkSampleCat();
  const engine::Node* offline = hud_.offlineGoldWidget();
  if (offline && offline->activeSelf()) return;
  if (!Ports::Online().IsAnyAdsReady()) return;
  const std::shared_ptr<WorkData> jar = DataManager::Instance().Work().GetWorkData(kJarWork);
  if (!jar || jar->count <= 0) return;
  bolu->SetActive(true);
  // A dialog that was open is closed by this refresh, without the tutorial steps of CloseBolu.
  Show(boluDialog(), false);
  if (Spawn* stage = Spawn::Instance())
    stage->SetSampleBodyTransform(BoluCatPosition(), kBoluCatTurn, animate, 0, false);
  // An automatic test takes the offer without a tap. The call is delayed and goes through a
  // handle, as the HUD may be gone by then.
  if (GameManager::Instance().IsAutoTest()) {
    GameManager::Instance().DoDelayAction([hud = engine::Handle<UI_Stage>(&hud_)] {
      if (UI_Stage* stage = hud.Get()) stage->events().GetBoluIncome();
    });
  }
}

void HudEvents::CheckJar() {
  if (!hud_.IsMainUIOff()) SetDefaultCatPosition(true);
}

void HudEvents::ShowBolu() {
  Show(boluDialog(), true);
  Show(hud_.hudBubble(), false);
  const BoluIncome income = DataManager::Instance().Offline().CheckBoluIncome();
  std::string lines;
  if (const Spawn* stage = Spawn::Instance()) {
    for (int category = 0; category < 3; ++category) {
      const WorkPlace* kitchen = stage->GetWork(FoodRules::GetWorkIndexByFoodCategory(category));
      // Skips a kitchen that isn't in the town; the time check also keeps the division below from
      // dividing by zero.
      if (!kitchen || !kitchen->asset || kitchen->asset->completeTime <= 0) continue;
      // The cast cuts off the fraction: a factor of 600 and a completion time of 45 give 13
      // dishes, not 13.3.
      const int dishes =
          static_cast<int>(income.factor / static_cast<float>(kitchen->asset->completeTime));
      // The break goes before each line but the first, so the text has no empty line at its end.
      if (!lines.empty()) lines += '\n';
      lines += Fill("event_bolu_line", Text("event_category_" + std::to_string(category)),
                    std::to_string(dishes));
    }
  }
  boluIncomeText_ = NumberText::GetStringNumber(income.amount, 1);
  if (engine::Label* label = boluIncome_.Get()) label->SetText(boluIncomeText_);
  if (engine::Label* label = boluLines_.Get()) label->SetText(lines);
  hud_.ShowSubMenuOff();
  hud_.CheckTutorialAll();
}

void HudEvents::GetBoluIncome() {
  // Nothing is paid here. This works out the amount afresh for the ad's confirmation text; the
  // payment follows in OnBoluReward if the ad port reports a reward.
  const BoluIncome income = DataManager::Instance().Offline().CheckBoluIncome();
  const engine::Handle<UI_Stage> hud(&hud_);
  Ports::Online().ShowRewardedAds(
      [hud] {
        if (UI_Stage* stage = hud.Get()) stage->events().OnBoluReward();
      },
      [hud] {
        if (UI_Stage* stage = hud.Get()) stage->events().OnBoluAdClosed();
      },
      Text("event_bolu_ad"), NumberText::GetStringNumber(income.amount, 1));
}

void HudEvents::OnBoluReward() {
  DataManager::Instance().Offline().GetBoluIncome();
  if (const engine::Node* dialog = boluDialog())
    hud_.ShowMoneyParticle(HudPoint(*dialog, hud_.hudRoot()), UI_Stage::kGold, false, kBoluCoins);
  // Comes before Bolu is hidden: CloseBolu does nothing once IsBoluOpen is false, and the tutorial
  // step would then stay unfinished.
  CloseBolu();
  Show(boluButton_.Get(), false);
  ParkSampleCat();
}

// Closes only the dialog; Bolu stays, so the offer can be opened again.
void HudEvents::OnBoluAdClosed() { CloseBolu(); }

bool HudEvents::CloseBolu() {
  // The result tells the caller whether there was an open dialog to close.
  if (!IsBoluOpen()) return false;
  // Finishes Bolu's own tutorial step first, so the check after closing can move on to whatever
  // comes next.
  if (hud_.CheckTutorial(kBoluTutorial)) hud_.FinishTutorial(kBoluTutorial);
  Show(boluDialog(), false);
  hud_.CheckTutorialAll();
  return true;
}

// ---- notices ----

void HudEvents::NoticeOn(bool on) {
  HudButtons* buttons = hud_.buttons();
  engine::Node* notice = buttons ? buttons->noticeButton() : nullptr;
  if (!notice) return;
  // Stopping the old routine first keeps repeated calls from running two wobbles on one icon. The
  // handle is also the state that noticeOn() reports.
  if (noticeRoutine_) hud_.StopRoutine(noticeRoutine_);
  noticeRoutine_ = {};
  if (engine::Node* icon = notice->GetChild(0)) {
    // The wobble may have been stopped in mid-nod, so the icon is set upright and to full size
    // again.
    icon->transform().SetLocalScale(engine::Vec3(1.0f));
    icon->transform().SetLocalEulerAngles(engine::Vec3(0.0f));
  }
  if (on) noticeRoutine_ = hud_.StartRoutine(NoticeWobble());
  hud_.SetDotMark(notice, on);
}

// The notice's mark nods until the notices are read.
engine::Routine HudEvents::NoticeWobble() {
  float t = 0.0f;
  while (true) {
    HudButtons* buttons = hud_.buttons();
    engine::Node* notice = buttons ? buttons->noticeButton() : nullptr;
    engine::Node* icon = notice ? notice->GetChild(0) : nullptr;
    // Ends the routine when the button or its icon no longer exists.
    if (!icon) co_return;
    // Two quick nods, then a rest: a second and a half a round.
    const float phase = std::fmod(t, 1.5f);
    // One full sine wave in the first 0.6 seconds, then stillness up to 1.5. At phase 0.15 the
    // icon tilts 14 degrees one way, at 0.45 it tilts 14 the other way.
    const float nod = phase < 0.6f ? std::sin(phase / 0.6f * 2.0f * 3.14159265f) : 0.0f;
    icon->transform().SetLocalEulerAngles({0.0f, 0.0f, 14.0f * nod});
    // The absolute value makes the icon swell to 1.08 on both nods; a signed one would shrink it
    // on the second.
    icon->transform().SetLocalScale(engine::Vec3(1.0f + 0.08f * std::abs(nod)));
    co_await engine::Wait::NextFrame();
    t += engine::Time::deltaTime();
  }
}

}  // namespace game
