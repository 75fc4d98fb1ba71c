/*
 * Checks animation from clip text to moved nodes: sampling curves, wrapping time, giving events,
 * loading a folder with faulty files in it, and writing poses. The first tests build small clips
 * in place, so their expected numbers can be worked out from the keys. The later ones read the
 * clip fixtures from disk, and their expected values depend on those files. A binding is used in a
 * fixed order: reset to a root, bind the clips, take the rest pose, sample into it, then apply.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatedFloatReceiver.h"
#include "engine/anim/AnimationClipReader.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::AnimationClip;
using engine::Node;
using engine::Vec3;

const std::string kClips = std::string(CATTOWN_FIXTURES) + "/clips";

// Text that isn't JSON makes parse throw, which fails the calling test. Faults the reader finds in
// valid JSON go to errors, or are dropped with local when the caller passes none.
std::shared_ptr<AnimationClip> ClipOf(const char* text,
                                      std::vector<std::string>* errors = nullptr) {
  std::vector<std::string> local;
  return engine::AnimationClipReader::Read(nlohmann::json::parse(text), "test.json", "test",
                                           errors ? *errors : local);
}

// Matches part of a line, so the order of the messages and the wording after the fragment don't
// matter.
bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

TEST(AnimationClipTest, CurvesInterpolateLinearlyOrInStepsAndHoldBeyondTheirKeys) {
  // Each key is its time followed by its values: [2, 4, 0, -2] means x 4, y 0, z -2 at time 2.
  auto clip = ClipOf(R"({"curves": [
      {"property": "position", "keys": [[0, 0, 0, 0], [2, 4, 0, -2]]},
      {"property": "float", "name": "level", "interpolation": "step", "keys": [[0, 1], [1, 5]]},
      {"property": "active", "keys": [[0, 0], [1, 1]]}]})");
  ASSERT_EQ(clip->curves.size(), 3u);
  EXPECT_FLOAT_EQ(clip->length, 2.0f);  // the last key
  // Curve 0 at 0.5 is a quarter of the way from 0 to 4, so x is 1; at -1 and 3 it holds its end
  // keys. Curve 1 still gives 1 at 0.99 and jumps to 5 exactly on its key. Curve 2 names no
  // interpolation, yet stays 0 at 0.9: active curves step by themselves.
  struct Case {
    std::size_t curve;
    float time;
    float x;
  } cases[] = {{0, 0.5f, 1.0f},  {0, 1.0f, 2.0f}, {0, -1.0f, 0.0f}, {0, 3.0f, 4.0f},
               {1, 0.99f, 1.0f}, {1, 1.0f, 5.0f}, {2, 0.9f, 0.0f},  {2, 1.5f, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(clip->curves[c.curve].Sample(c.time).x, c.x) << c.curve << " at " << c.time;
  }
  EXPECT_FLOAT_EQ(clip->curves[0].Sample(1.0f).z, -1.0f);
}

TEST(AnimationClipTest, EulerKeysAreSlerpedTheShortWay) {
  auto clip = ClipOf(R"({"curves": [
      {"property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
      {"property": "rotation", "keys": [[0, 0, 350, 0], [1, 0, 10, 0]]},
      {"property": "quaternion", "keys": [[0, 0, 0, 0, 1], [1, 0, 1, 0, 0]]}]})");
  // Sample returns x, y, z, w, but the Quat constructor takes w first.
  const auto yaw = [&](std::size_t curve, float t) {
    const engine::Vec4 v = clip->curves[curve].Sample(t);
    return engine::EulerFromQuat(engine::Quat(v.w, v.x, v.y, v.z)).y;
  };
  EXPECT_NEAR(yaw(0, 0.5f), 45.0f, 1e-3f);
  EXPECT_NEAR(yaw(1, 0.5f), 0.0f, 1e-3f);  // through 0, not back round by 180
  // A quarter of the way from 350 to 10 is 355, which may come back as -5. Adding 360 before fmod
  // makes both read 355.
  EXPECT_NEAR(std::fmod(yaw(1, 0.25f) + 360.0f, 360.0f), 355.0f, 1e-2f);
  // The keys are no turn and a half turn about y, so the middle is 90.
  EXPECT_NEAR(yaw(2, 0.5f), 90.0f, 1e-3f);
}

TEST(AnimationClipTest, LoopingClipsWrapAndClampedClipsHold) {
  AnimationClip clip;
  clip.length = 2.0f;
  EXPECT_FLOAT_EQ(clip.LocalTime(5.0, true), 1.0f);
  // A time exactly on the end of a loop is the start of the next one: 4.0 gives 0, not 2.
  EXPECT_FLOAT_EQ(clip.LocalTime(4.0, true), 0.0f);
  EXPECT_FLOAT_EQ(clip.LocalTime(5.0, false), 2.0f);
  EXPECT_FLOAT_EQ(clip.LocalTime(-1.0, false), 0.0f);
}

TEST(AnimationClipTest, EventWindowsGiveEachEventOncePerLoopWhateverTheStep) {
  AnimationClip clip;
  clip.length = 1.0f;
  // End lies on the clip's length, where a looping clip is also back at Start, so both fall due at
  // the same moment.
  clip.events = {{0.0f, "Start", 0, 0, ""}, {0.5f, "Half", 0, 0, ""}, {1.0f, "End", 0, 0, ""}};
  // Each window starts where the last one ended, so an event on a shared edge would show up as
  // counted twice or missed.
  const auto count = [&](std::vector<double> steps, bool loop) {
    int fired = 0;
    double t = 0;
    for (double dt : steps) {
      clip.ForEachEventBetween(t, t + dt, loop, [&](const engine::AnimationEvent&) { ++fired; });
      t += dt;
    }
    return fired;
  };
  // 3 loops in small steps, and in one big step: Start and Half each loop, End at each wrap
  // passed (the third, at 3.0, belongs to the next frame).
  EXPECT_EQ(count(std::vector<double>(192, 1.0 / 64), true), 3 + 3 + 2);
  EXPECT_EQ(count({3.0}, true), 3 + 3 + 2);
  // The windows give Start, then Half, then End with the next Start. The Half at 1.5 sits on the
  // closing edge and is left for the next window.
  EXPECT_EQ(count({0.5, 0.5, 0.5}, true), 2 + 1 + 1);
  // A clamped clip gives its end event once and nothing after it.
  EXPECT_EQ(count({0.4, 0.4, 0.4, 0.4, 5.0}, false), 3);
  EXPECT_EQ(count({7.0}, false), 3);
}

TEST(AnimationClipTest, TheLibraryReportsEachBadFileAndLoadsTheRest) {
  engine::ClipLibrary library;
  const auto errors = library.LoadFolder(kClips);
  ASSERT_TRUE(library.FindClip("wave"));
  ASSERT_TRUE(library.FindClip("open"));
  EXPECT_FALSE(library.FindClip("broken"));
  const auto faulty = library.FindClip("faulty");
  ASSERT_TRUE(faulty);
  ASSERT_EQ(faulty->curves.size(), 1u);  // only the scale curve is sound
  EXPECT_EQ(faulty->curves[0].property, engine::CurveProperty::Scale);
  EXPECT_TRUE(faulty->events.empty());
  EXPECT_EQ(library.FindClip("open")->wrapMode, engine::WrapMode::Clamp);
  EXPECT_FLOAT_EQ(library.FindClip("open")->length, 2.0f);

  const std::string broken = kClips + "/broken.json: not valid JSON";
  const std::string bad = kClips + "/faulty.json: ";
  // Each fragment names the file and the place in it, so an error reported against the wrong
  // curve, event or state fails here.
  for (const std::string& fragment :
       {broken, bad + "clip: \"wrap\" should be loop or clamp",
        bad + "curve 0 (Body): \"property\"", bad + "curve 1 (Body): key 1 comes before",
        bad + "event 0: an event needs a \"function\"", bad + "clip: event \"Late\"",
        kClips + "/controllers/door.json: controller/layer 0/state 2",
        kClips + "/controllers/door.json: controller/layer 0/transition 1/condition 0",
        kClips + "/controllers/door.json: controller/layer 0/transition 2: a transition needs",
        kClips + "/controllers/empty.json: controller: a controller needs"}) {
    EXPECT_TRUE(AnyContains(errors, fragment)) << fragment;
  }

  const auto door = library.FindController("door");
  ASSERT_TRUE(door);
  EXPECT_FALSE(library.FindController("empty"));
  const engine::AnimatorLayer& layer = door->layers[0];
  ASSERT_EQ(layer.states.size(), 3u);
  // The state must point at the library's own clip, not at a second one read for the controller.
  EXPECT_EQ(layer.states[0].clip, library.FindClip("wave"));
  EXPECT_FALSE(layer.states[2].clip);  // kept as an empty state
  // Transitions 1 and 2 were reported above and are gone, while the faulty state keeps its slot,
  // so state indices still match the file.
  EXPECT_EQ(layer.transitions.size(), 1u);
  EXPECT_EQ(layer.FindState(engine::StringToHash("Base Layer.Swing")), 1);
}

// Stands in for a component that takes animated floats, and keeps only the latest call as text.
class LevelReceiver : public engine::Component, public engine::AnimatedFloatReceiver {
 public:
  void SetAnimatedFloat(const std::string& name, float value) override {
    last = name + "=" + std::to_string(value);
  }
  std::string last;
};

TEST(AnimationClipTest, ABindingFindsItsNodesOnceAndWritesEveryKindOfCurve) {
  engine::World world;
  engine::ClipLibrary library;
  library.LoadFolder(kClips);
  Node& root = Node::Create("cat");
  Node& body = Node::Create("Body", &root);
  Node& head = Node::Create("Head", &body);
  Node& tail = Node::Create("Tail", &body);
  Node& lid = Node::Create("Lid", &root);
  auto material = std::make_shared<engine::Material>();
  lid.AddComponent<engine::MeshRenderer>().SetMaterial(material);

  engine::PoseBinding binding;
  binding.Reset(&root);
  const auto& wave = *library.FindClip("wave");
  const auto& open = *library.FindClip("open");
  binding.Bind(wave);
  binding.Bind(open);
  // Five channels serve the five targets checked below: body position, head rotation, tail active,
  // lid scale and the material's float.
  EXPECT_EQ(binding.ChannelCount(), 5u);
  // Taken after both Bind calls, so it covers the channels of both clips. Both samples then go
  // into this one copy, and a single Apply writes them out.
  engine::PoseBinding::Pose pose = binding.restPose();
  binding.Sample(wave, 0.75f, pose);
  binding.Sample(open, 1.0f, pose);
  binding.Apply(pose);
  EXPECT_NEAR(body.transform().localPosition().x, 1.5f, 1e-5f);
  EXPECT_NEAR(head.transform().localEulerAngles().y, 67.5f, 0.05f);
  EXPECT_FALSE(tail.activeSelf());
  EXPECT_FLOAT_EQ(lid.transform().localScale().x, 2.0f);
  // The test and the renderer share this material, so a value written through the lid can be read
  // here.
  EXPECT_FLOAT_EQ(material->GetFloat("level"), 0.2f);

  // A receiver on the node takes the float instead of the material; a missing node is reported.
  Node& other = Node::Create("other");
  LevelReceiver& receiver = Node::Create("Lid", &other).AddComponent<LevelReceiver>();
  // Has to exist before the second binding starts work, or the report about the missing node would
  // not be captured.
  engine::LogCapture log;
  engine::PoseBinding second;
  second.Reset(&other);
  second.Bind(open);
  // This tree has no Body. The clip is bound only to bring out that report and is not sampled.
  second.Bind(wave);
  pose = second.restPose();
  second.Sample(open, 0.0f, pose);
  second.Apply(pose);
  // std::to_string writes six decimals, hence the trailing zeros.
  EXPECT_EQ(receiver.last, "level=0.400000");
  EXPECT_TRUE(log.Contains("clip \"wave\" animates \"Body\""));
}

}  // namespace
