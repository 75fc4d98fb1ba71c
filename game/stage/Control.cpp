/*
 * Runs the player's side of the stage: a camera that pans and zooms over the town, and the presses
 * that select, staff and move workplaces. Start sets up the camera and plays the intro, during
 * which inputEnabled_ stays false. Each frame Update hands input to Pinch, then to PointerDown
 * while something is held or to PointerUp when nothing is; a false from any of them ends the frame
 * before the camera glides. Drags and follows only write camTargetPos_, and Glide closes the
 * distance to it. Release decides what a finished press means, and Tap turns it into a cell of the
 * field.
 */
#include "game/stage/Control.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "game/ports/Ports.h"
#include "game/ports/StageHud.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/Layers.h"
#include "game/shell/ScreenShooter.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/EventObject.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/Spawn.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/StoryWindow.h"
#include "game/stage/WorkPlace.h"

namespace game {
namespace {

// Floor tiles keep the default layer when the field merges them; the ground layer is for the rest.
constexpr int kGroundMask = 1 | GameManager::layer_ground();
// EventObjects are looked for on this layer when a press begins; workplaces are found at release,
// through the cell of the ground tile that was hit.
constexpr int kTappableMask = GameManager::layer_object();
// Beyond this the pointer is no place on the screen.
constexpr float kNoPointer = 100000.0f;

float MoveToward(float from, float to, float step) {
  // A hair of slack: steps of a float dt add up short, and a fade must not take an extra frame.
  constexpr float kSlack = 1e-4f;
  // Returns the target itself, not a sum near it, so the fade and zoom loops can compare floats
  // with == and still end. From 0.95 toward 1 by 0.1 gives exactly 1; from 0.9 toward 0 by 0.1
  // gives 0.8.
  if (std::abs(to - from) <= step + kSlack) return to;
  return from + (to > from ? step : -step);
}

// Some cat on the stage works at a kitchen, so a first dish can still come.
bool AnyCatCooks() {
  Spawn* stage = Spawn::Instance();
  if (!stage) return false;
  for (const auto& work : stage->GetWorkAll()) {
    if (work->unit && work->asset && work->asset->type == WorkType::Cooking) return true;
  }
  return false;
}

// With no canvas, or with its events switched off, nothing counts as interface and the press goes
// on to the town.
bool IsOverInterface(engine::Vec2 pointer) {
  engine::UiRoot* canvas = InterfaceCamera::GetCamUI();
  return canvas && canvas->eventsEnabled() && canvas->WidgetAt(pointer) != nullptr;
}

}  // namespace

Control::Control() = default;

// Gives null when there is no current world, no node with the tag, or no Control on that node, so
// callers must check the result.
Control* Control::Find() {
  if (!engine::World::HasCurrent()) return nullptr;
  engine::Node* rig = engine::World::Current().FindWithTag(kTag);
  return rig ? rig->GetComponent<Control>() : nullptr;
}

// An input set in input_ takes the place of the shared one; every read in this class goes through
// here so that both work alike.
const engine::Input& Control::input() const { return input_ ? *input_ : engine::Input::Instance(); }

// ---- setup ----

void Control::Start() {
  Setup();
  StartIntro();
}

void Control::Setup() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::LogError("Control: no main camera in the stage; the town cannot be moved");
    return;
  }
  camera_ = camera;
  startZoom_ = GameManager::Instance().GetStartCamSize();
  // A smaller size is a closer view, so a pinch can come in by 0.4 from the starting zoom and no
  // further.
  minZoom_ = startZoom_ - 0.4f;
  SetZoom(startZoom_);
  FrameField();
  // Read after FrameField has placed the camera. Taken earlier, the target would be the old place,
  // and Glide would pull the view off the field as soon as input came on.
  camTargetPos_ = camera->node().transform().localPosition();
  // The same speed on both axes, in pixels, whatever the screen's shape.
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  aspectFactor_ = width > 0 ? static_cast<float>(height) / static_cast<float>(width) : 1.0f;

  // Without the template cursor_ stays empty. Each use of the marker checks for that, so taps work
  // with no marker shown.
  if (engine::World::Current().resources().Has(stage_art::kGridMarkerTemplate)) {
    engine::Node& cursor = engine::Node::Instantiate(
        *engine::World::Current().resources().Load(stage_art::kGridMarkerTemplate));
    cursor.SetActive(false);
    cursor_ = &cursor;
  }
}

