#pragma once
// Gives each clip of its object's legacy animation its own playback speed, and plays or
// cross-fades clips by their position in that list; a position past the list stops the clips.
// Workplace and vehicle props, the swan and the random movers play their clips through it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animation;
}

namespace game {

class AnimationSpeed : public engine::Component {
 public:
  // One per clip, in the animation's own clip order (authored).
  std::vector<float> clipSpeeds;

  void AnimCrossFade(int i, float seconds);
  void AnimPlay(int i);
  const std::vector<std::string>& clipNames() const { return names_; }

 protected:
  void Awake() override;

 private:
  // The clip name at i, or none when i is past the speeds or the clips.
  const std::string* NameAt(int i) const;

  engine::Handle<engine::Animation> animation_;
  std::vector<std::string> names_;
};

}  // namespace game
