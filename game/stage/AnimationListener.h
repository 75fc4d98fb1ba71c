#pragma once
// Sits on every stage cat's model, after its Animator: hears the clips' events and hands each to
// the handler installed for that cat, keeps a smoothed look offset on one bone, and passes the
// flying and riding state messages on to the worn vehicle.
#include <functional>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace game {

class CatUnit;

class AnimationListener : public engine::Component, public engine::AnimationEventReceiver {
 public:
  using Handler = std::function<void(CatUnit&, int)>;

  // None until the cat is placed at a workplace; an event without its handler does nothing.
  Handler onSetEvent;
  Handler onSpecialMotion;
  Handler onRestMotion;
  Handler onEyeControl;
  // The foot-step effect, installed with the cat.
  std::function<void(CatUnit&)> onFootStep;
  CatUnit* unit = nullptr;
  engine::Handle<engine::Node> lookBone;
  engine::Vec3 lookTarget{0.0f};   // degrees
  engine::Vec3 lookCurrent{0.0f};  // degrees, applied now

  void Init(CatUnit* cat) { unit = cat; }
  void SetAngle(const engine::Vec3& degrees) { lookTarget = degrees; }
  // The look bone becomes the upper spine, or the neck; none when the model lacks it.
  void SetSpine();
  void SetNeck();

  void OnAnimationEvent(const engine::AnimationEvent& event) override;

  // From the state behaviours: passed on to the cat's accessory, if it is a vehicle.
  void AirMoveStart();
  void AirMoveFinish();
  void RideMoveStart();
  void RideMoveFinish();

  // Eases the look offset by one frame of dt and adds it to the posed bone.
  void ApplyLook(float dt);

  // The bones the look may turn, by child index from the model's root.
  static engine::Node* FindUpperSpine(const engine::Node& root);
  static engine::Node* FindNeck(const engine::Node& root);

 protected:
  void LateUpdate() override;

 private:
  engine::Node* Accessory() const;
};

}  // namespace game
