/*
 * Runs the claw machine's window: the player slides the claw along, drops it, and is paid for each
 * ball the physics leaves high enough. Opening shows the machine, parks the claw and throws the
 * balls in again; the buttons then start routines that only move the line and set the motors,
 * while Update steps the physics. A drop takes one try, and its won balls are paid one after
 * another. The list balls_ matches the saved craneBalls position by position, so both must shrink
 * together. isClawBusy_ keeps new moves out while a routine has the claw to itself.
 */
#include "game/minigames/UI_Crane.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/MissionType.h"
#include "game/data/QuestType.h"
#include "game/data/SavedValues.h"
#include "game/data/text/NumberText.h"
#include "game/hud/UIButton.h"
#include "game/hud/UI_Stage.h"
#include "game/minigames/GameFrame.h"
#include "game/ports/Ports.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameManager.h"
#include "game/shell/IconLayout.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/Layers.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIId.h"
#include "game/shell/WindowFactories.h"
#include "game/shell/WindowParts.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "services/clock/DeviceClock.h"
#include "services/random/Random.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// Window children by position.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kDrop = 2;
constexpr int kMessage = 3;
constexpr int kTries = 4;
constexpr int kBurst = 5;
constexpr int kRewards = 6;

constexpr const char* kTryIcon = "icon_claw";
constexpr int kMachineLayer = Layers::kBall;
constexpr int kPoolSize = 6;
// Half of GameFrame::kViewHeight, written out again: 633.6. The two have to change together, or
// the buttons and the tries drift away from the frame.
constexpr float kViewHalfHeight = 1920.0f * 0.66f * 0.5f;

services::Random& Dice() { return services::Random::Current(); }
engine::Localization& Texts() { return engine::Localization::Instance(); }
Label* LabelOf(Node* node) { return node ? node->GetComponent<Label>() : nullptr; }

const engine::Sprite* IconSprite(const RewardIcon& icon) {
  const char* atlas = icon.atlas == RewardAtlas::Furniture ? "furniture"
                      : icon.atlas == RewardAtlas::Equip   ? "equipment"
                                                           : window_parts::kAtlas;
  // The library returns a reference, so the pointer handed on is never null.
  return &engine::AtlasLibrary::Instance().FindSprite(atlas, icon.sprite);
}

