/*
 * Routes clip events by name: two of them choose the bone that looks around, the others go to the
 * handlers installed for the cat. Each LateUpdate then eases lookCurrent towards lookTarget and
 * turns the chosen bone by it. The vehicle messages take a separate path, through the cat's
 * accessory to whichever vehicle component it carries.
 */
#include "game/stage/AnimationListener.h"

#include <algorithm>
#include <initializer_list>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/stage/Behicle_Air.h"
#include "game/stage/Behicle_Ride.h"
#include "game/stage/CatUnit.h"

namespace game {

namespace {

// Follows child indexes downwards; a null start or an index past the last child gives null, so a
// model with fewer bones is tolerated.
engine::Node* ChildPath(const engine::Node* from, std::initializer_list<std::size_t> path) {
  const engine::Node* node = from;
  for (const std::size_t index : path) {
    if (!node || index >= node->ChildCount()) return nullptr;
    node = node->GetChild(index);
  }
  return const_cast<engine::Node*>(node);
}

}  // namespace

engine::Node* AnimationListener::FindUpperSpine(const engine::Node& root) {
  // Armature, hips, lower spine, then its third child (the two hind legs come first).
  return ChildPath(&root, {0, 0, 0, 2});
}

engine::Node* AnimationListener::FindNeck(const engine::Node& root) {
  // A missing upper spine passes null on to ChildPath, which returns null in turn.
  return ChildPath(FindUpperSpine(root), {0, 0, 0});
}

void AnimationListener::SetSpine() { lookBone = FindUpperSpine(node()); }

void AnimationListener::SetNeck() { lookBone = FindNeck(node()); }

void AnimationListener::OnAnimationEvent(const engine::AnimationEvent& event) {
  const std::string& name = event.functionName;
  if (name == "SetSpine") {
    SetSpine();
    return;
  }
  if (name == "SetNeck") {
    SetNeck();
    return;
  }
  // The bone events above need no cat; everything below hands *unit to a handler.
  if (!unit) return;
  const int value = event.intParameter;
  const auto call = [&](const Handler& handler) {
    if (handler) handler(*unit, value);
  };
  if (name == "SetEvent") {
    call(onSetEvent);
  } else if (name == "SpecialMotion") {
    call(onSpecialMotion);
  } else if (name == "RestMotion") {
    call(onRestMotion);
  } else if (name == "EyeControl") {
    call(onEyeControl);
  } else if (name == "FootStep") {
    if (onFootStep) onFootStep(*unit);
  }
  // "PlaySound" and any other name: nothing to do.
}

// A non-null result implies that unit is set, which the ride calls rely on when they dereference
// it.
engine::Node* AnimationListener::Accessory() const {
  return unit ? unit->accessoryItem.Get() : nullptr;
}

void AnimationListener::AirMoveStart() {
  if (engine::Node* item = Accessory())
    if (auto* air = item->GetComponent<Behicle_Air>()) air->AirMoveStart();
}

void AnimationListener::AirMoveFinish() {
  if (engine::Node* item = Accessory())
    if (auto* air = item->GetComponent<Behicle_Air>()) air->AirMoveFinish();
}

void AnimationListener::RideMoveStart() {
  if (engine::Node* item = Accessory())
    if (auto* ride = item->GetComponent<Behicle_Ride>()) ride->RideMoveStart(*unit);
}

void AnimationListener::RideMoveFinish() {
  if (engine::Node* item = Accessory())
    if (auto* ride = item->GetComponent<Behicle_Ride>()) ride->RideMoveFinish(*unit);
}

void AnimationListener::ApplyLook(float dt) {
  engine::Node* bone = lookBone.Get();
  if (!bone) return;
  // The clamp prevents overshoot on long frames. At dt 0.02, k is 0.1, so a target of 30 degrees
  // gives 3, then 5.7; from 0.2 s upwards the look lands on the target at once.
  const float k = std::clamp(5.0f * dt, 0.0f, 1.0f);
  lookCurrent += (lookTarget - lookCurrent) * k;
  engine::Transform& t = bone->transform();
  // Adds to the angles the bone has now, so the animation must pose it anew each frame, before
  // this runs; otherwise the offsets would pile up.
  t.SetEulerAngles(t.eulerAngles() + lookCurrent);
}

void AnimationListener::LateUpdate() { ApplyLook(engine::Time::deltaTime()); }

}  // namespace game
