/*
 * Runs the pond as one shared set of flags that per-frame movement and several coroutines read and
 * change. Opening the window resets the fish and starts Reload, which casts through CastLine; once
 * the line is in the water a wandering fish may claim the hook, approach, nibble and finally bite.
 * OnClickRaise judges those flags at the moment of the press and hands over to Reload, which
 * either awards and shows a fish or scatters the pond, then casts again. Beside this loop,
 * RefillTimer watches the workplace's count and restarts the cast when tries return from zero. The
 * tries belong to the workplace; shownTries_ is the copy last drawn, and CastLine decides by that
 * copy.
 */
#include "game/minigames/UI_Fishing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/MissionType.h"
#include "game/data/QuestType.h"
#include "game/data/SavedValues.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/minigames/FishingPond.h"
#include "game/minigames/GameFrame.h"
#include "game/ports/Ports.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameManager.h"
#include "game/shell/IconLayout.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/Layers.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkActions.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/DeviceClock.h"
#include "services/random/Random.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec3;

namespace {

// Window children by position.
constexpr int kRaise = 0;
constexpr int kMessage = 1;
constexpr int kTries = 2;
constexpr int kGuide = 3;
constexpr int kInven = 4;
// The highest child index in use, so Create compares the child count with it to tell whether the
// window is complete.
constexpr int kFly = 5;

constexpr const char* kTryIcon = "icon_fishing_rod";
// Only the extra camera draws the pond.
constexpr int kPondLayer = Layers::kBall;
constexpr float kGuideY = 100.0f;

// The view is 0.66 of the screen: the widgets stand around its edges.
constexpr float kViewHalfHeight = 1920.0f * 0.66f * 0.5f;

services::Random& Dice() { return services::Random::Current(); }
engine::Localization& Texts() { return engine::Localization::Instance(); }
Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }

