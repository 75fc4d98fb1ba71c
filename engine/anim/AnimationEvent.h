#pragma once
// A call a clip makes at a moment of its timeline: a function name and its optional arguments.
#include <string>

namespace engine {

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

}  // namespace engine
