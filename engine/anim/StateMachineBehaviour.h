#pragma once
// Game code run when an animator state is entered (when the transition into it begins) and left
// (when the transition out of it ends). Controllers name them per state; the game registers a
// factory for each name, and every animator makes its own instances.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                            int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                           int /*layer*/) {}

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  // A later registration of a name replaces the earlier one.
  static void Register(std::string name, Factory factory);
  static void Unregister(std::string_view name);
  // None when the name was never registered.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

}  // namespace engine
