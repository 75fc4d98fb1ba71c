// The sliding button: in after its delay, out to where it was made, and only on a real change.
#include <gtest/gtest.h>

#include "game/stage/motion/MoveTargetPos.h"
#include "tests/game/stage/motion/MotionFixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

constexpr double kStep = 0.125;  // one unit a frame at speed 8; the delay of 0.5 s is 4 frames

class MoveTargetPosTest : public MotionTest {
 protected:
  MoveTargetPos& MakeButton(Node& node, float delay, bool onEnableMove, bool hideAtOrigin) {
    node.transform().SetLocalPosition({1, 0, 0});
    auto& move = node.AddComponent<MoveTargetPos>();
    move.targetPos = {5, 0, 0};
    move.delay = delay;
    move.onEnableMove = onEnableMove;
    move.hideAtOrigin = hideAtOrigin;
    return move;
  }
  Vec3 At(const Node& node) const { return node.transform().localPosition(); }
};

TEST_F(MoveTargetPosTest, EnabledWithOnEnableMoveItStartsAtItsOriginAndSlidesInAfterItsDelay) {
  Node& button = Dormant("button");
  MoveTargetPos& move = MakeButton(button, 0.5f, true, false);
  button.SetActive(true);
  EXPECT_TRUE(move.isOn());
  Steps(3, kStep);
  ExpectNear(At(button), {1, 0, 0});
  Steps(1, kStep);  // the delay is over: the first step
  ExpectNear(At(button), {2, 0, 0});
  Steps(3, kStep);
  ExpectNear(At(button), {5, 0, 0});
  EXPECT_TRUE(button.activeSelf());

  // Shown again, it starts over from its origin.
  button.SetActive(false);
  button.SetActive(true);
  ExpectNear(At(button), {1, 0, 0});
  Steps(3, kStep);
  ExpectNear(At(button), {1, 0, 0});
  Steps(5, kStep);
  ExpectNear(At(button), {5, 0, 0});
}

TEST_F(MoveTargetPosTest, MoveOnWithTheStateItHasDoesNothingAlsoWhenInactive) {
  Node& button = Dormant("button");
  MoveTargetPos& move = MakeButton(button, 0.0f, false, true);
  move.MoveOn(true);  // inactive: refused
  EXPECT_FALSE(move.isOn());
  button.SetActive(true);
  move.MoveOn(false);  // already off: no slide out, so no hiding at the origin
  Steps(3, kStep);
  EXPECT_TRUE(button.activeSelf());
  ExpectNear(At(button), {1, 0, 0});

  move.MoveOn(true);
  Steps(2, kStep);
  const Vec3 midway = At(button);
  move.MoveOn(true);  // no restart, no jump
  Steps(1, kStep);
  ExpectNear(At(button), midway + Vec3(1, 0, 0));
}

TEST_F(MoveTargetPosTest, ToggledTwiceItEndsWhereItStartedAndOutItHidesAtItsOrigin) {
  Node& button = Node::Create("button");
  MoveTargetPos& move = MakeButton(button, 0.0f, false, true);
  move.MoveOnToggle();
  move.MoveOnToggle();
  EXPECT_FALSE(move.isOn());
  Steps(3, kStep);
  ExpectNear(At(button), {1, 0, 0});
  EXPECT_FALSE(button.activeSelf()) << "the slide out ended at the origin";

  // In, then out half way: it turns back from where it is.
  button.SetActive(true);
  move.MoveOn(true);
  Steps(2, kStep);
  ExpectNear(At(button), {3, 0, 0});
  move.MoveOn(false);
  Steps(1, kStep);
  ExpectNear(At(button), {2, 0, 0});
  Steps(1, kStep);
  ExpectNear(At(button), {1, 0, 0});
  EXPECT_TRUE(button.activeSelf()) << "hidden only once the slide has ended there";
  Steps(1, kStep);
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(MoveTargetPosTest, ASmoothSlideEasesInAndStillEndsOnItsTarget) {
  Node& button = Node::Create("button");
  MoveTargetPos& move = MakeButton(button, 0.0f, false, false);
  move.smooth = true;
  move.speed = 4;  // half of what is left, each frame
  move.MoveOn(true);
  Steps(1, kStep);
  ExpectNear(At(button), {3, 0, 0});
  Steps(1, kStep);
  ExpectNear(At(button), {4, 0, 0});
  Steps(40, kStep);
  EXPECT_EQ(At(button), Vec3(5, 0, 0));

  button.transform().SetPosition({3, 7, 9});
  move.SetTargetPosAxis(1, -2.0f);
  EXPECT_EQ(move.targetPos, Vec3(3, -2, 9));
  move.SetTargetPosAxis(3, 1.0f);  // no such axis: kept
  EXPECT_EQ(move.targetPos, Vec3(3, -2, 9));
}

}  // namespace
}  // namespace game::testing
