#pragma once
// On the cat controller's flying state: tells the cat's listener when flying starts and ends.
#include "game/stage/ListenerStateBehaviour.h"

namespace game {

class OnState_Air : public ListenerStateBehaviour<&AnimationListener::AirMoveStart,
                                                  &AnimationListener::AirMoveFinish> {
 public:
  static constexpr const char* kName = "OnState_Air";
  // Makes the name known to every animator.
  static void Register();
};

}  // namespace game
