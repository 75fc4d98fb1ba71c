/*
 * Turns elapsed time into a progress counted in durations, folds that into a factor of 0..1, eases
 * it and writes the blend of from and to onto the node or its widget. Play only resets the state:
 * the first value is written by a later Update. The delay is read there too, so one set on the
 * tween that Begin returns still counts.
 */
#include "engine/ui/Tween.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// A share of the duration, not seconds: a 2 s tween may end up to 0.02 ms early.
constexpr float kSlack = 1e-5f;

}  // namespace

Tween& Tween::Begin(Node& node, Property property, Vec4 to, float duration) {
  Tween* tween = nullptr;
  for (Tween* existing : node.GetComponents<Tween>()) {
    // A tween found here is reused with the delay, ease, style, end action and listeners it
    // already had; only its ends and duration are replaced.
    if (existing->property == property) {
      tween = existing;
      break;
    }
  }
  if (!tween) {
    tween = &node.AddComponent<Tween>();
    tween->property = property;
  }
  tween->from = tween->CurrentValue();
  tween->to = to;
  tween->duration = duration;
  tween->Play(true);
  return *tween;
}

void Tween::Play(bool forward) {
  forward_ = forward;
  progress_ = forward ? 0.0f : 1.0f;
  delayLeft_ = -1.0f;
  playing_ = true;
}

void Tween::ResetToBeginning() {
  playing_ = false;
  forward_ = true;
  progress_ = 0.0f;
  delayLeft_ = -1.0f;
  Sample(0.0f);
}

// Folds the second half of a ping-pong back: a progress of 1.25 gives 0.75.
float Tween::factor() const { return progress_ <= 1.0f ? progress_ : 2.0f - progress_; }

void Tween::Sample(float at) {
  const float eased = ease == Ease::Curve ? curve.Evaluate(at) : Evaluate(ease, at);
  Apply(from + (to - from) * eased);
}

Vec4 Tween::CurrentValue() const {
  const Transform& pose = node().transform();
  switch (property) {
    case Property::Position:
      return Vec4(pose.localPosition(), 0.0f);
    case Property::Scale:
      return Vec4(pose.localScale(), 0.0f);
    case Property::Rotation:
      return Vec4(pose.localEulerAngles(), 0.0f);
    case Property::Alpha: {
      const Widget* widget = GetComponent<Widget>();
      return Vec4(widget ? widget->alpha() : 1.0f, 0.0f, 0.0f, 0.0f);
    }
    case Property::Color: {
      const Widget* widget = GetComponent<Widget>();
      return widget ? widget->color().ToFloat() : Vec4(1.0f);
    }
  }
  return Vec4(0.0f);
}

void Tween::Apply(const Vec4& value) {
  Transform& pose = node().transform();
  switch (property) {
    case Property::Position:
      pose.SetLocalPosition(Vec3(value));
      break;
    case Property::Scale:
      pose.SetLocalScale(Vec3(value));
      break;
    case Property::Rotation:
      pose.SetLocalEulerAngles(Vec3(value));
      break;
    case Property::Alpha:
      if (Widget* widget = GetComponent<Widget>()) widget->SetAlpha(value.x);
      break;
    case Property::Color:
      if (Widget* widget = GetComponent<Widget>()) widget->SetColor(Color::FromFloat(value));
      break;
  }
}

void Tween::Update() {
  if (!playing_) return;
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (delayLeft_ < 0.0f) delayLeft_ = delay;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0.0f) return;
    // Time beyond the delay goes into the motion: with 0.010 s left and a step of 0.016 s, 0.006 s
    // is played.
    dt = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  // With no duration, a step of 2 takes a single play past its end in one update, whichever way it
  // runs.
  const float step = duration > 0.0f ? dt / duration : 2.0f;
  progress_ += forward_ ? step : -step;
  switch (style) {
    case Style::Once:
      // Slack for steps of 1/60 s that add up to a hair under the duration.
      if (forward_ ? progress_ >= 1.0f - kSlack : progress_ <= kSlack) {
        progress_ = forward_ ? 1.0f : 0.0f;
        Finish();
        return;
      }
      break;
    case Style::Loop:
      // Wraps both ways: 1.25 becomes 0.25, and -0.25 when playing backwards becomes 0.75.
      progress_ -= std::floor(progress_);
      break;
    case Style::PingPong:
      progress_ -= 2.0f * std::floor(progress_ / 2.0f);
      break;
  }
  Sample(factor());
}

void Tween::Finish() {
  // Cleared before the listeners run, so one that calls Play again is not stopped here. The end
  // action is read after them.
  playing_ = false;
  Sample(progress_);
  onFinished.Fire();
  if (endAction == EndAction::DeactivateNode) node().SetActive(false);
  if (endAction == EndAction::DestroyNode) Destroy(node());
}

}  // namespace engine
