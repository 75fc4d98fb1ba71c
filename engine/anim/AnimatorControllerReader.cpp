/*
 * Builds an AnimatorController from a JSON description, turning the names in it into hashes and
 * indices. Read goes in dependency order: parameters first, then for each layer its states, then
 * its transitions, because each step looks up indices in the lists filled before it. A bad entry
 * is reported through its TemplateSite and usually left out while reading goes on, so one pass can
 * report several mistakes. The result is null only when the description is not an object or no
 * layer survives, so a returned controller may still come with errors.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/TemplateReader.h"

namespace engine {

namespace {

using nlohmann::json;

// The "from" text of a transition that may start in any state. ReadStates refuses it as a state
// name, so the text can't mean both.
constexpr const char* kAnyState = "Any State";

// Null means there is nothing to read, either because the key is absent, which is allowed and
// silent, or because its value is not an array, which is reported. The pointer refers into object,
// so it is good only while that JSON lives.
const json* List(const json& object, const char* key, const TemplateSite& site) {
  const auto found = object.find(key);
  if (found == object.end()) return nullptr;
  if (!found->is_array()) {
    site.Error(std::string("\"") + key + "\" should be a list");
    return nullptr;
  }
  return &*found;
}

// Appends to c.parameters, whose positions become the indices held by conditions and speed
// parameters. The list must therefore be complete before any layer is read, and not be reordered
// afterwards.
void ReadParameters(const json& description, const TemplateSite& site, AnimatorController& c) {
  const json* list = List(description, "parameters", site);
  if (!list) return;
  std::size_t iNext = 0;
  for (const json& fields : *list) {
    // Counts entries of the file, not accepted parameters, so that an error points at the right
    // entry even after earlier ones were skipped.
    const std::size_t i = iNext++;
    const TemplateSite here = site.Child("parameter " + std::to_string(i));
    if (!fields.is_object()) {
      here.Error("a parameter should be an object");
      continue;
    }
    here.OnlyKeys(fields, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = here.Text(fields, "name");
    if (p.name.empty()) {
      here.Error("a parameter needs a \"name\"");
      continue;
    }
    p.hash = StringToHash(p.name);
    // The test is on the hash, since lookups go by hash alone: two different names with equal
    // hashes are refused here too. The first one stays.
    if (c.FindParameter(p.hash) >= 0) {
      here.Error("parameter \"" + p.name + "\" is named twice");
      continue;
    }
    const std::string type = here.Text(fields, "type");
    if (type == "float") {
      p.type = ParameterType::Float;
      p.defaultFloat = here.Float(fields, "default", 0.0f);
    } else if (type == "int") {
      p.type = ParameterType::Int;
      p.defaultInt = here.Int(fields, "default", 0);
    } else if (type == "bool") {
      p.type = ParameterType::Bool;
      p.defaultBool = here.Bool(fields, "default", false);
    } else if (type == "trigger") {
      // A trigger shares defaultBool with bools, so it can be given a default of true.
      p.type = ParameterType::Trigger;
      p.defaultBool = here.Bool(fields, "default", false);
    } else {
      here.Error("parameter \"" + p.name + "\": \"type\" should be float, int, bool or trigger");
      continue;
    }
    c.parameters.push_back(std::move(p));
  }
}

// Needs layer.name already set, as it goes into the full path hash, and c.parameters already read
// for "speedParameter".
void ReadStates(const json& fields, const TemplateSite& site, const AnimatorController& c,
                const AnimatorControllerReader::ClipLookup& clips, AnimatorLayer& layer) {
  const json* list = List(fields, "states", site);
  if (!list) return;
  std::size_t iNext = 0;
  for (const json& s : *list) {
    // The file position, used for messages only. With a refused entry between A and C, C is
    // reported as state 2 but gets index 1 in layer.states.
    const std::size_t i = iNext++;
    const TemplateSite here = site.Child("state " + std::to_string(i));
    if (!s.is_object()) {
      here.Error("a state should be an object");
      continue;
    }
    here.OnlyKeys(s, {"name", "clip", "speed", "speedParameter", "loop", "behaviours"});
    AnimatorState state;
    state.name = here.Text(s, "name");
    if (state.name.empty() || state.name == kAnyState) {
      here.Error("a state needs a \"name\" (not \"Any State\")");
      continue;
    }
    state.nameHash = StringToHash(state.name);
    // For a state "Run" in the layer "Base Layer" this hashes "Base Layer.Run". FindState accepts
    // either form, so transitions and "defaultState" may use the full name as well.
    state.fullPathHash = StringToHash(layer.name + "." + state.name);
    if (layer.FindState(state.nameHash) >= 0) {
      here.Error("state \"" + state.name + "\" is named twice");
      continue;
    }
    const std::string clipName = here.Text(s, "clip");
    if (!clipName.empty()) {
      // A missing clip or an empty lookup is reported but the state is kept, so that transitions
      // naming it still resolve.
      state.clip = clips ? clips(clipName) : nullptr;
      if (!state.clip)
        here.Error("state \"" + state.name + "\": no clip named \"" + clipName +
                   "\" (it stays still)");
    }
    state.speed = here.Float(s, "speed", 1.0f);
    const std::string speedParameter = here.Text(s, "speedParameter");
    if (!speedParameter.empty()) {
      state.speedParameter = c.FindParameter(StringToHash(speedParameter));
      // The negative test has to come first: it keeps -1 from being used as an index.
      if (state.speedParameter < 0 ||
          c.parameters[static_cast<std::size_t>(state.speedParameter)].type !=
              ParameterType::Float) {
        here.Error("state \"" + state.name +
                   "\": \"speedParameter\" should name a float parameter");
        // Needed for a parameter of the wrong type, where the index found is valid but must not be
        // kept.
        state.speedParameter = -1;
      }
    }
    // The clip's own looping is the default, so the clip has to be looked up before this. A state
    // without a clip defaults to looping.
    state.loop = here.Bool(s, "loop", state.clip ? state.clip->loops() : true);
    if (const json* names = List(s, "behaviours", here)) {
      for (const json& n : *names) {
        if (n.is_string()) {
          state.behaviours.push_back(n.get<std::string>());
        } else {
          here.Error("\"behaviours\" should be a list of names");
        }
      }
    }
    layer.states.push_back(std::move(state));
  }
}

// Fills condition and returns true, or reports the problem and returns false. After false,
// condition may be partly filled and must not be used.
bool ReadCondition(const json& fields, const TemplateSite& site, const AnimatorController& c,
                   TransitionCondition& condition) {
  if (!fields.is_object()) {
    site.Error("a condition should be an object");
    return false;
  }
  site.OnlyKeys(fields, {"parameter", "mode", "threshold"});
  const std::string name = site.Text(fields, "parameter");
  condition.parameter = c.FindParameter(StringToHash(name));
  if (condition.parameter < 0) {
    site.Error("no parameter named \"" + name + "\"");
    return false;
  }
  const ParameterType type = c.parameters[static_cast<std::size_t>(condition.parameter)].type;
  const bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
  // A bool or trigger may leave "mode" out and gets If. A number has no default: the empty text
  // matches no mode and is refused below.
  const std::string mode = site.Text(fields, "mode", flag ? "If" : "");
  static const std::pair<const char*, ConditionMode> kModes[] = {
      {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
      {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual},
      {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot}};
  bool known = false;
  for (const auto& [text, value] : kModes) {
    if (mode == text) {
      condition.mode = value;
      known = true;
    }
  }
  if (!known) {
    site.Error("\"mode\" should be Greater, Less, Equals, NotEqual, If or IfNot");
    return false;
  }
  const bool flagMode =
      condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot;
  // The kind of parameter and the kind of mode must agree: a float with If fails here, as does a
  // bool with Greater.
  if (flag != flagMode) {
    site.Error(flag ? "a bool or trigger is tested with If or IfNot"
                    : "a number is tested with Greater, Less, Equals or NotEqual");
    return false;
  }
  if (type == ParameterType::Trigger && condition.mode == ConditionMode::IfNot) {
    site.Error("a trigger is tested with If");
    return false;
  }
  condition.threshold = site.Float(fields, "threshold", 0.0f);
  return true;
}

// States must be read first, since "from" and "to" are stored as indices into layer.states.
// Replaces layer.transitions.
void ReadTransitions(const json& fields, const TemplateSite& site, const AnimatorController& c,
                     AnimatorLayer& layer) {
  const json* list = List(fields, "transitions", site);
  if (!list) return;
  // Two lists keep the order AnimatorLayer promises. With entries A (from a state), B (any), C
  // (from a state), D (any), the result is B, D, A, C.
  std::vector<AnimatorTransition> fromAny;
  std::vector<AnimatorTransition> fromStates;
  std::size_t iNext = 0;
  for (const json& t : *list) {
    const std::size_t i = iNext++;
    const TemplateSite here = site.Child("transition " + std::to_string(i));
    if (!t.is_object()) {
      here.Error("a transition should be an object");
      continue;
    }
    here.OnlyKeys(t, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration",
                      "fixedDuration", "canTransitionToSelf"});
    AnimatorTransition transition;
    const std::string from = here.Text(t, "from");
    const std::string to = here.Text(t, "to");
    if (from != kAnyState) {
      transition.from = layer.FindState(StringToHash(from));
      // Skipping the entry matters here: FindState's -1 for "absent" equals
      // AnimatorTransition::kAnyState, so a misspelt "from" would otherwise become an any-state
      // transition.
      if (transition.from < 0) {
        here.Error("\"from\" names no state of the layer: \"" + from + "\"");
        continue;
      }
    }
    transition.to = layer.FindState(StringToHash(to));
    if (transition.to < 0) {
      here.Error("\"to\" names no state of the layer: \"" + to + "\"");
      continue;
    }
    bool conditionsOk = true;
    if (const json* conditions = List(t, "conditions", here)) {
      std::size_t kNext = 0;
      for (const json& itemk : *conditions) {
        const std::size_t k = kNext++;
        TransitionCondition condition;
        if (ReadCondition(itemk, here.Child("condition " + std::to_string(k)), c, condition)) {
          transition.conditions.push_back(condition);
        } else {
          // Reading goes on after a bad condition, so the others in the list are checked and
          // reported too.
          conditionsOk = false;
        }
      }
    }
    // Without its condition a transition would fire when it should not: left out whole.
    if (!conditionsOk) continue;
    transition.hasExitTime = here.Bool(t, "hasExitTime", false);
    transition.exitTime = here.Float(t, "exitTime", 1.0f);
    transition.duration = here.Float(t, "duration", 0.1f);
    transition.fixedDuration = here.Bool(t, "fixedDuration", true);
    transition.canTransitionToSelf = here.Bool(t, "canTransitionToSelf", false);
    if (transition.duration < 0.0f || transition.exitTime < 0.0f) {
      here.Error("\"duration\" and \"exitTime\" should be 0 or more");
      continue;
    }
    // An empty or absent condition list is fine as long as there is an exit time.
    if (!transition.hasExitTime && transition.conditions.empty()) {
      here.Error("a transition needs \"hasExitTime\" or a condition (it would fire every frame)");
      continue;
    }
    (transition.from == AnimatorTransition::kAnyState ? fromAny : fromStates)
        .push_back(std::move(transition));
  }
  layer.transitions = std::move(fromAny);
  for (auto& t : fromStates) layer.transitions.push_back(std::move(t));
}

}  // namespace

// The name argument is the fallback for a description without its own "name". Messages are added
// to errors, so a caller has to look there even when the result is not null.
std::shared_ptr<AnimatorController> AnimatorControllerReader::Read(
    const json& description, const std::string& file, const std::string& name,
    const ClipLookup& clips, std::vector<std::string>& errors) {
  if (!description.is_object()) {
    errors.push_back(file + ": a controller should be an object");
    return nullptr;
  }
  const TemplateSite site(file, "controller", errors);
  site.OnlyKeys(description, {"name", "parameters", "layers"});
  auto controller = std::make_shared<AnimatorController>();
  controller->name = site.Text(description, "name", name);
  ReadParameters(description, site, *controller);
  const json* layers = List(description, "layers", site);
  if (layers) {
    std::size_t iNext = 0;
    for (const json& fields : *layers) {
      const std::size_t i = iNext++;
      const TemplateSite here = site.Child("layer " + std::to_string(i));
      if (!fields.is_object()) {
        here.Error("a layer should be an object");
        continue;
      }
      here.OnlyKeys(fields, {"name", "weight", "defaultState", "states", "transitions"});
      AnimatorLayer layer;
      // The fallback name uses the position in the file: the third entry is "Layer 2" even if the
      // second was refused and this one ends up at index 1.
      layer.name = here.Text(fields, "name", i == 0 ? "Base Layer" : "Layer " + std::to_string(i));
      // Weights outside the range are pulled in without a message: 1.5 becomes 1.
      layer.weight = std::clamp(here.Float(fields, "weight", 1.0f), 0.0f, 1.0f);
      ReadStates(fields, here, *controller, clips, layer);
      if (layer.states.empty()) {
        here.Error("a layer needs at least one state");
        continue;
      }
      const std::string defaultState = here.Text(fields, "defaultState");
      if (!defaultState.empty()) {
        // An unknown name gives -1, which is put back to 0. That is the first accepted state, as
        // when "defaultState" is left out, and it exists because layers without states were
        // skipped above.
        layer.defaultState = layer.FindState(StringToHash(defaultState));
        if (layer.defaultState < 0) {
          here.Error("\"defaultState\" names no state: \"" + defaultState + "\"");
          layer.defaultState = 0;
        }
      }
      ReadTransitions(fields, here, *controller, layer);
      controller->layers.push_back(std::move(layer));
    }
  }
  if (controller->layers.empty()) {
    site.Error("a controller needs at least one layer with a state");
    return nullptr;
  }
  return controller;
}

}  // namespace engine
