#pragma once
// Implemented by components that take a clip's named float curves on their node. Without one,
// a float curve goes to the material floats of the node's renderable.
#include <string>

namespace engine {

class AnimatedFloatReceiver {
 public:
  virtual ~AnimatedFloatReceiver() = default;
  virtual void SetAnimatedFloat(const std::string& name, float value) = 0;
};

}  // namespace engine
