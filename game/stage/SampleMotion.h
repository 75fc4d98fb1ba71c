#pragma once
// Keeps the showcase cat alive on screen: it blinks, twitches its cheek, turns its head to random
// rest poses, follows the player's finger with head and neck, eats when fed and holds still for a
// portrait. It also answers the cat clips' events, so the showcase plays the stage cats' clips.
#include <array>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/stage/CatBody.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class CatUnit;

class SampleMotion : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Animator states of the eating motion.
  static constexpr const char* kIdleState = "idle";
  static constexpr const char* kEatSmallState = "eat_small";
  static constexpr const char* kEatLargeState = "eat_large";
  // Above this world height the model is parked or in the portrait booth and holds still.
  static constexpr float kFrozenAbove = 30.0f;

  // What moves from frame to frame; a portrait saves it and puts it back.
  struct State {
    float headRight = 0.0f;
    float restRight = 0.0f;
    float headForward = 0.0f;
    float restForward = 0.0f;
    float headUp = 0.0f;
    float neckRight = 0.0f;
    float neckUp = 0.0f;
    float twitchTarget = 0.0f;
    float twitchAngle = 0.0f;
    bool special = false;
    int eyeState = 0;
    int touching = 0;
    float touchOffset = 0.0f;
    int touchSide = 1;
    float touchTilt = 0.0f;
    float touchFactor = 0.0f;
  };

  void SetSampleBody(const CatBody& body);
  // The showcase's parts after a change of dressing; the routines go on.
  void UseBody(const CatBody& body) { body_ = body; }
  // Dresses this model as the cat (the resting cat's second model).
  void SetTargetUnit(const CatUnit& cat);
  void SetSpecialMotion(bool special) { state_.special = special; }
  void ResetPosition();
  // A finger held at a screen point, mapped through the touch camera.
  void TouchOn(const engine::Vec2& screenPoint);
  void TouchOff();
  void PortraitMotion();
  void EyeControl(int state);
  void Feed(float size);
  engine::Routine TwinkleSampleCat();

  // The stage interface's extra camera, which shows the showcase.
  void SetTouchCamera(engine::Camera* camera) { touchCamera_ = camera; }

  const State& state() const { return state_; }
  void RestoreState(const State& state);
  const CatBody& body() const { return body_; }
  bool IsFeeding() const;

  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // A bone's rotation or position before and after this component added to it. The clips rewrite
  // the bones they animate each frame; a bone they leave alone is taken back first, so the
  // offsets never pile up.
  struct Offset {
    engine::Handle<engine::Node> bone;
    engine::Quat before{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quat after{1.0f, 0.0f, 0.0f, 0.0f};
    bool applied = false;
  };

  engine::Routine HeadRoutine();
  engine::Routine CheekRoutine();
  engine::Routine FeedRoutine(float size);
  void RestartHead();
  void RestartBlink();
  void RestartCheek();
  void FindCheek();
  void DrawRest();
  float DrawTwitch() const;
  void TakeBackOffsets();
  static void TakeBack(Offset& offset);
  static void Turn(Offset& offset, const engine::Vec3& localEuler);
  void TurnWorld(Offset& offset, float angle);

  engine::Handle<engine::Node> neck_;
  engine::Handle<engine::Node> spine_;
  engine::Handle<engine::Node> rightSide_;
  engine::Handle<engine::Node> leftSide_;
  engine::Handle<engine::Node> base_;
  engine::Handle<engine::Node> own_;
  CatBody body_;
  engine::Handle<engine::Node> cheek1_;
  engine::Handle<engine::Node> cheek0_;
  // Local positions of the left-side, right-side and base bones when made.
  std::array<engine::Vec3, 3> restPositions_{};
  State state_;
  engine::RoutineHandle blink_;
  engine::RoutineHandle head_;
  engine::RoutineHandle cheek_;
  engine::RoutineHandle feed_;
  engine::Handle<engine::Camera> touchCamera_;
  std::array<Offset, 5> turned_;  // head, neck, spine, cheek child 1, cheek child 0
};

}  // namespace game
