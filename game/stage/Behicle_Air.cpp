/*
 * Awake finds the clip player on this object and, when a name is set, the effect in its tree; the
 * two move calls then hand both to Switch with the moving or the idle clip index. FindEffect and
 * Switch are static because Behicle_Ride uses them too.
 */
#include "game/stage/Behicle_Air.h"

#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/motion/AnimationSpeed.h"

namespace game {

void Behicle_Air::Awake() {
  // Always this copy's own player and part: handles copied from the template would point at the
  // template's.
  clips = GetComponent<AnimationSpeed>();
  // Without a name, an effect handle that is already set stays as it is.
  if (!effectName.empty()) effect = FindEffect(node(), effectName);
}

engine::ParticleSystem* Behicle_Air::FindEffect(engine::Node& node, const std::string& name) {
  if (name.empty()) return nullptr;
  engine::Node* part = node.FindInTree(name);
  return part ? part->GetComponent<engine::ParticleSystem>() : nullptr;
}

void Behicle_Air::Switch(AnimationSpeed* player, int index, engine::ParticleSystem* effect,
                         bool moving) {
  if (player) player->AnimCrossFade(index, 0.1f);
  if (effect) {
    if (moving) {
      effect->Play();
    } else {
      effect->Stop();
    }
  }
}

void Behicle_Air::AirMoveStart() { Switch(clips.Get(), moveClip, effect.Get(), true); }

void Behicle_Air::AirMoveFinish() { Switch(clips.Get(), idleClip, effect.Get(), false); }

}  // namespace game
