/*
 * Leads a new player through the tutorial steps with a pointing mark, and shows the next building
 * goal in a panel. InitTutorial loads the finished ids and registers an action for each remaining
 * step; CheckTutorialAll then starts a pass that tests the steps and stops at the first one whose
 * target it can point at. That target goes through GuideTo to ShowGuide_Coroutine, which places
 * the mark and watches the target. Each show and hide raises showSerial_, and a routine that finds
 * its number outdated gives up. Build has to come first, since the mark needs uiRoot_ as its home.
 */
#include "game/hud/HudTutorial.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/data/QuestType.h"
#include "game/data/text/NumberText.h"
#include "game/data/text/TextFill.h"
#include "game/hud/HudBuild.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudEvents.h"
#include "game/hud/HudFoodBar.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/GameManager.h"
#include "game/shell/ScreenParts.h"
#include "game/stage/Balloon.h"
#include "game/stage/Spawn.h"
#include "game/stage/Visitors.h"
#include "game/stage/WorkPlace.h"
#include "game/stage/motion/GuideMark.h"

namespace game {
namespace {

// Steps in the order a pass meets them; 9 has a condition but nothing to point at.
constexpr int kRegisteredSteps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
constexpr int kBoxWork = 3;
constexpr int kFishingWork = 10;
constexpr int kEnoughCats = 4;
constexpr int kEnoughRecipes = 2;
constexpr int kEnoughUpgrades = 6;
// Compared with >, so step 3 comes due at 10 pieces of one equip, not at 9.
constexpr int kEquipPiecesToUpgrade = 9;

// ---- the mark, HUD units: the paw's toe tip sits on the pointer's origin ----
constexpr float kPawSize = 170.0f;
// A pivot in fractions of the picture; both parts come to about 0.146, the second being measured
// from the opposite edge.
constexpr engine::Vec2 kPawTip{14.0f / 96.0f, 1.0f - 82.0f / 96.0f};
constexpr float kRingSize = 110.0f;
constexpr float kPawTouch = 26.0f;
constexpr int kMarkDepth = 90;

// ---- the goal panel, under the top bar where the buff icons sit ----
constexpr float kGoalX = 110.0f;
constexpr float kGoalY = 770.0f;
constexpr float kGoalWidth = 480.0f;
constexpr float kGoalHeight = 136.0f;
constexpr float kGoalBarWidth = 330.0f;
constexpr float kGoalBarHeight = 40.0f;
constexpr int kGoalDepth = 24;

std::string Text(const char* key) { return engine::Localization::Instance().Get(key); }

// Reads the second entry of the quest's progress, which the steps compare with the amount they
// need.
std::int64_t Progress(QuestType quest) {
  return DataManager::Instance().Quest().GetQuestProgress(quest)[1];
}

// Empty places in the list are skipped, so the test never gets a null; an empty list gives false.
bool AnyEquip(bool (*test)(const EquipData&)) {
  const EquipList& equips = DataManager::Instance().Data().equips;
  return std::any_of(equips.begin(), equips.end(),
                     [test](const auto& equip) { return equip && test(*equip); });
}

// A node under a hidden parent does not count as showing, even if it is switched on itself.
bool Showing(const engine::Node* node) { return node && node->activeInHierarchy(); }

void SetLayerInTree(engine::Node& root, int layer) {
  root.ForEachInTree([layer](engine::Node& node) { node.SetLayer(layer); });
}

// A click lands on the frame its finger lifts.
bool ClickThisFrame() {
  const engine::Input& input = engine::Input::Instance();
  if (input.GetMouseButtonUp(0)) return true;
  for (int i = 0; i < input.TouchCount(); ++i)
    if (input.GetTouch(i).phase == engine::TouchPhase::Ended) return true;
  return false;
}

engine::Label& PanelText(engine::Node& parent, std::string name, float x, float y, float width,
                         float height, int size, int depth) {
  engine::Label& label =
      ScreenParts::Text(parent, "", x, y, width, height, size, GameManager::activeFontColor, depth);
  label.node().SetName(std::move(name));
  return label;
}

}  // namespace

HudTutorial::HudTutorial(UI_Stage& hud) : hud_(hud) {
  // The widgets are looked up at each use and not kept as pointers, so a pass sees whatever the
  // HUD holds at that moment. A source may also be empty: the steps test it before calling it.
  sources.foodBar = [this] { return hud_.foodBar().foodBar(); };
  sources.firstAddUnitIcon = [this] { return hud_.workMenu().FirstAddUnitIcon(); };
  sources.recommendUpgradeButton = [this] { return hud_.workMenu().recommendUpgradeButton(); };
  sources.boluButton = [this] { return hud_.events().boluButton(); };
  sources.recipeUpgradeReady = [this] { return hud_.workMenu().recipeUpgradeReady(); };
  sources.recommendWork = [this] { return hud_.workMenu().recommendWork() != nullptr; };
  sources.subMenuOpen = [this] { return hud_.workMenu().IsShowSubMenu(); };
}

HudTutorial::~HudTutorial() {
  // Screens' buttons outlive the HUD: they keep no hook of a guide that is gone.
  for (const Hook& hook : hooks_)
    if (engine::Button* button = hook.button.Get()) button->onClick.Remove(hook.id);
}

// ---- creation ----

void HudTutorial::Build(engine::Node& uiRoot, engine::Node& /*hudRoot*/) {
  uiRoot_ = &uiRoot;
  BuildMark();
  // The goal panel later goes under this row's parent. Without buttons at this point goalPeer_
  // stays empty and the panel falls back to the UI root.
  if (HudButtons* buttons = hud_.buttons()) goalPeer_ = buttons->buffIconRow();
}

void HudTutorial::BuildMark() {
  engine::Node* root = uiRoot_.Get();
  if (!root) return;
  // Child 0 pulses: a ring on the target and the paw pointing at it.
  engine::Node& mark = engine::Node::Create("GuideMark", root);
  mark.SetLayer(root->layer());
  engine::Node& pointer = engine::Node::Create("Pointer", &mark);
  pointer.SetLayer(root->layer());
  // The toes touch the target's upper right, so its own picture stays in sight.
  pointer.transform().SetLocalPosition({kPawTouch, kPawTouch, 0.0f});
  // The negative offset cancels the pointer's own (26 - 26 = 0), which centres the ring on the
  // mark's origin while the paw stays up and to the right.
  ScreenParts::Picture(pointer, "guide_ring", -kPawTouch, -kPawTouch, kRingSize, kRingSize,
                       kMarkDepth)
      .SetColor({255, 255, 255, 220});
  engine::UiSprite& paw =
      ScreenParts::Picture(pointer, "guide_paw", 0.0f, 0.0f, kPawSize, kPawSize, kMarkDepth + 1);
  paw.SetPivot(kPawTip);
  UIFollowTarget& follow = mark.AddComponent<UIFollowTarget>();
  // Off until a show needs it: only a target in the town is followed, a HUD target carries the
  // mark as its child.
  follow.SetEnabled(false);
  GuideMark& motion = mark.AddComponent<GuideMark>();
  mark.SetActive(false);
  guideMark_ = &mark;
  markMotion_ = &motion;
  markFollow_ = &follow;
}

// While it points at a HUD node the mark is that node's child and is destroyed along with it. So
// each show asks here, and a lost mark is built again under the UI root.
engine::Node* HudTutorial::Mark() {
  // A mark going down with its last target is left to go.
  const engine::Node* mark = guideMark_.Get();
  if (!mark || mark->IsDestroying()) BuildMark();
  return guideMark_.Get();
}

void HudTutorial::InitTutorial() {
  finished_.clear();
  // Without a save file the finished list stays empty and every step is registered.
  if (services::SaveFile* file = DataManager::Instance().File()) {
    const nlohmann::json saved = file->LoadJson(kFinishedKey, nlohmann::json::array());
    if (saved.is_array()) {
      for (const nlohmann::json& id : saved) {
        // Entries that are not whole numbers and repeated ids are dropped: [0, 0, "x", 3] loads as
        // 0 and 3.
        if (id.is_number_integer() && !IsFinished(id.get<int>()))
          finished_.push_back(id.get<int>());
      }
    } else {
      engine::LogError("Tutorial: the finished steps under '", kFinishedKey,
                       "' are not a list; every step starts again");
    }
  }
  tutorialActions_.clear();
  // Paired with kRegisteredSteps by position, not by id: the handler at index 9 belongs to step
  // 10, because 9 is left out there. A step added to one list needs its handler at the same place
  // in the other.
  const std::function<bool()> handlers[] = {
      [this] { return GuideFoodBar(); },     [this] { return GuideAddUnit(); },
      [this] { return GuideGachaWork(); },   [this] { return GuideUnitWork(); },
      [this] { return GuideUnitWork(); },    [this] { return GuideRecipeButton(); },
      [this] { return GuideBuildButton(); }, [this] { return GuideRecommendUpgrade(); },
      [this] { return GuideBolu(); },        [this] { return GuideUnitWork(); },
      [this] { return GuideStageObject(); },
  };
  for (std::size_t i = 0; i < std::size(kRegisteredSteps); ++i)
    AddTutorial(kRegisteredSteps[i], handlers[i]);
}

void HudTutorial::AddTutorial(int id, std::function<bool()> handler) {
  if (IsFinished(id)) return;
  // Reports to the running pass through two flags. A step that is not due leaves both alone; a due
  // one sets tutorialShown_, and also guideBlocked_ if its handler found nothing to point at.
  tutorialActions_[id] = [this, id, handler = std::move(handler)] {
    if (!CheckTutorial(id)) return;
    tutorialShown_ = true;
    if (!handler()) guideBlocked_ = true;
  };
}

std::vector<int> HudTutorial::PendingTutorials() const {
  std::vector<int> ids;
  for (const auto& entry : tutorialActions_) ids.push_back(entry.first);
  return ids;
}

// ---- the steps ----

bool HudTutorial::IsFinished(int id) const {
  return std::find(finished_.begin(), finished_.end(), id) != finished_.end();
}

// True when the step is due now. False means either not yet or already done, and asking has a side
// effect: a step the player has got past is finished and saved here, even if its guide was never
// shown.
bool HudTutorial::CheckTutorial(int id) {
  if (IsFinished(id)) return false;
  const GameData& data = DataManager::Instance().Data();
  // The player is already past the step: it is done for good.
  const auto past = [this, id] {
    FinishTutorial(id);
    return false;
  };
  const auto upgraded = [](const EquipData& e) { return e.level.Get() > 0; };
  switch (id) {
    case 0:
      if (Progress(QuestType::CollectFood) >= 1) return past();
      return true;
    case 1:
      if (data.units.size() >= kEnoughCats) return past();
      return sources.firstAddUnitIcon && sources.firstAddUnitIcon() != nullptr;
    case 2: {
      const HudButtons* buttons = hud_.buttons();
      // Tested before the equips, so owned pieces finish this step only while the free treasure is
      // ready.
      if (!buttons || !buttons->freeTreasureReady()) return false;
      if (AnyEquip([](const EquipData& e) { return e.pieces.Get() > 0 || e.level.Get() > 0; }))
        return past();
      return true;
    }
    case 3:
      if (AnyEquip(upgraded)) return past();
      return AnyEquip([](const EquipData& e) { return e.pieces.Get() > kEquipPiecesToUpgrade; });
    case 4: {
      // Waits for what step 3 asks for: some equip has to be above level 0 before there is
      // anything to put on.
      if (!AnyEquip(upgraded)) return false;
      // With no cat there is no slot to fill yet: nothing to finish, nothing to show.
      if (data.units.empty() || !data.units.front()) return false;
      // Only the first cat's first slot counts; a value of 1 or more means it is filled.
      if (data.units.front()->equipSlots[0] >= 1) return past();
      return true;
    }
    case 5:
      if (data.recipes.size() >= kEnoughRecipes) return past();
      return sources.recipeUpgradeReady && sources.recipeUpgradeReady();
    case 6:
      if (data.mapLevel >= 1) return past();
      return hud_.hudBuild().buildReady();
    case 7:
      if (Progress(QuestType::UpgradeWork) >= kEnoughUpgrades) return past();
      return sources.recommendWork && sources.recommendWork();
    case 8: {
      if (Progress(QuestType::BoluIncome) >= 1) return past();
      return sources.boluButton && Showing(sources.boluButton());
    }
    case 9:
      if (Progress(QuestType::CatchFish) >= 1) return past();
      return std::any_of(data.works.begin(), data.works.end(),
                         [](const auto& work) { return work && work->workIndex == kFishingWork; });
    case 10:
      if (Progress(QuestType::FeedCat) >= 1) return past();
      return !data.fishes.empty();
    default:
      return false;
  }
}

void HudTutorial::FinishTutorial(int id) {
  if (IsFinished(id)) return;
  // From here on IsFinished holds, so the entry that stays registered for another frame does
  // nothing if a pass still reaches it.
  finished_.push_back(id);
  SaveFinished();
  // A pass may be walking the register right now: the entry goes a frame later.
  const engine::Handle<UI_Stage> hud(&hud_);
  // The delayed action holds a handle and not this, because the HUD may be gone by the time it
  // runs.
  GameManager::Instance().DoDelayAction([hud, id] {
    if (UI_Stage* stage = hud.Get()) stage->tutorial().tutorialActions_.erase(id);
  });
}

void HudTutorial::SaveFinished() {
  // The whole list is written each time. A failure is only logged: the steps stay finished in
  // memory until InitTutorial reads the file again.
  services::SaveFile* file = DataManager::Instance().File();
  if (!file || !file->SaveJson(kFinishedKey, nlohmann::json(finished_))) {
    engine::LogError("Tutorial: the finished steps could not be saved; they may show again");
  }
}

// ---- the pass ----

void HudTutorial::CheckTutorialAll() {
  // The pass repeats this test a frame later, since a menu may open in between.
  if (hud_.IsMainUIOff() || (sources.subMenuOpen && sources.subMenuOpen())) return;
  if (!hud_.isActiveAndEnabled()) return;
  hud_.StartRoutine(CheckTutorialAll_Coroutine());
}

engine::Routine HudTutorial::CheckTutorialAll_Coroutine() {
  // Takes down the previous mark before anything is tested, so a pass that finds no due step
  // leaves none showing.
  ShowGuideOff();
  co_await engine::Wait::NextFrame();
  if (hud_.IsMainUIOff() || (sources.subMenuOpen && sources.subMenuOpen())) co_return;
  tutorialShown_ = false;
  guideBlocked_ = false;
  // The ids first: an entry may go while the pass runs.
  const std::vector<int> ids = PendingTutorials();
  for (const int id : ids) {
    // Say step 1 is due but its icon is hidden: both flags are set, and the later steps are only
    // checked, which can finish them but never shows a guide for them.
    if (tutorialShown_ && guideBlocked_) {
      // The due step could not point at anything: it waits, and holds back no later step
      // that the player is past.
      CheckTutorial(id);
      continue;
    }
    const auto found = tutorialActions_.find(id);
    if (found == tutorialActions_.end()) continue;
    // A copy, so the function stays alive while it runs even if its entry is erased from the
    // register.
    const std::function<void()> action = found->second;
    action();
    // One guide at a time: the steps after the shown one are not even checked until a later pass.
    if (tutorialShown_ && !guideBlocked_) break;
  }
}

// True means the target is visible now and a show was asked for. The mark itself appears at least
// a frame later, and the show may still give up before that.
bool HudTutorial::GuideTo(engine::Node* target, float delay, bool followWorld) {
  if (!Showing(target)) {
    HideMark();
    return false;
  }
  ShowGuideOn(target, delay, followWorld);
  return true;
}

bool HudTutorial::GuideFoodBar() {
  return GuideTo(sources.foodBar ? sources.foodBar() : nullptr, kFoodBarDelay, false);
}

bool HudTutorial::GuideAddUnit() {
  return GuideTo(sources.firstAddUnitIcon ? sources.firstAddUnitIcon() : nullptr, 0.0f, false);
}

bool HudTutorial::GuideGachaWork() {
  const Spawn* stage = Spawn::Instance();
  // A missing stage or workplace ends up as a null target, which GuideTo answers by hiding the
  // mark and returning false; the step then counts as blocked.
  const WorkPlace* work = stage ? stage->GetWork(kBoxWork) : nullptr;
  return GuideTo(work ? work->root.Get() : nullptr, 0.0f, true);
}

// Shared by steps 3, 4 and 10, which all point at the first workplace in the stage's list.
bool HudTutorial::GuideUnitWork() {
  Spawn* stage = Spawn::Instance();
  if (!stage || stage->GetWorkAll().empty()) return GuideTo(nullptr, 0.0f, true);
  const auto& first = stage->GetWorkAll().front();
  return GuideTo(first ? first->root.Get() : nullptr, 0.0f, true);
}

bool HudTutorial::GuideRecipeButton() {
  const HudButtons* buttons = hud_.buttons();
  return GuideTo(buttons ? buttons->recipeButton() : nullptr, 0.0f, false);
}

bool HudTutorial::GuideBuildButton() {
  const HudButtons* buttons = hud_.buttons();
  return GuideTo(buttons ? buttons->buildButton() : nullptr, 0.0f, false);
}

bool HudTutorial::GuideRecommendUpgrade() {
  return GuideTo(sources.recommendUpgradeButton ? sources.recommendUpgradeButton() : nullptr, 0.0f,
                 false);
}

bool HudTutorial::GuideBolu() {
  engine::Node* bolu = sources.boluButton ? sources.boluButton() : nullptr;
  // The offer dialog (child 1) is open on its watch part: the paw would cover it.
  engine::Node* dialog = bolu && bolu->ChildCount() > 1 ? bolu->GetChild(1) : nullptr;
  // Each level is checked for enough children before it is entered, so a dialog with fewer parts
  // counts as not open.
  engine::Node* content = dialog && dialog->ChildCount() > 0 ? dialog->GetChild(0) : nullptr;
  if (content && content->ChildCount() > 2 && Showing(content->GetChild(2))) {
    HideMark();
    return false;
  }
  return GuideTo(bolu, 0.0f, false);
}

bool HudTutorial::GuideStageObject() {
  Spawn* stage = Spawn::Instance();
  Balloon* balloon = stage ? stage->GetVisitors().balloon() : nullptr;
  return GuideTo(balloon ? &balloon->node() : nullptr, 0.0f, true);
}

// ---- the mark ----

void HudTutorial::ShowGuideOn(engine::Node* target, float delay, bool followWorld) {
  if (!hud_.isActiveAndEnabled()) return;
  hud_.StartRoutine(ShowGuide_Coroutine(target, delay, followWorld));
}

// The target is held as a handle because the routine waits between frames, and a node destroyed
// meanwhile then reads as none.
engine::Routine HudTutorial::ShowGuide_Coroutine(engine::Handle<engine::Node> target, float delay,
                                                 bool followWorld) {
  ShowGuideOff();
  // A later show or hide in the meantime wins: an older guide never comes back over it.
  const int asked = showSerial_;
  co_await engine::Wait::NextFrame();
  if (showSerial_ != asked) co_return;
  engine::Node* aim = target.Get();
  // Gone or hidden since: nothing to point at. Over the town the mark waits for the HUD.
  if (!Showing(aim) || (followWorld && hud_.IsMainUIOff())) co_return;
  engine::Node* mark = Mark();
  GuideMark* motion = markMotion_.Get();
  UIFollowTarget* follow = markFollow_.Get();
  engine::Node* root = uiRoot_.Get();
  if (!mark || !motion || !follow || !root) co_return;
  motion->delay = delay;
  if (followWorld) {
    // A target in the town is not a HUD node, so the mark stays under the UI root and follows it
    // from there, on the root's layer.
    follow->SetEnabled(true);
    mark->SetParent(root, false);
    follow->target = aim;
    SetLayerInTree(*mark, root->layer());
  } else {
    follow->SetEnabled(false);
    follow->target = nullptr;
    // As a child at the origin the mark moves with its target without the follower. It also takes
    // the target's layer, and has to be handed back in HideMark.
    mark->SetParent(aim, false);
    mark->transform().SetLocalPosition(engine::Vec3{0.0f});
    SetLayerInTree(*mark, aim->layer());
  }
  mark->transform().SetLocalScale(engine::Vec3{1.0f});
  HookTarget(*aim);
  // Set only now, because the hide at the start of this routine clears it.
  guideTarget_ = aim;
  // The number that belongs to this show; the loop below ends as soon as any later show or hide
  // changes it.
  const int serial = ++showSerial_;
  mark->SetActive(true);

  // While this show holds the mark: a target that goes (a closed window, a pooled icon taken
  // back, a workplace removed) takes the mark away, and the step waits for its next pass.
  while (true) {
    co_await engine::Wait::NextFrame();
    if (serial != showSerial_) co_return;
    engine::Node* shown = guideMark_.Get();
    // Covers a mark that was switched off or destroyed without going through HideMark, which
    // leaves the number unchanged.
    if (!shown || !shown->activeSelf()) co_return;
    if (!Showing(target.Get())) {
      HideMark();
      co_return;
    }
  }
}

engine::Node* HudTutorial::guideTarget() const {
  const engine::Node* mark = guideMark_.Get();
  // The last target is reported only while the mark is switched on.
  return mark && mark->activeSelf() ? guideTarget_.Get() : nullptr;
}

void HudTutorial::ShowGuideOff() {
  // On a frame in which a click ends, the current button may be the one the mark pointed at, so
  // its hook is dropped here. RemoveHook ignores null and buttons that carry no hook.
  if (ClickThisFrame()) RemoveHook(engine::Button::current());
  HideMark();
}

void HudTutorial::HideMark() {
  // Raised even when there is no mark to hide, so that a show still waiting for its first frame is
  // called off as well.
  ++showSerial_;
  guideTarget_ = nullptr;
  engine::Node* mark = guideMark_.Get();
  // A mark that is being destroyed is not moved or switched; Mark builds a new one for the next
  // show.
  if (!mark || mark->IsDestroying()) return;
  mark->SetActive(false);
  // Back home: a hidden mark is nobody's child, so no target's own children count it.
  if (engine::Node* root = uiRoot_.Get(); root && mark->parent() != root) {
    mark->SetParent(root, false);
    SetLayerInTree(*mark, root->layer());
  }
}

void HudTutorial::HookTarget(engine::Node& target) {
  auto* button = target.GetComponent<engine::Button>();
  // Only a button with its one action: the tap it asks for also hides the mark.
  if (!button || button->onClick.Count() != 1) return;
  // Entries whose button was destroyed are cleared out here, so the list does not grow with pooled
  // or closed widgets.
  std::erase_if(hooks_, [](const Hook& hook) { return !hook.button.Get(); });
  const engine::Handle<UI_Stage> hud(&hud_);
  const engine::Handle<engine::Button> tapped(button);
  // The kit's lists only append, so the hook runs right after the button's own action; that
  // action may open a screen that shows the mark anew, which the hook leaves alone.
  const int id = button->onClick.Add([hud, tapped] {
    if (UI_Stage* stage = hud.Get()) stage->tutorial().OnTargetTapped(tapped.Get());
  });
  hooks_.push_back({button, id});
}

void HudTutorial::RemoveHook(engine::Button* button) {
  if (!button) return;
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
    if (it->button.Get() != button) continue;
    button->onClick.Remove(it->id);
    hooks_.erase(it);
    return;
  }
}

