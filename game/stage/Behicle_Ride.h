#pragma once
// On a ridden vehicle accessory: while the cat rides, the vehicle goes where the cat goes; when
// the ride ends it stays where it was left.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace game {

class AnimationSpeed;
class CatUnit;

class Behicle_Ride : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> effect;  // may be none
  engine::Handle<AnimationSpeed> clips;           // the object's own, found when it wakes
  int idleClip = 0;
  int moveClip = 1;
  // As Behicle_Air's: the part that carries the effect.
  std::string effectName;
  bool started = false;
  bool riding = false;
  engine::Handle<engine::Node> rideTarget;

  void RideMoveStart(CatUnit& cat);
  void RideMoveFinish(CatUnit& cat);
  // Takes the ride target's position and rotation while riding; LateUpdate calls it.
  void Follow();

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace game
