#pragma once
// On the cat controller's riding state: tells the cat's listener when a ride starts and ends.
#include "game/stage/ListenerStateBehaviour.h"

namespace game {

class OnState_Ride : public ListenerStateBehaviour<&AnimationListener::RideMoveStart,
                                                   &AnimationListener::RideMoveFinish> {
 public:
  static constexpr const char* kName = "OnState_Ride";
  // Makes the name known to every animator.
  static void Register();
};

}  // namespace game
