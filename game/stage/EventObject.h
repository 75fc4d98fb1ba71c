#pragma once
// Put on a tappable world object (the balloon and friends): the camera controller runs its one
// action when a press lands on the object.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class EventObject : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Replaces any earlier action.
  void SetEvent(Action action) { action_ = std::move(action); }
  void OnEvent();

 private:
  Action action_;
};

}  // namespace game