// Income rewards fly the coins of the money they pay.
int ParticleKind(int rewardType) {
  if (rewardType == 101) return 1;
  if (rewardType == 102) return 2;
  return rewardType;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UI_Crane::Build(Node& root) {
  using namespace window_parts;
  WindowRoot(root);
  const float bottom = -kViewHalfHeight - 110.0f;
  // 0, 1: the hold buttons, 2: the drop button.
  for (int side = 0; side < 2; ++side) {
    UiSprite& face = Picture(root, side == 0 ? "Left" : "Right", "btn_blue",
                             {side == 0 ? -300.0f : 300.0f, bottom}, {180.0f, 150.0f}, 4);
    face.SetReceivesPointer(true);
    face.node().AddComponent<UIButton>();
    UiSprite& arrow = Picture(face.node(), "Arrow", "icon_arrow", {0.0f, 0.0f}, {84.0f, 84.0f}, 5);
    arrow.SetType(UiSprite::Type::Simple);
    // One arrow picture serves both sides; the negative x scale mirrors it for the left button.
    if (side == 0) arrow.node().transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  }
  MakeButton(root, "Drop", "btn_green", kDropKey, {0.0f, bottom}, kGreenOutline, {320.0f, 150.0f},
             4)
      .node()
      .AddComponent<UIButton>();
  // 3: the countdown while no tries are left.
  Label& message = Text(root, "Message", "", {0.0f, 0.0f}, {660.0f, 120.0f}, 46, 6);
  message.SetTextColor(kWhite);
  message.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
  // 4: the tries above the view, the icon template first.
  Node& tries = Place(root, "Tries", {-50.0f, kViewHalfHeight + 60.0f});
  // ShowUI copies this first icon for each further try, so the row must never be without it.
  Picture(tries, "Try", kTryIcon, {0.0f, 0.0f}, {56.0f, 56.0f}, 6).SetType(UiSprite::Type::Simple);
  // 5: the burst where a won ball opens.
  Picture(root, "Burst", "icon_star", {0.0f, 0.0f}, {180.0f, 180.0f}, 10)
      .SetType(UiSprite::Type::Simple);
  // 6: the reward icons, a sprite and an amount each.
  Node& pool = Place(root, "Rewards", {0.0f, 0.0f});
  // The icons start hidden, and hidden means free to FlyReward. It reads the picture as child 0
  // and the amount as child 1, so their order counts.
  for (int i = 0; i < kPoolSize; ++i) {
    Node& icon = Place(pool, "Reward", {0.0f, 0.0f});
    Picture(icon, "Icon", "icon_gold", {0.0f, 10.0f}, {110.0f, 110.0f}, 11)
        .SetType(UiSprite::Type::Simple);
    Label& amount = Text(icon, "Amount", "", {0.0f, -58.0f}, {200.0f, 44.0f}, 34, 12);
    amount.SetTextColor(kWhite);
    amount.SetEffect(engine::TextEffect::Outline, kTextColor, 3);
    icon.SetActive(false);
  }
  // The frame and the close button come after the seven counted parts, because the getters find
  // those parts by child position.
  GameFrame::Build(root);
  ScreenFrame::AddCloseButton(root, {350.0f, kViewHalfHeight + 60.0f}, 7);
  root.AddComponent<UI_Crane>();
}

void UI_Crane::RegisterWindow() { WindowFactories::RegisterBuilt(UIId::Crane, Build); }

Node* UI_Crane::leftButton() const { return node().GetChild(kLeft); }
Node* UI_Crane::rightButton() const { return node().GetChild(kRight); }
Node* UI_Crane::dropButton() const { return node().GetChild(kDrop); }
Node* UI_Crane::messageLabel() const { return node().GetChild(kMessage); }
Node* UI_Crane::triesRow() const { return node().GetChild(kTries); }
Node* UI_Crane::rewardPool() const { return node().GetChild(kRewards); }

// Sets the flag before checking the parts, so a badly built window logs its error once and gets no
// machine; Update, SetLine, Swing and SetMotors test machine_ for that case.
void UI_Crane::Create() {
  if (created_) return;
  created_ = true;
  if (node().ChildCount() <= kRewards) {
    engine::LogError(DebugName(),
                     ": the window is missing its parts; build it with UI_Crane::Build");
    return;
  }
  machine_ = std::make_unique<CraneMachine>(kMachineLayer);
  if (Node* root = machine_->root()) root->SetActive(false);
  // The side buttons act on press, so the carriage runs while the pointer is down, and
  // MoveCarriage watches for the release itself. The drop button waits for a whole click.
  if (auto* right = rightButton()->GetComponent<engine::Button>())
    right->onPress.Add([this] { CraneMoveRight(); });
  if (auto* left = leftButton()->GetComponent<engine::Button>())
    left->onPress.Add([this] { CraneMoveLeft(); });
  if (auto* drop = dropButton()->GetComponent<engine::Button>())
    drop->onClick.Add([this] { CraneMoveDown(); });
  if (Node* burst = node().GetChild(kBurst)) burst->SetActive(false);
  ScreenFrame::WireCloseButton(node(), UIId::Crane);
}

// The first laying of the balls happens here; later openings reuse them through ScatterBalls.
void UI_Crane::Start() { StartRoutine(FillBalls()); }

// The routines move only the line; this step makes the claw follow it and moves the balls.
void UI_Crane::Update() {
  if (machine_) machine_->Step(engine::Time::deltaTime());
}

// A routine that is cut off never reaches its own Release, and the input would stay blocked
// without this.
void UI_Crane::OnDisable() {
  layHold_.ReleaseAll();
  dropHold_.ReleaseAll();
}

WorkPlace* UI_Crane::Work() const {
  Spawn* stage = Spawn::Instance();
  return stage ? stage->GetWork(workIndex_) : nullptr;
}

// Without a stage, a work place or its data the count is 0, which also turns the move and drop
// buttons off.
int UI_Crane::CurrentTries() const {
  const WorkPlace* work = Work();
  return work && work->data ? static_cast<int>(work->data->count) : 0;
}

int UI_Crane::MaxTries() const {
  const WorkPlace* work = Work();
  return work && work->asset ? static_cast<int>(work->asset->maxValue) : 0;
}

Vec3 UI_Crane::linePosition() const {
  Node* line = machine_ ? machine_->line() : nullptr;
  return line ? line->transform().localPosition() : Vec3(0.0f);
}

void UI_Crane::SetLine(float x, float y) {
  Node* line = machine_ ? machine_->line() : nullptr;
  if (!line) return;
  const Vec3 at = line->transform().localPosition();
  // The line keeps its own depth; callers deal only in x and y.
  line->transform().SetLocalPosition({x, y, at.z});
}

// ---- opening and closing ----------------------------------------------------------------------

void UI_Crane::OnStartUI(engine::Transform& /*root*/) {
  Create();
  UI_Stage* hud = UI_Stage::Instance();
  if (hud) {
    hud->ShowFullMoneyUI(true);
    // The camera stands in front of the machine's far-off place and sees only its layer. The two
    // 0.66 values are the same share of the screen that GameFrame leaves open.
    hud->ExtraCamOn({CraneMachine::kPlaceX, 0.0f, -10.0f}, engine::QuatIdentity(), 5.0f, 0, 0.66f,
                    0.66f, Layers::Mask(kMachineLayer));
  }
  if (machine_ && machine_->root()) machine_->root()->SetActive(true);
  opened_ = true;
  carriageSpeed_ = 0.0f;
  // An earlier parking that is still running would pull the line along with the new one.
  if (parkRoutine_) StopRoutine(parkRoutine_);
  parkRoutine_ = StartRoutine(ParkClaw());
  // While FillBalls is still adding balls they are not thrown again; once it has finished, each
  // opening needs this, because closing hid them.
  if (ballsReady_) StartRoutine(ScatterBalls());
  if (idleRoutine_) StopRoutine(idleRoutine_);
  idleRoutine_ = StartRoutine(IdleAnimation());
  ShowUI();
}

void UI_Crane::OnCloseUI() {
  // A drop stopped halfway never runs its own ending, so its flags are cleared here and its input
  // hold is given back below. The try it took stays spent.
  if (moveRoutine_) StopRoutine(moveRoutine_);
  moveRoutine_ = {};
  dropping_ = false;
  isClawBusy_ = false;
  if (machine_ && machine_->ballRoot())
    UIEffects::DisableAllChild(machine_->ballRoot()->transform());
  if (machine_ && machine_->root()) machine_->root()->SetActive(false);
  if (UI_Stage* hud = UI_Stage::Instance()) {
    hud->ShowFullMoneyUI(false);
    hud->ExtraCamOff();
  }
  if (refillRoutine_) StopRoutine(refillRoutine_);
  refillRoutine_ = {};
  layHold_.ReleaseAll();
  dropHold_.ReleaseAll();
  Ports::Hud().CheckCrane(true);
}

// ---- the tries --------------------------------------------------------------------------------

void UI_Crane::ShowUI() {
  // A count that went wrong elsewhere never shows below nothing.
  shownTries_ = std::max(0, CurrentTries());
  Node* row = triesRow();
  if (!row || row->ChildCount() == 0) return;
  const int max = MaxTries();
  // Missing icons are copied from the first one and kept for later calls. With a maximum of 5 and
  // 3 tries left, icons 0 to 2 show in full and icons 3 and 4 as faint shadows.
  for (int i = 0; i < max; ++i) {
    const auto at = static_cast<std::size_t>(i);
    Node* icon = at < row->ChildCount() ? row->GetChild(at) : nullptr;
    if (!icon) {
      icon = &Node::Instantiate(*row->GetChild(0), row);
      icon->transform().SetLocalPosition(IconLayout::SetIconArrayPosX2(i, 50.0f, 0));
    }
    if (auto* sprite = icon->GetComponent<UiSprite>())
      sprite->SetColor(i < shownTries_ ? engine::Color(255, 255, 255, 255)
                                       : engine::Color(0, 0, 0, 26));
  }
}

// Only one timer runs at a time, though both ParkClaw and the end of a drop ask for one.
void UI_Crane::RestartRefillTimer() {
  if (refillRoutine_) StopRoutine(refillRoutine_);
  refillRoutine_ = StartRoutine(RefillTimer());
}

// Has no end of its own: it runs until a restart or the closing of the window stops it. The first
// pass skips the comparison and just writes the remaining time, so the message isn't blank during
// the first wait.
engine::Routine UI_Crane::RefillTimer() {
  for (bool first = true;; first = false) {
    if (!first) {
      // shownTries_ is what the row displays, so comparing it with the live count catches tries
      // that were added outside this window.
      const int before = shownTries_;
      if (before != std::max(0, CurrentTries())) {
        ShowUI();
        // Back from none, by one or by many: the claw comes in by itself.
        if (before <= 0 && shownTries_ > 0 && !dropping_) {
          if (parkRoutine_) StopRoutine(parkRoutine_);
          parkRoutine_ = StartRoutine(ParkClaw());
        }
      }
    }
    Node* message = messageLabel();
    if (message && message->activeSelf()) ShowRefillTime();
    co_await GameManager::wait1;
  }
}

void UI_Crane::ShowRefillTime() {
  const WorkPlace* work = Work();
  if (!work || !work->data || !work->asset) return;
  // One try is due completeTime seconds after lastTime. With lastTime 12:00:00, completeTime 600
  // and the clock at 12:04:00, 360 seconds are left; a time already past shows as zero.
  const services::DateTime next = work->data->lastTime.AddSeconds(work->asset->completeTime);
  const auto remaining = std::max<std::int64_t>(
      0, static_cast<std::int64_t>((next - services::DeviceClock::Current().Now()).TotalSeconds()));
  if (Label* message = LabelOf(messageLabel()))
    message->SetText(
        Texts().Format(kRefillKey, NumberText::GetTimeString(static_cast<int>(remaining))));
}

// ---- the claw ---------------------------------------------------------------------------------

engine::Routine UI_Crane::ParkClaw() {
  Node* message = messageLabel();
  // With no tries the claw waits at the parked height under the countdown, and RefillTimer starts
  // this routine again when a try arrives.
  if (CurrentTries() <= 0) {
    if (message) message->SetActive(true);
    SetLine(0.0f, kParkedHeight);
    RestartRefillTimer();
    co_return;
  }
  if (message) message->SetActive(false);
  // Moves and drops are refused until the claw is down, since they would write the line's position
  // at the same time.
  isClawBusy_ = true;
  SetLine(0.0f, kComeInHeight);
  while (linePosition().y > kRestHeight) {
    co_await engine::Wait::NextFrame();
    const Vec3 at = linePosition();
    // The target's x is 0 and its z is the line's own, so the claw comes straight down the middle
    // at 5 units a second.
    const Vec3 to =
        engine::MoveTowards(at, Vec3(0.0f, kRestHeight, at.z), 5.0f * engine::Time::deltaTime());
    SetLine(to.x, to.y);
  }
  isClawBusy_ = false;
}

// Whatever moved the carriage before is stopped first, so two routines never steer the line. A
// drop can't be replaced this way, because its callers are turned away while the claw is busy.
void UI_Crane::StartMove(engine::Routine routine) {
  if (moveRoutine_) StopRoutine(moveRoutine_);
  moveRoutine_ = StartRoutine(std::move(routine));
}

// A single push on both arms as a move begins; the physics lets them swing out from there. Left
// and right pass opposite signs.
void UI_Crane::Swing(float torque) {
  if (!machine_) return;
  machine_->arm(0).AddTorque(torque);
  machine_->arm(1).AddTorque(torque);
}

void UI_Crane::CraneMoveLeft() {
  if (CurrentTries() <= 0 || isClawBusy_) return;
  Swing(kSwingTorque);
  StartMove(MoveCarriage(-2));
}

void UI_Crane::CraneMoveRight() {
  if (CurrentTries() <= 0 || isClawBusy_) return;
  Swing(-kSwingTorque);
  StartMove(MoveCarriage(2));
}

// Runs until the pointer is up and the carriage has slowed to a stop. It takes any touch or the
// first mouse button as holding, not just one on the button that started it.
engine::Routine UI_Crane::MoveCarriage(int speed) {
  for (;;) {
    co_await engine::Wait::NextFrame();
    const float dt = engine::Time::deltaTime();
    const engine::Input& input = engine::Input::Instance();
    const bool held = input.TouchCount() > 0 || input.GetMouseButtonHeld(0);
    // The speed changes by 5 units a second each second: 0.4 seconds from still to 2, and as long
    // to stop. It outlives the routine, so pressing left at full speed to the right brakes through
    // zero instead of jumping.
    carriageSpeed_ =
        engine::MoveTowards(carriageSpeed_, held ? static_cast<float>(speed) : 0.0f, 5.0f * dt);
    const Vec3 at = linePosition();
    SetLine(std::clamp(at.x + dt * carriageSpeed_, -kLineRange, kLineRange), at.y);
    // The test for exactly zero works because MoveTowards ends on its target and doesn't step past
    // it.
    if (!held && carriageSpeed_ == 0.0f) break;
  }
  // The routine clears its own handle, so the next StartMove doesn't try to stop one that has
  // ended.
  moveRoutine_ = {};
}

void UI_Crane::CraneMoveDown() {
  if (CurrentTries() <= 0 || isClawBusy_) return;
  StartMove(DropClaw());
  WorkPlace* work = Work();
  if (!work || !work->asset) return;
  DataManager& data = DataManager::Instance();
  if (!data.WorkTimer().AddWorkCount(*work, -1)) return;
  // True only when the machine was full before this try, and then the refill clock starts now.
  // With a maximum of 5, going from 5 to 4 sets it (5 = 4 + 1); going from 4 to 3 leaves the
  // running clock alone, so playing on doesn't put off the next try.
  if (work->asset->maxValue == work->data->count + 1)
    work->data->lastTime = services::DeviceClock::Current().Now();
  ShowUI();
  data.Store().QueueSave(SavedValue::Works);
}

// Speeds come in degrees and reach the hinges in radians. The arms mirror each other, so callers
// pass opposite signs to open or close both together.
void UI_Crane::SetMotors(float speed0, float speed1, bool on) {
  if (!machine_) return;
  machine_->hinge(0).SetMotorSpeed(glm::radians(speed0));
  machine_->hinge(1).SetMotorSpeed(glm::radians(speed1));
  machine_->hinge(0).EnableMotor(on);
  machine_->hinge(1).EnableMotor(on);
}

// Opens the claw, lowers it, closes it, lifts it and pays for what it still holds. No chance is
// rolled: a ball is won purely by its height at the end.
engine::Routine UI_Crane::DropClaw() {
  dropping_ = true;
  isClawBusy_ = true;
  dropHold_.Take();
  // The carriage stops where the drop starts; the next move starts from still.
  carriageSpeed_ = 0.0f;
  // The wait after this gives the arms time to spread before the claw goes down.
  SetMotors(kOpenSpeed, -kOpenSpeed, true);
  co_await GameManager::wait1;

  float target = kNoBallHeight;
  if (machine_) {
    const Vec3 at = linePosition();
    // Looks straight down from the line for a ball. With no hit, or a body that isn't in balls_,
    // the target stays at kNoBallHeight.
    const auto hit =
        machine_->world().RayCast({at.x, at.y}, {at.x, at.y - 100.0f}, GameManager::layer_ball());
    if (hit) {
      for (const CraneMachine::Ball& ball : balls_) {
        if (ball.body && ball.body == hit->body) target = ball.body->position().y + kAboveBall;
      }
    }
  }
  while (linePosition().y > target) {
    co_await engine::Wait::NextFrame();
    const Vec3 at = linePosition();
    // The last step is cut to land on the target, which ends the loop: at 0.02 seconds a frame the
    // claw sinks 0.04, so from 1.03 with a target of 1.0 it stops at 1.0 and not 0.99.
    SetLine(at.x, std::max(target, at.y - 2.0f * engine::Time::deltaTime()));
  }
  // The signs are swapped to close the arms, and the wait lets them grip before the lift begins.
  SetMotors(-kCloseSpeed, kCloseSpeed, true);
  co_await GameManager::wait1;
  while (linePosition().y < kRestHeight) {
    co_await engine::Wait::NextFrame();
    const Vec3 at = linePosition();
    SetLine(at.x, std::min(kRestHeight, at.y + 2.0f * engine::Time::deltaTime()));
  }
  // No frame passes between here and the count below, so a ball can't fall out of the loosened
  // claw before it is counted.
  SetMotors(0.0f, 0.0f, false);
  SetLine(linePosition().x, kRestHeight);

  // Won: every ball up above the line, taken from the highest list position down.
  std::vector<int> won;
  // Each payment erases its position from the list, so the highest goes first. With 4 and 1 won,
  // paying 4 leaves 1 where it was; paying 1 first would move ball 4 to position 3.
  for (int i = static_cast<int>(balls_.size()) - 1; i >= 0; --i) {
    const CraneMachine::Ball& ball = balls_[static_cast<std::size_t>(i)];
    if (ball.body && ball.node.Get() && ball.body->position().y > kWinHeight) won.push_back(i);
  }
  // A won ball hangs where it was won until it bursts.
  for (const int position : won) balls_[static_cast<std::size_t>(position)].body->SetEnabled(false);
  // This is a reference, so the size test below sees the list as the payments shorten it.
  const auto& kinds = DataManager::Instance().Data().craneBalls;
  const int n = static_cast<int>(won.size());
  for (int i = 0; i < n; ++i) {
    const int position = won[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(position) >= kinds.size()) continue;
    const int kind = kinds[static_cast<std::size_t>(position)];
    const Vec3 row = IconLayout::SetIconArrayPosX(n, i, 140.0f);
    // Waits for the whole flight and payment, so the prizes come one by one and no two change the
    // lists at once.
    co_await FlyReward(position, kind, {row.x, 200.0f, 0.0f});
  }
  // Only a drop that cleared the machine lays a new set; FillBalls finds the saved list empty and
  // refills it.
  if (n > 0 && balls_.empty()) StartRoutine(FillBalls());

  dropHold_.Release();
  isClawBusy_ = false;
  dropping_ = false;
  moveRoutine_ = {};
  // The last try is gone, so this sets the same state as ParkClaw does without tries. If one came
  // back during the drop, the claw simply stays at rest height, ready to move.
  if (CurrentTries() <= 0) {
    if (Node* message = messageLabel()) message->SetActive(true);
    SetLine(0.0f, kParkedHeight);
    RestartRefillTimer();
  }
}

engine::Routine UI_Crane::FlyReward(int position, int kind, Vec3 target) {
  co_await GameManager::wait0_5;
  // Taken after the wait and last used before the next one, because a reference into the list
  // wouldn't outlive a change of the list between frames.
  CraneMachine::Ball& ball = balls_[static_cast<std::size_t>(position)];
  Vec3 p{0.0f};
  UI_Stage* hud = UI_Stage::Instance();
  engine::Camera* camera = hud ? hud->extraCamera() : nullptr;
  if (Node* model = ball.node.Get(); model && camera) {
    const GameManager& shell = GameManager::Instance();
    // The ball is seen by the extra camera, so its place goes through that camera to reach window
    // coordinates. Without a model or a camera the prize starts from the window's middle.
    const Vec2 at = InterfaceCamera::ExtraToUI(*camera, model->transform().position(),
                                               shell.screenWidth(), shell.screenHeight());
    p = {at.x, at.y, 0.0f};
  }
  if (Node* burst = node().GetChild(kBurst)) {
    burst->transform().SetLocalPosition(p);
    burst->SetActive(true);
    UIEffects::Instance().ScaleTweenButton(burst->transform());
    // Keeps a handle and not the pointer, since the burst may be gone when the delay ends.
    GameManager::Instance().DoDelayAction(
        [handle = engine::Handle<Node>(burst)] {
          if (Node* shown = handle.Get()) shown->SetActive(false);
        },
        &GameManager::wait0_5);
  }
  // The ball opens; its place in the list stays until its prize is paid.
  if (machine_) machine_->DestroyBall(ball);

  Node* pool = rewardPool();
  Node* icon = nullptr;
  if (pool && pool->ChildCount() > 0) {
    // Takes the first hidden icon. When all are in use a copy joins the pool, where later prizes
    // find it too.
    for (std::size_t i = 0; i < pool->ChildCount() && !icon; ++i) {
      if (!pool->GetChild(i)->activeSelf()) icon = pool->GetChild(i);
    }
    if (!icon) icon = &Node::Instantiate(*pool->GetChild(0), pool);
  }
  const auto& rows = AssetManager::Instance().Get<Entity_Ball>().list;
  // A kind outside the table leaves row null: the icon keeps its old look, and PayBall pays
  // nothing but still takes the ball away.
  const Entity_Ball::Param* row = kind >= 0 && static_cast<std::size_t>(kind) < rows.size()
                                      ? &rows[static_cast<std::size_t>(kind)]
                                      : nullptr;
  if (icon) {
    icon->transform().SetLocalPosition(p);
    icon->SetActive(true);
    if (row) {
      const RewardIcon look =
          DataManager::Instance().Reward().GetRewardIcon(row->rewardType, row->rewardValue);
      if (auto* sprite = icon->GetChild(0)->GetComponent<UiSprite>())
        sprite->SetSprite(IconSprite(look));
      if (Label* amount = LabelOf(icon->GetChild(1))) amount->SetText(look.amount);
    }
    // The flight closes the remaining way in the remaining time, while a downward push that fades
    // with t bends the path. In a first frame of 0.02 seconds t becomes 0.58: the icon covers 0.02
    // / 0.58, about 3.4 percent of the way, and is pushed down by 23.2.
    const Vec3 v{0.0f, -2000.0f, 0.0f};
    float t = 0.6f;
    for (;;) {
      co_await engine::Wait::NextFrame();
      const float dt = engine::Time::deltaTime();
      t = engine::MoveTowards(t, 0.0f, dt);
      engine::Transform& trans = icon->transform();
      // In the last frame the icon is set on the target, as t may be zero and dt / t would divide
      // by it.
      if (t < dt) {
        trans.SetLocalPosition(target);
        break;
      }
      const Vec3 at = trans.localPosition();
      trans.SetLocalPosition(at + v * dt * t + (target - at) * (dt / t));
    }
    co_await GameManager::wait1;
  }
  PayBall(position, kind);
  // The coins start from the icon's place, and hiding it afterwards returns it to the pool.
  if (icon) {
    if (hud && row)
      hud->ShowMoneyParticle(icon->transform().position(), ParticleKind(row->rewardType), false,
                             12);
    icon->SetActive(false);
  }
}

void UI_Crane::PayBall(int position, int kind) {
  DataManager& data = DataManager::Instance();
  const auto& rows = AssetManager::Instance().Get<Entity_Ball>().list;
  const Entity_Ball::Param* row = kind >= 0 && static_cast<std::size_t>(kind) < rows.size()
                                      ? &rows[static_cast<std::size_t>(kind)]
                                      : nullptr;
  // The prize and the shorter ball list land in the save file together: a quit can neither
  // pay a ball twice nor lose one.
  data.Store().WriteTogether([&] {
    if (row) {
      // A refused prize is only logged; the ball still leaves the list and the play still counts
      // for quests and missions.
      if (data.Reward().GetReward(row->rewardType, row->rewardValue, true) == RewardResult::Refused)
        engine::LogWarning("Claw machine: the prize of ball kind ", kind, " was refused");
    } else {
      engine::LogWarning("Claw machine: ball kind ", kind, " has no Entity_Ball row; nothing paid");
    }
    data.Quest().AddQuestValue(QuestType::PlayCrane);
    data.Quest().AddMissionValue(MissionType::PlayCrane);
    data.Furniture().RemoveBallAt(position);
    data.Store().Save(SavedValue::CraneBalls);
  });
  // The live list loses the same position as the saved one, which keeps the two matched for the
  // next payment.
  if (static_cast<std::size_t>(position) < balls_.size()) {
    if (machine_) machine_->DestroyBall(balls_[static_cast<std::size_t>(position)]);
    balls_.erase(balls_.begin() + position);
  }
}

// ---- the balls --------------------------------------------------------------------------------

engine::Routine UI_Crane::FillBalls() {
  DataManager& data = DataManager::Instance();
  // Only an empty list is refilled; balls left over from before are laid again as they were saved.
  if (data.Data().craneBalls.empty()) data.Furniture().RefillCraneBalls();
  const int n = static_cast<int>(data.Data().craneBalls.size());
  layHold_.Take();
  for (int i = 0; i < n; ++i) {
    // A list changed while laying (a reset) ends the laying where it stands.
    if (static_cast<std::size_t>(i) >= data.Data().craneBalls.size() || !machine_) break;
    const int kind = data.Data().craneBalls[static_cast<std::size_t>(i)];
    // Balls are added in the order of the saved list, which makes a position mean the same ball in
    // both. Each starts 0.35 higher than the last at a random x, ball 0 at -2 and ball 10 at 1.5,
    // so they don't all start in one spot.
    balls_.push_back(machine_->MakeBall(
        kind, {Dice().Range(-2.0f, 2.0f), 0.35f * static_cast<float>(i) - 2.0f}));
    co_await engine::Wait::NextFrame();
  }
  // From now on an opening may throw the balls in again.
  ballsReady_ = true;
  layHold_.Release();
}

engine::Routine UI_Crane::ScatterBalls() {
  layHold_.Take();
  // The size is read anew on each pass, because the list can change during the wait between two
  // balls.
  for (std::size_t i = 0; i < balls_.size(); ++i) {
    if (machine_)
      machine_->ThrowBall(balls_[i],
                          {Dice().Range(-2.0f, 2.0f), 0.4f * static_cast<float>(i) - 2.0f});
    co_await engine::Wait::NextFrame();
  }
  layHold_.Release();
}

engine::Routine UI_Crane::IdleAnimation() {
  static const engine::Wait* const kWaits[] = {&GameManager::wait1, &GameManager::wait2,
                                               &GameManager::wait3, &GameManager::wait6};
  for (;;) {
    // The number passed has to match the count of waits in the table above.
    co_await *kWaits[GameManager::Instance().GetRandom(4)];
    // The marquee's lights run along once.
    Node* marquee = machine_ ? machine_->idle() : nullptr;
    // Goes back to the random wait at the top, so a missing marquee doesn't make the loop spin.
    if (!marquee) continue;
    // Child 0 is left out; the lights start at 1. Each step enlarges one light to 1.5 and sets the
    // others back to 1.
    for (std::size_t lit = 1; lit < marquee->ChildCount(); ++lit) {
      for (std::size_t i = 1; i < marquee->ChildCount(); ++i)
        marquee->GetChild(i)->transform().SetLocalScale(Vec3(i == lit ? 1.5f : 1.0f));
      co_await GameManager::wait0_1;
    }
    // The last light is still enlarged after the run, so all go back to normal size before the
    // next pause.
    for (std::size_t i = 1; i < marquee->ChildCount(); ++i)
      marquee->GetChild(i)->transform().SetLocalScale(Vec3(1.0f));
  }
}

}  // namespace game
