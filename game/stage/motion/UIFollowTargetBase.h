#pragma once
// What the stage needs of the HUD's component that keeps an interface element over a world
// object: only whether it is enabled. The HUD's UIFollowTarget derives from this.
#include "engine/core/Component.h"

namespace game {

class UIFollowTargetBase : public engine::Component {};

}  // namespace game
