/*
 * Plays named clips on a node's subtree by keeping a time, a weight and a fade rate for each.
 * Play, CrossFade and Stop only edit those states; Advance does the work, moving times and weights
 * on, mixing the enabled clips into one pose, applying it and then sending the events passed. The
 * binding to the nodes is made on the first Advance that has something playing, and again after
 * AddClip.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

// The copy shares the clips and keeps each state's speed and wrap mode. The binding is left out on
// purpose: bound_ starts false, so the copy binds to its own node instead of posing the
// original's.
Animation::Animation(const Animation& other)
    : Component(other),
      defaultClip_(other.defaultClip_),
      playAutomatically_(other.playAutomatically_) {
  for (const AnimationState& s : other.states_) {
    AnimationState copy = s;
    copy.enabled_ = false;
    copy.weight_ = copy.targetWeight_ = copy.fadeRate_ = 0.0f;
    copy.time = 0.0;
    states_.push_back(std::move(copy));
  }
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->name;
  // The binding covers the clips known when it was made, so the next Advance has to bind again.
  bound_ = false;
  for (AnimationState& s : states_) {
    if (s.name() == name) {
      // A new state replaces the old one whole: a clip that was playing under this name stops, and
      // its speed, time and wrap mode start afresh.
      s = AnimationState(std::move(name), std::move(clip));
      return;
    }
  }
  // Growing the vector can move the states, so pointers from GetState or GetStateAt must not be
  // kept across this call.
  states_.emplace_back(std::move(name), std::move(clip));
  if (defaultClip_.empty()) defaultClip_ = states_.back().name();
}

AnimationState* Animation::GetState(std::string_view name) {
  for (AnimationState& s : states_) {
    if (s.name() == name) return &s;
  }
  return nullptr;
}

AnimationState* Animation::GetStateAt(std::size_t index) {
  return index < states_.size() ? &states_[index] : nullptr;
}

bool Animation::Play() { return Play(defaultClip_); }

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) {
    LogWarning(DebugName(), ": Play: no clip named \"", name, "\"");
    return false;
  }
  for (AnimationState& s : states_) {
    if (&s == target) continue;
    s.enabled_ = false;
    s.weight_ = s.targetWeight_ = s.fadeRate_ = 0.0f;
    s.time = 0.0;
  }
  // A clamped clip that ran out was disabled with its time left at the end. Without this rewind
  // the next Advance would find it ended and disable it again. A clip still enabled isn't
  // restarted.
  if (!target->enabled_ && target->wrapMode() == WrapMode::Clamp &&
      target->time >= target->length())
    target->time = 0.0;
  target->enabled_ = true;
  target->weight_ = target->targetWeight_ = 1.0f;
  target->fadeRate_ = 0.0f;
  return true;
}

bool Animation::CrossFade(std::string_view name, float seconds) {
  if (seconds <= 0.0f) return Play(name);
  AnimationState* target = GetState(name);
  if (!target) {
    LogWarning(DebugName(), ": CrossFade: no clip named \"", name, "\"");
    return false;
  }
  // Weight per second for a full fade: over 0.25 s the rate is 4, so a frame of 0.05 s moves a
  // weight by 0.2. A clip at weight 0.5 is therefore gone in half the time.
  const float rate = 1.0f / seconds;
  for (AnimationState& s : states_) {
    if (&s == target || !s.enabled_) continue;
    s.targetWeight_ = 0.0f;
    s.fadeRate_ = rate;
  }
  // A target that is already playing, even one fading out, keeps its time and weight and rises
  // from there, so turning a fade around causes no jump.
  if (!target->enabled_) {
    if (target->wrapMode() == WrapMode::Clamp && target->time >= target->length())
      target->time = 0.0;
    target->enabled_ = true;
    target->weight_ = 0.0f;
  }
  target->targetWeight_ = 1.0f;
  target->fadeRate_ = rate;
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) {
    s.enabled_ = false;
    s.weight_ = s.targetWeight_ = s.fadeRate_ = 0.0f;
    s.time = 0.0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled_ = false;
    s->weight_ = s->targetWeight_ = s->fadeRate_ = 0.0f;
    s->time = 0.0;
  }
}

void Animation::Rewind() {
  for (AnimationState& s : states_) s.time = 0.0;
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->time = 0.0;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const AnimationState& s : states_) {
    if (s.name() == name) return s.enabled_;
  }
  return false;
}

// Clips that are fading out count too, as they stay enabled until their weight reaches 0.
bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](const AnimationState& s) { return s.enabled_; });
}

void Animation::EnsureBound() {
  if (bound_) return;
  binding_.Reset(&node());
  // Every clip is bound, playing or not, so starting another one later needs no new binding.
  for (const AnimationState& s : states_) binding_.Bind(s.clip());
  bound_ = true;
}

void Animation::Advance(float dt) {
  if (!isPlaying()) return;
  EnsureBound();
  events_.clear();
  for (AnimationState& s : states_) {
    if (!s.enabled_) continue;
    const bool loop = s.wrapMode() == WrapMode::Loop;
    const double from = s.time;
    s.time += static_cast<double>(dt) * s.speed;
    // A negative speed runs the clip backwards, and then no events are sent.
    if (s.time > from)
      s.clip().ForEachEventBetween(from, s.time, loop,
                                   [&](const AnimationEvent& e) { events_.push_back(&e); });
    if (s.fadeRate_ > 0.0f) {
      const float step = s.fadeRate_ * dt;
      // min and max stop the step exactly at the target, which is what makes the equality test
      // below dependable.
      s.weight_ = s.weight_ < s.targetWeight_ ? std::min(s.targetWeight_, s.weight_ + step)
                                              : std::max(s.targetWeight_, s.weight_ - step);
      if (s.weight_ == s.targetWeight_) s.fadeRate_ = 0.0f;
    }
  }
  // Blend the playing clips by weight; the first sets the pose, each next is mixed in.
  pose_ = binding_.restPose();
  float total = 0.0f;
  for (const AnimationState& s : states_) {
    if (!s.enabled_ || s.weight_ <= 0.0f) continue;
    const bool loop = s.wrapMode() == WrapMode::Loop;
    const float local = s.clip().LocalTime(s.time, loop);
    if (total <= 0.0f) {
      binding_.Sample(s.clip(), local, pose_);
    } else {
      scratch_ = binding_.restPose();
      binding_.Sample(s.clip(), local, scratch_);
      // Each clip's share is its weight over the sum so far. Weights 0.5, 0.25 and 0.25 mix the
      // second in at 1/3 and the third at 1/4, leaving the first 2/3 * 3/4 = 0.5. The weights need
      // not add up to 1.
      binding_.Blend(pose_, scratch_, s.weight_ / (total + s.weight_), pose_);
    }
    total += s.weight_;
  }
  if (total > 0.0f) binding_.Apply(pose_);
  // Faded out, or a clamped clip that has reached its end: no longer playing (the pose stays).
  for (AnimationState& s : states_) {
    // Checked after posing, so a clamped clip shows its last pose before it is disabled. It keeps
    // its time, which Play and CrossFade look at to start it over.
    if (!s.enabled_) continue;
    const bool faded = s.targetWeight_ <= 0.0f && s.weight_ <= 0.0f;
    const bool ended = s.wrapMode() == WrapMode::Clamp && s.time >= s.length();
    if (faded) {
      s.enabled_ = false;
      s.time = 0.0;
    } else if (ended) {
      s.enabled_ = false;
    }
  }
  // Events go out last, when the states are settled and the pose is applied, so a receiver may
  // call Play or CrossFade without disturbing the loops above.
  if (events_.empty()) return;
  const auto receivers = node().GetComponents<AnimationEventReceiver>();
  for (const AnimationEvent* e : events_) {
    for (AnimationEventReceiver* r : receivers) r->OnAnimationEvent(*e);
  }
}

// Clips are often added after the component (by a template), so Start tries again.
void Animation::Start() {
  // The isPlaying test keeps this from cutting off a clip that OnEnable or other code has already
  // started.
  if (playAutomatically_ && !defaultClip_.empty() && !isPlaying()) Play(defaultClip_);
}

void Animation::OnEnable() {
  if (playAutomatically_ && !defaultClip_.empty() && !isPlaying()) Play(defaultClip_);
}

void Animation::LateUpdate() { Advance(Time::deltaTime()); }

}  // namespace engine
