#pragma once
// Plays an AnimatorController on the nodes below its own: each layer has a current state, and
// during a cross-fade a next state blended in over the fade. Parameters are this animator's own
// copy of the controller's, starting at their defaults.
//
// It advances in LateUpdate, after Update and the routines resumed in Update, so a parameter set
// or a cross-fade asked for anywhere in a frame's Update phase is seen in that same frame. Clip
// events passed during an advance, and state behaviours' enter and exit, are delivered once the
// new pose is written: events to every AnimationEventReceiver on this node. Components that
// adjust the posed bones in LateUpdate (a look offset) must be added after the animator.
//
// Every property any state's clip animates is written each frame (to its value when first
// bound where the playing clips leave it alone): clips animate the bones below the root, and
// leave the root's own pose to the code that moves the model.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/PoseBinding.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimationEvent;

class Animator : public Component {
 public:
  Animator() = default;
  // Copies take the controller and settings, and bind to their own nodes when they first play.
  Animator(const Animator& other);
  ~Animator() override;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Starts every layer in its default state with the parameters at their defaults.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // ---- parameters (an unknown name is reported once and ignored) ----
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  float GetFloat(int hash) const;
  int GetInteger(int hash) const;
  // Bools and triggers (a trigger is true until a transition uses it or it is reset).
  bool GetBool(int hash) const;

  // ---- playing (layer -1: the first layer that has the state) ----
  // Jumps to the state at the normalised time.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f) {
    Play(StringToHash(state), layer, normalizedTime);
  }
  void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
  // Fades into the state over a share of the current state's length.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f) {
    CrossFade(StringToHash(state), normalizedDuration, layer, normalizedTimeOffset);
  }
  void CrossFade(int stateHash, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                            float normalizedTimeOffset = 0.0f) {
    CrossFadeInFixedTime(StringToHash(state), seconds, layer, normalizedTimeOffset);
  }
  void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1,
                            float normalizedTimeOffset = 0.0f);

  // ---- state ----
  int layerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being faded into; an empty info when not in transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Progress of the cross-fade on the layer, 0..1 (0 when none).
  float TransitionProgress(int layer) const;

  // Moves time on by dt seconds (scaled by speed) and poses the nodes; LateUpdate calls it with
  // the frame's time.
  void Advance(float dt);
  // Finds the animated nodes again (after the model below changed).
  void Rebind();

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Playing {
    int state = -1;
    double time = 0.0;  // seconds of the clip's time played since the state began
  };
  struct LayerRun {
    Playing current;
    Playing next;
    bool inTransition = false;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Notice {
    enum class Kind { Event, Enter, Exit } kind = Kind::Event;
    const AnimationEvent* event = nullptr;
    int layer = 0;
    int state = 0;
    AnimatorStateInfo info;
  };

  const AnimatorState* StateOf(int layer, const Playing& playing) const;
  AnimatorStateInfo InfoOf(int layer, const Playing& playing) const;
  float StateSpeed(const AnimatorState& state) const;
  int LayerFor(int stateHash, int layer, const char* call) const;
  ParameterValue* Parameter(int hash, ParameterType type, const char* call);
  const ParameterValue* FindParameter(int hash) const;
  void EnsureBound();
  void MakeBehaviours();
  void AdvancePlaying(int layer, Playing& playing, float dt);
  void CheckTransitions(int layer, double previousNormalized);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void ConsumeTriggers(const AnimatorTransition& transition);
  void StartFade(int layer, int state, float seconds, float normalizedOffset);
  void Enter(int layer, const Playing& playing);
  void Exit(int layer, const Playing& playing);
  void Pose();
  void SampleLayer(int layer, PoseBinding::Pose& out);
  void Deliver();
  void Warn(int hash, const char* call);

  std::shared_ptr<const AnimatorController> controller_;
  float speed_ = 1.0f;

  std::vector<LayerRun> layers_;
  std::vector<ParameterValue> parameters_;
  // Per layer, per state, that state's behaviours.
  using Behaviours = std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>>;
  Behaviours behaviours_;
  // Those replaced by a new controller while being called, kept until the calls are over.
  std::vector<Behaviours> retired_;
  PoseBinding binding_;
  bool bound_ = false;
  PoseBinding::Pose pose_, scratch_, layerPose_;
  std::vector<char> touched_;
  std::vector<Notice> notices_;
  bool delivering_ = false;
  std::unordered_set<int> warned_;
};

}  // namespace engine