// Takes the bounding box of all build cells and centres on the midpoint of its two corners. Cells
// spanning x 0 to 4 and y 0 to 2 give the corners (0, 0) and (4, 2), however many cells lie
// between. With no cells, camera or rig the view stays where it is.
void Control::FrameField() {
  const std::vector<GridCell>& cells = DataManager::Instance().Work().GetBuildCells();
  engine::Camera* camera = camera_.Get();
  const engine::Transform* parent = rig();
  if (!camera || !parent || cells.empty()) return;
  GridCell low = cells.front();
  GridCell high = cells.front();
  for (const GridCell& cell : cells) {
    low = {std::min(low.x, cell.x), std::min(low.y, cell.y)};
    high = {std::max(high.x, cell.x), std::max(high.y, cell.y)};
  }
  // The rig frames the world's origin: the field's middle is the offset that frames the field.
  const engine::Vec3 middle = (FieldGrid::CellToWorld(low) + FieldGrid::CellToWorld(high)) * 0.5f;
  camera->node().transform().SetLocalPosition(LocalForWorld(parent->position() + middle));
}

void Control::StartIntro() {
  // Switched off before the routine starts, so Update takes no input until the routine's last line
  // turns it on again.
  inputEnabled_ = false;
  StartRoutine(IntroZoomRoutine());
}

// A first run has exactly one workplace record and no food on the counter yet. The same counter
// ends the story's wait, so the intro reads the answer once at its start and keeps it.
bool Control::IsFirstRun() {
  DataManager& data = DataManager::Instance();
  return data.Work().GetWorkDataList().size() == 1 && data.Data().counterFoods.empty();
}

engine::Routine Control::IntroZoomRoutine() {
  const bool firstRun = IsFirstRun();
  introDecorPending_ = true;
  Ports::Hud().MainUIOff(true, true);
  engine::RoutineHandle story;
  float speed = kIntroZoomSpeed;
  if (firstRun) {
    story = StartRoutine(StoryRoutine());
    speed = kStoryZoomSpeed;
  } else {
    StartRoutine(LogoRoutine());
  }
  // The camera starts far out and comes in, one step a frame from this frame on.
  float zoom = kIntroStartZoom;
  while (zoom != startZoom_) {
    zoom = MoveToward(zoom, startZoom_, engine::Time::deltaTime() * speed);
    SetZoom(zoom);
    // Leaves without waiting another frame once the zoom has arrived; the wait after the loop is
    // then the story's rest or a single frame.
    if (zoom == startZoom_) break;
    co_await engine::Wait::NextFrame();
  }
  // On a first run the interface and input come back only when the story is over, however early
  // the zoom finished.
  if (story) {
    co_await story;
  } else {
    co_await engine::Wait::NextFrame();
  }
  Ports::Hud().MainUIOff(false, false);
  inputEnabled_ = true;
}

