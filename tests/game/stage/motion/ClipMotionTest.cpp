// The components that play legacy clips: per-clip speeds, the random fidget, the swan that never
// repeats a clip, and the delayed start of an object's clips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "game/stage/motion/AnimationSpeed.h"
#include "game/stage/motion/DelayAnimation.h"
#include "game/stage/motion/RandomMotion.h"
#include "game/stage/motion/SwanUIMotion.h"
#include "tests/game/stage/motion/MotionFixture.h"

namespace game::testing {
namespace {

using engine::Animation;
using engine::Node;

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = 1.0f;
  return clip;
}

Animation& AddClips(Node& node, const std::vector<std::string>& names) {
  auto& animation = node.AddComponent<Animation>();
  animation.SetPlayAutomatically(false);
  for (const std::string& name : names) animation.AddClip(Clip(name));
  return animation;
}

// The one clip playing, or "" for none or several.
std::string Playing(Animation& animation) {
  std::string found;
  for (std::size_t i = 0; i < animation.clipCount(); ++i) {
    const std::string& name = animation.GetStateAt(i)->name();
    if (!animation.IsPlaying(name)) continue;
    if (!found.empty()) return "";
    found = name;
  }
  return found;
}

TEST_F(MotionTest, ClipSpeedsFollowTheClipOrderAndAPositionPastTheListStopsTheClips) {
  Node& prop = Dormant("prop");
  Animation& animation = AddClips(prop, {"idle", "move", "spare"});
  auto& speeds = prop.AddComponent<AnimationSpeed>();
  speeds.clipSpeeds = {0.5f, 2.0f};  // one short: the third clip plays at its own speed
  prop.SetActive(true);
  EXPECT_FLOAT_EQ(animation.GetState("idle")->speed, 0.5f);
  EXPECT_FLOAT_EQ(animation.GetState("move")->speed, 2.0f);
  EXPECT_FLOAT_EQ(animation.GetState("spare")->speed, 1.0f);
  EXPECT_EQ(speeds.clipNames(), (std::vector<std::string>{"idle", "move"}));

  speeds.AnimPlay(1);
  EXPECT_EQ(Playing(animation), "move");
  speeds.AnimCrossFade(0, 0.25f);
  EXPECT_TRUE(animation.IsPlaying("idle"));
  Steps(3, 0.125);
  EXPECT_EQ(Playing(animation), "idle");
  for (int past : {2, 7, -1}) {
    speeds.AnimPlay(0);
    speeds.AnimCrossFade(past, 0.25f);
    EXPECT_FALSE(animation.isPlaying()) << past;
  }

  // Without a clip player beside it, nothing happens.
  Node& bare = Node::Create("bare");
  auto& lone = bare.AddComponent<AnimationSpeed>();
  lone.AnimPlay(0);
  lone.AnimCrossFade(0, 1.0f);
}

TEST_F(MotionTest, ARandomMoverWaitsThreeOrSixSecondsThenFadesToARandomClip) {
  Node& prop = Dormant("prop");
  Animation& animation = AddClips(prop, {"a", "b", "c"});
  prop.AddComponent<AnimationSpeed>().clipSpeeds = {1, 1, 1};
  prop.AddComponent<RandomMotion>();
  // A 2 in five is the long wait; then clip 1. Then the short wait and clip 2.
  random_->PushInts({2, 1, 0, 2, 4});
  prop.SetActive(true);
  Steps(11, 0.5);  // 5.5 s
  EXPECT_FALSE(animation.isPlaying());
  Steps(2, 0.5);
  EXPECT_TRUE(animation.IsPlaying("b"));
  Steps(6, 0.5);  // 3 s more
  EXPECT_TRUE(animation.IsPlaying("c"));
}

TEST_F(MotionTest, TheSwanNeverPlaysOneClipTwiceInARow) {
  Node& swan = Dormant("swan");
  std::vector<std::string> names;
  for (const auto name : SwanUIMotion::kClipNames) names.emplace_back(name);
  Animation& animation = AddClips(swan, names);
  swan.AddComponent<SwanUIMotion>();
  // Draws of 1 to 5; each repeat of the last clip moves on by one (5 wraps to 1).
  random_->PushInts({1, 3, 3, 5, 5, 2, 2});
  swan.SetActive(true);
  std::vector<std::string> played = {Playing(animation)};
  for (int frame = 0; frame < 30; ++frame) {  // 7.5 s: the scripted draws last that long
    Steps(1, 0.25);
    const std::string now = Playing(animation);
    if (now != played.back()) played.push_back(now);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"swan_2", "swan_3", "swan_4", "swan_5", "swan_1",
                                              "swan_2", "swan_3"}));
  EXPECT_FLOAT_EQ(animation.GetState("swan_5")->speed, 0.4f);
  EXPECT_FLOAT_EQ(animation.GetState("swan_7")->speed, 0.5f);

  // Off, the routine stops; on again, it starts over with a fresh draw.
  SwanUIMotion* motion = swan.GetComponent<SwanUIMotion>();
  motion->SetEnabled(false);
  const std::size_t left = random_->IntsLeft();
  Steps(8, 0.25);
  EXPECT_EQ(random_->IntsLeft(), left);
  random_->PushInts({4});
  motion->SetEnabled(true);
  EXPECT_EQ(Playing(animation), "swan_4");
}

TEST_F(MotionTest, DelayedClipsStayHiddenOrStillThenPlayTogether) {
  for (bool keepVisible : {false, true}) {
    SCOPED_TRACE(keepVisible ? "kept visible" : "hidden");
    Node& group = Dormant("group");
    Node& flower = Node::Create("flower", &group);
    Animation& sway = AddClips(flower, {"sway"});
    sway.SetDefaultClip("sway");
    Node& spare = Node::Create("spare", &group);
    spare.SetActive(false);
    AddClips(spare, {"spin"});
    auto& delayed = group.AddComponent<DelayAnimation>();
    delayed.delay = 0.25f;
    delayed.keepVisible = keepVisible;
    group.SetActive(true);
    EXPECT_EQ(flower.activeSelf(), keepVisible);
    EXPECT_FALSE(sway.isPlaying());
    Steps(1, 0.125);
    EXPECT_FALSE(sway.isPlaying());
    Steps(1, 0.125);
    EXPECT_TRUE(flower.activeSelf());
    EXPECT_TRUE(sway.IsPlaying("sway"));
    EXPECT_FALSE(spare.activeSelf()) << "an inactive child is not one of them";
  }
}

}  // namespace
}  // namespace game::testing
