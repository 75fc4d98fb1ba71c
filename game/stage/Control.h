#pragma once
// The stage's camera and touch controller. It owns the main camera, which hangs in a rig that is
// turned so the rig's x runs to the screen's right and its z into the screen: one finger drags the
// camera over the town, two fingers pinch the zoom, taps open a workplace's menu or hire its cat,
// place the building being positioned or move the selected workplace, and a long press takes a
// photo. The camera glides toward its target and the decor follows it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/GridCell.h"

namespace engine {
class Camera;
class Input;
class Node;
class Transform;
}  // namespace engine

namespace game {

class WorkPlace;

// What taps in build and move mode hand to the build flow; each does nothing until set.
struct BuildModeHooks {
  std::function<void()> showGridOn;
  std::function<void()> showGridOff;
  // The building being positioned moves to that empty field cell.
  std::function<void(GridCell)> refreshTempWork;
};

// The visitors a tap can reach; none until the stage has them.
struct VisitorHooks {
  std::function<bool(GridCell)> isSpawnFrogArea;
  // The frog leaves its cell (a workplace was built there) and its icon goes.
  std::function<void()> spawnFrogOff;
  std::function<void(WorkPlace&)> birdMoveTargetPos;
};

class Control : public engine::Component {
 public:
  // The tag of the rig the controller sits on; the director finds it by this tag.
  static constexpr const char* kTag = "CameraRig";
  // The town's art is larger per cell than the zoom numbers assume: the camera shows
  // zoom x this many world units, and drags move the camera as much more.
  static constexpr float kViewScale = 2.6f;
  static constexpr float kMaxZoom = 4.0f;
  static constexpr float kPinchRate = 0.2f;
  static constexpr float kDragRate = 3.0f;
  static constexpr float kDragThreshold = 0.002f;
  static constexpr float kBgRefreshDistanceSquared = 3.0f;
  // The rig sits about 20 units from the point it frames: the reach covers the town beyond it.
  static constexpr float kTappableRange = 40.0f;
  static constexpr float kGroundRange = 300.0f;

  Control();

  // The stage's controller, or none outside the stage scene.
  static Control* Find();

  // Where touches and keys come from; Input::Instance() unless set.
  void SetInput(const engine::Input* input) { input_ = input; }

  BuildModeHooks& buildHooks() { return buildHooks_; }
  VisitorHooks& visitorHooks() { return visitorHooks_; }

  // ---- modes ----
  void SetBuildMode(bool on);
  bool IsBuildMode() const { return buildMode_; }
  void MoveModeOn();
  void MoveModeOff();
  bool IsMoveMode() const { return moveMode_; }
  void SetCursorOff();
  // Clears the selection, the cursor and the workplace sub-menu; nothing in build or move mode.
  void Deselect();
  WorkPlace* selectedWork() const { return selectedWork_; }
  void SetSelectedWork(WorkPlace* work) { selectedWork_ = work; }

  // ---- the camera ----
  // The camera glides to where its world position is the rig's plus offset.
  void SetTargetCamPos(const engine::Vec3& offset);
  // Follows target until LookAtModeOff or a drag; onDone then runs once. A follow already running
  // is dropped without its onDone.
  void LookAtModeOn(engine::Node& target, std::function<void()> onDone = {});
  void LookAtModeOff() { lookAtMode_ = false; }
  bool IsLookAtMode() const { return lookAtMode_; }
  engine::Vec3 GetCamLocalPos() const;
  engine::Vec3 GetCamlPos() const;
  engine::Camera* camera() const { return camera_.Get(); }
  // The zoom in the units of the pinch limits; the camera's orthographic size is kViewScale times it.
  float GetZoom() const;
  void SetZoom(float zoom);
  float startZoom() const { return startZoom_; }
  float minZoom() const { return minZoom_; }
  const engine::Vec3& camTargetPos() const { return camTargetPos_; }

  // ---- input ----
  // On once the opening sequence has ended.
  void SetInputEnabled(bool on) { inputEnabled_ = on; }
  bool IsInputEnabled() const { return inputEnabled_; }

  // ---- the opening sequence ----
  // The zoom runs from this size to startZoom: slowly while the story is told, else faster.
  static constexpr float kIntroStartZoom = 4.0f;
  static constexpr float kStoryZoomSpeed = 0.15f;
  static constexpr float kIntroZoomSpeed = 0.5f;
  static constexpr const char* kFirstKitchenKey = "intro_first_kitchen";
  // The player's first stage: exactly one saved workplace and nothing yet on the counter.
  static bool IsFirstRun();
  // The story window made by the first run's story, or none.
  engine::Node* storyWindow() const { return storyWindow_.Get(); }
  float holdTime() const { return holdTime_; }
  float followSpeed() const { return followSpeed_; }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  const engine::Input& input() const;
  void Setup();
  // Puts the camera over the middle of the field, where the town starts.
  void FrameField();
  void StartIntro();
  // False when the frame ends inside.
  bool Pinch(float dt);
  bool PointerDown(float dt);
  bool BeginPress(engine::Vec2 pointer, bool byKey);
  // True when the release ran to its end.
  bool PointerUp();
  bool Release(bool back);
  bool Tap();
  bool TapOnWork(WorkPlace& work);
  bool TapOnEmptyCell(GridCell cell);
  void MoveSelectedWork(GridCell cell);
  void Glide(float dt);
  void RefreshDecor();
  bool AnyHeld() const;
  bool OnlyKeysHeld() const;
  engine::Transform* rig() const;
  engine::Vec3 LocalForWorld(const engine::Vec3& world) const;
  engine::Routine LookAtRoutine(engine::Handle<engine::Node> target, std::function<void()> onDone);
  engine::Routine IntroZoomRoutine();
  engine::Routine StoryRoutine();
  engine::Routine LogoRoutine();

  const engine::Input* input_ = nullptr;
  BuildModeHooks buildHooks_;
  VisitorHooks visitorHooks_;
  engine::Handle<engine::Camera> camera_;
  engine::Handle<engine::Node> cursor_;
  WorkPlace* selectedWork_ = nullptr;
  engine::RoutineHandle lookAtRoutine_;
  engine::Handle<engine::Node> storyWindow_;
  // The intro's decor layout waits for the end of the frame: the director sets its field in its
  // own Start, which may run after this one.
  bool introDecorPending_ = false;

  float followSpeed_ = 5.0f;
  engine::Vec3 pressCamPos_{0.0f};
  engine::Vec3 camTargetPos_{0.0f};
  bool pressing_ = false;
  float aspectFactor_ = 2.0f;
  float startZoom_ = 2.5f;
  float minZoom_ = 2.5f;
  bool inputEnabled_ = false;
  engine::Vec2 pressPoint_{0.0f};
  bool dragged_ = false;
  bool overUI_ = false;
  bool eventHit_ = false;
  bool moveMode_ = false;
  bool gesture_ = false;
  engine::Vec3 pointerPos_{0.0f};
  float holdTime_ = -1.0f;
  bool buildMode_ = false;
  engine::Vec3 lastBgPos_{0.0f, 100.0f, 100.0f};
  bool lookAtMode_ = false;
  // The present press came from a key alone (the back key): it casts no ray.
  bool keyPress_ = false;
};

}  // namespace game