engine::Routine Control::StoryRoutine() {
  engine::World& world = engine::World::Current();
  StoryWindow::Register(world.resources());
  storyWindow_ = GameManager::Instance().ResourcesLoadGUI(StoryWindow::kPath);
  co_await engine::Wait::Seconds(1.0);
  for (int index = 0; index < StoryWindow::kPanelCount; ++index) {
    // Re-read each time: the window or a panel may have gone meanwhile.
    engine::Node* window = storyWindow_.Get();
    // A window with fewer children than kPanelCount gives no panel for the index. The waits below
    // still run, so the pacing stays at three seconds a panel.
    engine::Node* panel = window && static_cast<std::size_t>(index) < window->ChildCount()
                              ? window->GetChild(static_cast<std::size_t>(index))
                              : nullptr;
    // Held by handle across the wait, because a raw pointer could dangle if the panel were
    // destroyed in those two seconds.
    const engine::Handle<engine::Node> shown = panel;
    if (auto* widget = panel ? panel->GetComponent<engine::Widget>() : nullptr) {
      panel->SetActive(true);
      UIEffects::Instance().FadeIn(*widget, nullptr, {}, 2.0f);
    }
    co_await engine::Wait::Seconds(2.0);
    if (engine::Node* still = shown.Get()) {
      if (auto* widget = still->GetComponent<engine::Widget>()) {
        UIEffects::Instance().FadeOut(*widget, nullptr, {}, 1.0f);
      }
    }
    co_await engine::Wait::Seconds(1.0);
  }
  StartRoutine(LogoRoutine());
  // About as long as the logo's own run: one second in, one held, one out.
  co_await engine::Wait::Seconds(3.0);
  // Points at the first workplace of the stage; with none there is nothing to point at.
  Spawn* stage = Spawn::Instance();
  WorkPlace* first =
      stage && !stage->GetWorkAll().empty() ? stage->GetWorkAll().front().get() : nullptr;
  if (const engine::Node* root = first ? first->root.Get() : nullptr) {
    Ports::Hud().ShowMsgHud(engine::Localization::Instance().Get(kFirstKitchenKey),
                            root->transform().position() + engine::Vec3(0.0f, 1.0f, 0.0f));
  }
  while (DataManager::Instance().Data().counterFoods.empty()) {
    // Input is off meanwhile, so no cat can be hired: without a cook the wait would never end.
    if (!AnyCatCooks()) {
      engine::LogWarning(
          "Intro: no cat cooks on the stage, so no first dish can come; "
          "the town takes input now");
      break;
    }
    co_await engine::Wait::NextFrame();
  }
}

// Keeps the alpha in a local and asks the handle for the widget at each step, so the timing runs
// to its end even if the logo disappears on the way.
engine::Routine Control::LogoRoutine() {
  engine::Handle<engine::Widget> logo = Ports::Hud().ShowLogo(true);
  float alpha = 0.0f;
  if (engine::Widget* shown = logo.Get()) shown->SetAlpha(alpha);
  // In, held, out: a second each, one step a frame after the frame it appeared in.
  while (alpha != 1.0f) {
    co_await engine::Wait::NextFrame();
    alpha = MoveToward(alpha, 1.0f, engine::Time::deltaTime());
    if (engine::Widget* shown = logo.Get()) shown->SetAlpha(alpha);
  }
  co_await engine::Wait::Seconds(1.0);
  while (alpha != 0.0f) {
    co_await engine::Wait::NextFrame();
    alpha = MoveToward(alpha, 0.0f, engine::Time::deltaTime());
    if (engine::Widget* shown = logo.Get()) shown->SetAlpha(alpha);
  }
  Ports::Hud().ShowLogo(false);
}

// ---- modes ----

void Control::SetBuildMode(bool on) {
  // The marker is hidden on entering and on leaving build mode alike, so it never carries over
  // from one to the other.
  SetCursorOff();
  buildMode_ = on;
}

void Control::MoveModeOn() {
  moveMode_ = true;
  // The hooks are optional, and calling an empty std::function throws, hence the test before each
  // call.
  if (buildHooks_.showGridOn) buildHooks_.showGridOn();
}

void Control::MoveModeOff() {
  moveMode_ = false;
  if (buildHooks_.showGridOff) buildHooks_.showGridOff();
}

void Control::SetCursorOff() {
  if (engine::Node* cursor = cursor_.Get()) cursor->SetActive(false);
}

void Control::Deselect() {
  // In build and move mode the selection must outlast a stray tap: moving takes one tap on the
  // workplace and another on its new cell, and MoveSelectedWork relies on selectedWork_ from the
  // first.
  if (buildMode_ || moveMode_) return;
  selectedWork_ = nullptr;
  SetCursorOff();
  Ports::Hud().ShowSubMenuOff();
}

// ---- the camera ----

engine::Transform* Control::rig() const {
  // The rig is the camera node's parent. Camera targets are kept in its local space, so world
  // places go through LocalForWorld before they are stored.
  engine::Camera* camera = camera_.Get();
  return camera ? camera->node().transform().parent() : nullptr;
}

engine::Vec3 Control::LocalForWorld(const engine::Vec3& world) const {
  const engine::Transform* parent = rig();
  return parent ? parent->InverseTransformPoint(world) : world;
}

