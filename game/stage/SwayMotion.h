#pragma once
// Rocks its node to and fro about an axis: a banner waving in the wind, a basket swinging in a
// cat's paws. It turns the node from the pose it had when it woke, so a template's own tilt stays.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace game {

class SwayMotion : public engine::Component {
 public:
  // Swings per second at speed 1.
  static constexpr float kBaseFrequency = 1.0f;

  // Speed 1 is one full swing a second.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Where in the swing it starts, as a fraction of a swing (0 to 1).
  float timeOffset() const { return timeOffset_; }
  void SetTimeOffset(float offset) { timeOffset_ = offset; }
  // The widest turn either side of the rest pose, in degrees.
  float angle() const { return angle_; }
  void SetAngle(float degrees) { angle_ = degrees; }
  // In the node's own space; need not be of unit length.
  const engine::Vec3& axis() const { return axis_; }
  void SetAxis(const engine::Vec3& axis) { axis_ = axis; }

  // The turn away from the rest pose at a moment of game time, in degrees.
  float AngleAt(float time) const;

  // Adds one to node (or takes the one it has) with these settings.
  static SwayMotion& Attach(engine::Node& node, float speed, float timeOffset, float angle,
                            const engine::Vec3& axis);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float speed_ = 1.0f;
  float timeOffset_ = 0.0f;
  float angle_ = 10.0f;
  engine::Vec3 axis_{0.0f, 0.0f, 1.0f};
  engine::Quat rest_ = engine::QuatIdentity();
  bool hasRest_ = false;
};

}  // namespace game
