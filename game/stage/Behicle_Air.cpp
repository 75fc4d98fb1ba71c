#include "game/stage/Behicle_Air.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void Behicle_Air::Awake() {
  if (!clips) clips = GetComponent<engine::Animation>();
  // Always this copy's own part: a handle copied from the template would point at the template.
  if (!effectName.empty()) effect = FindEffect(node(), effectName);
}

engine::ParticleSystem* Behicle_Air::FindEffect(engine::Node& node, const std::string& name) {
  if (name.empty()) return nullptr;
  engine::Node* part = node.FindInTree(name);
  return part ? part->GetComponent<engine::ParticleSystem>() : nullptr;
}

void Behicle_Air::Switch(engine::Animation* player, int index, engine::ParticleSystem* effect,
                         bool moving) {
  if (player && index >= 0) {
    if (engine::AnimationState* state = player->GetStateAt(static_cast<std::size_t>(index)))
      player->CrossFade(state->name(), 0.1f);
  }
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
