#pragma once
// An interface component with no fields and no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class UI_Master : public engine::Component {};

}  // namespace game
