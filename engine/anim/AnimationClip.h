#pragma once
// Keyframed curves on the nodes below an animated root, addressed by path ("Body/Head", "" for
// the root itself), with events at times. Rotation keys are quaternions (Euler keys are turned
// into quaternions when read) and are slerped, so two keys turn the short way between them.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Math.h"

namespace engine {

// The short-way spherical blend of two rotations, by a fitted correction of the normalised
// linear blend (within 0.05 degrees of the exact slerp, without its acos and sines: posing a
// town of cats is mostly this).
Quat SlerpRotation(const Quat& a, const Quat& b, float t);

enum class WrapMode { Loop, Clamp };
enum class CurveProperty { Position, Rotation, Scale, Active, Float };
enum class Interpolation { Linear, Step };

struct AnimationCurve {
  std::string path;
  CurveProperty property = CurveProperty::Position;
  std::string floatName;  // for Float curves
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;  // ascending
  // Position and scale use xyz, rotation the quaternion as (x, y, z, w), active and float x.
  std::vector<Vec4> values;

  Vec4 Sample(float time) const;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0.0f;
  WrapMode wrapMode = WrapMode::Loop;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // by time

  bool loops() const { return wrapMode == WrapMode::Loop; }
  // Playing time (which grows past the length) -> time on the clip's timeline.
  float LocalTime(double playTime, bool loop) const;

  // Calls fn for every event passed while the playing time went from `from` to `to` (from <= to):
  // those at times in [from, to), each loop of a looping clip; a clamped clip also gives those at
  // its end once `to` reaches it.
  void ForEachEventBetween(double from, double to, bool loop,
                           const std::function<void(const AnimationEvent&)>& fn) const;

  // Sorts the events, and makes the length cover the last key and event when it was not given.
  void Finish(bool lengthGiven);
};

}  // namespace engine
