#pragma once
// On the cat controller's riding state: tells the cat's listener when a ride starts and ends.
#include "engine/anim/StateMachineBehaviour.h"

namespace game {

class OnState_Ride : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* kName = "OnState_Ride";
  // Makes the name known to every animator.
  static void Register();

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                    int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                   int layer) override;
};

}  // namespace game
