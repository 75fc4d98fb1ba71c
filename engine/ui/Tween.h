#pragma once
// Moves one property of its node (position, scale, rotation in degrees, or the widget's alpha or
// colour) from a value to another over a duration, after a delay, along an easing curve: once,
// looping, or back and forth. Once done it fires onFinished and takes its end action. It plays as
// soon as it is added, stepped by game time or, with ignoreTimeScale, by real time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Easing.h"
#include "engine/ui/EventDelegate.h"

namespace engine {

class Node;

class Tween : public Component {
 public:
  enum class Property { Position, Scale, Rotation, Alpha, Color };
  enum class Style { Once, Loop, PingPong };
  enum class EndAction { None, DeactivateNode, DestroyNode };

  // The node's tween of that property (added when it has none), set to go from the property's
  // present value to `to` and playing from the start.
  static Tween& Begin(Node& node, Property property, Vec4 to, float duration);

  Property property = Property::Position;
  // Position, scale and rotation use x, y, z; alpha uses x; colour is r, g, b, a in 0..1.
  Vec4 from{0.0f};
  Vec4 to{0.0f};
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  KeyCurve curve;  // for Ease::Curve
  Style style = Style::Once;
  bool ignoreTimeScale = false;
  EndAction endAction = EndAction::None;
  EventDelegate<> onFinished;

  // From the start (forward) or from the end back to the start, after the delay.
  void Play(bool forward = true);
  // Back to the start, stopped, with the start value applied.
  void ResetToBeginning();
  // Applies the value at a factor of the way through the duration.
  void Sample(float factor);
  // The property's present value.
  Vec4 CurrentValue() const;

  bool playing() const { return playing_; }
  // 0..1 through the duration (for ping-pong, 0..1..0).
  float factor() const;

 protected:
  void Update() override;

 private:
  void Apply(const Vec4& value);
  void Finish();

  bool playing_ = true;
  bool forward_ = true;
  float progress_ = 0.0f;    // in durations; ping-pong runs 0..2
  float delayLeft_ = -1.0f;  // below zero: not started, the delay still to take
};

}  // namespace engine