// The offset is in world units from the rig's position, so a zero offset brings the camera back to
// the rig's own place. Only the target changes; Glide does the moving.
void Control::SetTargetCamPos(const engine::Vec3& offset) {
  const engine::Transform* parent = rig();
  const engine::Vec3 origin = parent ? parent->position() : engine::Vec3(0.0f);
  camTargetPos_ = LocalForWorld(origin + offset);
}

engine::Vec3 Control::GetCamLocalPos() const {
  const engine::Camera* camera = camera_.Get();
  return camera ? camera->node().transform().localPosition() : engine::Vec3(0.0f);
}

engine::Vec3 Control::GetCamlPos() const {
  const engine::Camera* camera = camera_.Get();
  return camera ? camera->node().transform().position() : engine::Vec3(0.0f);
}

// The inverse of SetZoom: the camera holds zoom times kViewScale, while limits and speeds are in
// plain zoom units.
float Control::GetZoom() const {
  const engine::Camera* camera = camera_.Get();
  return camera ? camera->orthographicSize() / kViewScale : startZoom_;
}

void Control::SetZoom(float zoom) {
  if (engine::Camera* camera = camera_.Get()) camera->SetOrthographicSize(zoom * kViewScale);
}

void Control::LookAtModeOn(engine::Node& target, std::function<void()> onDone) {
  lookAtMode_ = true;
  // The earlier follow is stopped first, or two routines would write camTargetPos_ for different
  // targets in the same frames.
  StopRoutine(lookAtRoutine_);
  lookAtRoutine_ = StartRoutine(LookAtRoutine(&target, std::move(onDone)));
}

engine::Routine Control::LookAtRoutine(engine::Handle<engine::Node> target,
                                       std::function<void()> onDone) {
  // The rig's place beside the point it frames: the camera keeps that place beside the target.
  const engine::Transform* parent = rig();
  const engine::Vec3 beside = parent ? parent->position() : engine::Vec3(0.0f);
  // A drag ends the follow by clearing lookAtMode_, and so does the loss of the target. Either way
  // onDone runs afterwards, so it must not take the target to be alive.
  while (lookAtMode_) {
    const engine::Node* followed = target.Get();
    if (!followed) break;
    const engine::Vec3 at = followed->transform().position();
    // The height stays the camera's own; only x and z follow the target.
    camTargetPos_ = LocalForWorld({at.x + beside.x, GetCamlPos().y, at.z + beside.z});
    co_await engine::Wait::NextFrame();
  }
  lookAtMode_ = false;
  if (onDone) onDone();
}

// ---- every frame ----

void Control::Update() {
  // The order matters: Pinch comes first so that a second finger turns a press into a gesture
  // before PointerDown can read it as a drag.
  if (!camera_) return;
  const float dt = engine::Time::deltaTime();
  if (!Pinch(dt)) return;
  if (!inputEnabled_) return;
  if (AnyHeld()) {
    if (!PointerDown(dt)) return;
  } else if (!PointerUp()) {
    return;
  }
  Glide(dt);
  RefreshDecor();
}

// While input is off Update returns before RefreshDecor, so this one call draws up the background
// objects for the intro. It runs once, as the flag is cleared first.
void Control::LateUpdate() {
  if (!introDecorPending_) return;
  introDecorPending_ = false;
  if (Spawn* stage = Spawn::Instance()) stage->RefreshBgObj(GetCamlPos());
}

bool Control::AnyHeld() const {
  const engine::Input& in = input();
  if (in.GetMouseButtonHeld(0)) return true;
  for (int key = 0; key < static_cast<int>(engine::Key::Count); ++key) {
    if (in.GetKey(static_cast<engine::Key>(key))) return true;
  }
  return false;
}

// Tells only that the mouse button is up, so it means "keys only" just where AnyHeld has already
// returned true, as in PointerDown.
bool Control::OnlyKeysHeld() const { return !input().GetMouseButtonHeld(0); }

