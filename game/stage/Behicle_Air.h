#pragma once
// On a flying vehicle accessory: switches its clips and its effect when the cat starts and stops
// flying (the cat's animator tells it through the cat's AnimationListener).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace game {

class AnimationSpeed;

class Behicle_Air : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> effect;  // may be none
  engine::Handle<AnimationSpeed> clips;           // the object's own, found when it wakes
  int idleClip = 0;
  int moveClip = 1;
  // A template names its effect by the part that carries it; found in each copy when it wakes.
  std::string effectName;

  void AirMoveStart();
  void AirMoveFinish();

  // Cross-fades the clip player to the clip at that index over 0.1 s; plays or stops the effect.
  static void Switch(AnimationSpeed* player, int index, engine::ParticleSystem* effect,
                     bool moving);
  // The effect on the named part of node's tree; none when there is no such part.
  static engine::ParticleSystem* FindEffect(engine::Node& node, const std::string& name);

 protected:
  void Awake() override;
};

}  // namespace game
