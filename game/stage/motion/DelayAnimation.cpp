#include "game/stage/motion/DelayAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/Node.h"

namespace game {

// By the children's own flags: when this wakes, the children below are not yet marked active.
void DelayAnimation::Collect(engine::Node& at) {
  for (engine::Animation* animation : at.GetComponents<engine::Animation>()) {
    held_.emplace_back(animation);
  }
  for (std::size_t i = 0; i < at.ChildCount(); ++i) {
    engine::Node* child = at.GetChild(i);
    if (child->activeSelf()) Collect(*child);
  }
}

void DelayAnimation::OnEnable() {
  StopAllRoutines();
  StartRoutine(Reveal());
}

engine::Routine DelayAnimation::Reveal() {
  held_.clear();
  Collect(node());
  // The object itself is never hidden: that would stop this routine and leave it hidden for good.
  const auto hidable = [this](engine::Animation& animation) {
    return !keepVisible && &animation.node() != &node();
  };
  for (const auto& handle : held_) {
    if (engine::Animation* animation = handle.Get(); animation && hidable(*animation)) {
      animation->node().SetActive(false);
    }
  }
  co_await engine::Wait::Seconds(delay);
  for (const auto& handle : held_) {
    engine::Animation* animation = handle.Get();
    if (!animation) continue;
    if (hidable(*animation)) animation->node().SetActive(true);
    animation->Play();
  }
}

}  // namespace game
