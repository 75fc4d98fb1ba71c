#pragma once
// Liquid in a carried bowl or cup: the surface levels itself against its parent's tilt, within a
// limit, while its first child (the swirl) spins about its own up axis.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace game {

class LiquidMotion : public engine::Component {
 public:
  int tiltLimit = 25;     // degrees
  int returnSpeed = 260;  // degrees per second
  int spinSpeed = 450;    // degrees per second

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Handle<engine::Node> spinning_;
  engine::Handle<engine::Node> parent_;
};

}  // namespace game
