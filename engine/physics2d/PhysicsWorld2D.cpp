/*
 * Wraps a Box2D world behind the engine's own bodies, hinges and ray casts. The world owns a small
 * handle for each body and hinge it creates, and the handle's methods forward to the Box2D object
 * through a plain pointer. Box2D owns those objects, so a handle must be dropped together with its
 * object. Frame time is collected and spent in steps of fixed length, and the layer stored on each
 * fixture is what ray casts filter by.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine::physics2d {

namespace {

// Enough to settle a pile of balls under a claw without visible overlap.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// More steps than this in one call are dropped: a long stall does not freeze the game catching up.
constexpr int kMaxStepsPerAdvance = 8;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  // Stands after the switch so that every path returns a value; Dynamic arrives here.
  return b2_dynamicBody;
}

}  // namespace

// ---- bodies -----------------------------------------------------------------------------------

Vec2 Body::position() const { return FromB2(body_->GetPosition()); }
// In radians, and not wrapped: a body that turns twice reads about 12.57.
float Body::angle() const { return body_->GetAngle(); }
Vec2 Body::linearVelocity() const { return FromB2(body_->GetLinearVelocity()); }
float Body::angularVelocity() const { return body_->GetAngularVelocity(); }

BodyType Body::type() const {
  switch (body_->GetType()) {
    case b2_staticBody:
      return BodyType::Static;
    case b2_kinematicBody:
      return BodyType::Kinematic;
    case b2_dynamicBody:
      break;
  }
  return BodyType::Dynamic;
}

void Body::AddShape(const ShapeDef& shape) {
  b2FixtureDef fixture;
  b2CircleShape circle;
  b2PolygonShape box;
  if (shape.kind == ShapeDef::Kind::Circle) {
    // The size is a full width, so a circle takes x as its diameter: 0.5 gives a radius of 0.25.
    // The lower bound keeps a zero or negative size from making a degenerate shape.
    circle.m_radius = std::max(shape.size.x * 0.5f, 0.001f);
    circle.m_p = ToB2(shape.offset);
    fixture.shape = &circle;
  } else {
    box.SetAsBox(std::max(shape.size.x * 0.5f, 0.001f), std::max(shape.size.y * 0.5f, 0.001f),
                 ToB2(shape.offset), shape.angle);
    fixture.shape = &box;
  }
  fixture.density = shape.density;
  fixture.friction = shape.friction;
  fixture.restitution = shape.restitution;
  // The layer rides on the fixture, one bit above any sign, so 0 still reads as a layer.
  fixture.userData.pointer = static_cast<uintptr_t>(shape.layer) + 1u;
  // Box2D clones the shape here, so the local circle or box may go out of scope afterwards. They
  // are declared outside the branches because the fixture definition points at them until this
  // call.
  body_->CreateFixture(&fixture);
}

void Body::SetTransform(Vec2 position, float angle) {
  body_->SetTransform(ToB2(position), angle);
  // A sleeping body that is moved would otherwise stay asleep at its new place, even with nothing
  // under it.
  body_->SetAwake(true);
}

void Body::SetLinearVelocity(Vec2 velocity) { body_->SetLinearVelocity(ToB2(velocity)); }
void Body::SetAngularVelocity(float velocity) { body_->SetAngularVelocity(velocity); }
// The true wakes a sleeping body. Torque acts over the coming step and has to be applied again to
// last, whereas the impulse below changes the spin at once.
void Body::AddTorque(float torque) { body_->ApplyTorque(torque, true); }
void Body::AddAngularImpulse(float impulse) { body_->ApplyAngularImpulse(impulse, true); }
void Body::SetEnabled(bool enabled) { body_->SetEnabled(enabled); }
bool Body::enabled() const { return body_->IsEnabled(); }

// ---- hinges -----------------------------------------------------------------------------------

float HingeJoint::angle() const { return joint_->GetJointAngle(); }
float HingeJoint::motorSpeed() const { return joint_->GetMotorSpeed(); }
float HingeJoint::maxMotorTorque() const { return joint_->GetMaxMotorTorque(); }
bool HingeJoint::motorEnabled() const { return joint_->IsMotorEnabled(); }
void HingeJoint::SetMotorSpeed(float speed) {
  joint_->SetMotorSpeed(speed);
  // Wakes the second body on every call, even if the speed is unchanged, since a sleeping body
  // would not follow the motor.
  joint_->GetBodyB()->SetAwake(true);
}
void HingeJoint::SetMaxMotorTorque(float torque) { joint_->SetMaxMotorTorque(torque); }
void HingeJoint::EnableMotor(bool on) {
  joint_->EnableMotor(on);
  joint_->GetBodyB()->SetAwake(true);
}
void HingeJoint::SetLimits(float lower, float upper) {
  // Box2D requires lower <= upper, so the two may come in either order: (0.5, -0.5) sets -0.5 to
  // 0.5.
  joint_->SetLimits(std::min(lower, upper), std::max(lower, upper));
}
void HingeJoint::EnableLimit(bool on) { joint_->EnableLimit(on); }

// ---- the world --------------------------------------------------------------------------------

World::World(Vec2 gravity, float fixedStep)
    : world_(std::make_unique<b2World>(ToB2(gravity))),
      fixedStep_(fixedStep > 0.0f ? fixedStep : kDefaultStep) {}

// Defined where box2d.h is included, because deleting the b2World needs its complete type.
World::~World() = default;

Body& World::CreateBody(const BodyDef& def) {
  b2BodyDef body;
  body.type = ToB2(def.type);
  body.position = ToB2(def.position);
  body.angle = def.angle;
  body.linearDamping = def.linearDamping;
  body.angularDamping = def.angularDamping;
  body.gravityScale = def.gravityScale;
  body.bullet = def.bullet;
  // Each handle lives in its own allocation, so the returned reference stays valid when the vector
  // grows. It ends with DestroyBody or with the world.
  bodies_.push_back(std::unique_ptr<Body>(new Body(world_->CreateBody(&body), nextId_++)));
  return *bodies_.back();
}

void World::DestroyBody(Body& body) {
  const auto found = std::find_if(bodies_.begin(), bodies_.end(),
                                  [&](const auto& held) { return held.get() == &body; });
  // A body this world does not hold is ignored.
  if (found == bodies_.end()) return;
  b2Body* gone = body.body_;
  // Its joints go with it in the world; their handles go too.
  std::erase_if(joints_, [gone](const auto& joint) {
    // Must run before the Box2D body is destroyed: that call frees the attached joints, and this
    // test still reads them.
    return joint->joint_->GetBodyA() == gone || joint->joint_->GetBodyB() == gone;
  });
  world_->DestroyBody(gone);
  // Frees the handle itself, so the caller's reference is dead from here on.
  bodies_.erase(found);
}

HingeJoint& World::CreateHinge(Body& a, Body& b, Vec2 anchor, const HingeDef& def) {
  b2RevoluteJointDef joint;
  // The anchor is in world coordinates. Initialize also takes the bodies' present angles as the
  // reference, so the hinge reads angle 0 in the pose it is created in.
  joint.Initialize(a.body_, b.body_, ToB2(anchor));
  joint.enableMotor = def.enableMotor;
  joint.motorSpeed = def.motorSpeed;
  joint.maxMotorTorque = def.maxMotorTorque;
  joint.enableLimit = def.enableLimit;
  joint.lowerAngle = std::min(def.lowerAngle, def.upperAngle);
  joint.upperAngle = std::max(def.lowerAngle, def.upperAngle);
  // The cast holds because the definition passed in is a revolute one.
  auto* made = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&joint));
  joints_.push_back(std::unique_ptr<HingeJoint>(new HingeJoint(made)));
  return *joints_.back();
}

int World::Advance(float dt) {
  // Negated so that NaN is turned away along with zero and negative times; it would otherwise
  // stick in pending_.
  if (!(dt > 0.0f)) return 0;
  pending_ += dt;
  int steps = 0;
  // A small allowance keeps a frame of exactly one step from rounding down to none.
  while (pending_ + fixedStep_ * 1e-3f >= fixedStep_) {
    // Time is taken off whether or not a step runs, which is how the surplus is dropped. With a
    // step of 0.02, a dt of 0.05 runs two steps and leaves 0.01 for the next call; a dt of 0.2 is
    // worth ten steps, of which eight run and two are lost.
    pending_ -= fixedStep_;
    if (steps < kMaxStepsPerAdvance) {
      Step();
      ++steps;
    }
  }
  // The allowance can spend slightly more than was there: 0.01999 passes for a step of 0.02 and
  // leaves -0.00001, which must not become a debt.
  pending_ = std::max(pending_, 0.0f);
  return steps;
}

void World::Step() { world_->Step(fixedStep_, kVelocityIterations, kPositionIterations); }

std::optional<RayHit> World::RayCast(Vec2 from, Vec2 to, int layerMask) const {
  // Box2D reports fixtures in no set order, and the returned number steers the search: -1 ignores
  // the fixture, a fraction cuts the ray off there. Each later hit is therefore nearer, and the
  // last one stored is the nearest.
  struct Nearest : b2RayCastCallback {
    int mask = 0;
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f};
    b2Vec2 normal{0.0f, 0.0f};
    float fraction = 1.0f;
    float ReportFixture(b2Fixture* hit, const b2Vec2& at, const b2Vec2& facing,
                        float along) override {
      const auto tag = hit->GetUserData().pointer;
      // Undoes the offset made when the shape was added: layer 3 is stored as 4 and reads back as
      // 3, which mask bit 8 lets through. A fixture without a tag counts as layer 0.
      const int layer = tag > 0 ? static_cast<int>(tag - 1u) : 0;
      if (layer < 0 || layer > 30 || (mask & (1 << layer)) == 0) return -1.0f;  // passes through
      fixture = hit;
      point = at;
      normal = facing;
      fraction = along;
      return along;  // only nearer hits from now on
    }
  } nearest;
  nearest.mask = layerMask;
  // A ray without length has no direction to cast along.
  if (from == to) return std::nullopt;
  world_->RayCast(&nearest, ToB2(from), ToB2(to));
  if (!nearest.fixture) return std::nullopt;
  const b2Body* body = nearest.fixture->GetBody();
  // Box2D returns its own body, so the handle is found by comparing pointers, in time that grows
  // with the number of bodies.
  const auto owner = std::find_if(bodies_.begin(), bodies_.end(),
                                  [&](const auto& held) { return held->body_ == body; });
  RayHit hit;
  hit.body = owner == bodies_.end() ? nullptr : owner->get();
  hit.point = FromB2(nearest.point);
  hit.normal = FromB2(nearest.normal);
  // The share of the way from start to end: a hit at x = 4 on a ray from (0, 0) to (10, 0) gives
  // 0.4.
  hit.fraction = nearest.fraction;
  return hit;
}

}  // namespace engine::physics2d
