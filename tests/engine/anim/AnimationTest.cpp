/*
 * Checks clip playback through the Animation component by reading the x position that a clip
 * writes to the child node Prop. Three of the cases share Carrier, which starts a looping clip
 * running from 0 to 1 and also holds a clamped one running from 10 to 20, so x tells both which
 * clip plays and how far it has come. Advance moves clip time directly, while World::Step enables
 * components and runs a whole frame. The last case builds its nodes from a JSON template, with
 * clips loaded from a fixture folder.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimTemplateReaders.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"

namespace {

using engine::AnimationClip;
using engine::Node;

// Both keys lie on a 1 s line, so x is from + (to - from) * t: pour at 0.5 s gives 15. The curve
// path must match the name of the child node that Carrier creates.
std::shared_ptr<AnimationClip> Slide(std::string name, float from, float to, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = 1.0f;
  clip->wrapMode = loop ? engine::WrapMode::Loop : engine::WrapMode::Clamp;
  engine::AnimationCurve curve;
  curve.path = "Prop";
  curve.times = {0.0f, 1.0f};
  curve.values = {engine::Vec4(from, 0, 0, 0), engine::Vec4(to, 0, 0, 0)};
  clip->curves.push_back(curve);
  return clip;
}

// Members are constructed in declaration order, so world must stay above root and prop: it then
// exists before the initialiser list creates the nodes.
struct Carrier {
  Carrier() : root(Node::Create("carrier")), prop(Node::Create("Prop", &root)) {
    animation = &root.AddComponent<engine::Animation>();
    animation->AddClip(Slide("carry", 0, 1, true));
    animation->AddClip(Slide("pour", 10, 20, false));
    // A step of zero seconds enables the component, which starts the clip added first, and leaves
    // its time at 0.
    world.Step(0.0);
  }
  float X() const { return prop.transform().localPosition().x; }
  engine::World world;
  Node& root;
  Node& prop;
  engine::Animation* animation;
};

TEST(AnimationTest, EachClipKeepsItsOwnSpeedAndTime) {
  Carrier c;
  EXPECT_TRUE(c.animation->IsPlaying("carry"));  // played when enabled: the first clip
  engine::AnimationState* carry = c.animation->GetState("carry");
  carry->speed = 0.3f;
  carry->time = 0.6;  // a chosen start
  // 0.6 + 0.3 * 1 s gives 0.9. The next second reaches 1.2, which loops to x 0.2 while the state
  // keeps the unwrapped 1.2.
  c.animation->Advance(1.0f);
  EXPECT_NEAR(c.X(), 0.9f, 1e-5f);
  c.animation->Advance(1.0f);
  EXPECT_NEAR(c.X(), 0.2f, 1e-5f);  // looped
  EXPECT_NEAR(carry->normalizedTime(), 1.2f, 1e-5f);

  // Play switches clips; a clamped clip holds its end and stops playing.
  EXPECT_TRUE(c.animation->Play("pour"));
  EXPECT_FALSE(c.animation->IsPlaying("carry"));
  EXPECT_DOUBLE_EQ(carry->time, 0.0);
  c.animation->Advance(1.5f);
  EXPECT_FLOAT_EQ(c.X(), 20.0f);
  EXPECT_FALSE(c.animation->isPlaying());
  // Played again, it starts over; Stop rewinds and stops.
  c.animation->Play("pour");
  c.animation->Advance(0.5f);
  EXPECT_FLOAT_EQ(c.X(), 15.0f);
  c.animation->Stop();
  EXPECT_FALSE(c.animation->isPlaying());
  EXPECT_DOUBLE_EQ(c.animation->GetState("pour")->time, 0.0);
  EXPECT_FALSE(c.animation->Play("nothing"));
}

class Splash : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // Names are joined in order of arrival, so one string comparison catches a missing, repeated or
  // swapped event.
  void OnAnimationEvent(const engine::AnimationEvent& e) override { heard += e.functionName; }
  std::string heard;
};

TEST(AnimationTest, LegacyClipsSendTheirEventsToTheNode) {
  Carrier c;
  auto& splash = c.root.AddComponent<Splash>();
  auto pour = std::make_shared<AnimationClip>(*Slide("pour", 10, 20, false));
  pour->events = {{0.5f, "Drip", 0, 0, ""}, {1.0f, "Done", 0, 0, ""}};
  // Carrier already holds a clip named pour; this one takes its place, or no event would be heard.
  c.animation->AddClip(pour);
  c.animation->Play("pour");
  // Clip time goes 0.6, 1.2, 1.8: the first step passes Drip at 0.5, the second passes Done at the
  // very end, and the third finds the clip finished.
  c.animation->Advance(0.6f);
  c.animation->Advance(0.6f);
  c.animation->Advance(0.6f);
  EXPECT_EQ(splash.heard, "DripDone");
}

TEST(AnimationTest, ACrossFadeMixesTheClipsAndEndsTheOneFadedOut) {
  Carrier c;
  c.animation->CrossFade("pour", 0.5f);
  c.animation->Advance(0.25f);
  // carry at 0.25 (0.25) and pour at 0.25 (12.5), half each.
  EXPECT_NEAR(c.X(), (0.25f + 12.5f) / 2.0f, 1e-4f);
  c.animation->Advance(0.25f);
  EXPECT_FALSE(c.animation->IsPlaying("carry"));
  EXPECT_TRUE(c.animation->IsPlaying("pour"));
  EXPECT_NEAR(c.X(), 15.0f, 1e-4f);
}

TEST(AnimationTest, TemplatesCarryAnimatorsAndAnimationsFromTheLibrary) {
  engine::World world;
  engine::ClipLibrary library;
  library.LoadFolder(std::string(CATTOWN_FIXTURES) + "/clips");
  engine::RegisterAnimTemplateReaders(library);
  Node& door = Node::Create("door");
  const auto errors = engine::TemplateReader::Build(door, nlohmann::json::parse(R"({
      "components": [{"type": "Animator", "controller": "door"},
                     {"type": "Animation", "clips": ["wave", "open", "gone"], "clip": "open",
                      "playAutomatically": false}],
      "children": [{"name": "Lid"}, {"name": "Body", "children": [{"name": "Head"}]}]})"),
                                                    "door.json");
  // Stops here on a mismatch, since errors[0] is read next. A missing clip is reported while the
  // two others are still added.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no clip named \"gone\""), std::string::npos);
  auto* animator = door.GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_EQ(animator->controller(), library.FindController("door"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shut"));
  auto* animation = door.GetComponent<engine::Animation>();
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->clipCount(), 2u);
  EXPECT_EQ(animation->defaultClip(), "open");
  EXPECT_FALSE(animation->isPlaying());

  // The door's Shut state runs at its Pace parameter (2).
  world.Step(0.25);
  EXPECT_NEAR(door.Find("Body")->transform().localPosition().x, 1.0f, 1e-5f);
}

}  // namespace
