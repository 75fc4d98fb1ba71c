/*
 * Steps a World frame by frame and checks which component hooks run, in what order, and when
 * destroyed objects really go. Recorder writes each hook as "tag:hook" into the list that g_calls
 * points at; LifecycleTest owns that list, and TakeCalls empties it between steps so that each
 * expectation covers one stretch of work. Node::Create names no world, so each test has a World
 * alive before it makes nodes. The tests after the fixture's own cover work posted from another
 * thread, routines stopped during teardown, and copies placed inside their own original.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::Node;
using engine::World;

// Set while a LifecycleTest fixture is alive and null otherwise. There is no lock, so hooks that
// record must run on the test's own thread.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  // Node::Instantiate copies components, and the tag has to come along: the copy test expects
  // "copy:Awake" from the clone.
  Recorder(const Recorder&) = default;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  // The null check matters at teardown, when the world is destroyed after the list has been
  // unhooked and may still call hooks.
  void Note(const char* what) {
    if (g_calls) g_calls->push_back(tag_ + ":" + what);
  }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { g_calls = &calls; }
  // Hands over the calls since the last take and leaves the list empty. Called as a bare
  // statement, it just throws away setup noise.
  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

  // Members are destroyed in reverse order: unhook, then world, then this list.
  std::vector<std::string> calls;
  World world;
  // Declared last so it goes first: the world's teardown calls no longer reach the list.
  struct Unhook {
    ~Unhook() { g_calls = nullptr; }
  } unhook;
};

using Calls = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, before any Step. Start is held back to the first
// Step, ahead of that frame's Update, and the second Step shows it is not repeated.
TEST_F(LifecycleTest, RunsHooksInOrderAcrossFrames) {
  Node& node = Node::Create("cat");
  node.AddComponent<Recorder>();
  EXPECT_EQ(TakeCalls(), (Calls{"r:Awake", "r:OnEnable"}));
  world.Step(0.1);
  EXPECT_EQ(TakeCalls(), (Calls{"r:Start", "r:Update", "r:LateUpdate"}));
  world.Step(0.1);
  EXPECT_EQ(TakeCalls(), (Calls{"r:Update", "r:LateUpdate"}));
  world.SendApplicationFocus(false);
  world.SendApplicationQuit();
  EXPECT_EQ(TakeCalls(), (Calls{"r:Blur", "r:Quit"}));
  engine::Destroy(node);
  EXPECT_TRUE(TakeCalls().empty()) << "destroy waits for the end of the frame";
  world.Step(0.1);
  EXPECT_EQ(TakeCalls(), (Calls{"r:OnDisable", "r:OnDestroy"}))
      << "a destroyed object gets no Update in the frame it goes";
}

// Under an inactive parent a new component gets no hook, not even Awake. Activating the parent
// runs Awake and OnEnable within SetActive itself, while Start still waits for the next Step.
// Deactivating gives OnDisable alone, and later steps stay silent.
TEST_F(LifecycleTest, InactiveNodesWakeWhenActivated) {
  Node& parent = Node::Create("parent");
  parent.SetActive(false);
  Node& child = Node::Create("child", &parent);
  child.AddComponent<Recorder>();
  world.Step(0.1);
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(TakeCalls(), (Calls{"r:Awake", "r:OnEnable"}));
  world.Step(0.1);
  EXPECT_EQ(TakeCalls(), (Calls{"r:Start", "r:Update", "r:LateUpdate"}));
  parent.SetActive(false);
  EXPECT_EQ(TakeCalls(), (Calls{"r:OnDisable"}));
  world.Step(0.1);
  EXPECT_TRUE(TakeCalls().empty());
}

// The component is disabled before its first Step, so Start is still owed. It comes once the
// component is enabled again, after the second OnEnable and before the first Update.
TEST_F(LifecycleTest, DisabledComponentWaitsForStartUntilEnabled) {
  Node& node = Node::Create("n");
  auto& recorder = node.AddComponent<Recorder>();
  recorder.SetEnabled(false);
  TakeCalls();
  world.Step(0.1);
  EXPECT_TRUE(TakeCalls().empty());
  recorder.SetEnabled(true);
  world.Step(0.1);
  EXPECT_EQ(TakeCalls(), (Calls{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

// Destroying the parent marks the child at once, as IsDestroying shows, but both objects live on
// until the Step ends. After that the references node, child and recorder dangle, so only the
// handles may be asked.
TEST_F(LifecycleTest, HandlesReadAsNoneOnceTheObjectIsGone) {
  Node& node = Node::Create("n");
  Node& child = Node::Create("child", &node);
  auto& recorder = child.AddComponent<Recorder>();
  engine::Handle<Node> nodeHandle = &node;
  engine::Handle<Node> childHandle = &child;
  engine::Handle<Recorder> componentHandle = &recorder;

  engine::Destroy(node);
  EXPECT_TRUE(nodeHandle) << "still there until the end of the frame";
  EXPECT_TRUE(child.IsDestroying());
  world.Step(0.1);
  EXPECT_FALSE(nodeHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(componentHandle.Get(), nullptr);
}

// GetComponent stops finding the component as soon as Destroy is called, while OnDisable,
// OnDestroy and the removal from the node wait for the Step.
TEST_F(LifecycleTest, DestroyingAComponentKeepsItsNode) {
  Node& node = Node::Create("n");
  auto& recorder = node.AddComponent<Recorder>();
  world.Step(0.1);
  TakeCalls();
  engine::Destroy(recorder);
  EXPECT_EQ(node.GetComponent<Recorder>(), nullptr) << "a destroying component is not found";
  world.Step(0.1);
  EXPECT_EQ(TakeCalls(), (Calls{"r:OnDisable", "r:OnDestroy"}));
  EXPECT_EQ(node.ComponentCount(), 0u);
}

// Both searches begin at the node itself: b finds its own component by looking up, while a finds
// none because the component lies below it. Find takes a path relative to the node it is called
// on, whereas Path begins with the root's name.
TEST_F(LifecycleTest, FindsComponentsUpAndDownTheTree) {
  Node& root = Node::Create("root");
  Node& a = Node::Create("a", &root);
  Node& b = Node::Create("b", &a);
  auto& deep = b.AddComponent<Recorder>("deep");
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
  EXPECT_EQ(b.GetComponentInParent<Recorder>(), &deep);
  EXPECT_EQ(a.GetComponentInParent<Recorder>(), nullptr);
  EXPECT_EQ(root.Find("a/b"), &b);
  EXPECT_EQ(root.Find("a/missing"), nullptr);
  EXPECT_EQ(b.Path(), "root/a/b");
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), &deep);
  // b stays active itself but is now inactive through its parent, so the type search passes over
  // it unless the argument true lets inactive objects in.
  a.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(true), &deep);
}

TEST_F(LifecycleTest, CopiesWakeAsAWholeWithTheirOwnState) {
  Node& original = Node::Create("original");
  original.transform().SetLocalPosition({1, 2, 3});
  Node& child = Node::Create("child", &original);
  child.AddComponent<Recorder>("copy");
  // Drops the hooks of the original, so the two calls seen after Instantiate can only come from
  // the copy.
  TakeCalls();
  Node& copy = Node::Instantiate(original);
  EXPECT_EQ(TakeCalls(), (Calls{"copy:Awake", "copy:OnEnable"}));
  EXPECT_NE(&copy, &original);
  EXPECT_EQ(copy.transform().localPosition(), engine::Vec3(1, 2, 3));
  ASSERT_NE(copy.Find("child"), nullptr);
  EXPECT_NE(copy.Find("child")->GetComponent<Recorder>(), child.GetComponent<Recorder>());
}

TEST_F(LifecycleTest, FindOrCreateMakesOneInstance) {
  Recorder& first = engine::FindOrCreate<Recorder>("Shared");
  Recorder& second = engine::FindOrCreate<Recorder>("Shared");
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.node().Name(), "Shared");
}

class Thrower : public engine::Component {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

// A LateUpdate as the last recorded call shows that the other node got through its whole frame in
// spite of the exception.
TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  Node::Create("bad").AddComponent<Thrower>();
  Node::Create("good").AddComponent<Recorder>();
  engine::LogCapture log;
  world.Step(0.1);
  EXPECT_TRUE(log.Contains("Update of bad"));
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(TakeCalls().back(), "r:LateUpdate");
}

// Post only queues the work: ran is still 0 after the worker has been joined. Step then runs it on
// the calling thread, which is why a plain int is enough here.
TEST(MainThreadQueue, RunsWorkPostedFromAnotherThreadAtTheNextFrame) {
  World world;
  int ran = 0;
  std::thread worker([&] { world.mainThread().Post([&] { ++ran; }); });
  worker.join();
  EXPECT_EQ(ran, 0);
  world.Step(0.016);
  EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {

class StopsOthersOnTheWayOut : public engine::Component {};

// Its destructor calls StopRoutine when the coroutine that holds it is destroyed, so the engine
// can be asked to stop a routine while it is tearing down another.
struct StopOnDestroy {
  engine::Component* host;
  engine::RoutineHandle other;
  ~StopOnDestroy() { host->StopRoutine(other); }
};

engine::Routine Forever() {
  for (;;) co_await engine::Wait::NextFrame();
}

// The loop never exits, so guard is destroyed only with the coroutine's own frame. Both parameters
// are copied into that frame, but the component behind host must still be alive at that time.
engine::Routine GuardedForever(engine::Component* host, engine::RoutineHandle other) {
  StopOnDestroy guard{host, other};
  for (;;) co_await engine::Wait::NextFrame();
}

// The guarded routine is started between two plain ones and names the earlier one, which is then
// stopped both by StopAllRoutines and by the guard. The count must still come to exactly 0.
TEST(RoutineTeardown, ALocalThatStopsAnotherRoutineAsItGoesIsSafe) {
  World world;
  auto& host = Node::Create("host").AddComponent<StopsOthersOnTheWayOut>();
  auto other = host.StartRoutine(Forever());
  host.StartRoutine(GuardedForever(&host, other));
  host.StartRoutine(Forever());
  world.Step(0.1);
  host.StopAllRoutines();
  world.Step(0.1);
  EXPECT_EQ(world.routines().Count(), 0u);
}

// The copy's parent lies inside the tree being copied, so the copy must not take itself in. The
// first copy gets just "child", after which the original has two children. The second copy
// therefore gets two as well, though it is placed under one of them.
TEST(Instantiate, ACopyUnderItsOwnOriginalHoldsOnlyTheOriginalsTree) {
  World world;
  Node& original = Node::Create("original");
  Node::Create("child", &original);
  Node& copy = Node::Instantiate(original, &original);
  EXPECT_EQ(copy.parent(), &original);
  EXPECT_EQ(copy.ChildCount(), 1u);
  EXPECT_EQ(original.ChildCount(), 2u);
  Node& deeper = Node::Instantiate(original, original.FindChild("child"));
  EXPECT_EQ(deeper.ChildCount(), 2u) << "the child and the first copy, as they stood";
}

}  // namespace
