#pragma once
// A prop that fidgets: every few seconds it cross-fades to one of its clips at random, through
// the AnimationSpeed of its object.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class RandomMotion : public engine::Component {
 protected:
  void Start() override;

 private:
  engine::Routine Fidget();
};

}  // namespace game