void HudTutorial::OnTargetTapped(engine::Button* button) {
  const engine::Node* shownOn = guideTarget_.Get();
  RemoveHook(button);
  // Hides only the mark this tap asked for, not one the button's action has just shown.
  if (button && shownOn == &button->node()) HideMark();
}

// ---- the goal panel ----

void HudTutorial::ShowOverTown(bool show) {
  // Switches the parent of the buff icons, and with it the goal panel, which is built under the
  // same parent. Without that row nothing changes.
  const engine::Node* peer = goalPeer_.Get();
  if (engine::Node* parent = peer ? peer->parent() : nullptr) parent->SetActive(show);
}

void HudTutorial::NewbieGuideOn() {
  // Set before the refresh, because ShowNewbieGuide returns at once while the flag is off.
  newbieGuideOn_ = true;
  // A frame later the build check hands the next goal to ShowNewbieGuide.
  hud_.RefreshGoldUI();
  if (engine::Node* peer = goalPeer_.Get()) peer->SetActive(false);
}

void HudTutorial::NewbieGuideOff() {
  newbieGuideOn_ = false;
  // The panel is only hidden, so the next goal re-uses it; the buff icons get their place back.
  if (engine::Node* panel = goalPanel_.Get()) panel->SetActive(false);
  if (engine::Node* peer = goalPeer_.Get()) peer->SetActive(true);
}

