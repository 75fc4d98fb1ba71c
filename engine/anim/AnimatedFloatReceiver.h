#pragma once
// Implemented by components that take a clip's named float curves on their node. Without one,
// a float curve goes to the first material of the node's renderable, which every renderer
// sharing that material shows: give an animated item a material of its own.
#include <string>

namespace engine {

class AnimatedFloatReceiver {
 public:
  virtual ~AnimatedFloatReceiver() = default;
  virtual void SetAnimatedFloat(const std::string& name, float value) = 0;
};

}  // namespace engine