bool Control::Pinch(float dt) {
  const engine::Input& in = input();
  const int touches = in.TouchCount();
  if (touches < 2) return true;
  // Fingers do nothing while input is off, the intro's zoom included.
  if (!inputEnabled_ || InterfaceCamera::IsInputDisabled()) return true;
  if (touches == 2) {
    // An open window blocks the zoom and ends the frame here, leaving the press as it was.
    if (UIManager::Instance().OpenCount() > 0) return false;
    const engine::Touch& a = in.GetTouch(0);
    const engine::Touch& b = in.GetTouch(1);
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = glm::distance(a.position, b.position);
    // Fingers moving apart shrink the view size and so bring the town closer: from 100 to 110
    // apart, the difference is -10 times dt and kPinchRate. The clamp holds the result between
    // minZoom_ and kMaxZoom.
    SetZoom(std::clamp(GetZoom() + (before - now) * dt * kPinchRate, minZoom_, kMaxZoom));
  }
  // The finger that started a press is now part of a gesture: its long-press ring goes too.
  if (pressing_ && !keyPress_) Ports::Hud().CastingMagicEfOff();
  // Stays set until nothing is held any more. Lifting one finger of two therefore starts no drag,
  // and lifting the last one makes no tap.
  gesture_ = true;
  pressing_ = false;
  return true;
}

bool Control::PointerDown(float dt) {
  if (gesture_) return false;
  const engine::Vec2 pointer = input().MousePosition();
  // Kept for the release: Tap casts its ray from the last place seen while the press was held.
  pointerPos_ = engine::Vec3(pointer, 0.0f);
  if (std::abs(pointer.x) > kNoPointer) return false;
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  // Both axes end up as fractions of the screen's width. On a 1080 by 1920 screen aspectFactor_ is
  // about 1.78, and 108 pixels along either axis make 0.1.
  const engine::Vec2 point(pointer.x / width, aspectFactor_ * (pointer.y / height));
  if (!pressing_ && !BeginPress(pointer, OnlyKeysHeld())) return false;
  // The press has been recorded by now though the camera may not move, which lets its release
  // close the window.
  if (UIManager::Instance().OpenCount() > 0) return false;

  // Drag: the camera follows the finger from where it was when the press began.
  const engine::Vec2 moved = pressPoint_ - point;
  // The pan range grows with the map: at level 2 the target stays within -5 and 5 on x and z.
  const float limit = static_cast<float>(DataManager::Instance().Work().GetMapLevel()) + 3.0f;
  const float speed = kDragRate * kViewScale;
  // Measured from the press, not from the last frame, so rounding does not add up. With no
  // movement the target is the camera's place at the press, which halts a glide still under way.
  camTargetPos_ = {std::clamp(pressCamPos_.x + moved.x * speed, -limit, limit), pressCamPos_.y,
                   std::clamp(pressCamPos_.z + moved.y * speed, -limit, limit)};
  // kDragThreshold is compared with the squared length. Once crossed, dragged_ holds until the
  // next press, so bringing the finger back does not make it a tap again.
  if (glm::dot(moved, moved) > kDragThreshold) {
    lookAtMode_ = false;
    dragged_ = true;
    holdTime_ = -1.0f;
    if (!keyPress_) Ports::Hud().CastingMagicEfOff();
  } else if (holdTime_ != -1.0f) {
    // Runs from -0.4 at twice real time, so the 1.0 that Tap asks for is reached after 0.7
    // seconds. The value -1 means that no long press is possible.
    holdTime_ += 2.0f * dt;
    Ports::Hud().CastingMagicEfContinue(holdTime_);
  }
  return true;
}

bool Control::BeginPress(engine::Vec2 pointer, bool byKey) {
  // Checked before pressing_ is set, so a press held while input is disabled begins once it is
  // enabled again.
  if (InterfaceCamera::IsInputDisabled()) return false;
  const auto width = static_cast<float>(engine::Screen::Width());
  const auto height = static_cast<float>(engine::Screen::Height());
  pressing_ = true;
  keyPress_ = byKey;
  // A key has no place on the screen: no long press, no tap ray (one back press must not tap).
  holdTime_ = byKey ? -1.0f : -0.4f;
  pressPoint_ = {pointer.x / width, aspectFactor_ * (pointer.y / height)};
  followSpeed_ = 14.0f;
  pressCamPos_ = GetCamLocalPos();
  dragged_ = false;
  overUI_ = false;
  if (IsOverInterface(pointer)) {
    overUI_ = true;
    // The press stays recorded with overUI_ set, so it does not begin anew each frame and its
    // release makes no tap.
    return false;
  }
  // Presses in the lowest 2 percent of y, below 38.4 on a height of 1920, may drag the camera but
  // do not tap on release.
  if (pointer.y < 0.02f * height) overUI_ = true;
  if (byKey) return true;

  if (engine::Camera* camera = camera_.Get()) {
    const engine::Ray ray = camera->ScreenPointToRay(pointerPos_);
    if (const auto hit = engine::BoxCollider::RaycastAll(ray, kTappableRange, kTappableMask)) {
      if (auto* tappable = hit->collider->node().GetComponent<EventObject>()) {
        tappable->OnEvent();
        // Remembered until the release, which then only deselects instead of tapping the ground
        // behind the object.
        eventHit_ = true;
        return false;
      }
    }
  }
  const GameManager& shell = GameManager::Instance();
  // Moves the origin to the screen's centre and scales to the shell's size: at a quarter of the
  // width, a shell width of 720 gives -180.
  Ports::Hud().CastingMagicEfOn(
      {(pointer.x / width - 0.5f) * static_cast<float>(shell.screenWidth()),
       (pointer.y / height - 0.5f) * static_cast<float>(shell.screenHeight()), 0.0f});
  return true;
}

