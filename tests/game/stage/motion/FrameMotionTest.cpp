// The components that move their object a little every frame, against worked values at dt 0.1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/stage/ShadowFollow.h"
#include "game/stage/motion/FollowTargetLateUpdate.h"
#include "game/stage/motion/FurnitureArea.h"
#include "game/stage/motion/JarEffect.h"
#include "game/stage/motion/LiquidMotion.h"
#include "game/stage/motion/Momentum.h"
#include "game/stage/motion/MoveTargetPos_Update.h"
#include "tests/game/stage/motion/MotionFixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

// The expected values below are worked for this dt and change with it: a speed of 20 gives 2 units
// a frame, and a spin of 450 degrees a second gives 45.
constexpr double kStep = 0.1;

// One row of the table. The scene is built only when the loop reaches its row, so a row's nodes do
// not exist while earlier rows run.
struct MotionCase {
  std::string what;
  // Builds the scene and returns what to read after the frames.
  std::function<std::function<Vec3()>()> make;
  // Counts world steps, not reads: the reader runs once before each step and once after the last,
  // so 2 frames mean 3 reads.
  int frames;
  Vec3 expected;
};

// All rows share one world and nothing removes their nodes, so earlier icons, shadows and jars
// keep moving while later rows run. Names such as "icon" repeat; each reader therefore holds its
// own node instead of looking it up by name.
TEST_F(MotionTest, EachMotionReachesItsWorkedValueAtAFixedStep) {
  const std::vector<MotionCase> cases = {
      {"slides toward its target at speed x dt, stopping on it",
       [] {
         Node& icon = Node::Create("icon");
         auto& move = icon.AddComponent<MoveTargetPos_Update>();
         move.SetTargetPos({5, 0, 0});  // 2 units a frame at speed 20
         // The local is itself a reference, so this capture refers to the node and stays valid
         // after the builder returns, for as long as the node lives.
         return std::function<Vec3()>([&icon] { return icon.transform().localPosition(); });
       },
       2,
       {4, 0, 0}},
      {"slides no further than its target",
       [] {
         Node& icon = Node::Create("icon");
         // The third frame would overshoot: 2, 4, then 6, which has to be cut to 5.
         icon.AddComponent<MoveTargetPos_Update>().SetTargetPos({5, 0, 0});
         return std::function<Vec3()>([&icon] { return icon.transform().localPosition(); });
       },
       3,
       {5, 0, 0}},
      {"eases 0.3 of the way to target + offset each frame",
       [] {
         Node& target = Node::Create("target");
         target.transform().SetPosition({10, 0, 0});
         Node& follower = Node::Create("follower");
         auto& follow = follower.AddComponent<FollowTargetLateUpdate>();
         follow.SetTarget(&target);
         // The goal is (10, 1, 0). Frame one reaches (3, 0.3, 0); frame two adds 0.3 of the
         // remaining (7, 0.7, 0), giving (5.1, 0.51, 0).
         follow.SetOffset({0, 1, 0});
         return std::function<Vec3()>([&follower] { return follower.transform().position(); });
       },
       2,
       {5.1f, 0.51f, 0}},
      {"a shadow takes its target's x and z and keeps to the ground",
       [] {
         Node& cat = Node::Create("cat");
         cat.transform().SetPosition({2, 5, 3});
         Node& shadow = Node::Create("shadow");
         // The shadow's own height of 0.02 must survive; the cat's 5 would show up in y if the
         // whole position were copied.
         shadow.transform().SetPosition({0, 0.02f, 0});
         shadow.AddComponent<ShadowFollow>().SetTarget(&cat);
         return std::function<Vec3()>([&shadow] { return shadow.transform().position(); });
       },
       1,
       {2, 0.02f, 3}},
      {"a shadow without a target stays where it is",
       [] {
         Node& shadow = Node::Create("shadow");
         shadow.transform().SetPosition({1, 0, 1});
         shadow.AddComponent<ShadowFollow>();
         return std::function<Vec3()>([&shadow] { return shadow.transform().position(); });
       },
       3,
       {1, 0, 1}},
      {"a hanging part swings by the cross of the holder's last and new place",
       [] {
         // (1,0,0) x (1,0,0.001) = (0,-0.001,0): turned by it x 0.1 x -10000 = 1 degree of yaw.
         Node& holder = Node::Create("holder");
         holder.transform().SetLocalPosition({1, 0, 0});
         Node& part = Node::Create("part", &holder);
         part.AddComponent<Momentum>();
         // The reader also drives the scene. Its counter lives in the stored function, so it lasts
         // between calls: the first step sees the holder at rest, the second call moves it just
         // before the second step, and the third call only reads the turn.
         return std::function<Vec3()>([&holder, &part, frame = 0]() mutable {
           if (++frame == 2) holder.transform().SetLocalPosition({1, 0, 0.001f});
           return part.transform().localEulerAngles();
         });
       },
       2,
       {0, 1, 0}},
      {"the jar starts on its first spot",
       [] {
         Node& jar = Node::Create("jar");
         // The three jar rows sample at 0.4, 0.8 and 1.8 s, clear of the changes at 0.5 and 1.5 s,
         // so rounding in the summed steps cannot pick the wrong spot.
         jar.AddComponent<JarEffect>();
         return std::function<Vec3()>([&jar] { return jar.transform().localPosition(); });
       },
       4,
       {0, 0.3f, 0}},
      {"the jar is on its second spot after half a second",
       [] {
         Node& jar = Node::Create("jar");
         jar.AddComponent<JarEffect>();
         return std::function<Vec3()>([&jar] { return jar.transform().localPosition(); });
       },
       8,
       {-0.128f, 0.26f, 0.27f}},
      {"the jar is back on its first spot after a second and a half",
       [] {
         Node& jar = Node::Create("jar");
         jar.AddComponent<JarEffect>();
         return std::function<Vec3()>([&jar] { return jar.transform().localPosition(); });
       },
       18,
       {0, 0.3f, 0}},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::function<Vec3()> read = c.make();
    Vec3 got{0.0f};
    for (int i = 0; i < c.frames; ++i) {
      // Reading before the step lets a reader change the scene for the frame about to run; the
      // value itself is replaced by the read after the loop.
      got = read();
      world().Step(kStep);
    }
    got = read();
    ExpectNear(got, c.expected, 1e-3f);
  }
}

