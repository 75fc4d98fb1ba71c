#pragma once
// The tutorial's pointing mark: after its delay it shows (unless the HUD's follower shows and
// hides it) and then bobs for ever, stretching up and squashing down, with a puff at each bob.
// Its first child is the mark; its second child carries the puff.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class GuideMark : public engine::Component {
 public:
  float delay = 0.0f;  // seconds

 protected:
  void OnEnable() override;

 private:
  engine::Routine Bob();
};

}  // namespace game
