#pragma once
// One clip of a legacy Animation and how it plays there: its own speed, time and wrap mode, and
// its weight while fading in or out.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
      : name_(std::move(name)), clip_(std::move(clip)), wrapMode_(clip_->wrapMode) {}

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length; }

  float speed = 1.0f;
  // Seconds played (past the length on a looping clip); set it to start part-way through.
  double time = 0.0;
  float normalizedTime() const {
    return length() > 0.0f ? static_cast<float>(time / length()) : 0.0f;
  }
  void SetNormalizedTime(float t) { time = static_cast<double>(t) * length(); }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  bool enabled() const { return enabled_; }
  float weight() const { return weight_; }

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  WrapMode wrapMode_;
  bool enabled_ = false;
  float weight_ = 0.0f;
  float targetWeight_ = 0.0f;
  float fadeRate_ = 0.0f;  // weight per second; 0: no fade
};

}  // namespace engine
