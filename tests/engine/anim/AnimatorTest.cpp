/*
 * Drives an Animator through small state machines and checks its current state, the x position
 * written to the bones, the events sent and the order of behaviour callbacks. Cat is the common
 * setup: it reads the JSON controller, hands it three clips by name and sets it on a node with a
 * Body child. Tests then change parameters, call Advance or World::Step, and look at the result.
 * Behaviours report through the shared Journal, which Cat clears, while events go to the Listener
 * on the same node.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/World.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::Node;

// Spreads the keys evenly from 0 to length, so {0, 4} over 0.5 s puts them at 0 and 0.5. At least
// two keys are needed, because the spacing divides by the number of keys less one.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                    std::vector<float> xKeys,
                                    std::vector<engine::AnimationEvent> events = {}) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->wrapMode = loop ? engine::WrapMode::Loop : engine::WrapMode::Clamp;
  engine::AnimationCurve curve;
  curve.path = "Body";
  for (std::size_t i = 0; i < xKeys.size(); ++i) {
    curve.times.push_back(length * static_cast<float>(i) / static_cast<float>(xKeys.size() - 1));
    curve.values.emplace_back(xKeys[i], 0, 0, 0);
  }
  clip->curves.push_back(curve);
  clip->events = std::move(events);
  return clip;
}

// Behaviours are made by a registered factory, so a test holds no pointer to them; this one list
// is where they leave their calls. It outlives a single test and must be cleared before use.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes the full state name and the layer index, so an entry reads "enter Base Layer.Idle 0" and
// the journal shows the order across states.
class Probe : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const engine::AnimatorStateInfo& state, int layer) override {
    Journal().push_back("enter " + state.fullName + " " + std::to_string(layer));
  }
  void OnStateExit(Animator&, const engine::AnimatorStateInfo& state, int layer) override {
    Journal().push_back("exit " + state.fullName + " " + std::to_string(layer));
  }
};

class Listener : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void OnAnimationEvent(const engine::AnimationEvent& e) override {
    // The integer parameter is appended to the name, which tells the two footsteps of a walk
    // apart: FootStep1 and FootStep2.
    heard.push_back(e.functionName + std::to_string(e.intParameter));
  }
  std::vector<std::string> heard;
};

// Idle and Walk swap on Stand, and a condition without a mode holds when its bool is true. Jump
// needs the Next trigger and half of Idle played, then returns by exit time alone. Air is entered
// from any state while MoveMode is 1 and left when it is not. All durations are 0, so these
// transitions switch at once, and a test that wants a blend has to ask for a cross fade.
constexpr const char* kController = R"({
  "parameters": [{"name": "Stand", "type": "bool", "default": true}, {"name": "Next", "type": "trigger"},
                 {"name": "MoveMode", "type": "int"}, {"name": "Speed", "type": "float", "default": 1}],
  "layers": [{"defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle", "behaviours": ["Probe"]},
               {"name": "Walk", "clip": "walk", "speedParameter": "Speed"},
               {"name": "Jump", "clip": "jump"},
               {"name": "Air", "clip": "jump", "behaviours": ["Probe"]}],
    "transitions": [
      {"from": "Any State", "to": "Air", "conditions": [{"parameter": "MoveMode", "mode": "Equals", "threshold": 1}], "duration": 0},
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Stand", "mode": "IfNot"}], "duration": 0},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Stand"}], "duration": 0},
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Next"}], "hasExitTime": true, "exitTime": 0.5, "duration": 0},
      {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0},
      {"from": "Air", "to": "Idle", "conditions": [{"parameter": "MoveMode", "mode": "NotEqual", "threshold": 1}], "duration": 0}]}]})";

// Declaration order matters here too: world comes before the nodes created in the initialiser
// list. The Probe factory is registered globally by name, so the destructor takes it out again
// before another test runs.
struct Cat {
  Cat() : root(Node::Create("cat")), body(Node::Create("Body", &root)) {
    // Has to come before SetController, which makes the behaviours through this factory.
    engine::StateMachineBehaviour::Register("Probe", [] { return std::make_unique<Probe>(); });
    Journal().clear();
    const auto idle = Clip("idle", 2.0f, true, {10, 10});
    const auto walk = Clip("walk", 1.0f, true, {0, 1},
                           {{0.25f, "FootStep", 1, 0, ""}, {0.75f, "FootStep", 2, 0, ""}});
    const auto jump = Clip("jump", 0.5f, false, {0, 4});
    std::vector<std::string> errors;
    controller = engine::AnimatorControllerReader::Read(
        nlohmann::json::parse(kController), "cat.json", "cat",
        [&](const std::string& name) -> std::shared_ptr<const AnimationClip> {
          return name == "idle" ? idle : name == "walk" ? walk : name == "jump" ? jump : nullptr;
        },
        errors);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    animator = &root.AddComponent<Animator>();
    listener = &root.AddComponent<Listener>();
    animator->SetController(controller);
  }
  ~Cat() { engine::StateMachineBehaviour::Unregister("Probe"); }
  bool In(const char* state) const {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  float X() const { return body.transform().localPosition().x; }

  engine::World world;
  Node& root;
  Node& body;
  std::shared_ptr<engine::AnimatorController> controller;
  Animator* animator = nullptr;
  Listener* listener = nullptr;
};

TEST(AnimatorTest, TransitionsFollowConditionsExitTimesAndConsumeTheirTriggers) {
  // Idle holds x at 10 throughout, Walk runs from 0 to 1 and Jump from 0 to 4, so the pose
  // confirms the state.
  Cat cat;
  cat.animator->Advance(0.1f);
  EXPECT_TRUE(cat.In("Idle"));
  EXPECT_FLOAT_EQ(cat.X(), 10.0f);

  cat.animator->SetBool("Stand", false);
  cat.animator->Advance(0.1f);
  EXPECT_TRUE(cat.In("Walk"));
  // A trigger no transition of the state uses stays set.
  cat.animator->SetTrigger("Next");
  cat.animator->Advance(0.1f);
  // GetBool also reads triggers, which lets the test see whether one is still set.
  EXPECT_TRUE(cat.animator->GetBool(engine::StringToHash("Next")));
  cat.animator->ResetTrigger("Next");
  cat.animator->SetBool("Stand", true);
  cat.animator->Advance(0.1f);
  ASSERT_TRUE(cat.In("Idle"));

  // The trigger waits for the exit point (half of the 2 s idle), then is used up.
  cat.animator->SetTrigger("Next");
  // Idle stands at 0.5 s of 2 s, a quarter, and must wait. The next 0.6 s brings it to 1.1 s, past
  // the exit point at 1 s.
  cat.animator->Advance(0.5f);
  EXPECT_TRUE(cat.In("Idle"));
  cat.animator->Advance(0.6f);
  EXPECT_TRUE(cat.In("Jump"));
  EXPECT_FALSE(cat.animator->GetBool(engine::StringToHash("Next")));
  // A clamped state leaves by its exit time once its clip has played through.
  cat.animator->Advance(0.3f);
  EXPECT_TRUE(cat.In("Jump"));
  EXPECT_FLOAT_EQ(cat.X(), 4.0f * 0.3f / 0.5f);
  cat.animator->Advance(0.3f);
  EXPECT_TRUE(cat.In("Idle"));

  // Any State: taken from wherever the cat is, not again into itself while the condition holds.
  cat.animator->SetInteger("MoveMode", 1);
  cat.animator->Advance(0.1f);
  EXPECT_TRUE(cat.In("Air"));
  // Entering Air again would reset its time, so a growing value proves that the state was not
  // restarted.
  const float airTime = cat.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  cat.animator->Advance(0.1f);
  EXPECT_TRUE(cat.In("Air"));
  EXPECT_GT(cat.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, airTime);
  cat.animator->SetInteger("MoveMode", 0);
  cat.animator->Advance(0.1f);
  EXPECT_TRUE(cat.In("Idle"));
}

// With events at 0.25 and 0.75 of a 1 s loop, two loops must give four footsteps however the time
// is cut up. Three steps of 0.7 s reach 2.1 s, short of the fifth event at 2.25 s.
TEST(AnimatorTest, EventsFireOncePerPassEvenAtLargeStepsAndHigherSpeeds) {
  struct Case {
    float dt;
    int steps;
    float speed;  // the Speed parameter of the walk
    int footsteps;
  } cases[] = {
      {1.0f / 64, 128, 1.0f, 4},  // two loops in small steps
      {0.25f, 8, 1.0f, 4},        // steps landing exactly on the events and the wrap
      {0.7f, 3, 1.0f, 4},         // a step that jumps over the wrap (2.1 s of walk)
      {2.0f, 1, 1.0f, 4},         // one step of two loops
      {0.25f, 4, 2.0f, 4},        // twice as fast: two loops in a second
      {0.1f, 10, 0.0f, 0},        // stopped: nothing passes
  };
  for (const Case& c : cases) {
    // A new Cat for each case starts with an empty listener and a walk at time 0.
    Cat cat;
    // With Stand left at its default of true, Walk would go straight back to Idle.
    cat.animator->SetBool("Stand", false);
    cat.animator->SetFloat("Speed", c.speed);
    cat.animator->Play("Walk");
    for (int i = 0; i < c.steps; ++i) cat.animator->Advance(c.dt);
    EXPECT_EQ(static_cast<int>(cat.listener->heard.size()), c.footsteps)
        << c.dt << " x " << c.steps << " at " << c.speed;
    // The stopped case hears nothing, so the entries may be read only when they exist.
    if (cat.listener->heard.size() >= 2) {
      EXPECT_EQ(cat.listener->heard[0], "FootStep1");
      EXPECT_EQ(cat.listener->heard[1], "FootStep2");
    }
  }
}

TEST(AnimatorTest, ACrossFadeBlendsTheTwoStatesByItsProgress) {
  Cat cat;
  cat.animator->Advance(0.1f);
  cat.animator->CrossFadeInFixedTime("Walk", 1.0f);
  // Keeps Walk from returning to Idle by its own transition once the fade is over.
  cat.animator->SetBool("Stand", false);
  cat.animator->Advance(0.5f);
  ASSERT_TRUE(cat.animator->IsInTransition(0));
  // During a fade the state being left is still the current one, and the target is reported as the
  // next.
  EXPECT_TRUE(cat.In("Idle"));
  EXPECT_TRUE(cat.animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
  // Walk has run 0.5 s along with the fade and stands at 0.5. Half of the way from 10 to 0.5 is
  // 5.25.
  EXPECT_NEAR(cat.X(), 10.0f + (0.5f - 10.0f) * 0.5f, 1e-4f);
  cat.animator->Advance(0.5f);
  EXPECT_FALSE(cat.animator->IsInTransition(0));
  EXPECT_TRUE(cat.In("Walk"));
  EXPECT_NEAR(cat.X(), 0.0f, 1e-4f);  // the walk's second loop begins

  // A normalised duration is a share of the state being left (the 1 s walk here).
  cat.animator->CrossFade("Idle", 0.5f);
  cat.animator->Advance(0.25f);
  EXPECT_FLOAT_EQ(cat.animator->TransitionProgress(0), 0.5f);
}

TEST(AnimatorTest, PlayJumpsToANormalisedTimeAndStateInfoDescribesIt) {
  Cat cat;
  cat.animator->SetBool("Stand", false);
  cat.animator->Play("Walk", 0, 0.5f);
  // A zero step writes the pose at the chosen time without moving it on.
  cat.animator->Advance(0.0f);
  EXPECT_FLOAT_EQ(cat.X(), 0.5f);
  cat.animator->Advance(1.0f);
  const engine::AnimatorStateInfo info = cat.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, engine::StringToHash("Walk"));
  // A state answers to its short name and to the name with its layer in front; a layer given no
  // name is called "Base Layer".
  EXPECT_TRUE(info.IsName("Base Layer.Walk"));
  EXPECT_FALSE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);  // whole part: loops played
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_FALSE(cat.animator->IsInTransition(0));
  // An unknown state changes nothing.
  cat.animator->Play("Nowhere");
  EXPECT_TRUE(cat.In("Walk"));
}

TEST(AnimatorTest, BehavioursHearEnterWhenAFadeBeginsAndExitWhenItEnds) {
  Cat cat;
  cat.animator->Advance(0.1f);
  // Air leaves for Idle whenever MoveMode is not 1, so the value has to be set before fading
  // there.
  cat.animator->SetInteger("MoveMode", 1);
  cat.animator->CrossFadeInFixedTime("Air", 0.2f);
  // Halfway through the 0.2 s fade, Air has been entered while Idle has not yet been left.
  cat.animator->Advance(0.1f);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"enter Base Layer.Idle 0", "enter Base Layer.Air 0"}));
  // Completes the fade, which brings Idle's exit. The later switch back has duration 0, so there
  // Air's exit comes before Idle's enter.
  cat.animator->Advance(0.1f);
  cat.animator->SetInteger("MoveMode", 0);
  cat.animator->Advance(0.1f);
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"enter Base Layer.Idle 0", "enter Base Layer.Air 0",
                                      "exit Base Layer.Idle 0", "exit Base Layer.Air 0",
                                      "enter Base Layer.Idle 0"}));
}

class StandSetter : public engine::Component {
 protected:
  // Looks up the Animator on its own node, so the copy made by Instantiate steers its own
  // Animator, not the original.
  void Update() override { GetComponent<Animator>()->SetBool("Stand", false); }
};

TEST(AnimatorTest, TheFrameLoopAdvancesAfterUpdateSoParametersSetThereCountAtOnce) {
  Cat cat;
  cat.root.AddComponent<StandSetter>();
  // Walk is reached in the same step that clears Stand, and it starts at 0. The second step
  // therefore shows x 0.25, not 0.5.
  cat.world.Step(0.25);
  EXPECT_TRUE(cat.In("Walk"));
  cat.world.Step(0.25);
  EXPECT_FLOAT_EQ(cat.X(), 0.25f);

  // A copy plays on its own nodes from its default state.
  Node& copy = Node::Instantiate(cat.root);
  cat.world.Step(0.25);
  EXPECT_TRUE(copy.GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_FLOAT_EQ(cat.X(), 0.5f);
  EXPECT_FLOAT_EQ(copy.Find("Body")->transform().localPosition().x, 0.0f);
}

}  // namespace

namespace {

// Removes the controller from inside a callback that Advance is making, so Advance must cope with
// its states disappearing before it returns.
class Swapper : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(Animator& animator, const engine::AnimatorStateInfo&, int) override {
    Journal().push_back("swap");
    animator.SetController(nullptr);
  }
};

TEST(AnimatorTest, ABehaviourMayChangeTheControllerWhileBeingCalled) {
  Cat cat;
  // Replaces the factory Cat registered under the same name. Setting the controller again then
  // builds new behaviours from it; the earlier Probe has written nothing, as no state is entered
  // before the first Advance.
  engine::StateMachineBehaviour::Register("Probe", [] { return std::make_unique<Swapper>(); });
  cat.animator->SetController(cat.controller);
  cat.animator->Advance(0.1f);
  // Exactly one entry: after the swap no further state is entered or left.
  EXPECT_EQ(Journal(), std::vector<std::string>{"swap"});
  EXPECT_FALSE(cat.animator->controller());
  cat.animator->Advance(0.1f);  // nothing left to play
  EXPECT_EQ(cat.animator->layerCount(), 0);
}

}  // namespace

namespace {

// Layers apply in order, each mixing into what is there by its weight. Body gets 2 from the base
// and 8 at weight 0.25 from above, which gives 3.5. Tail has no base curve, so 8 mixes into its
// starting 0 and gives 2.
TEST(AnimatorTest, ALaterLayerOverridesWhatItAnimatesByItsWeight) {
  engine::World world;
  Node& root = Node::Create("cat");
  Node& body = Node::Create("Body", &root);
  Node& tail = Node::Create("Tail", &root);
  auto still = Clip("still", 1.0f, true, {2, 2});
  auto wag = std::make_shared<AnimationClip>(*Clip("wag", 1.0f, true, {8, 8}));
  // The second curve copies the first and differs only in its path, so one clip moves both Body
  // and Tail to 8.
  wag->curves.push_back(wag->curves[0]);
  wag->curves[1].path = "Tail";
  std::vector<std::string> errors;
  auto controller = engine::AnimatorControllerReader::Read(
      nlohmann::json::parse(R"({"layers": [{"states": [{"name": "Still", "clip": "still"}]},
                                           {"name": "Upper", "weight": 0.25,
                                            "states": [{"name": "Wag", "clip": "wag"}]}]})"),
      "layers.json", "layers",
      [&](const std::string& name) -> std::shared_ptr<const AnimationClip> {
        return name == "still" ? still : wag;
      },
      errors);
  ASSERT_TRUE(errors.empty());
  auto& animator = root.AddComponent<Animator>();
  animator.SetController(controller);
  animator.Advance(0.1f);
  EXPECT_FLOAT_EQ(body.transform().localPosition().x, 2.0f + (8.0f - 2.0f) * 0.25f);
  // The base layer leaves the tail alone: the upper layer mixes into its first pose.
  EXPECT_FLOAT_EQ(tail.transform().localPosition().x, 8.0f * 0.25f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Upper.Wag"));
}

}  // namespace

namespace {

TEST(AnimatorTest, ABoneDestroyedAfterBindingIsSkipped) {
  Cat cat;
  // The first Advance ties the curves to their nodes, so Body has to be destroyed after it to test
  // a binding that has gone stale.
  cat.animator->Advance(0.1f);
  engine::Destroy(cat.body);
  // Once this step has run, Body is gone and cat.body no longer refers to a live node. From here
  // on the test must not call X(), which reads through it.
  cat.world.Step(0.1);
  EXPECT_EQ(cat.root.ChildCount(), 0u);
  cat.animator->Advance(0.1f);  // writes nothing through the gone bone
  EXPECT_TRUE(cat.In("Idle"));
}

}  // namespace
