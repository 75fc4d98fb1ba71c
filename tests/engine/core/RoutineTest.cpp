/*
 * Checks when coroutine routines resume, in what order, and what ends them. Tests start routines
 * on a Host component, step the World by a fixed time, and look at a flag or at the log list to
 * see what has run. The part before a routine's first wait runs inside StartRoutine, and the later
 * parts run inside Step. Routines keep references to flags and lists of the test, so those must
 * outlive any step that can still resume the routine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::Node;
using engine::Routine;
using engine::Wait;
using engine::World;

class Host : public engine::Component {};

class RoutineTest : public ::testing::Test {
 protected:
  // Steps until the flag turns on; returns the frame it did, or -1.
  int FramesUntil(const bool& flag, double dt, int limit = 100) {
    // Frames count from 1, so a wait that ends in the very first Step gives 1. The limit turns a
    // routine that never resumes into a failed expectation instead of an endless loop.
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step(dt);
      if (flag) return frame;
    }
    return -1;
  }

  World world;
  // Must stay below world, since members are initialized in declaration order and the node needs a
  // living world.
  Host& host = Node::Create("host").AddComponent<Host>();
  std::vector<std::string> log;
};

// The wait is taken by value and so lives in the coroutine frame, while flag remains the caller's
// variable and must exist until the routine has ended.
Routine SetAfter(Wait wait, bool& flag) {
  co_await wait;
  flag = true;
}

// Sums of 0.1 or 1.0 / 60 are not exact in a double, yet each wait must end on the frame plain
// arithmetic gives: 1 s at 60 fps on frame 60, not 61. Even zero seconds takes one Step, as no
// wait ends inside StartRoutine. The cases share one world, so later ones also show that a wait
// counts from its own start and not from time zero.
TEST_F(RoutineTest, WaitsResumeOnTheRightFrame) {
  struct Case {
    const char* name;
    Wait wait;
    double dt;
    int frame;
  };
  const Case cases[] = {
      {"0.5 s at dt 0.1", Wait::Seconds(0.5), 0.1, 5},
      {"1 s at 60 fps", Wait::Seconds(1.0), 1.0 / 60, 60},
      {"0.3 s at dt 0.1", Wait::Seconds(0.3), 0.1, 3},
      {"zero seconds", Wait::Seconds(0), 0.1, 1},
      {"next frame", Wait::NextFrame(), 0.1, 1},
      {"three frames", Wait::Frames(3), 0.5, 3},
      {"end of frame", Wait::EndOfFrame(), 0.1, 1},
  };
  for (const Case& c : cases) {
    bool done = false;
    host.StartRoutine(SetAfter(c.wait, done));
    EXPECT_FALSE(done) << c.name;
    EXPECT_EQ(FramesUntil(done, c.dt), c.frame) << c.name;
  }
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleAndRealSecondsDoNot) {
  world.clock().SetTimeScale(0.5);
  bool game = false, real = false;
  host.StartRoutine(SetAfter(Wait::Seconds(0.5), game));
  host.StartRoutine(SetAfter(Wait::RealSeconds(0.5), real));
  EXPECT_EQ(FramesUntil(real, 0.1), 5);
  EXPECT_FALSE(game);
  EXPECT_EQ(FramesUntil(game, 0.1), 5);
}

// The counter rises before each Step, so a condition is tested against the new value in the same
// frame: the While wait ends in frame 2 and the Until wait in frame 3.
TEST_F(RoutineTest, UntilAndWhileConditions) {
  int counter = 0;
  bool until = false, whileDone = false;
  host.StartRoutine(SetAfter(Wait::Until([&] { return counter >= 3; }), until));
  host.StartRoutine(SetAfter(Wait::While([&] { return counter < 2; }), whileDone));
  for (int frame = 1; frame <= 4; ++frame) {
    ++counter;
    world.Step(0.1);
    EXPECT_EQ(whileDone, counter >= 2) << frame;
    EXPECT_EQ(until, counter >= 3) << frame;
  }
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await Wait::Seconds(0.2);
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await Child(log);
  log.push_back("parent after child");
  co_await Wait::NextFrame();
  log.push_back("parent end");
}

// The child's 0.2 s are over in the second Step, and the parent goes on within that same Step
// rather than a frame later. Its own NextFrame wait then takes the third.
TEST_F(RoutineTest, ARoutineRunsAnotherAndWaitsForIt) {
  host.StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}))
      << "a started routine runs at once up to its first wait";
  world.Step(0.1);
  EXPECT_EQ(log.size(), 2u);
  world.Step(0.1);
  EXPECT_EQ(log.back(), "parent after child");
  world.Step(0.1);
  EXPECT_EQ(log.back(), "parent end");
  EXPECT_EQ(world.routines().Count(), 0u);
}

Routine WaitFor(engine::RoutineHandle other, bool& flag) {
  co_await other;
  flag = true;
}

// The first routine ends in the second Step. Whether the waiting one resumes in that Step or the
// next is left open, as second is checked only after the third.
TEST_F(RoutineTest, ARoutineWaitsForTheHandleOfAnother) {
  bool first = false, second = false;
  auto handle = host.StartRoutine(SetAfter(Wait::Frames(2), first));
  host.StartRoutine(WaitFor(handle, second));
  world.Step(0.1);
  EXPECT_FALSE(second);
  world.Step(0.1);
  EXPECT_TRUE(first);
  world.Step(0.1);
  EXPECT_TRUE(second);
}

// The name is taken by value because the routine outlives the call: a reference to the caller's
// temporary string would dangle after the first wait. The loop never ends, so the routine has to
// be stopped or go with its owner.
Routine Tag(std::vector<std::string>& log, std::string name) {
  for (;;) {
    co_await Wait::NextFrame();
    log.push_back(name);
  }
}

// Start order holds across components: a and c belong to one host and b to the other, yet b
// resumes between them.
TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
  auto& other = Node::Create("other").AddComponent<Host>();
  other.StartRoutine(Tag(log, "a"));
  host.StartRoutine(Tag(log, "b"));
  other.StartRoutine(Tag(log, "c"));
  world.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

Routine TagAfter(Wait wait, std::vector<std::string>& log, std::string name) {
  co_await wait;
  log.push_back(name);
}

// Each kind of wait is kept in its own queue; resumes of one frame still follow start order.
TEST_F(RoutineTest, WaitsOfEveryKindResumeInStartOrder) {
  // The counter is 1 in the first Step and 2 in the second, where two frames and 0.2 s are also
  // reached, so five waits fall due together. Only "next" is due in the first Step, which is why
  // it logs first although it was started last.
  int counter = 0;
  host.StartRoutine(TagAfter(Wait::Frames(2), log, "frames"));
  host.StartRoutine(TagAfter(Wait::Until([&] { return counter == 2; }), log, "until"));
  host.StartRoutine(TagAfter(Wait::Seconds(0.2), log, "seconds"));
  host.StartRoutine(TagAfter(Wait::While([&] { return counter < 2; }), log, "while"));
  host.StartRoutine(TagAfter(Wait::RealSeconds(0.2), log, "real"));
  host.StartRoutine(TagAfter(Wait::NextFrame(), log, "next"));
  ++counter;
  world.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"next"}));
  ++counter;
  world.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"next", "frames", "until", "seconds", "while", "real"}));
}

// A routine's place is reused once it ends; what the ended one waited for must not wake the next.
TEST_F(RoutineTest, AStoppedRoutineIsNotResumedThroughItsOldWait) {
  // This wait would fall due in the first Step and the later one's only in the fifth. If the old
  // wait woke the reused place, "later" would already be logged after the first two steps.
  auto first = host.StartRoutine(TagAfter(Wait::Seconds(0.1), log, "stopped"));
  host.StopRoutine(first);
  host.StartRoutine(TagAfter(Wait::Seconds(0.5), log, "later"));
  world.Step(0.1);
  world.Step(0.1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.routines().Count(), 1u);
  for (int i = 0; i < 3; ++i) world.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"later"}));
}

class StartsInUpdate : public engine::Component {
 public:
  bool* flag = nullptr;

 protected:
  // Update comes before the frame's routines are resumed, so a wait of zero seconds begun here
  // could seem due at once. started_ takes the truth of the returned handle, so a refused start is
  // tried again in the next frame.
  void Update() override {
    if (flag && !started_)
      started_ = static_cast<bool>(StartRoutine(SetAfter(Wait::Seconds(0), *flag)));
  }

 private:
  bool started_ = false;
};

TEST_F(RoutineTest, AWaitBegunBeforeTheRoutinesOfAFrameLastsAtLeastOneFrame) {
  bool done = false;
  Node::Create("starter").AddComponent<StartsInUpdate>().flag = &done;
  world.Step(0.1);
  EXPECT_FALSE(done) << "started in this frame's Update, it waits into the next frame";
  world.Step(0.1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopsByHandleOnDestroyAndOnDeactivation) {
  auto& second = Node::Create("second").AddComponent<Host>();
  auto& third = Node::Create("third").AddComponent<Host>();
  auto byHandle = host.StartRoutine(Tag(log, "handle"));
  second.StartRoutine(Tag(log, "destroyed"));
  third.StartRoutine(Tag(log, "deactivated"));
  host.StartRoutine(Tag(log, "kept"));
  host.StopRoutine(byHandle);
  // The node itself goes only at the end of the frame, but its routine must already be silent in
  // the first Step, as the log holds nothing but "kept".
  engine::Destroy(second.node());
  third.node().SetActive(false);
  world.Step(0.1);
  world.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"kept", "kept"}));
  EXPECT_FALSE(world.routines().IsRunning(byHandle));
  third.node().SetActive(true);
  world.Step(0.1);
  EXPECT_EQ(log.size(), 3u) << "reactivating does not bring a stopped routine back";
}

// The handle is taken by reference because it does not exist until StartRoutine has returned. The
// first wait gives the test time to assign it before it is read here.
Routine StopSelf(Host& host, engine::RoutineHandle& self, std::vector<std::string>& log) {
  co_await Wait::NextFrame();
  host.StopRoutine(self);
  log.push_back("after stop");  // a routine that stops itself runs on to its next wait
  co_await Wait::NextFrame();
  log.push_back("never");
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  engine::RoutineHandle self;
  self = host.StartRoutine(StopSelf(host, self, log));
  world.Step(0.1);
  world.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

// The wait comes first so that the exception is thrown inside Step and not inside StartRoutine.
Routine Throws() {
  co_await Wait::NextFrame();
  throw std::runtime_error("kaboom");
}

// The child's exception does not pass through co_await: for the parent the child has simply ended,
// and the next line runs.
Routine ParentOfThrower(std::vector<std::string>& log) {
  co_await Throws();
  log.push_back("parent goes on");
}

// In the first Step the lone thrower ends, "other" logs, and the parent goes on right after its
// child has thrown. The second Step adds only "other" again.
TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndNamesItsOwner) {
  engine::LogCapture capture;
  host.StartRoutine(Throws());
  host.StartRoutine(Tag(log, "other"));
  host.StartRoutine(ParentOfThrower(log));
  world.Step(0.1);
  world.Step(0.1);
  EXPECT_TRUE(capture.Contains("host"));
  EXPECT_TRUE(capture.Contains("kaboom"));
  EXPECT_EQ(log, (std::vector<std::string>{"other", "parent goes on", "other"}));
}

// A refused start shows as a handle that tests false and a log line, not as an exception.
TEST_F(RoutineTest, NotStartedOnAnInactiveNode) {
  engine::LogCapture capture;
  host.node().SetActive(false);
  bool done = false;
  EXPECT_FALSE(host.StartRoutine(SetAfter(Wait::NextFrame(), done)));
  EXPECT_TRUE(capture.Contains("not on an active node"));
}

}  // namespace
