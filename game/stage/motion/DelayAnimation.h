#pragma once
// Holds back the clips of an object and its children each time it shows: they stay hidden (or,
// when kept visible, still) for a moment, then play their default clips together.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class Node;
}  // namespace engine

namespace game {

class DelayAnimation : public engine::Component {
 public:
  float delay = 0.1f;  // seconds
  bool keepVisible = false;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Reveal();
  void Collect(engine::Node& at);

  std::vector<engine::Handle<engine::Animation>> held_;
};

}  // namespace game
