#pragma once
// The state machine an Animator runs, shared by every animator given it: parameters with their
// defaults, and layers of states joined by transitions. Layer 0 is the base; a later layer with
// weight overrides what it animates.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

// The identifier of a parameter or state name (a state's full name is "<layer>.<state>").
int StringToHash(std::string_view name);

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct TransitionCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state
  int to = 0;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised
  bool fixedDuration = true;
  float duration = 0.1f;  // seconds, or of the source state's length
  // Any-state transitions into the state already playing are skipped unless this is set.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;
  std::shared_ptr<const AnimationClip> clip;  // none: an empty state
  float speed = 1.0f;
  int speedParameter = -1;  // a float parameter multiplying speed, or none
  bool loop = true;
  std::vector<std::string> behaviours;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order

  int FindState(int hash) const;  // by short or full name hash; -1 when absent
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  int FindParameter(int hash) const;
};

}  // namespace engine
