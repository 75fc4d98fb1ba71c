/*
 * Registers a factory under kName that makes a new OnState_Air.
 */
#include "game/stage/OnState_Air.h"

#include <memory>

namespace game {

void OnState_Air::Register() {
  engine::StateMachineBehaviour::Register(kName, [] { return std::make_unique<OnState_Air>(); });
}

}  // namespace game