bool Control::PointerUp() {
  if (gesture_) {
    gesture_ = false;
    return false;
  }
  if (pressing_ && !Release(input().GetKeyUp(engine::Key::Back))) return false;
  eventHit_ = false;
  // Eases the follow speed from the 14 of a press down to 2, so the camera drifts to a stop. At a
  // dt of 0.02 the first step takes a tenth of the gap: 14 becomes 12.8.
  followSpeed_ += (2.0f - followSpeed_) * std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
  gesture_ = false;
  return true;
}

// Tries the layers from the top down, and the first that takes the release ends it, so one press
// closes one thing. Only a press that met no popup or window, was not the back key, and neither
// dragged nor hit an object becomes a tap.
bool Control::Release(bool back) {
  if (!keyPress_) Ports::Hud().CastingMagicEfOff();
  // Handled once input is on again.
  if (InterfaceCamera::IsInputDisabled()) return false;
  pressing_ = false;
  if (!back && overUI_) return false;
  if (CommonPopupManager::Instance().ClosePopupNoInvoke()) return false;
  if (Ports::Hud().CloseBolu()) return false;
  UIManager& windows = UIManager::Instance();
  if (windows.OpenCount() > 0) {
    windows.CloseLastUI();
    return false;
  }
  if (back) {
    // The quit question and nothing else: no tap behind it.
    windows.OpenQuit();
    return false;
  }
  if (dragged_ || eventHit_) {
    Deselect();
    return true;
  }
  return Tap();
}

bool Control::Tap() {
  engine::Camera* camera = camera_.Get();
  if (!camera) return true;
  const auto hit = engine::BoxCollider::RaycastAll(camera->ScreenPointToRay(pointerPos_),
                                                   kGroundRange, kGroundMask);
  if (!hit) {
    Deselect();
    return true;
  }
  // The tile's own place, so a tap anywhere on a tile means its cell.
  const engine::Vec3 tile = hit->collider->node().transform().position();
  // A long press on the ground takes a picture and leaves the selection alone; this comes before
  // the cell is looked up.
  if (holdTime_ >= 1.0f) {
    holdTime_ = -1.0f;
    ScreenShooter::Instance().ScreenShot();
    return false;
  }
  const GridCell cell = FieldGrid::WorldToCell(tile);
  if (engine::Node* cursor = cursor_.Get()) cursor->transform().SetPosition(tile);
  Spawn* stage = Spawn::Instance();
  if (WorkPlace* work = stage ? stage->FindWork(cell) : nullptr) return TapOnWork(*work);
  return TapOnEmptyCell(cell);
}

bool Control::TapOnWork(WorkPlace& work) {
  if (buildMode_) return false;
  if (engine::Node* cursor = cursor_.Get()) {
    const engine::UiRoot* canvas = InterfaceCamera::GetCamUI();
    if (canvas && canvas->eventsEnabled()) cursor->SetActive(true);
  }
  selectedWork_ = &work;
  // In move mode the tap only picks the workplace; the next tap on an empty cell says where it
  // goes.
  if (moveMode_) return true;
  // A vacant workplace that needs a cat gets one at once; all others open their menu.
  const bool hires = !work.unit && work.asset && work.asset->needUnit == 1;
  if (hires) {
    if (Spawn* stage = Spawn::Instance()) stage->AddUnit(work);
  } else {
    Ports::Hud().ShowWorkMenuOn(work);
  }
  if (visitorHooks_.birdMoveTargetPos) visitorHooks_.birdMoveTargetPos(work);
  return true;
}

