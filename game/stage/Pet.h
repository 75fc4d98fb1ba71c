#pragma once
// A pet accessory: a small companion that hovers near its cat (attach code 11) or hangs on a
// string tied to the cat's tail (code 12) instead of being worn on a bone. A pet drawn as a sprite
// faces the way it moves and plays its little animation now and then. The copy on the showcase
// cat is smaller, on the interface layer, and drifts in front of it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
class Node;
}  // namespace engine

namespace game {

class Pet : public engine::Component {
 public:
  static constexpr int kFreePet = 11;
  static constexpr int kStringPet = 12;
  // Where the showcase's sprite pets sort among the interface's sprites.
  static constexpr int kInterfaceSortingOrder = 50;

  Pet() = default;
  // A copy is a new pet: it is attached on its own.
  Pet(const Pet& other) : engine::Component(other) {}
  Pet& operator=(const Pet&) = delete;

  // Once per pet: owner is the cat's (or the showcase cat's) root.
  void SetTarget(engine::Node& owner, int attachCode, bool showcase);
  // The pet component of an accessory's model (added when it has none), attached to its owner.
  static Pet& Attach(engine::Node& pet, engine::Node& owner, int attachCode, bool showcase);

  bool spritePet() const { return spritePet_; }
  bool showcase() const { return showcase_; }
  const engine::Vec3& offset() const { return offset_; }
  int facing() const { return facing_; }
  engine::Node* followTarget() const { return followTarget_.Get(); }
  engine::Node* stringNode() const { return string_.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine StageDrift();
  engine::Routine ShowcaseDrift();
  engine::Routine SpriteRoutine();
  engine::Node* Visual() const;
  engine::Node& MakeString();
  void FollowOnString(engine::Node& string, float dt, float d2, const engine::Vec3& goal);
  void Hover(float dt, float d2, const engine::Vec3& goal);

  bool spritePet_ = false;
  engine::Handle<engine::Node> followTarget_;
  engine::Handle<engine::Node> owner_;
  engine::Vec3 offset_{0.0f};
  engine::Handle<engine::Node> string_;
  bool showcase_ = false;
  float lastDiagonal_ = 0.0f;
  int facing_ = 1;
};

}  // namespace game