TEST_F(MotionTest, LiquidLevelsAgainstItsHolderWithinItsTiltAndSpins) {
  Node& bowl = Node::Create("bowl");
  bowl.transform().SetLocalEulerAngles({40, 0, 0});
  // Dormant until its child and component are in place, so the component wakes with the swirl
  // already under it.
  Node& liquid = Dormant("liquid", &bowl);
  Node& swirl = Node::Create("swirl", &liquid);
  liquid.AddComponent<LiquidMotion>();
  liquid.SetActive(true);
  // Toward -40 degrees at 26 degrees a frame, but never past 25 degrees of tilt.
  world().Step(kStep);
  // Angles read back from 0 to 360, so a tilt of -25 shows as 335.
  EXPECT_NEAR(liquid.transform().localEulerAngles().x, 335.0f, 0.01f);
  EXPECT_NEAR(swirl.transform().localEulerAngles().y, 45.0f, 0.01f);
  world().Step(kStep);
  EXPECT_NEAR(liquid.transform().localEulerAngles().x, 335.0f, 0.01f);
  EXPECT_NEAR(liquid.transform().localEulerAngles().z, 0.0f, 0.01f);
  EXPECT_NEAR(swirl.transform().localEulerAngles().y, 90.0f, 0.01f);

  // Within the limit it levels fully: 10 degrees of holder tilt, 350 after one frame.
  bowl.transform().SetLocalEulerAngles({0, 0, 10});
  // Starting from zero leaves only 10 degrees to cover, less than both the 26 degree step and the
  // 25 degree limit, so one frame is enough.
  liquid.transform().SetLocalEulerAngles({0, 0, 0});
  world().Step(kStep);
  EXPECT_NEAR(liquid.transform().localEulerAngles().z, 350.0f, 0.01f);
}

TEST_F(MotionTest, AFurnitureAreaIncludesItsBoundsAndNothingPast) {
  Node& spot = Node::Create("spot");
  // Away from the origin, so bounds taken as world coordinates instead of offsets from the node
  // would fail the first probe.
  spot.transform().SetPosition({1.5f, 2.0f, 0});
  const auto& area = spot.AddComponent<FurnitureArea>();
  const Vec3 p = spot.transform().position();
  struct Probe {
    Vec3 point;
    bool inside;
  };
  // The edge probes depend on how the bound is computed. In float, 1.5 + 0.1 - 1.5 comes out
  // slightly above 0.1, so an exact comparison of the difference with 0.1 would put the right edge
  // outside, while comparing with position + 0.1 keeps it inside.
  for (const Probe& probe : std::vector<Probe>{
           {p, true},
           {{p.x + 0.1f, p.y, 0}, true},
           {{p.x + 0.1001f, p.y, 0}, false},
           {{p.x - 0.1f, p.y - 0.05f, 0}, true},
           {{p.x - 0.1001f, p.y, 0}, false},
           {{p.x, p.y + 0.0501f, 0}, false},
       }) {
    EXPECT_EQ(area.IsInside(probe.point), probe.inside)
        << probe.point.x - p.x << ", " << probe.point.y - p.y;
  }
}

}  // namespace
}  // namespace game::testing
