#pragma once
// A world of 2D rigid bodies: bodies made of circles and boxes on layers, hinge joints with
// motors and limits, torques, and ray casts against a layer mask. It advances in fixed steps, so
// the same frames give the same motion on every machine whatever the frame times were.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class b2World;
class b2Body;
class b2RevoluteJoint;

namespace engine::physics2d {

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position{0.0f};
  float angle = 0.0f;  // radians
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  float gravityScale = 1.0f;
  bool bullet = false;
};

struct ShapeDef {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Box;
  Vec2 size{1.0f};  // a box's full size; a circle's diameter in x
  Vec2 offset{0.0f};
  float angle = 0.0f;  // radians, a box's turn about its centre
  float density = 1.0f;
  float friction = 0.4f;
  float restitution = 0.0f;
  int layer = 0;  // what ray casts filter on
};

class Body {
 public:
  Vec2 position() const;
  float angle() const;
  Vec2 linearVelocity() const;
  float angularVelocity() const;
  BodyType type() const;
  int id() const { return id_; }

  void AddShape(const ShapeDef& shape);
  // Moves the body at once (it wakes).
  void SetTransform(Vec2 position, float angle);
  void SetLinearVelocity(Vec2 velocity);
  void SetAngularVelocity(float velocity);
  // A torque over the next step (units of force x length).
  void AddTorque(float torque);
  void AddAngularImpulse(float impulse);
  // A disabled body takes no part in the world until enabled again.
  void SetEnabled(bool enabled);
  bool enabled() const;

 private:
  friend class World;
  Body(b2Body* body, int id) : body_(body), id_(id) {}
  b2Body* body_;
  int id_;
};

struct HingeDef {
  bool enableMotor = false;
  float motorSpeed = 0.0f;      // radians per second
  float maxMotorTorque = 0.0f;  // the most the motor pushes with
  bool enableLimit = false;
  float lowerAngle = 0.0f;  // radians, of body b against body a
  float upperAngle = 0.0f;
};

class HingeJoint {
 public:
  float angle() const;
  float motorSpeed() const;
  float maxMotorTorque() const;
  bool motorEnabled() const;
  void SetMotorSpeed(float speed);
  void SetMaxMotorTorque(float torque);
  void EnableMotor(bool on);
  void SetLimits(float lower, float upper);
  void EnableLimit(bool on);

 private:
  friend class World;
  explicit HingeJoint(b2RevoluteJoint* joint) : joint_(joint) {}
  b2RevoluteJoint* joint_;
};

struct RayHit {
  const Body* body = nullptr;
  Vec2 point{0.0f};
  Vec2 normal{0.0f};
  float fraction = 0.0f;  // along the ray, 0 at its start
};

class World {
 public:
  static constexpr float kDefaultStep = 1.0f / 60.0f;

  explicit World(Vec2 gravity = {0.0f, -9.81f}, float fixedStep = kDefaultStep);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Body& CreateBody(const BodyDef& def);
  // Its joints go with it.
  void DestroyBody(Body& body);
  // Holds b to a at the world point anchor; angles are of b against a.
  HingeJoint& CreateHinge(Body& a, Body& b, Vec2 anchor, const HingeDef& def);

  // Runs as many fixed steps as the time now covers; the rest waits for the next call.
  // Returns the steps taken.
  int Advance(float dt);
  void Step();
  float fixedStep() const { return fixedStep_; }
  std::size_t bodyCount() const { return bodies_.size(); }

  // The nearest shape on a layer of layerMask that the segment from..to crosses.
  std::optional<RayHit> RayCast(Vec2 from, Vec2 to, int layerMask) const;

 private:
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<Body>> bodies_;
  std::vector<std::unique_ptr<HingeJoint>> joints_;
  float fixedStep_;
  float pending_ = 0.0f;
  int nextId_ = 1;
};

}  // namespace engine::physics2d
