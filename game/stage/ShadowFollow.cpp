#include "game/stage/ShadowFollow.h"

#include "engine/core/World.h"

namespace game {

void ShadowFollow::LateUpdate() {
  engine::Node* target = target_.Get();
  if (!hadTarget_) return;  // waiting for its target
  if (!target || target->IsDestroying()) {
    // The cat is gone: so is its shadow.
    if (!node().IsDestroying()) engine::World::Current().Destroy(node());
    return;
  }
  const engine::Vec3 at = target->transform().position();
  engine::Transform& shadow = node().transform();
  shadow.SetPosition({at.x, shadow.position().y, at.z});
}

}  // namespace game
