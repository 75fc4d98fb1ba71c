#include "game/stage/OnState_Air.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/stage/AnimationListener.h"

namespace game {

void OnState_Air::Register() {
  engine::StateMachineBehaviour::Register(kName, [] { return std::make_unique<OnState_Air>(); });
}

void OnState_Air::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* listener = animator.GetComponent<AnimationListener>()) listener->AirMoveStart();
}

void OnState_Air::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* listener = animator.GetComponent<AnimationListener>()) listener->AirMoveFinish();
}

}  // namespace game