void HudTutorial::BuildGoalPanel() {
  engine::Node* peer = goalPeer_.Get();
  engine::Node* parent = peer ? peer->parent() : uiRoot_.Get();
  if (!parent) return;
  // Children: 0 title, 1 the progress group (itself the bar; 2 the amount, 3 the unit hint),
  // 2 the icon's round backing, 3 the icon, 4 the close button.
  engine::UiSprite& panel = ScreenParts::Frame(*parent, "panel_cream", kGoalX, kGoalY, kGoalWidth,
                                               kGoalHeight, kGoalDepth);
  panel.node().SetName("GoalPanel");
  goalTitle_ = &PanelText(panel.node(), "Title", 40.0f, 30.0f, 320.0f, 48.0f, 34, kGoalDepth + 2);

  engine::UiSprite& bar = ScreenParts::Frame(panel.node(), "bar_back", 50.0f, -14.0f, kGoalBarWidth,
                                             kGoalBarHeight, kGoalDepth + 1);
  bar.node().SetName("Progress");
  // With a back 330 wide the fill starts at -165 + 5 = -160 and is 320 wide, which leaves a margin
  // of 5 at both ends.
  engine::UiSprite& fill =
      ScreenParts::Frame(bar.node(), "bar_fill", -kGoalBarWidth * 0.5f + 5.0f, 0.0f,
                         kGoalBarWidth - 10.0f, kGoalBarHeight - 10.0f, kGoalDepth + 2);
  // Grows from the left end.
  fill.SetPivot({0.0f, 0.5f});
  engine::ProgressBar& progress = bar.node().AddComponent<engine::ProgressBar>();
  progress.SetForeground(&fill);
  ScreenParts::Picture(bar.node(), "icon_gold", -kGoalBarWidth * 0.5f, 0.0f, 56.0f, 56.0f,
                       kGoalDepth + 3);
  engine::Label& amount =
      PanelText(bar.node(), "Amount", 0.0f, 1.0f, kGoalBarWidth - 24.0f, 34.0f, 26, kGoalDepth + 4);
  amount.SetTextColor(GameManager::whiteColor);
  amount.SetEffect(engine::TextEffect::Outline, GameManager::activeFontEfColor, 3);
  engine::UiSprite& hint =
      ScreenParts::Frame(bar.node(), "panel_inner", 0.0f, -38.0f, 200.0f, 30.0f, kGoalDepth + 4);
  hint.node().SetName("UnitHint");
  engine::Label& hintText =
      PanelText(hint.node(), "Text", 0.0f, 0.0f, 184.0f, 28.0f, 22, kGoalDepth + 5);
  hint.node().SetActive(false);

  ScreenParts::Picture(panel.node(), "btn_round", -180.0f, 0.0f, 104.0f, 104.0f, kGoalDepth + 1);
  engine::UiSprite& icon = ScreenParts::Picture(panel.node(), kSavingSprite, -180.0f, 4.0f, 84.0f,
                                                84.0f, kGoalDepth + 2);

  engine::UiSprite& close =
      ScreenParts::Picture(panel.node(), "icon_close", kGoalWidth * 0.5f - 8.0f,
                           kGoalHeight * 0.5f - 8.0f, 56.0f, 56.0f, kGoalDepth + 6);
  close.SetReceivesPointer(true);
  const engine::Handle<UI_Stage> hud(&hud_);
  // Closing goes through the stage and not straight to this object, and the handle makes a tap
  // after the HUD is gone do nothing.
  close.node().AddComponent<UIButton>().onClick.Add([hud] {
    if (UI_Stage* stage = hud.Get()) stage->NewbieGuideOff();
  });

  // Done once all children exist, so that the whole panel lands on the parent's layer.
  SetLayerInTree(panel.node(), parent->layer());
  goalPanel_ = &panel.node();
  goalProgress_ = &bar.node();
  goalBar_ = &progress;
  goalAmount_ = &amount;
  goalUnitHint_ = &hint.node();
  goalUnitLabel_ = &hintText;
  goalIcon_ = &icon;
}

