#include "game/stage/OnState_Ride.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/stage/AnimationListener.h"

namespace game {

void OnState_Ride::Register() {
  engine::StateMachineBehaviour::Register(kName, [] { return std::make_unique<OnState_Ride>(); });
}

void OnState_Ride::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* listener = animator.GetComponent<AnimationListener>()) listener->RideMoveStart();
}

void OnState_Ride::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* listener = animator.GetComponent<AnimationListener>()) listener->RideMoveFinish();
}

}  // namespace game
