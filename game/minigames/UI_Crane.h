#pragma once
// The claw machine (window 32): a 2D-physics machine seen through the HUD's extra camera. Two
// hold buttons move the claw, a third drops it; every ball the claw brings up above a fixed
// height is won and pays its reward. Every drop uses one try of the claw-machine workplace; the
// balls are saved and refilled with 15 when the last is won.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/minigames/CraneMachine.h"
#include "game/minigames/InputHold.h"
#include "game/shell/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class WorkPlace;

class UI_Crane : public UIWindow {
 public:
  static constexpr const char* kRefillKey = "crane_refill";
  static constexpr const char* kDropKey = "crane_drop";
  static constexpr float kRestHeight = 4.0f;
  static constexpr float kComeInHeight = 10.0f;
  static constexpr float kParkedHeight = 15.0f;
  static constexpr float kLineRange = 2.3f;
  static constexpr float kWinHeight = 2.5f;
  static constexpr float kAboveBall = 1.2f;
  static constexpr float kNoBallHeight = -1.0f;
  // Motor speeds in degrees per second: open, then close.
  static constexpr float kOpenSpeed = 150.0f;
  static constexpr float kCloseSpeed = 100.0f;
  static constexpr float kSwingTorque = 100.0f;

  UI_Crane() = default;
  UI_Crane(const UI_Crane& other) : UIWindow(other) {}

  void OnStartUI(engine::Transform& root) override;
  void OnCloseUI() override;
  void CraneMoveLeft();
  void CraneMoveRight();
  void CraneMoveDown();
  void ShowUI();
  void ShowRefillTime();

  // ---- what a player (and a test) can see ----
  CraneMachine* machine() const { return machine_.get(); }
  const std::vector<CraneMachine::Ball>& balls() const { return balls_; }
  float carriageSpeed() const { return carriageSpeed_; }
  bool isClawBusy() const { return isClawBusy_; }
  bool ballsReady() const { return ballsReady_; }
  bool isDropping() const { return dropping_; }
  int shownTries() const { return shownTries_; }
  engine::Vec3 linePosition() const;
  engine::Node* leftButton() const;
  engine::Node* rightButton() const;
  engine::Node* dropButton() const;
  engine::Node* messageLabel() const;
  engine::Node* triesRow() const;
  engine::Node* rewardPool() const;

  static void Build(engine::Node& root);
  static void RegisterWindow();

 protected:
  void Awake() override { Create(); }
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Create();
  WorkPlace* Work() const;
  int CurrentTries() const;
  int MaxTries() const;
  void SetLine(float x, float y);
  void StartMove(engine::Routine routine);
  void Swing(float torque);
  void SetMotors(float speed0, float speed1, bool on);
  // Pays the ball at the position and takes it out of the machine in one save.
  void PayBall(int position, int kind);

  engine::Routine FillBalls();
  engine::Routine ScatterBalls();
  engine::Routine ParkClaw();
  engine::Routine IdleAnimation();
  engine::Routine MoveCarriage(int speed);
  engine::Routine DropClaw();
  engine::Routine FlyReward(int position, int kind, engine::Vec3 target);
  engine::Routine RefillTimer();
  void RestartRefillTimer();

  bool created_ = false;
  std::unique_ptr<CraneMachine> machine_;
  std::vector<CraneMachine::Ball> balls_;
  int shownTries_ = 0;
  float carriageSpeed_ = 0.0f;
  bool isClawBusy_ = false;
  bool ballsReady_ = false;
  bool dropping_ = false;
  bool opened_ = false;
  int workIndex_ = 14;
  engine::RoutineHandle moveRoutine_;
  engine::RoutineHandle refillRoutine_;
  engine::RoutineHandle parkRoutine_;
  engine::RoutineHandle idleRoutine_;
  // Laying the balls and a drop block the input each on its own; the input comes back when both
  // have let go.
  // What the extra camera drew before this window took it.
  InputHold layHold_;
  InputHold dropHold_;
};

}  // namespace game
