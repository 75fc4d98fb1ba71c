#include "game/hud/HudWorldPin.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "game/hud/UI_Stage.h"

namespace game {

void HudWorldPin::SetTarget(const engine::Vec3& world) {
  target_ = world;
  Follow();
}

void HudWorldPin::Follow() {
  if (!target_) return;
  if (const std::optional<engine::Vec3> hud = UI_Stage::WorldToHud(*target_))
    transform().SetLocalPosition(*hud + offset);
}

}  // namespace game
