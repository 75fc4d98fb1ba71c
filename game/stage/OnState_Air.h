#pragma once
// On the cat controller's flying state: tells the cat's listener when flying starts and ends.
#include "engine/anim/StateMachineBehaviour.h"

namespace game {

class OnState_Air : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* kName = "OnState_Air";
  // Makes the name known to every animator.
  static void Register();

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                    int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                   int layer) override;
};

}  // namespace game