// Draws points in a cube of side 2 until one falls inside the unit sphere. About 52% of draws do,
// so eight misses in a row are rare, but then the result is the zero vector and a caller that
// needs a direction must test its length.
Vec3 RandomInsideSphere() {
  for (int tries = 0; tries < 8; ++tries) {
    const Vec3 p{Dice().Range(-1.0f, 1.0f), Dice().Range(-1.0f, 1.0f), Dice().Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
  return {0.0f, 0.0f, 0.0f};
}

// At 0 degrees the point lies on +z and at 90 degrees on +x: radius 1.5 and 90 degrees give (1.5,
// -0.5, 0).
Vec3 RingPoint(float radius, float degrees) {
  const float a = glm::radians(degrees);
  // (0, y, r) turned about the up axis.
  return {radius * std::sin(a), UI_Fishing::kFishDepth, radius * std::cos(a)};
}

// Normalizes its argument, so callers first rule out a direction of nearly zero length.
engine::Quat LookRotation(const Vec3& direction) {
  return glm::quatLookAtLH(glm::normalize(direction), Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UI_Fishing::Build(Node& root) {
  using namespace window_parts;
  // The order in which the parts below are added is what the index constants and accessors rely
  // on. A new part belongs after the flying fish, or the constants must move with it.
  WindowRoot(root);
  // Half the view is 633.6 units high, which puts this at -743.6. A button 150 high then has its
  // top edge at -668.6, 35 units below the view.
  const float bottom = -kViewHalfHeight - 110.0f;
  // 0: the raise button under the view.
  UiSprite& raise = MakeButton(root, "Raise", "btn_green", kRaiseKey, {0.0f, bottom}, kGreenOutline,
                               {420.0f, 150.0f}, 4);
  raise.node().AddComponent<UIButton>();
  // 1: the message inside the lower part of the view.
  Label& message =
      Text(root, "Message", "", {0.0f, -kViewHalfHeight + 150.0f}, {660.0f, 120.0f}, 44, 6);
  message.SetTextColor(kWhite);
  message.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  // 2: the tries above the view, the icon template first.
  Node& tries = Place(root, "Tries", {-100.0f, kViewHalfHeight + 60.0f});
  Picture(tries, "Try", kTryIcon, {0.0f, 0.0f}, {56.0f, 56.0f}, 6).SetType(UiSprite::Type::Simple);
  // 3: the guide text: a bubble with its label first.
  Node& guide = Place(root, "Guide", {0.0f, kGuideY});
  // The label is added before its bubble because ShowGuideText writes to child 0 of the guide.
  Label& guideLabel = Text(guide, "Label", "", {0.0f, 0.0f}, {600.0f, 120.0f}, 38, 9);
  guideLabel.SetTextColor(kTextColor);
  Picture(guide, "Bubble", "panel_cream", {0.0f, 0.0f}, {660.0f, 160.0f}, 8);
  // 4: the fish inventory button, beside the raise button.
  UiSprite& inven = Picture(root, "FishInven", "btn_round", {390.0f, bottom}, {150.0f, 150.0f}, 4);
  inven.SetType(UiSprite::Type::Simple);
  inven.SetReceivesPointer(true);
  inven.node().AddComponent<UIButton>();
  Picture(inven.node(), "Icon", "fish_1", {0.0f, 4.0f}, {110.0f, 110.0f}, 5)
      .SetType(UiSprite::Type::Simple);
  // 5: the caught fish on its way to the inventory.
  Picture(root, "FlyFish", "fish_1", {0.0f, 0.0f}, {160.0f, 160.0f}, 12)
      .SetType(UiSprite::Type::Simple);
  // The frame around the view and the close button.
  GameFrame::Build(root);
  ScreenFrame::AddCloseButton(root, {350.0f, kViewHalfHeight + 60.0f}, 7);
  // Added last, since Awake runs Create, which checks and wires the children made above.
  root.AddComponent<UI_Fishing>();
}

void UI_Fishing::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Fishing, Build); }

Node* UI_Fishing::raiseButton() const { return node().GetChild(kRaise); }
Node* UI_Fishing::messageLabel() const { return node().GetChild(kMessage); }
Node* UI_Fishing::triesRow() const { return node().GetChild(kTries); }
Node* UI_Fishing::guideText() const { return node().GetChild(kGuide); }
Node* UI_Fishing::fishInvenButton() const { return node().GetChild(kInven); }
Node* UI_Fishing::flyingFish() const { return node().GetChild(kFly); }
// The display hangs under the pond and not under the window, so it is null until Create has made
// the pond.
Node* UI_Fishing::catchDisplay() const {
  Node* pond = pond_.Get();
  return pond ? pond->GetChild(FishingPond::kCatchDisplay) : nullptr;
}

// Reached from both Awake and OnStartUI. The flag is set before the check, so click handlers are
// added once and an incomplete window logs its error once instead of at each opening.
void UI_Fishing::Create() {
  if (created_) return;
  created_ = true;
  if (node().ChildCount() <= kFly) {
    engine::LogError(DebugName(),
                     ": the window is missing its parts; build it with UI_Fishing::Build");
    return;
  }
  if (auto* raise = raiseButton()->GetComponent<engine::Button>())
    raise->onClick.Add([this] { OnClickRaise(); });
  if (auto* inven = fishInvenButton()->GetComponent<engine::Button>())
    inven->onClick.Add([this] { OnClickFishInven(); });
  ScreenFrame::WireCloseButton(node(), UIId::Fishing);

  // The pond starts hidden and CastLine switches it on. Until then LateUpdate returns early and
  // the fish stand still.
  Node& pond = FishingPond::MakePond(kPondLayer);
  pond.transform().SetPosition({0.0f, kPondY, 0.0f});
  pond.SetActive(false);
  pond_ = &pond;
  for (PondFish& fish : pondFishes_) {
    fish.bodyTrans = &FishingPond::MakeFish(pond, kPondLayer);
    fish.clip = "swim";
  }
}

void UI_Fishing::OnDestroy() {
  hold_.ReleaseAll();
  // Create made the pond for this window, so it has to go with the window; the handle may already
  // be empty.
  if (Node* pond = pond_.Get()) engine::Destroy(*pond);
}

WorkPlace* UI_Fishing::Work() const {
  Spawn* stage = Spawn::Instance();
  return stage ? stage->GetWork(workIndex_) : nullptr;
}

// A missing stage, workplace or data counts as zero tries, so the window then behaves as if they
// were used up. The stored count may be negative, which is why ShowUI and RefillTimer clamp it.
int UI_Fishing::CurrentTries() const {
  const WorkPlace* work = Work();
  return work && work->data ? static_cast<int>(work->data->count) : 0;
}

int UI_Fishing::MaxTries() const {
  const WorkPlace* work = Work();
  return work && work->asset ? static_cast<int>(work->asset->maxValue) : 0;
}

// ---- opening and closing ----------------------------------------------------------------------

void UI_Fishing::OnStartUI(engine::Transform& /*root*/) {
  Create();
  HideGuideText();
  // Comes before Reload because CastLine reads shownTries_ and tutorialMode_, both set here.
  ShowUI();
  // A timer left from an earlier opening is stopped first, so that two never poll side by side.
  if (refillRoutine_) StopRoutine(refillRoutine_);
  refillRoutine_ = StartRoutine(RefillTimer());
  // Has to precede Reload(true): it clears catching_, and a leftover true would send Reload into
  // its catch branch and award a fish.
  ResetFish();
  if (Node* fly = flyingFish()) fly->SetActive(false);
  StartRoutine(Reload(true));
  if (UI_Stage* hud = UI_Stage::Instance()) {
    // The two 0.66 values match the share of the screen from which kViewHalfHeight places the
    // widgets; change them together.
    hud->ExtraCamOn({-6.0f, 4.8f, 6.0f}, engine::QuatFromEuler({30.0f, 135.0f, 0.0f}), 1.0f, 0,
                    0.66f, 0.66f, Layers::Mask(kPondLayer));
  }
}

void UI_Fishing::OnCloseUI() {
  if (UI_Stage* hud = UI_Stage::Instance()) {
    hud->ExtraCamOff();
  }
  if (Node* pond = pond_.Get()) pond->SetActive(false);
  if (refillRoutine_) StopRoutine(refillRoutine_);
  refillRoutine_ = {};
  // The hook state goes with the routines that were using it.
  catching_ = false;
  isBiting_ = false;
  hookedFish_ = -1;
  isLineInWater_ = false;
  // Closing in the middle of a catch would otherwise leave the hold that Reload took, since its
  // release comes a frame after the catch is dismissed.
  hold_.ReleaseAll();
  Ports::Hud().CheckFishing(true);
}

// ---- the tries --------------------------------------------------------------------------------

void UI_Fishing::ShowUI() {
  // Tutorial mode is read again from the quest progress at each call, so the moment ShowUI runs
  // relative to a quest update matters; see OnClickRaise.
  const auto& quest = DataManager::Instance().Quest().GetQuestProgress(QuestType::CatchFish);
  tutorialMode_ = quest[1] == 0;
  if (!tutorialMode_) HideGuideText();
  // A count that went wrong elsewhere never shows below nothing.
  shownTries_ = std::max(0, CurrentTries());
  Node* row = triesRow();
  if (!row || row->ChildCount() == 0) return;
  const int max = MaxTries();
  for (int i = 0; i < max; ++i) {
    // Icons are cloned from child 0 when the row is too short and then stay in it, so later calls
    // reuse them.
    Node* icon = static_cast<std::size_t>(i) < row->ChildCount()
                     ? row->GetChild(static_cast<std::size_t>(i))
                     : nullptr;
    if (!icon) {
      icon = &Node::Instantiate(*row->GetChild(0), row);
      icon->transform().SetLocalPosition(IconLayout::SetIconArrayPosX2(i, 50.0f, 0));
    }
    icon->SetActive(true);
    // With a maximum of 5 and 2 tries left, icons 0 and 1 keep their full colour while 2 to 4
    // become black at about a tenth of full opacity.
    if (auto* sprite = icon->GetComponent<UiSprite>())
      sprite->SetColor(i < shownTries_ ? engine::Color(255, 255, 255, 255)
                                       : engine::Color(0, 0, 0, 26));
  }
}

// Loops until OnCloseUI stops it. While no tries are left, each pass also rewrites the remaining
// time in the message.
engine::Routine UI_Fishing::RefillTimer() {
  for (bool first = true;; first = false) {
    // The first pass skips the comparison because OnStartUI has just drawn the count and starts
    // the first cast itself.
    if (!first) {
      // Kept aside because ShowUI overwrites shownTries_. Going from 0 to 2 casts again, while
      // going from 2 to 3 just redraws. During a catch no cast starts here, as Reload casts once
      // the catch has been shown.
      const int before = shownTries_;
      if (before != std::max(0, CurrentTries())) {
        ShowUI();
        // Tries back from none, one or many at once: the line goes in again by itself.
        if (before <= 0 && shownTries_ > 0 && !catching_) StartCast();
      }
    }
    if (shownTries_ == 0) ShowRefillTime();
    co_await GameManager::wait1;
  }
}

void UI_Fishing::ShowRefillTime() {
  const WorkPlace* work = Work();
  if (!work || !work->data || !work->asset) return;
  // The next try is due completeTime seconds after lastTime. With lastTime 12:00:00, a
  // completeTime of 600 and the clock at 12:03:20, 400 seconds remain.
  const services::DateTime next = work->data->lastTime.AddSeconds(work->asset->completeTime);
  // Truncated to whole seconds, and never below none.
  const auto remaining = std::max<std::int64_t>(
      0, static_cast<std::int64_t>((next - services::DeviceClock::Current().Now()).TotalSeconds()));
  if (Label* message = LabelOf(messageLabel()))
    message->SetText(
        Texts().Format(kRefillKey, NumberText::GetTimeString(static_cast<int>(remaining))));
}

void UI_Fishing::UseTry() {
  WorkPlace* work = Work();
  if (!work || !work->asset) return;
  DataManager& data = DataManager::Instance();
  // When the count is not taken, the refill clock, the icons and the save are left alone.
  if (!data.WorkTimer().AddWorkCount(*work, -1)) return;
  // The count is already one lower here. With a maximum of 5, a count of 4 means it was full, so
  // the refill period starts now; at 3 a period is already running, and restarting it would throw
  // away the time waited so far.
  if (work->asset->maxValue == work->data->count + 1)
    work->data->lastTime = services::DeviceClock::Current().Now();
  ShowUI();
  data.Store().QueueSave(SavedValue::Works);
}

// ---- the fish ---------------------------------------------------------------------------------

void UI_Fishing::ResetFish() {
  hookedFish_ = -1;
  isBiting_ = false;
  catching_ = false;
  nibbleCount_ = 0;
  approachSpeed_ = 0.2f;
  // One random angle turns the whole group, with the fish a quarter turn apart: 30 gives 30, 120,
  // 210 and 300 degrees, so they never start bunched together.
  const int a = Dice().Range(0, 360);
  for (int i = 0; i < kFishCount; ++i) {
    PondFish& fish = pondFishes_[static_cast<std::size_t>(i)];
    Node* body = fish.bodyTrans.Get();
    if (!body) continue;
    const Vec3 at = RingPoint(Dice().Range(1.0f, 1.8f), static_cast<float>(a + 90 * i));
    body->transform().SetPosition(at);
    fish.targetPos = at;
    // Flattened so that the fish stays level. If almost nothing is left after that, it keeps the
    // rotation it had.
    Vec3 facing = RandomInsideSphere();
    facing.y = 0.0f;
    if (glm::dot(facing, facing) > 1e-6f) body->transform().SetRotation(LookRotation(facing));
    // Different short waits keep the fish from choosing their first new targets in the same frame.
    fish.timer = Dice().Range(0.0f, 0.5f);
    fish.clip = "swim";
  }
}

void UI_Fishing::LateUpdate() {
  Node* pond = pond_.Get();
  if (!pond || !pond->activeInHierarchy()) return;
  const float dt = engine::Time::deltaTime();
  // Fish and bobber move before the line is laid, because LayLine reads their positions; in the
  // other order the line would trail a frame behind.
  MoveFish(dt);
  AnimateBobber(dt);
  LayLine();
}

// Turns by a share of the remaining angle. Callers pass dt * 10, about a sixth per frame at 60
// frames a second; the clamp stops a frame longer than 0.1 seconds from overshooting.
void UI_Fishing::FaceTowards(engine::Transform& body, const Vec3& direction, float fraction) {
  if (glm::dot(direction, direction) < 1e-10f) return;
  body.SetRotation(
      glm::slerp(body.rotation(), LookRotation(direction), std::clamp(fraction, 0.0f, 1.0f)));
}

void UI_Fishing::MoveFish(float dt) {
  for (int i = 0; i < kFishCount; ++i) {
    PondFish& fish = pondFishes_[static_cast<std::size_t>(i)];
    if (!fish.bodyTrans.Get()) continue;
    // A fish that claims the hook in this pass is moved as the hooked one from the next frame on.
    // Fish later in the loop already see the hook as taken, so two cannot claim it together.
    if (i == hookedFish_)
      MoveHookedFish(fish, dt);
    else
      MoveFreeFish(fish, i, dt);
  }
}

// Works in phases that share fish.timer: during a bite it is the time left to raise, otherwise the
// pause before the next approach. Once the pause is over the fish swims to the hook, and on
// arrival a roll decides between a nibble with a new pause and a bite.
void UI_Fishing::MoveHookedFish(PondFish& fish, float dt) {
  engine::Transform& body = fish.bodyTrans->transform();
  // A caught fish stays on the line: it no longer bites, so it cannot get away.
  if (catching_) return;
  // When the time runs out the fish gets away and a try is spent. Clearing isLineInWater_ keeps
  // the others from the hook until the next cast, and giving up hookedFish_ lets this one wander
  // again.
  if (isBiting_) {
    fish.timer -= dt;
    if (fish.timer >= 0.0f) return;
    isBiting_ = false;
    nibbleCount_ = 0;
    approachSpeed_ = 0.2f;
    PlayBobber("escape");
    hookedFish_ = -1;
    isLineInWater_ = false;
    UseTry();
    if (Node* message = messageLabel()) {
      message->SetActive(true);
      if (Label* label = LabelOf(message)) label->SetText(Texts().Get(kGotAwayKey));
    }
    return;
  }
  const Vec3 position = body.position();
  // During the pause the fish eases back to targetPos, a spot 0.1 from the hook chosen when it
  // claimed it, so each nibble is a small retreat and a new approach.
  if (fish.timer > 0.0f) {
    fish.timer -= dt;
    body.SetPosition(position + (fish.targetPos - position) * std::clamp(dt, 0.0f, 1.0f));
    if (tutorialMode_) ShowGuideText({0.0f, kGuideY, 0.0f}, 1);
    return;
  }
  // The exact comparison depends on MoveTowards ending on the hook position itself.
  if (position != hookPos()) {
    FaceTowards(body, hookPos() - position, dt * 10.0f);
    body.SetPosition(engine::MoveTowards(position, hookPos(), dt * approachSpeed_));
    // Speed climbs from 0.2 to 1.0 in 0.8 seconds of swimming and is kept between nibbles, so
    // later approaches are quicker than the first.
    approachSpeed_ = engine::MoveTowards(approachSpeed_, 1.0f, dt);
    return;
  }
  // At the hook: a nibble.
  nibbleCount_ += tutorialMode_ ? 3 : Dice().Range(0, 9);
  // The sum has to exceed 10, so a single roll cannot bring a bite. In the tutorial it runs 3, 6,
  // 9, 12 and the fourth nibble always bites.
  if (nibbleCount_ > kBiteLevel) {
    isBiting_ = true;
    if (tutorialMode_) {
      // 10000 seconds is well over two hours, so the first bite waits for the player instead of
      // running out.
      fish.timer = kTutorialBite;
      ShowGuideText({0.0f, kGuideY, 0.0f}, 2);
      if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowGuideOn(raiseButton(), 0.0f, false);
    } else {
      fish.timer = Dice().Range(1.2f, 1.6f);
    }
    PlayBobber("bite");
  } else {
    fish.timer = Dice().Range(0.8f, 1.2f);
    PlayBobber("nibble");
  }
  PlayParticles(FishingPond::kRipple);
}

void UI_Fishing::MoveFreeFish(PondFish& fish, int index, float dt) {
  engine::Transform& body = fish.bodyTrans->transform();
  const Vec3 position = body.position();
  // While the timer runs, the fish covers a share dt of the remaining distance each frame, which
  // slows it down as it nears the target.
  if (fish.timer >= 0.0f) {
    fish.timer -= dt;
    body.SetPosition(position + (fish.targetPos - position) * std::clamp(dt, 0.0f, 1.0f));
    FaceTowards(body, {fish.targetPos.x - position.x, 0.0f, fish.targetPos.z - position.z},
                dt * 10.0f);
    return;
  }
  // Tested just as a wait ends, so a fish comes when its last target lay near the middle. At
  // swimming depth the height alone adds 0.25 to the squared length, which leaves 0.15, or about
  // 0.39 units sideways.
  if (hookedFish_ < 0 && isLineInWater_ && !catching_ &&
      glm::dot(fish.targetPos, fish.targetPos) < 0.4f) {
    hookedFish_ = index;
    const Vec3 away = position - hookPos();
    // The retreat spot lies on the side the fish comes from. A fish exactly at the hook has no
    // such side and uses the hook itself.
    fish.targetPos =
        hookPos() + (glm::dot(away, away) > 1e-10f ? glm::normalize(away) * 0.1f : Vec3(0.0f));
    // Zero skips the pause, so the approach starts on the next frame.
    fish.timer = 0.0f;
    return;
  }
  const Vec3 r = RandomInsideSphere();
  Vec3 t{position.x + r.x, position.y, position.z + r.z};
  // Pulls far targets half a unit back towards the centre, so the fish stay around the hook. For
  // (1.2, -0.5, 0) the squared length is 1.69 and the length 1.3, giving about (0.74, -0.31, 0);
  // the depth is then set back to -0.5.
  if (glm::dot(t, t) > 1.5f) t -= glm::normalize(t) * 0.5f;
  t.y = kFishDepth;
  fish.targetPos = t;
  fish.timer = Dice().Range(0.8f, 2.0f);
  const Vec3 forward = body.forward();
  // A negative dot product means the target is behind. For a fish facing +z and a target offset of
  // (-1, 0, -1), the cross product's y is 1, which selects the left turn.
  if (glm::dot(t - position, forward) < 0.0f)
    fish.clip = glm::cross(t - position, forward).y > 0.0f ? "turn_left" : "turn_right";
  else
    fish.clip = "swim";
}

void UI_Fishing::LayLine() {
  Node* pond = pond_.Get();
  Node* lineNode = pond ? pond->GetChild(FishingPond::kLine) : nullptr;
  auto* line = lineNode ? lineNode->GetComponent<engine::LineRenderer>() : nullptr;
  Node* bobber = pond ? pond->GetChild(FishingPond::kBobber) : nullptr;
  if (!line || !bobber) return;
  std::vector<Vec3> points = line->positions();
  // The points run from rod tip through float to line end. Resizing fills in missing points alone,
  // so an existing first point stays where it was.
  points.resize(3, Vec3(FishingPond::kRodTip[0], FishingPond::kRodTip[1], FishingPond::kRodTip[2]));
  // Taken from the bobber's child where there is one, because that is the node AnimateBobber
  // moves; the line then follows each dip.
  const Vec3 float_ = bobber->ChildCount() > 0 ? bobber->GetChild(0)->transform().position()
                                               : bobber->transform().position();
  points[1] = float_;
  points[2] = float_;
  Node* display = catchDisplay();
  // With the catch on display the float is bypassed and the line runs straight from the rod to the
  // display.
  if (display && display->activeSelf()) {
    if (Node* end = display->GetChild(0) ? display->GetChild(0)->GetChild(0) : nullptr)
      points[2] = end->transform().position();
    points[1] = points[2];
  } else if ((isBiting_ || catching_) && hookedFish_ >= 0) {
    // During a bite or a catch the line ends at the fish's first child instead of at the float.
    Node* body = pondFishes_[static_cast<std::size_t>(hookedFish_)].bodyTrans.Get();
    if (body && body->ChildCount() > 0) points[2] = body->GetChild(0)->transform().position();
  }
  line->SetPositions(std::move(points));
}

// The time restarts even when the clip is unchanged, so a second nibble dips again.
void UI_Fishing::PlayBobber(const std::string& clip) {
  bobberClip_ = clip;
  bobberTime_ = 0.0f;
}

// The bobber's clips as small moves of its float: a gentle bob, short dips for nibbles, held
// down for a bite, a jump at a pull.
void UI_Fishing::AnimateBobber(float dt) {
  Node* pond = pond_.Get();
  Node* bobber = pond ? pond->GetChild(FishingPond::kBobber) : nullptr;
  if (!bobber || bobber->ChildCount() == 0) return;
  bobberTime_ += dt;
  // The default for "float" and for names not listed below. A nibble drops to -0.03 and is back at
  // 0 after a third of a second, a bite trembles between -0.07 and -0.05, a cast falls from 0.25
  // in half a second and a pull from 0.06. Those that fade rest at 0 until the next clip.
  float y = 0.008f * std::sin(bobberTime_ * 3.0f);
  if (bobberClip_ == "nibble") {
    y = -0.03f * std::max(0.0f, 1.0f - bobberTime_ * 3.0f);
  } else if (bobberClip_ == "bite") {
    y = -0.06f + 0.01f * std::sin(bobberTime_ * 20.0f);
  } else if (bobberClip_ == "cast") {
    y = 0.25f * std::max(0.0f, 1.0f - bobberTime_ * 2.0f);
  } else if (bobberClip_ == "catch" || bobberClip_ == "early_pull" || bobberClip_ == "empty_pull" ||
             bobberClip_ == "escape") {
    y = 0.06f * std::max(0.0f, 1.0f - bobberTime_ * 2.0f);
  }
  bobber->GetChild(0)->transform().SetLocalPosition({0.0f, y, 0.0f});
}

void UI_Fishing::PlayParticles(int child) {
  Node* pond = pond_.Get();
  Node* effect = pond ? pond->GetChild(static_cast<std::size_t>(child)) : nullptr;
  if (auto* particles = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr)
    particles->Play();
}

// ---- the line ---------------------------------------------------------------------------------

void UI_Fishing::StartCast() {
  // Replaces a cast still under way, so two casts never overlap.
  if (castRoutine_) StopRoutine(castRoutine_);
  castRoutine_ = StartRoutine(CastLine());
}

engine::Routine UI_Fishing::CastLine() {
  Node* pond = pond_.Get();
  if (!pond) co_return;
  pond->SetActive(true);
  Node* bobber = pond->GetChild(FishingPond::kBobber);
  Node* line = pond->GetChild(FishingPond::kLine);
  Node* raise = raiseButton();
  Node* message = messageLabel();
  auto hideLine = [&] {
    // Leaves the message alone on screen; with the raise button hidden there is nothing to pull
    // in.
    if (bobber) bobber->SetActive(false);
    if (line) line->SetActive(false);
    if (raise) raise->SetActive(false);
    if (message) message->SetActive(true);
  };
  // Tested before the tries, so a full list shows its own message even when no tries are left.
  if (DataManager::Instance().Data().fishes.size() >= static_cast<std::size_t>(kFishCap)) {
    hideLine();
    if (Label* label = LabelOf(message)) label->SetText(Texts().Get(kFullKey));
    co_return;
  }
  if (shownTries_ <= 0) {
    // The message carries the refill time that the timer writes.
    hideLine();
    ShowRefillTime();
    co_return;
  }
  if (message) message->SetActive(false);
  if (bobber) bobber->SetActive(true);
  PlayParticles(FishingPond::kCastSplash);
  if (line) line->SetActive(true);
  PlayBobber("cast");
  // The raise button and isLineInWater_ wait until the bobber has settled, so no fish claims the
  // hook during the throw.
  co_await engine::Wait::Seconds(kCastWait);
  PlayBobber("float");
  if (tutorialMode_) ShowGuideText({0.0f, kGuideY, 0.0f}, 0);
  if (raise) raise->SetActive(true);
  isLineInWater_ = true;
}

void UI_Fishing::OnClickRaise() {
  // A second press during a catch would otherwise spend another try and start another Reload.
  if (catching_) return;
  isLineInWater_ = false;
  for (PondFish& fish : pondFishes_) {
    Node* body = fish.bodyTrans.Get();
    if (!body) continue;
    // Sends each fish straight outward to a distance of 2: from (0.3, -0.5, 0.4) it heads for
    // (1.2, -0.5, 1.6). A fish at the very centre has no outward direction and goes along +x.
    const Vec3 p = body->transform().position();
    const Vec3 flat{p.x, 0.0f, p.z};
    const Vec3 out = glm::dot(flat, flat) > 1e-10f ? glm::normalize(flat) * 2.0f : Vec3(2.0f, 0, 0);
    fish.targetPos = {out.x, kFishDepth, out.z};
    fish.timer = Dice().Range(2.2f, 2.4f);
  }
  if (hookedFish_ >= 0 && isBiting_) {
    // The bite ends here: the fish is on the line, whatever the bite's clock says.
    isBiting_ = false;
    catching_ = true;
    PondFish& fish = pondFishes_[static_cast<std::size_t>(hookedFish_)];
    if (Node* body = fish.bodyTrans.Get()) {
      body->transform().SetPosition(hookPos());
      body->transform().SetRotation(engine::QuatIdentity());
    }
    // Overrides the outward target just given to this fish along with the others.
    fish.targetPos = hookPos();
    fish.clip = "caught";
    PlayParticles(FishingPond::kCatchSplash);
    PlayBobber("catch");
    WorkPlace* work = Work();
    // UseTry returns nothing, so the count before and after tells whether a try was really taken;
    // quest and mission advance only then. UseTry also has to run before the quest is updated,
    // because its ShowUI re-reads tutorial mode and would otherwise see this catch already
    // counted.
    const int before = CurrentTries();
    UseTry();
    if (work && CurrentTries() != before) {
      DataManager::Instance().Quest().AddQuestValue(QuestType::CatchFish);
      DataManager::Instance().Quest().AddMissionValue(MissionType::CatchFish);
    }
  } else {
    // A raise without a bite costs no try.
    PlayBobber(hookedFish_ >= 0 ? "early_pull" : "empty_pull");
  }
  // A cast still on its way is called back with the line.
  if (castRoutine_) StopRoutine(castRoutine_);
  castRoutine_ = {};
  StartRoutine(Reload(false));
  nibbleCount_ = 0;
  approachSpeed_ = 0.2f;
}

// Takes one of three ways: a catch is awarded, shown and dismissed before the next cast; an
// opening casts at once; a raise without a bite waits for the pond to settle first.
engine::Routine UI_Fishing::Reload(bool firstStart) {
  if (Node* raise = raiseButton()) raise->SetActive(false);
  SetCatchVisible(false, 1.0f);
  if (catching_) {
    // Held through the whole display of the catch and given back by ReleaseNextFrame.
    hold_.Take();
    if (tutorialMode_) ShowGuideText({0.0f, kGuideY, 0.0f}, 3);
    co_await engine::Wait::Seconds(1.5);
    if (hookedFish_ >= 0) {
      PondFish& fish = pondFishes_[static_cast<std::size_t>(hookedFish_)];
      if (Node* body = fish.bodyTrans.Get()) {
        // The pond fish is reused: it reappears 2.2 to 3 units out, beyond the usual wandering
        // range, while the display takes its place on the line.
        const Vec3 at =
            RingPoint(Dice().Range(2.2f, 3.0f), static_cast<float>(Dice().Range(0, 360)));
        body->transform().SetPosition(at);
        fish.targetPos = at;
      }
      fish.clip = "swim";
    }
    hookedFish_ = -1;
    // Caught while the list is full, the fish goes to the mailbox instead.
    const int fishType = DataManager::Instance().Furniture().AddNewFish(-1, true);
    const Entity_Fish::Param* row =
        fishType >= 0 ? AssetManager::Instance().Find<Entity_Fish>(fishType) : nullptr;
    // Without a row in the fish sheet there is no size or picture to show, so the display is
    // skipped and the next cast follows.
    if (row) {
      if (Node* display = catchDisplay()) {
        Node* picture = display->GetChild(0) ? display->GetChild(0)->GetChild(1) : nullptr;
        auto* renderer = picture ? picture->GetComponent<engine::MeshRenderer>() : nullptr;
        if (renderer && renderer->material()) ShowFishPicture(*renderer->material(), fishType);
      }
      SetCatchVisible(true, row->size);
      if (tutorialMode_) ShowGuideText({0.0f, kGuideY, 0.0f}, 4);
      // Taps count only after this wait, so one made in haste does not dismiss the catch before it
      // is seen.
      co_await GameManager::wait1;
      co_await engine::Wait::Until([] {
        const engine::Input& input = engine::Input::Instance();
        return input.GetMouseButtonDown(0) || input.IsBackPressed();
      });
      // Looked up after the waits, since what existed before them may be gone by now.
      Node* display = catchDisplay();
      Node* fly = flyingFish();
      UI_Stage* hud = UI_Stage::Instance();
      engine::Camera* camera = hud ? hud->extraCamera() : nullptr;
      if (fly && display && camera) {
        const GameManager& shell = GameManager::Instance();
        // The display stands in the pond as the extra camera sees it, so its position is converted
        // to interface coordinates for the icon to start at the same spot.
        const engine::Vec2 at = InterfaceCamera::ExtraToUI(
            *camera, display->transform().position(), shell.screenWidth(), shell.screenHeight());
        fly->transform().SetLocalPosition({at.x, at.y, 0.0f});
        if (auto* sprite = fly->GetComponent<UiSprite>())
          sprite->SetSprite(&engine::AtlasLibrary::Instance().FindSprite(
              window_parts::kAtlas, kFishSpritePrefix + std::to_string(fishType)));
        fly->SetActive(true);
        Node* inven = fishInvenButton();
        // Runs on its own, so the next cast does not wait for the icon to arrive.
        StartRoutine(FlyToInventory(fly, inven ? inven->transform().localPosition() : Vec3(0.0f)));
      }
      SetCatchVisible(false, 1.0f);
    }
    // Cleared before the cast, because no fish claims the hook while it is set.
    catching_ = false;
    StartCast();
    StartRoutine(ReleaseNextFrame());
    co_return;
  }
  if (firstStart) {
    StartCast();
    co_return;
  }
  // A raise without a bite: the fish on its way is let go.
  hookedFish_ = -1;
  PlayParticles(FishingPond::kScatterSplash);
  co_await engine::Wait::Seconds(kCastWait);
  StartCast();
}

// The extra frame keeps the hold in place during the frame of the tap that dismissed the catch.
engine::Routine UI_Fishing::ReleaseNextFrame() {
  co_await engine::Wait::NextFrame();
  hold_.Release();
}

engine::Routine UI_Fishing::FlyToInventory(Node* icon, Vec3 targetPos) {
  if (!icon) co_return;
  engine::Transform& trans = icon->transform();
  trans.SetLocalScale({1.0f, 1.0f, 1.0f});
  icon->SetActive(true);
  const Vec3 v{0.0f, 5000.0f, 0.0f};
  float t = 0.6f;
  for (;;) {
    co_await engine::Wait::NextFrame();
    const float dt = engine::Time::deltaTime();
    t = engine::MoveTowards(t, 0.0f, dt);
    // Stopping here keeps dt / t from exceeding 1, which would carry the icon past its target.
    if (t < dt) break;
    const Vec3 position = trans.localPosition();
    // Covers dt / t of the remaining way, so the icon arrives as the time runs out, while v lifts
    // it into an arc that fades. At t 0.3 and dt 0.02 that is a fifteenth of the distance plus 30
    // units upward.
    trans.SetLocalPosition(position + v * dt * t + (targetPos - position) * (dt / t));
    trans.SetLocalScale(engine::MoveTowards(trans.localScale(), Vec3(0.2f), 2.0f * dt));
  }
  if (tutorialMode_) {
    tutorialMode_ = false;
    ShowGuideText({0.0f, -400.0f, 0.0f}, 5);
    // The step is compared when the delay ends, so a different guide text shown meanwhile is not
    // hidden by mistake.
    GameManager::Instance().DoDelayAction(
        [this] {
          if (guideStep_ == 5) HideGuideText();
        },
        &GameManager::wait2);
    if (UI_Stage* hud = UI_Stage::Instance()) hud->ShowGuideOn(fishInvenButton(), 0.0f, false);
  }
  if (Node* inven = fishInvenButton()) UIEffects::Instance().ScaleTweenButton(inven->transform());
  co_await engine::Wait::NextFrame();
  icon->SetActive(false);
}

// ---- small parts ------------------------------------------------------------------------------

void UI_Fishing::ShowFishPicture(engine::Material& material, int fishType) {
  Spawn* stage = Spawn::Instance();
  std::shared_ptr<engine::Texture> texture =
      stage ? stage->Actions().GetFishTex(fishType) : nullptr;
  // The material is reused between catches, and a rectangle left by an atlas icon would crop the
  // next fish's own texture.
  material.mainTextureOffset = {0.0f, 0.0f};
  material.mainTextureScale = {1.0f, 1.0f};
  if (!texture) {
    // No picture of its own: the fish's icon from the atlas, the one its list shows, rather
    // than a blank card on the line.
    const engine::SpriteAtlas& atlas = engine::AtlasLibrary::Instance().Find(window_parts::kAtlas);
    const engine::Sprite& icon = atlas.Find(kFishSpritePrefix + std::to_string(fishType));
    // The uv rectangle fits only the texture the sprite belongs to, so an icon from elsewhere is
    // not used and the texture stays empty.
    if (atlas.texture() && icon.texture == atlas.texture().get()) {
      texture = atlas.texture();
      material.mainTextureOffset = {icon.uv.x, icon.uv.y};
      material.mainTextureScale = {icon.uv.width, icon.uv.height};
    }
  }
  material.mainTexture = std::move(texture);
}

void UI_Fishing::SetCatchVisible(bool show, float scale) {
  Node* display = catchDisplay();
  if (!display) return;
  display->transform().SetLocalScale({scale, scale, scale});
  display->SetActive(show);
}

void UI_Fishing::ShowGuideText(const Vec3& position, int step) {
  Node* guide = guideText();
  if (!guide) return;
  // The step also selects the text, 2 giving "fishing_guide_2". The steps run from line in the
  // water (0), approach (1), bite (2) and catch (3) to display (4) and inventory (5).
  guideStep_ = step;
  guide->transform().SetLocalPosition(position);
  guide->SetActive(true);
  if (Label* label = LabelOf(guide->GetChild(0)))
    label->SetText(Texts().Get(kGuidePrefix + std::to_string(step)));
}

void UI_Fishing::HideGuideText() {
  // No step has the number -1, so a delayed hide still waiting for step 5 then does nothing.
  guideStep_ = -1;
  if (Node* guide = guideText()) guide->SetActive(false);
}

void UI_Fishing::OnClickFishInven() { UIManager::Instance().OpenFishInven(); }

}  // namespace game
