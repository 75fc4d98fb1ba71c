#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshRegistry.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Node;
using engine::Vec3;

constexpr double kDt = 1.0 / 60.0;
constexpr float kCell = 1.5f;

Vec3 CellCentre(int x, int y) {
  return {kCell * static_cast<float>(x), 0.0f, kCell * static_cast<float>(y)};
}

// An L of floor tiles: four cells east along x, four north along z, sharing (0, 0); plus a tile
// of its own at (3, 3) that nothing joins.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int x = 0; x < 4; ++x) AddFloor(x, 0);
    for (int y = 1; y < 4; ++y) AddFloor(0, y);
    AddFloor(3, 3);
    Bake();
    agent = &Node::Create("cat").AddComponent<NavMeshAgent>();
    agent->speed = 2.0f;
    agent->acceleration = 8.0f;
  }
  void TearDown() override { engine::NavMeshRegistry::Withdraw(mesh.get()); }

  void AddFloor(int x, int y) {
    Node& node = Node::Create("floor");
    node.transform().SetPosition(CellCentre(x, y) + Vec3(0.0f, -0.03f, 0.0f));
    node.AddComponent<engine::BoxCollider>().SetSize({kCell, 0.06f, kCell});
    node.AddComponent<engine::NavMeshSourceTag>();
    floors[{x, y}] = &node;
  }

  // Bakes the floor as it is and makes that the mesh agents walk on; the old mesh is freed.
  void Bake() {
    std::vector<engine::NavMeshBuildSource> sources;
    engine::NavMeshSourceTag::Collect(sources);
    auto result =
        engine::NavMeshBaker::Bake(sources, {}, engine::Bounds{{-10, -5, -10}, {20, 5, 20}});
    ASSERT_TRUE(result.data) << result.error;
    engine::NavMeshRegistry::SetActive(result.data.get());
    mesh = std::move(result.data);
  }

  bool OnFloor(const Vec3& p) const {
    for (const auto& [cell, node] : floors) {
      if (!node->activeInHierarchy()) continue;
      const Vec3 c = CellCentre(cell.first, cell.second);
      if (std::abs(p.x - c.x) <= kCell / 2 && std::abs(p.z - c.z) <= kCell / 2) return true;
    }
    return false;
  }

  Vec3 Position() const { return agent->transform().position(); }

  // Steps until the agent is within its stopping distance; the frames taken, or -1. Every frame's
  // position must lie on the floor.
  int WalkToEnd(int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      world.Step(kDt);
      EXPECT_TRUE(OnFloor(Position()))
          << "frame " << frame << " at " << Position().x << ", " << Position().z;
      if (agent->remainingDistance() <= agent->stoppingDistance) return frame;
    }
    return -1;
  }

  engine::World world;
  std::map<std::pair<int, int>, Node*> floors;
  std::unique_ptr<engine::NavMeshData> mesh;
  NavMeshAgent* agent = nullptr;
};

float PathLength(const std::vector<Vec3>& corners) {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

TEST_F(NavMeshAgentTest, APathGoesRoundTheInnerCorner) {
  agent->transform().SetPosition(CellCentre(3, 0));
  const Vec3 goal = CellCentre(0, 3);
  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath(goal, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::Complete);
  ASSERT_GE(path.corners().size(), 3u) << "a straight line would cross the empty corner";
  EXPECT_LT(glm::distance(path.corners().front(), CellCentre(3, 0)), 0.1f);
  EXPECT_LT(glm::distance(path.corners().back(), goal), 0.1f);
  for (std::size_t i = 1; i + 1 < path.corners().size(); ++i) {
    EXPECT_LT(path.corners()[i].x + path.corners()[i].z, 2.5f) << "it turns at the inner corner";
  }
  EXPECT_FALSE(agent->hasPath()) << "calculating walks nowhere";
  ASSERT_TRUE(agent->SetPath(path));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_EQ(agent->steeringTarget(), path.corners()[1]);
  world.Step(kDt);
  EXPECT_GT(glm::length(agent->velocity()), 0.0f);
}

TEST_F(NavMeshAgentTest, ItArrivesWithinItsStoppingDistanceInTimeAndStaysThere) {
  struct Case {
    float speed;
    float stoppingDistance;
    bool autoBraking;
  };
  const Case cases[] = {
      {2.0f, 0.0f, true}, {2.0f, 0.1f, true}, {1.0f, 0.35f, true}, {3.5f, 0.1f, false}};
  const Vec3 goal = CellCentre(0, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", stopping distance "
                                      << c.stoppingDistance << ", braking " << c.autoBraking);
    ASSERT_TRUE(agent->Warp(CellCentre(3, 0)));
    agent->speed = c.speed;
    agent->stoppingDistance = c.stoppingDistance;
    agent->autoBraking = c.autoBraking;
    ASSERT_TRUE(agent->SetDestination(goal));
    // At its speed, with time to speed up and brake, and a few frames to spare.
    const float length = PathLength(agent->path().corners());
    const double seconds = length / c.speed + 2.0 * c.speed / agent->acceleration;
    const int bound = static_cast<int>(std::ceil(seconds / kDt)) + 5;
    const int frames = WalkToEnd(bound);
    ASSERT_GT(frames, 0) << "not there within " << bound << " frames";
    EXPECT_GE(frames, static_cast<int>((length - c.stoppingDistance) / c.speed / kDt))
        << "faster than its speed";
    EXPECT_LE(glm::distance(Position(), goal), c.stoppingDistance + 0.05f);

    // Arrived, it stays, and still reads as arrived.
    const Vec3 there = Position();
    for (int i = 0; i < 30; ++i) world.Step(kDt);
    EXPECT_LT(glm::distance(Position(), there), 1e-4f);
    EXPECT_EQ(agent->velocity(), Vec3(0.0f));
    EXPECT_LE(agent->remainingDistance(), c.stoppingDistance);
  }
}

