#pragma once
// A state behaviour of the cat controller that tells the cat's listener when its state is entered
// and left; the flying and riding states differ only in which two calls they make.
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Node.h"
#include "game/stage/AnimationListener.h"

namespace game {

template <void (AnimationListener::*Enter)(), void (AnimationListener::*Exit)()>
class ListenerStateBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                    int /*layer*/) override {
    if (auto* listener = animator.GetComponent<AnimationListener>()) (listener->*Enter)();
  }
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                   int /*layer*/) override {
    if (auto* listener = animator.GetComponent<AnimationListener>()) (listener->*Exit)();
  }
};

}  // namespace game
