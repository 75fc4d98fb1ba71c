/*
 * On waking, the component sets the authored speeds on the animation's clip states by position and
 * keeps the clip names in the same order. The play calls turn a position into a name through
 * NameAt, and a position without a name stops the animation.
 */
#include "game/stage/motion/AnimationSpeed.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"

namespace game {

void AnimationSpeed::Awake() {
  engine::Animation* animation = GetComponent<engine::Animation>();
  animation_ = animation;
  if (!animation || clipSpeeds.empty()) return;
  if (clipSpeeds.size() != animation->clipCount()) {
    engine::LogWarning(DebugName(), ": ", clipSpeeds.size(), " clip speeds for ",
                       animation->clipCount(), " clips; only the clips with a speed play");
  }
  // Only positions with both a speed and a clip are named: 3 speeds for 5 clips name positions 0
  // to 2, and asking for 3 stops playback.
  const std::size_t count = std::min(clipSpeeds.size(), animation->clipCount());
  names_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    engine::AnimationState* state = animation->GetStateAt(i);
    names_.push_back(state->name());
    state->speed = clipSpeeds[i];
  }
}

// The pointer leads into names_, so it holds only until Awake refills that list.
const std::string* AnimationSpeed::NameAt(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= clipSpeeds.size() ||
      static_cast<std::size_t>(i) >= names_.size()) {
    return nullptr;
  }
  return &names_[static_cast<std::size_t>(i)];
}

void AnimationSpeed::AnimCrossFade(int i, float seconds) {
  engine::Animation* animation = animation_.Get();
  if (!animation) return;
  if (const std::string* name = NameAt(i)) {
    animation->CrossFade(*name, seconds);
  } else {
    animation->Stop();
  }
}

void AnimationSpeed::AnimPlay(int i) {
  engine::Animation* animation = animation_.Get();
  if (!animation) return;
  if (const std::string* name = NameAt(i)) {
    animation->Play(*name);
  } else {
    animation->Stop();
  }
}

}  // namespace game