TEST_F(NavMeshAgentTest, TheSteeringTargetIsTheNextCornerAllTheWay) {
  agent->transform().SetPosition(CellCentre(3, 0));
  ASSERT_TRUE(agent->SetDestination(CellCentre(0, 3)));
  const std::vector<Vec3> corners = agent->path().corners();
  std::set<std::size_t> seen;
  for (int frame = 0; frame < 600 && agent->remainingDistance() > 0.0f; ++frame) {
    const Vec3 target = agent->steeringTarget();
    std::size_t index = 0;
    while (index < corners.size() && corners[index] != target) ++index;
    ASSERT_LT(index, corners.size()) << "the steering target is always a corner";
    if (!seen.empty()) {
      EXPECT_GE(index, *seen.rbegin()) << "corners are taken in order";
    }
    seen.insert(index);
    world.Step(kDt);
  }
  EXPECT_EQ(seen.size(), corners.size() - 1) << "every corner after the start is steered for";
}

TEST_F(NavMeshAgentTest, StoppedItHoldsItsPathAndResumedItWalksOn) {
  agent->transform().SetPosition(CellCentre(3, 0));
  ASSERT_TRUE(agent->SetDestination(CellCentre(0, 0)));
  for (int i = 0; i < 20; ++i) world.Step(kDt);
  const Vec3 held = Position();
  const float left = agent->remainingDistance();
  agent->isStopped = true;
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  EXPECT_EQ(Position(), held);
  EXPECT_EQ(agent->velocity(), Vec3(0.0f));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), left);

  agent->isStopped = false;
  EXPECT_GT(WalkToEnd(300), 0);
  EXPECT_LT(glm::distance(Position(), CellCentre(0, 0)), 0.05f);

  // Switched off, it forgets the path; switched on again, it has none until it is given one.
  engine::LogCapture log;
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->SetDestination(CellCentre(3, 0)));
  EXPECT_TRUE(log.Contains("the agent is switched off"));
  agent->SetEnabled(true);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(agent->SetDestination(CellCentre(3, 0)));
}

TEST_F(NavMeshAgentTest, WarpPutsItOnTheMeshOrLeavesItWhereItIs) {
  agent->transform().SetPosition(CellCentre(3, 0));
  ASSERT_TRUE(agent->SetDestination(CellCentre(0, 3)));
  ASSERT_TRUE(agent->Warp(CellCentre(0, 2) + Vec3(0.1f, 0.3f, 0.0f)));
  EXPECT_LT(glm::distance(Position(), CellCentre(0, 2) + Vec3(0.1f, 0.0f, 0.0f)), 0.05f);
  EXPECT_FALSE(agent->hasPath());
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  EXPECT_LT(glm::distance(Position(), CellCentre(0, 2) + Vec3(0.1f, 0.0f, 0.0f)), 0.05f);

  const Vec3 before = Position();
  EXPECT_FALSE(agent->Warp(CellCentre(2, 2)));
  EXPECT_EQ(Position(), before);
  // From there it walks as from anywhere.
  EXPECT_TRUE(agent->SetDestination(CellCentre(0, 0)));
  EXPECT_GT(WalkToEnd(300), 0);
}