void HudTutorial::ShowNewbieGuide(const BigNumber& cost, const Entity_Work::Param* row) {
  if (!newbieGuideOn_) return;
  // Built at the first goal, and again if the earlier panel was destroyed.
  if (!goalPanel_.Get()) BuildGoalPanel();
  engine::Node* panel = goalPanel_.Get();
  if (!panel) return;
  panel->SetActive(true);
  const engine::Localization& texts = engine::Localization::Instance();
  const BigNumber gold = DataManager::Instance().Currency().GetGold();
  engine::Label* title = goalTitle_.Get();
  engine::Node* progress = goalProgress_.Get();
  engine::UiSprite* icon = goalIcon_.Get();
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
  if (gold < cost) {
    const std::string costText = NumberText::GetStringNumber(cost, 0);
    if (title) title->SetText(texts.Format(kGoalCostKey, costText));
    if (progress) progress->SetActive(true);
    if (engine::ProgressBar* bar = goalBar_.Get()) {
      // Gold is below the cost here, so with gold at zero or more the cost cannot be zero and the
      // share stays under 1.
      const BigNumber share = gold / cost;
      // Turns the big number back into a plain float: gold 2,500 of 10,000 is a share of 0.25, for
      // example 2.5 times ten to the power of -1.
      bar->SetValue(share.Mantissa() * std::pow(10.0f, static_cast<float>(share.Exponent())));
    }
    if (engine::Label* amount = goalAmount_.Get())
      amount->SetText(
          FillTwo(Text(kGoalAmountKey), NumberText::GetStringNumber(gold, 0), costText));
    // Amounts from 10,000 on carry a unit letter: the hint says what the first one stands for.
    const int exponent = cost.Exponent();
    // Exponents 4 to 6 cover costs from 10,000 to just under 10,000,000; outside that range the
    // hint is hidden.
    const bool hint = exponent >= 4 && exponent <= 6;
    if (engine::Node* unit = goalUnitHint_.Get()) unit->SetActive(hint);
    if (engine::Label* label = goalUnitLabel_.Get(); label && hint)
      label->SetText(FillTwo(Text(kGoalUnitKey), "", NumberText::GetCurrencyUnit(0)));
    if (icon) icon->SetSprite(&atlases.FindSprite(ScreenParts::kAtlas, kSavingSprite));
  } else {
    if (title) {
      if (row) {
        const std::string name = texts.Get(kWorkNamePrefix + std::to_string(row->index));
        title->SetText(texts.Format(kGoalBuildKey, name));
      } else {
        // Without a row the cost decides: zero, which also lands in this branch because no gold is
        // less than it, means no goal is left, and any other cost is for an expansion.
        title->SetText(Text(cost.IsZero() ? kGoalNothingKey : kGoalExpandKey));
      }
    }
    if (progress) progress->SetActive(false);
    if (icon) icon->SetSprite(&atlases.FindSprite(ScreenParts::kAtlas, kReadySprite));
  }
}

}  // namespace game
