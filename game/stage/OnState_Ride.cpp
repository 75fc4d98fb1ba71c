/*
 * Registers a factory under kName that makes a new OnState_Ride.
 */
#include "game/stage/OnState_Ride.h"

#include <memory>

namespace game {

void OnState_Ride::Register() {
  engine::StateMachineBehaviour::Register(kName, [] { return std::make_unique<OnState_Ride>(); });
}

}  // namespace game