TEST_F(NavMeshAgentTest, NoRouteMeansNoMoveAndOneLogLineUntilARouteWorks) {
  agent->transform().SetPosition(CellCentre(3, 0));
  // It steps onto the surface first.
  world.Step(kDt);
  const Vec3 start = Position();
  EXPECT_LT(glm::distance(start, CellCentre(3, 0)), 0.05f);
  engine::LogCapture log;
  struct Case {
    Vec3 target;
    const char* reason;
  };
  const Case cases[] = {
      {CellCentre(3, 3), "nothing joins it to the goal"},
      {CellCentre(2, 2), "the goal lies off the navigation mesh"},
      {CellCentre(30, 30), "the goal lies off the navigation mesh"},
  };
  for (const Case& c : cases) {
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath(c.target, path)) << c.reason;
    EXPECT_EQ(path.status(), NavMeshPathStatus::Invalid) << c.reason;
    EXPECT_TRUE(path.corners().empty()) << c.reason;
    EXPECT_FALSE(agent->SetPath(path)) << c.reason;
    EXPECT_FALSE(agent->SetDestination(c.target)) << c.reason;
    EXPECT_FALSE(agent->hasPath()) << c.reason;
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity())
        << "no route must never read as arrived";
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_EQ(Position(), start) << c.reason;
  }
  ASSERT_EQ(log.Lines().size(), 1u) << "one line for the whole wait";
  EXPECT_TRUE(log.Contains("nothing joins it to the goal"));
  EXPECT_TRUE(log.Contains("cat (engine::NavMeshAgent)")) << "the line names the agent";

  // A route that works ends the wait; the next failure is told again.
  EXPECT_TRUE(agent->SetDestination(CellCentre(0, 0)));
  EXPECT_FALSE(agent->SetDestination(CellCentre(2, 2)));
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("the goal lies off the navigation mesh"));

  // An agent off the mesh, or with no mesh at all, waits the same way.
  engine::NavMeshRegistry::Withdraw(mesh.get());
  EXPECT_TRUE(agent->SetDestination(CellCentre(3, 0)) == false);
  world.Step(kDt);
  EXPECT_EQ(Position(), start);
}

TEST_F(NavMeshAgentTest, AMeshSwappedMidWalkIsWalkedOnOrWaitedOn) {
  agent->transform().SetPosition(CellCentre(3, 0));
  const Vec3 goal = CellCentre(0, 3);
  ASSERT_TRUE(agent->SetDestination(goal));
  for (int i = 0; i < 40; ++i) world.Step(kDt);
  ASSERT_TRUE(agent->hasPath());

  // A new cell comes and the mesh is baked again while it walks: the old mesh is gone, and it
  // walks on without a jump.
  AddFloor(1, 1);
  Bake();
  Vec3 last = Position();
  const float most = agent->speed * static_cast<float>(kDt) + 0.01f;
  int frames = 0;
  while (agent->remainingDistance() > 0.0f && frames < 600) {
    world.Step(kDt);
    ++frames;
    EXPECT_LE(glm::distance(Position(), last), most) << "frame " << frames;
    last = Position();
  }
  EXPECT_LT(glm::distance(Position(), goal), 0.05f);

  // A path searched before a swap is searched again when it is handed over.
  NavMeshPath old;
  ASSERT_TRUE(agent->CalculatePath(CellCentre(3, 0), old));
  Bake();
  ASSERT_TRUE(agent->SetPath(old));
  EXPECT_EQ(agent->path().goal(), CellCentre(3, 0));

  // Put somewhere else by hand while it walks, it searches on from there.
  agent->transform().SetPosition(CellCentre(0, 1));
  world.Step(kDt);
  ASSERT_TRUE(agent->hasPath());
  EXPECT_LT(glm::distance(agent->path().corners().front(), CellCentre(0, 1)), 0.1f);

  // The way back loses its far end in the next swap: it stops where it is and says so once.
  ASSERT_TRUE(agent->SetDestination(CellCentre(3, 0)));
  for (int i = 0; i < 20; ++i) world.Step(kDt);
  // Another stands idle on the new cell, which goes too: with the floor a cell away it stays
  // where it is, off the mesh.
  NavMeshAgent& idle = Node::Create("idle").AddComponent<NavMeshAgent>();
  idle.transform().SetPosition(CellCentre(1, 1));
  world.Step(kDt);
  ASSERT_TRUE(idle.isOnNavMesh());
  const Vec3 idleAt = idle.transform().position();
  engine::LogCapture log;
  floors[{3, 0}]->SetActive(false);
  floors[{2, 0}]->SetActive(false);
  floors[{1, 1}]->SetActive(false);
  Bake();
  const Vec3 before = Position();
  world.Step(kDt);
  EXPECT_LT(glm::distance(Position(), before), 0.3f) << "at most onto the new mesh's edge";
  const Vec3 held = Position();
  for (int i = 0; i < 20; ++i) world.Step(kDt);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_LT(glm::distance(Position(), held), 1e-3f);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_FALSE(idle.isOnNavMesh());
  EXPECT_EQ(idle.transform().position(), idleAt);
}

TEST_F(NavMeshAgentTest, ACopyTakesTheSettingsButNotTheWalk) {
  agent->transform().SetPosition(CellCentre(3, 0));
  agent->stoppingDistance = 0.3f;
  agent->autoBraking = false;
  ASSERT_TRUE(agent->SetDestination(CellCentre(0, 0)));
  Node& copy = Node::Instantiate(agent->node());
  const NavMeshAgent* other = copy.GetComponent<NavMeshAgent>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->speed, 2.0f);
  EXPECT_EQ(other->stoppingDistance, 0.3f);
  EXPECT_FALSE(other->autoBraking);
  EXPECT_FALSE(other->hasPath());
}

}  // namespace