bool Control::TapOnEmptyCell(GridCell cell) {
  if (buildMode_) {
    if (buildHooks_.refreshTempWork) buildHooks_.refreshTempWork(cell);
    return true;
  }
  if (moveMode_) {
    // Nothing has been picked yet, so there is nothing to move.
    if (!selectedWork_) return false;
    MoveSelectedWork(cell);
    return true;
  }
  if (visitorHooks_.isSpawnFrogArea && visitorHooks_.isSpawnFrogArea(cell)) {
    UIManager::Instance().OpenFrog();
  } else {
    Deselect();
  }
  return true;
}

void Control::MoveSelectedWork(GridCell cell) {
  WorkPlace& work = *selectedWork_;
  WorkRules& rules = DataManager::Instance().Work();
  const std::vector<GridCell>& cells = rules.GetBuildCells();
  const std::shared_ptr<WorkData> standing = rules.GetWorkDataAtTile(cell);
  Spawn* owner = Spawn::Instance();
  const WorkPlace* onStage = owner ? owner->FindWork(cell) : nullptr;
  // Only onto a field cell that no record and no workplace holds; otherwise it stays put.
  if (std::find(cells.begin(), cells.end(), cell) == cells.end() ||
      (standing && standing != work.data) || (onStage && onStage != &work)) {
    engine::LogWarning("Move: cell (", cell.x, ", ", cell.y,
                       ") is not a free field cell; the workplace stays where it was");
    return;
  }
  // The records change first. If they refuse the move, nothing on the stage has been touched and
  // the two still agree.
  if (!rules.MoveWork(work, cell)) return;
  engine::Node* root = work.root.Get();
  if (root) root->transform().SetPosition(FieldGrid::CellToWorld(cell));
  CatUnit* cat = work.unit;
  engine::Node* catRoot = cat ? cat->root.Get() : nullptr;
  const int type = work.asset ? static_cast<int>(work.asset->type) : 0;
  // An idle cat is carried along, and so is a busy one at types 1 and 3; a busy cat at any other
  // type is left where it stands.
  if (root && catRoot && (!cat->busy || type == 1 || type == 3)) {
    const engine::Node* bodyPoint = root->FindInTree(stage_art::kBodyPoint);
    const bool rides = work.asset && work.asset->riding != 0;
    // The root has already moved, so a body point beneath it gives its place at the new cell.
    // Riding cats, and workplaces without that point, use the root itself.
    const engine::Node& to = rides || !bodyPoint ? *root : *bodyPoint;
    catRoot->transform().SetPosition(to.transform().position());
  }
  if (Spawn* stage = Spawn::Instance()) {
    stage->SetFieldAll();
    StartRoutine(stage->RefreshNavMesh());
  }
  if (buildHooks_.showGridOn) buildHooks_.showGridOn();
}

void Control::Glide(float dt) {
  engine::Camera* camera = camera_.Get();
  if (!camera) return;
  engine::Transform& view = camera->node().transform();
  // Covers a share of the remaining distance: 0.28 at a dt of 0.02 and a speed of 14. The clamp
  // keeps a long frame from overshooting, as 0.1 seconds would give 1.4.
  const float fraction = std::clamp(dt * followSpeed_, 0.0f, 1.0f);
  view.SetLocalPosition(view.localPosition() + (camTargetPos_ - view.localPosition()) * fraction);
}

void Control::RefreshDecor() {
  const engine::Vec3 now = GetCamLocalPos();
  const engine::Vec3 moved = now - lastBgPos_;
  // Refreshes only after the camera has gone far enough from the last refresh, not from the last
  // frame, so a slow glide still adds up to one.
  if (glm::dot(moved, moved) <= kBgRefreshDistanceSquared) return;
  lastBgPos_ = now;
  if (Spawn* stage = Spawn::Instance()) stage->RefreshBgObj(GetCamlPos());
}

}  // namespace game
