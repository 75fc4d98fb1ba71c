#pragma once
// Implemented by components that want the events of the clips played on their node, by an
// Animator or a legacy Animation there.
#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
