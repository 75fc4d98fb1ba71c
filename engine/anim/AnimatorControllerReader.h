#pragma once
// Animator controllers as JSON files. Every fault is reported as "<file>: <where>: <what>";
// a bad state, transition or condition is left out and the rest is still read.
//
// {"name" (default: the file's name),
//  "parameters": [{"name", "type": "float" | "int" | "bool" | "trigger", "default"}],
//  "layers": [{"name" (default "Base Layer" for the first), "weight" (default 1),
//              "defaultState" (default: the first state),
//              "states": [{"name", "clip" (a clip's name; none: an empty state), "speed",
//                          "speedParameter" (a float parameter), "loop" (default: the clip's
//                          wrap), "behaviours": [names the game registers]}],
//              "transitions": [{"from" state or "Any State", "to", "conditions":
//                  [{"parameter", "mode": "Greater" | "Less" | "Equals" | "NotEqual" | "If" |
//                    "IfNot", "threshold"}],
//                  "hasExitTime", "exitTime" (normalised, default 1), "duration" (default 0.1),
//                  "fixedDuration" (seconds when true, the default; else of the source state's
//                  length), "canTransitionToSelf" (any-state only, default false)}]}]}
// At least one layer is needed. A transition needs an exit time or a condition.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimationClip;
class AnimatorController;

class AnimatorControllerReader {
 public:
  using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

  // None when the description has no usable layer.
  static std::shared_ptr<AnimatorController> Read(const nlohmann::json& description,
                                                  const std::string& file, const std::string& name,
                                                  const ClipLookup& clips,
                                                  std::vector<std::string>& errors);
};

}  // namespace engine
