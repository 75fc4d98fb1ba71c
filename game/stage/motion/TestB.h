#pragma once
// An animator state hook that does nothing; controllers may still name it.
#include "engine/anim/StateMachineBehaviour.h"

namespace game {

class TestB : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* kName = "TestB";
};

}  // namespace game
