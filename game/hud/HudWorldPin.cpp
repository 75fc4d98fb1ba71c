/*
 * Projects the stored point into the HUD and puts the node there; with no target, or no result
 * from the projection, the node stays where it was.
 */
#include "game/hud/HudWorldPin.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRoot.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/GameManager.h"

namespace game {
namespace {

constexpr float kSideMargin = 12.0f;

}  // namespace

void HudWorldPin::SetTarget(const engine::Vec3& world) {
  target_ = world;
  Follow();
}

void HudWorldPin::Follow() {
  if (!target_) return;
  const std::optional<engine::Vec3> hud = UI_Stage::WorldToHud(*target_);
  if (!hud) return;
  engine::Vec3 at = *hud + offset;
  if (keepInsideHalfWidth > 0.0f) {
    const float screenHalf = static_cast<float>(GameManager::Instance().screenWidth()) * 0.5f;
    // With a half screen of 540 and a half width of 200, x is held within 328 either side; the
    // floor at 0 keeps the clamp's bounds in order.
    const float room = std::max(screenHalf - keepInsideHalfWidth - kSideMargin, 0.0f);
    at.x = std::clamp(at.x, -room, room);
  }
  transform().SetLocalPosition(at);
}

}  // namespace game
