#pragma once
// The claw machine's cabinet and its physics: a glass box with a floor and two walls, a line
// that carries the claw, the claw's two hinged arms with motors, and the prize balls. Heights
// are the machine's own units, so the line's heights and the balls' compare directly; the
// machine stands well away from the town and only the extra camera sees it (its own layer).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {
class Node;
}

namespace game {

class CraneMachine {
 public:
  // The machine's children by position.
  static constexpr int kLine = 0;
  static constexpr int kBallRoot = 1;
  static constexpr const char* kIdleName = "Marquee";
  static constexpr float kBallRadius = 0.45f;
  static constexpr float kArmLength = 1.5f;
  static constexpr float kMotorTorque = 400.0f;
  // Far to the side of the town, so the town's camera never has the machine in view.
  static constexpr float kPlaceX = 400.0f;

  struct Ball {
    engine::Handle<engine::Node> node;
    engine::physics2d::Body* body = nullptr;
  };

  explicit CraneMachine(int layer);
  ~CraneMachine();
  CraneMachine(const CraneMachine&) = delete;
  CraneMachine& operator=(const CraneMachine&) = delete;

  engine::Node* root() const { return root_.Get(); }
  engine::Node* line() const;
  engine::Node* claw() const;
  engine::Node* ballRoot() const;
  engine::Node* idle() const;
  engine::physics2d::World& world() { return *world_; }
  engine::physics2d::Body& arm(int i) { return *arms_[static_cast<std::size_t>(i)]; }
  engine::physics2d::HingeJoint& hinge(int i) { return *hinges_[static_cast<std::size_t>(i)]; }

  // A ball of the kind (a row position of the ball sheet) under the ball root at the place.
  Ball MakeBall(int kind, engine::Vec2 at);
  // Puts a ball back at the place, still, and shows it.
  void ThrowBall(Ball& ball, engine::Vec2 at);
  void DestroyBall(Ball& ball);
  // The claw follows the line; the world runs on by dt and the models follow their bodies.
  void Step(float dt);
  // Moves the claw to the line at once (after the line was put somewhere).
  void SnapClaw();

 private:
  void BuildCabinet(engine::Node& root);
  void BuildClaw(engine::Node& claw);
  void SyncModels();

  int layer_;
  engine::Handle<engine::Node> root_;
  std::unique_ptr<engine::physics2d::World> world_;
  engine::physics2d::Body* head_ = nullptr;
  engine::physics2d::Body* arms_[2] = {nullptr, nullptr};
  engine::physics2d::HingeJoint* hinges_[2] = {nullptr, nullptr};
  engine::Handle<engine::Node> armNodes_[2];
  std::vector<Ball> laid_;
};

}  // namespace game
