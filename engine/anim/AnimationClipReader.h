#pragma once
// Clips as JSON files. Every fault is reported as "<file>: <where>: <what>" and the rest of the
// clip is still read.
//
// {"name" (default: the file's name), "length" seconds (default: the last key or event),
//  "wrap": "loop" | "clamp" (default loop),
//  "curves": [{"path" "a/b" below the animated root ("" or absent: the root),
//              "property": "position" | "rotation" (Euler degrees) | "quaternion" | "scale" |
//                          "active" | "float" (with "name", the float's name),
//              "interpolation": "linear" | "step" (default linear; active is always step),
//              "keys": [[time, values...], ...] in time order: 3 values for position, rotation
//                      and scale, 4 (x, y, z, w) for quaternion, 1 for active (0/1) and float}],
//  "events": [{"time", "function" (required), "int", "float", "string"}]}
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimationClip;

class AnimationClipReader {
 public:
  // None only when the description is not an object.
  static std::shared_ptr<AnimationClip> Read(const nlohmann::json& description,
                                             const std::string& file, const std::string& name,
                                             std::vector<std::string>& errors);
};

}  // namespace engine
