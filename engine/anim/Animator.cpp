/*
 * Runs an AnimatorController's state machine on a node. The controller is shared and read-only;
 * parameters, layer progress and behaviours belong to each Animator, in vectors that follow the
 * controller's order, so one index serves both. Advance moves each layer's states on, checks
 * transitions, poses the nodes and then delivers. State changes and clip events are never sent
 * where they occur: they are queued in notices_, and Deliver sends them once the layers are
 * consistent again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// A state without a clip runs on a one-second timeline, so exit times still pass on it.
float LengthOf(const AnimatorState& state) {
  // A clip of zero length gets one second too, so dividing by the result is fine everywhere.
  return state.clip && state.clip->length > 0.0f ? state.clip->length : 1.0f;
}

}  // namespace

// Shares the controller but starts it over: parameters get their defaults and each layer its
// default state, whatever the other animator was playing.
Animator::Animator(const Animator& other) : Component(other), speed_(other.speed_) {
  SetController(other.controller_);
}

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  parameters_.clear();
  notices_.clear();
  warned_.clear();
  bound_ = false;
  // Runs before the null check, so that taking the controller away also removes the old
  // behaviours. Notices still queued for the old controller were dropped above, so its states get
  // no exit call.
  MakeBehaviours();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
  layers_.resize(controller_->layers.size());
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    // With no states, the clamp below would have an upper bound of -1 under its lower bound of 0,
    // which std::clamp doesn't allow.
    if (layer.states.empty()) continue;
    layers_[l].current.state =
        std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
    // Delivered with the first advance or state change, once the animator is on its node.
    Enter(static_cast<int>(l), layers_[l].current);
  }
}

void Animator::MakeBehaviours() {
  // The caller may be one of these behaviours, in the middle of its own handler. Moving them to
  // retired_ keeps them alive until Deliver has finished its loop.
  if (delivering_) retired_.push_back(std::move(behaviours_));
  behaviours_.clear();
  if (!controller_) return;
  behaviours_.resize(controller_->layers.size());
  for (std::size_t l = 0; l < controller_->layers.size(); ++l) {
    const auto& states = controller_->layers[l].states;
    behaviours_[l].resize(states.size());
    for (std::size_t s = 0; s < states.size(); ++s) {
      for (const std::string& name : states[s].behaviours) {
        // An unknown name is skipped with a warning, and the state keeps its other behaviours.
        if (auto behaviour = StateMachineBehaviour::Create(name)) {
          behaviours_[l][s].push_back(std::move(behaviour));
        } else {
          LogWarning("animator controller \"", controller_->name, "\": state \"", states[s].name,
                     "\" names behaviour \"", name, "\", which the game has not registered");
        }
      }
    }
  }
}

// ---- parameters ----

void Animator::Warn(int hash, const char* call) {
  // Warns once per hash until the controller is changed, as these calls are often made every
  // frame.
  if (!warned_.insert(hash).second) return;
  LogWarning(DebugName(), ": ", call, ": no such ",
             controller_ ? "parameter or state (hash " + std::to_string(hash) +
                               ") in controller \"" + controller_->name + "\""
                         : std::string("controller set"));
}

// The lookup behind the setters. A parameter of another type is treated like a missing one: a
// warning, and nothing is set. The pointer leads into parameters_, which SetController refills, so
// use it at once.
Animator::ParameterValue* Animator::Parameter(int hash, ParameterType type, const char* call) {
  if (!controller_) {
    Warn(hash, call);
    return nullptr;
  }
  const int index = controller_->FindParameter(hash);
  if (index < 0 || controller_->parameters[static_cast<std::size_t>(index)].type != type) {
    Warn(hash, call);
    return nullptr;
  }
  return &parameters_[static_cast<std::size_t>(index)];
}

// The lookup behind the getters, which neither warns nor checks the type: each getter reads its
// own field and returns 0 or false when the hash is unknown.
const Animator::ParameterValue* Animator::FindParameter(int hash) const {
  if (!controller_) return nullptr;
  const int index = controller_->FindParameter(hash);
  return index < 0 ? nullptr : &parameters_[static_cast<std::size_t>(index)];
}

void Animator::SetFloat(int hash, float value) {
  if (auto* p = Parameter(hash, ParameterType::Float, "SetFloat")) p->f = value;
}
void Animator::SetInteger(int hash, int value) {
  if (auto* p = Parameter(hash, ParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetBool(int hash, bool value) {
  if (auto* p = Parameter(hash, ParameterType::Bool, "SetBool")) p->b = value;
}
// Stays set until a transition that has it as a condition is taken, or until ResetTrigger.
void Animator::SetTrigger(int hash) {
  if (auto* p = Parameter(hash, ParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int hash) {
  if (auto* p = Parameter(hash, ParameterType::Trigger, "ResetTrigger")) p->b = false;
}
float Animator::GetFloat(int hash) const {
  const auto* p = FindParameter(hash);
  return p ? p->f : 0.0f;
}
int Animator::GetInteger(int hash) const {
  const auto* p = FindParameter(hash);
  return p ? p->i : 0;
}
bool Animator::GetBool(int hash) const {
  const auto* p = FindParameter(hash);
  return p && p->b;
}

// ---- state ----

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

// The bounds check for the rest of the class: null means there is no such layer or state, and
// callers skip their work then.
const AnimatorState* Animator::StateOf(int layer, const Playing& playing) const {
  if (!controller_ || layer < 0 || layer >= layerCount() || playing.state < 0) return nullptr;
  const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
  const auto index = static_cast<std::size_t>(playing.state);
  return index < states.size() ? &states[index] : nullptr;
}

// The parameter multiplies the state's own speed: 1.5 with a parameter at 2 plays at 3. A negative
// index means that no parameter is used.
float Animator::StateSpeed(const AnimatorState& state) const {
  float speed = state.speed;
  if (state.speedParameter >= 0)
    speed *= parameters_[static_cast<std::size_t>(state.speedParameter)].f;
  return speed;
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& playing) const {
  AnimatorStateInfo info;
  const AnimatorState* state = StateOf(layer, playing);
  if (!state) return info;
  info.shortNameHash = state->nameHash;
  info.fullPathHash = state->fullPathHash;
  info.fullName = controller_->layers[static_cast<std::size_t>(layer)].name + "." + state->name;
  info.length = LengthOf(*state);
  // Not wrapped: on a looping state, 2.5 means halfway through the third loop.
  info.normalizedTime = static_cast<float>(playing.time / info.length);
  info.speed = StateSpeed(*state);
  info.loop = state->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!IsInTransition(layer)) return {};
  return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() &&
         layers_[static_cast<std::size_t>(layer)].inTransition;
}

float Animator::TransitionProgress(int layer) const {
  if (!IsInTransition(layer)) return 0.0f;
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  return run.fadeDuration > 0.0f ? std::min(1.0f, run.fadeElapsed / run.fadeDuration) : 1.0f;
}

// ---- playing ----

int Animator::LayerFor(int stateHash, int layer, const char* call) const {
  if (!controller_) return -1;
  // A layer of 0 or more is the only one searched. A negative one takes the first layer that has
  // the state.
  if (layer >= 0) {
    if (layer < layerCount() &&
        controller_->layers[static_cast<std::size_t>(layer)].FindState(stateHash) >= 0)
      return layer;
    return -1;
  }
  for (int l = 0; l < layerCount(); ++l) {
    if (controller_->layers[static_cast<std::size_t>(l)].FindState(stateHash) >= 0) return l;
  }
  (void)call;
  return -1;
}

void Animator::Enter(int layer, const Playing& playing) {
  // The info is captured now, because by the time of delivery the state may have moved on or been
  // replaced.
  notices_.push_back({Notice::Kind::Enter, nullptr, layer, playing.state, InfoOf(layer, playing)});
}

void Animator::Exit(int layer, const Playing& playing) {
  notices_.push_back({Notice::Kind::Exit, nullptr, layer, playing.state, InfoOf(layer, playing)});
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  const int l = LayerFor(stateHash, layer, "Play");
  if (l < 0) {
    Warn(stateHash, "Play");
    return;
  }
  LayerRun& run = layers_[static_cast<std::size_t>(l)];
  const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(l)];
  // During a fade both states have been entered, so both must be exited. The exits come before
  // run.current is overwritten, as they record the state being left. Playing the current state
  // again exits it and enters it anew.
  if (run.inTransition) Exit(l, run.next);
  Exit(l, run.current);
  run.inTransition = false;
  run.current.state = def.FindState(stateHash);
  // A normalized time of 0.25 on a 4 second state starts it at 1 second.
  run.current.time = static_cast<double>(normalizedTime) *
                     LengthOf(def.states[static_cast<std::size_t>(run.current.state)]);
  Enter(l, run.current);
  // Comes last because handlers may change the layers, so run must not be used after it.
  Deliver();
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  const int l = LayerFor(stateHash, layer, "CrossFade");
  if (l < 0) {
    Warn(stateHash, "CrossFade");
    return;
  }
  const AnimatorState* from = StateOf(l, layers_[static_cast<std::size_t>(l)].current);
  // The duration is a fraction of the current state's length: 0.25 on a 2 second state fades for
  // 0.5 seconds.
  const float seconds = normalizedDuration * (from ? LengthOf(*from) : 1.0f);
  StartFade(l, controller_->layers[static_cast<std::size_t>(l)].FindState(stateHash), seconds,
            normalizedTimeOffset);
  Deliver();
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer,
                                    float normalizedTimeOffset) {
  const int l = LayerFor(stateHash, layer, "CrossFadeInFixedTime");
  if (l < 0) {
    Warn(stateHash, "CrossFadeInFixedTime");
    return;
  }
  StartFade(l, controller_->layers[static_cast<std::size_t>(l)].FindState(stateHash), seconds,
            normalizedTimeOffset);
  Deliver();
}

// Begins a fade without delivering, so that CheckTransitions can use it in the middle of Advance.
// At most two states are blended on a layer, so a running fade is settled first. The new state is
// entered as the fade starts, while the old one is exited only when Advance completes the fade.
void Animator::StartFade(int layer, int state, float seconds, float normalizedOffset) {
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& target =
      controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  const Playing next{state, static_cast<double>(normalizedOffset) * LengthOf(target)};
  if (run.inTransition) {
    // A fade interrupted by another goes on from whichever of its two states shows the most.
    if (run.fadeElapsed * 2.0f >= run.fadeDuration) {
      Exit(layer, run.current);
      run.current = run.next;
    } else {
      Exit(layer, run.next);
    }
    run.inTransition = false;
  }
  if (seconds <= 0.0f) {
    // No time to fade: the switch is made at once, exit before enter.
    Exit(layer, run.current);
    run.current = next;
    Enter(layer, run.current);
    return;
  }
  run.next = next;
  run.inTransition = true;
  run.fadeElapsed = 0.0f;
  run.fadeDuration = seconds;
  Enter(layer, run.next);
}

// All conditions must hold, so a transition with an empty list holds at once. Each condition's
// index serves both the controller's definition and the live value.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const TransitionCondition& c : transition.conditions) {
    const AnimatorParameter& def = controller_->parameters[static_cast<std::size_t>(c.parameter)];
    const ParameterValue& v = parameters_[static_cast<std::size_t>(c.parameter)];
    // Numbers and flags are all compared as floats, with true as 1 and false as 0. If and IfNot
    // read the flag itself and ignore the threshold.
    float value = 0.0f;
    switch (def.type) {
      case ParameterType::Float:
        value = v.f;
        break;
      case ParameterType::Int:
        value = static_cast<float>(v.i);
        break;
      case ParameterType::Bool:
      case ParameterType::Trigger:
        value = v.b ? 1.0f : 0.0f;
        break;
    }
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::Greater:
        holds = value > c.threshold;
        break;
      case ConditionMode::Less:
        holds = value < c.threshold;
        break;
      case ConditionMode::Equals:
        holds = value == c.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = value != c.threshold;
        break;
      case ConditionMode::If:
        holds = v.b;
        break;
      case ConditionMode::IfNot:
        holds = !v.b;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Clears only the triggers this transition asked for; others stay set. Layers are checked in
// order, so a trigger used on one layer is already gone for those after it.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const TransitionCondition& c : transition.conditions) {
    if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
        ParameterType::Trigger)
      parameters_[static_cast<std::size_t>(c.parameter)].b = false;
  }
}

// Takes at most one transition, the first in list order whose exit time and conditions are met, so
// the order in the controller is its priority. previousNormalized is the state's normalized time
// before this step, needed to see whether an exit point was crossed.
void Animator::CheckTransitions(int layer, double previousNormalized) {
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState* current = StateOf(layer, run.current);
  if (!current) return;
  const double length = LengthOf(*current);
  const double now = run.current.time / length;
  for (const AnimatorTransition& t :
       controller_->layers[static_cast<std::size_t>(layer)].transitions) {
    if (t.from != AnimatorTransition::kAnyState && t.from != run.current.state) continue;
    // An any-state transition whose condition stays true would otherwise restart its own target on
    // every check.
    if (t.from == AnimatorTransition::kAnyState && t.to == run.current.state &&
        !t.canTransitionToSelf)
      continue;
    if (t.hasExitTime) {
      bool ready = false;
      if (current->loop && t.exitTime < 1.0f) {
        // Each loop passes the exit point once.
        const double k = std::floor(now - t.exitTime);
        // With exit time 0.75, going from 1.70 to 1.80 gives k = 1, and 1.75 lies in between:
        // ready. From 1.80 to 1.90, k is still 1 but 1.75 is already behind. If the conditions
        // fail on the crossing step, the chance returns a loop later.
        ready = k >= 0.0 && k + t.exitTime > previousNormalized && k + t.exitTime <= now;
      } else {
        // Without a loop, or with an exit time of 1 or more, the point is passed once and the
        // transition stays ready from then on, waiting for its conditions.
        ready = now >= t.exitTime;
      }
      if (!ready) continue;
    }
    if (!ConditionsHold(t)) continue;
    // Only after every condition holds, so a trigger isn't lost to a transition that wasn't taken.
    ConsumeTriggers(t);
    const float seconds = t.fixedDuration ? t.duration : t.duration * static_cast<float>(length);
    StartFade(layer, t.to, seconds, 0.0f);
    return;
  }
}

void Animator::AdvancePlaying(int layer, Playing& playing, float dt) {
  const AnimatorState* state = StateOf(layer, playing);
  if (!state) return;
  const double from = playing.time;
  playing.time += static_cast<double>(dt) * StateSpeed(*state);
  // Time still passes on a state without a clip, but it has no events. Running backwards sends
  // none either.
  if (!state->clip || playing.time <= from) return;
  const int stateIndex = playing.state;
  state->clip->ForEachEventBetween(from, playing.time, state->loop, [&](const AnimationEvent& e) {
    // Stores a pointer into the clip, so the controller that owns the clip has to live until the
    // notice is delivered.
    notices_.push_back({Notice::Kind::Event, &e, layer, stateIndex, {}});
  });
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  // Done here and not in SetController, which the copy constructor calls before the animator has a
  // node.
  EnsureBound();
  const float step = dt * speed_;
  for (int l = 0; l < layerCount(); ++l) {
    LayerRun& run = layers_[static_cast<std::size_t>(l)];
    const AnimatorState* current = StateOf(l, run.current);
    if (!current) continue;
    // Taken before the time moves, as CheckTransitions compares the two.
    const double previous = run.current.time / LengthOf(*current);
    AdvancePlaying(l, run.current, step);
    // Transitions aren't checked while a layer fades, so one that becomes due waits until the next
    // advance after the fade. Both states keep moving and both send their events.
    if (run.inTransition) {
      AdvancePlaying(l, run.next, step);
      run.fadeElapsed += step;
      if (run.fadeElapsed >= run.fadeDuration) {
        Exit(l, run.current);
        // The incoming state brings the time it has already played, and its enter notice went out
        // when the fade began, so only the old state's exit is queued.
        run.current = run.next;
        run.inTransition = false;
      }
    } else {
      CheckTransitions(l, previous);
    }
  }
  // Posed before delivery, so handlers see the nodes as they are this frame.
  Pose();
  Deliver();
}

void Animator::EnsureBound() {
  if (bound_) return;
  binding_.Reset(&node());
  for (const AnimatorLayer& layer : controller_->layers) {
    for (const AnimatorState& state : layer.states) {
      if (state.clip) binding_.Bind(*state.clip);
    }
  }
  bound_ = true;
}

// Only marks the binding as stale; the next Advance binds every clip again from the node.
void Animator::Rebind() { bound_ = false; }

// out must hold the rest pose on entry, so a state without a clip contributes the rest pose to a
// fade. Layers above the first also record in touched_ which channels their clips write, for Pose
// to use.
void Animator::SampleLayer(int layer, PoseBinding::Pose& out) {
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  std::vector<char>* touched = layer > 0 ? &touched_ : nullptr;
  if (const AnimatorState* s = StateOf(layer, run.current); s && s->clip)
    binding_.Sample(*s->clip, s->clip->LocalTime(run.current.time, s->loop), out, touched);
  if (!run.inTransition) return;
  scratch_ = binding_.restPose();
  if (const AnimatorState* s = StateOf(layer, run.next); s && s->clip)
    binding_.Sample(*s->clip, s->clip->LocalTime(run.next.time, s->loop), scratch_, touched);
  binding_.Blend(out, scratch_, TransitionProgress(layer), out);
}

void Animator::Pose() {
  if (binding_.ChannelCount() == 0) return;
  pose_ = binding_.restPose();
  SampleLayer(0, pose_);
  for (int l = 1; l < layerCount(); ++l) {
    const float weight = controller_->layers[static_cast<std::size_t>(l)].weight;
    // Such a layer isn't sampled, but Advance still runs its states, transitions and events.
    if (weight <= 0.0f) continue;
    layerPose_ = binding_.restPose();
    touched_.assign(binding_.ChannelCount(), 0);
    SampleLayer(l, layerPose_);
    for (std::size_t i = 0; i < pose_.size(); ++i) {
      // Channels this layer's clips don't write keep the result of the layers below; otherwise the
      // rest pose in layerPose_ would pull them back. Later layers are laid over earlier ones.
      if (touched_[i]) pose_[i] = binding_.BlendChannel(i, pose_[i], layerPose_[i], weight);
    }
  }
  binding_.Apply(pose_);
}

void Animator::Deliver() {
  // A handler that calls Play or CrossFade comes back here. The inner call returns at once, and
  // the outer loop sends the new notices.
  if (delivering_) return;
  delivering_ = true;
  // Handlers may change the controller; its clips must outlive the events being delivered.
  const auto keep = controller_;
  // The size is read again on each pass to pick up notices added by handlers: one that calls Play
  // during the only notice adds an exit and an enter, and both go out in this same call.
  for (std::size_t i = 0; i < notices_.size(); ++i) {
    // A copy, since a handler that queues more can make the vector reallocate.
    const Notice notice = notices_[i];
    if (notice.kind == Notice::Kind::Event) {
      for (AnimationEventReceiver* receiver : node().GetComponents<AnimationEventReceiver>())
        receiver->OnAnimationEvent(*notice.event);
      continue;
    }
    // An earlier handler may have set another controller, with fewer layers or states than this
    // notice refers to.
    if (notice.layer >= static_cast<int>(behaviours_.size())) continue;
    auto& perState = behaviours_[static_cast<std::size_t>(notice.layer)];
    if (notice.state < 0 || notice.state >= static_cast<int>(perState.size())) continue;
    for (auto& behaviour : perState[static_cast<std::size_t>(notice.state)]) {
      if (notice.kind == Notice::Kind::Enter) {
        behaviour->OnStateEnter(*this, notice.info, notice.layer);
      } else {
        behaviour->OnStateExit(*this, notice.info, notice.layer);
      }
    }
  }
  notices_.clear();
  // Released only now that no behaviour's handler is still running from the loop above.
  retired_.clear();
  delivering_ = false;
}

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

// Nothing queued is sent after this. If a handler destroys the animator during delivery, the loop
// finds the queue empty and ends.
void Animator::OnDestroy() { notices_.clear(); }

}  // namespace engine
