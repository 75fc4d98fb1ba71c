/*
 * RideMoveStart records the cat's root and RideMoveFinish ends the ride, both switching clips and
 * effect through Behicle_Air's helpers. Between the two calls, each LateUpdate copies the root's
 * position and rotation onto the vehicle.
 */
#include "game/stage/Behicle_Ride.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/Behicle_Air.h"
#include "game/stage/CatUnit.h"
#include "game/stage/motion/AnimationSpeed.h"

namespace game {

void Behicle_Ride::Awake() {
  // The copy's own player; a handle copied from the template would point at the template's.
  clips = GetComponent<AnimationSpeed>();
  if (!effectName.empty()) effect = Behicle_Air::FindEffect(node(), effectName);
}

void Behicle_Ride::RideMoveStart(CatUnit& cat) {
  started = true;
  riding = true;
  rideTarget = cat.root;
  Behicle_Air::Switch(clips.Get(), moveClip, effect.Get(), true);
}

void Behicle_Ride::RideMoveFinish(CatUnit& /*cat*/) {
  // Clearing this flag is enough to stop Follow; rideTarget keeps the old root until the next
  // start replaces it.
  riding = false;
  Behicle_Air::Switch(clips.Get(), idleClip, effect.Get(), false);
}

void Behicle_Ride::Follow() {
  if (!started || !riding) return;
  engine::Node* target = rideTarget.Get();
  if (!target) return;
  transform().SetPosition(target->transform().position());
  transform().SetRotation(target->transform().rotation());
}

void Behicle_Ride::LateUpdate() { Follow(); }

}  // namespace game
