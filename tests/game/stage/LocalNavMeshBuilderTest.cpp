/*
 * Checks navigation baking from ground boxes: where the baked volume sits, how paths bend round
 * gaps, and when a new mesh replaces the old one. The tests lay ground tiles in a world, start the
 * builder's update routine and step frames until it ends, then query walkability and paths by
 * cell. Passing true to the update spreads it over frames, while false completes it inside the
 * call. Ground must be laid before the request that is meant to pick it up.
 */
#include "game/stage/LocalNavMeshBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../data/PlayerDataFixture.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshRegistry.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/TileField.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

class NavMeshTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    builder = &Node::Create("navigation").AddComponent<LocalNavMeshBuilder>();
  }

  // A floor tile's ground box on the cell.
  Node& Ground(GridCell cell) {
    Node& node = Node::Create("ground");
    node.transform().SetPosition(FieldGrid::CellToWorld(cell, TileField::kTileHeight));
    node.AddComponent<engine::BoxCollider>().SetSize({1.5f, 0.06f, 1.5f});
    node.AddComponent<engine::NavMeshSourceTag>();
    return node;
  }

  // Steps until the routine is over, letting each bake finish before the frame that takes it.
  void RunToEnd(engine::RoutineHandle routine) {
    // The cap of 20 frames turns a routine that never ends into a failed expectation instead of a
    // hang. Waiting for the bake before each step keeps the frame count independent of how fast
    // the bake runs.
    for (int frame = 0; frame < 20 && world.routines().IsRunning(routine); ++frame) {
      builder->WaitForBake();
      world.Step(1.0 / 60.0);
    }
    EXPECT_FALSE(world.routines().IsRunning(routine));
  }

  engine::World world;
  // Not owned: the component lives on a node of the world, so a test that destroys that node must
  // also clear this pointer.
  LocalNavMeshBuilder* builder = nullptr;
};

// A tenth of the size is 8 across and 2 up, and the centre snaps down to a multiple of it: 13
// gives 8, 1 gives 0, and -3 gives -8, not 0.
TEST_F(NavMeshTest, TheBakedVolumeFollowsTheBuilderInTenthsOfItsSize) {
  builder->transform().SetPosition({13, 1, -3});
  const engine::Bounds bounds = builder->BakeBounds();
  EXPECT_EQ(bounds.center(), Vec3(8, 0, -8));
  EXPECT_EQ(bounds.size(), Vec3(80, 20, 80));
}

TEST_F(NavMeshTest, PathsGoAroundTheCornerOfAnLShapedField) {
  for (int x = 0; x < 4; ++x) Ground({x, 0});
  for (int y = 1; y < 4; ++y) Ground({0, y});
  RunToEnd(builder->StartRoutine(builder->UpdateNavMesh(true)));
  ASSERT_NE(builder->navData(), nullptr);

  const Vec3 east = FieldGrid::CellToWorld({3, 0});
  const Vec3 north = FieldGrid::CellToWorld({0, 3});
  EXPECT_TRUE(builder->IsWalkable(east));
  EXPECT_FALSE(builder->IsWalkable(FieldGrid::CellToWorld({2, 2})));
  const std::vector<Vec3> path = builder->FindPath(east, north);
  // Two points would be a single straight segment, so a third proves there is a turn.
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the empty corner";
  EXPECT_NEAR(glm::distance(path.front(), east), 0.0f, 0.1f);
  EXPECT_NEAR(glm::distance(path.back(), north), 0.0f, 0.1f);
  // Only the inner points are checked, since both ends lie far out on the arms.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    EXPECT_LT(path[i].x + path[i].z, 2.5f) << "the path turns at the inner corner";
  }
  // A goal off the mesh yields an empty path, not a path to the nearest walkable spot.
  EXPECT_TRUE(builder->FindPath(east, FieldGrid::CellToWorld({3, 3})).empty());
}

TEST_F(NavMeshTest, AFieldCellAddedAtRunTimeIsWalkableOnceTheRefreshEnds) {
  game::RegisterGameTemplateReaders();
  engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
  Node& decor = Node::Create("decor");
  TileField::WorkPlaceList works;
  TileField field(TileFieldArt::LoadShipped(world.resources(), CATTOWN_ASSETS), decor, works);
  field.LoadColorMap();
  field.SetFieldAll();
  RunToEnd(builder->StartRoutine(builder->UpdateNavMesh(true)));
  const Vec3 added = FieldGrid::CellToWorld({4, 1});
  EXPECT_TRUE(builder->IsWalkable(FieldGrid::CellToWorld({1, 1})));
  EXPECT_FALSE(builder->IsWalkable(added));

  // The map grows by a level, as an expansion does.
  DataManager::Instance().Data().mapLevel = 2;
  field.LoadColorMap();
  field.SetFieldAll();
  const engine::RoutineHandle refresh = builder->StartRoutine(builder->UpdateNavMesh(true));
  EXPECT_TRUE(world.routines().IsRunning(refresh));
  // The old mesh keeps answering queries until the refresh is applied.
  EXPECT_FALSE(builder->IsWalkable(added));
  RunToEnd(refresh);
  EXPECT_TRUE(builder->IsWalkable(added));
  EXPECT_FALSE(builder->FindPath(FieldGrid::CellToWorld({0, 0}), added).empty());
}

TEST_F(NavMeshTest, RequestsDuringABakeAreServedByOneMoreBakeOfTheNewestGround) {
  Ground({0, 0});
  const engine::RoutineHandle first = builder->StartRoutine(builder->UpdateNavMesh(true));
  Ground({1, 0});
  const engine::RoutineHandle second = builder->StartRoutine(builder->UpdateNavMesh(true));
  Ground({2, 0});
  const engine::RoutineHandle third = builder->StartRoutine(builder->UpdateNavMesh(true));
  // Each start runs its routine at once up to its first wait. The first request begins a bake, and
  // the other two only mark newer ground as wanted.
  EXPECT_EQ(builder->bakesStarted(), 1);
  RunToEnd(first);
  EXPECT_FALSE(world.routines().IsRunning(second));
  EXPECT_FALSE(world.routines().IsRunning(third));
  // Three requests cost two bakes: one for the first tile alone, and one shared by the second and
  // third requests that sees all three tiles.
  EXPECT_EQ(builder->bakesStarted(), 2);
  EXPECT_EQ(builder->appliedBake(), builder->requestedBake());
  EXPECT_TRUE(builder->IsWalkable(FieldGrid::CellToWorld({2, 0})));

  // At once, within the call, after the bake that was running.
  Ground({3, 0});
  builder->StartRoutine(builder->UpdateNavMesh(true));
  Ground({4, 0});
  // No frame is stepped after this call, so the new tile can be walkable only if the call itself
  // waited out the running bake and then baked again.
  builder->StartRoutine(builder->UpdateNavMesh(false));
  EXPECT_TRUE(builder->IsWalkable(FieldGrid::CellToWorld({4, 0})));
  EXPECT_FALSE(builder->IsBaking());
}

TEST_F(NavMeshTest, TheMeshInUseIsTheOneAgentsWalkOn) {
  EXPECT_EQ(engine::NavMeshRegistry::Active(), builder->navData());
  for (int x = 0; x < 3; ++x) Ground({x, 0});
  RunToEnd(builder->StartRoutine(builder->UpdateNavMesh(true)));
  ASSERT_NE(builder->navData(), nullptr);
  EXPECT_EQ(engine::NavMeshRegistry::Active(), builder->navData());
  // Disabling the builder must withdraw its mesh from the registry, or agents would still find it
  // there.
  builder->SetEnabled(false);
  EXPECT_EQ(engine::NavMeshRegistry::Active(), nullptr) << "a gone mesh is never walked on";
}

TEST_F(NavMeshTest, ABakeOutlivingItsStageChangesNothing) {
  Node& caller = Node::Create("caller");
  struct Caller : engine::Component {};
  auto& owner = caller.AddComponent<Caller>();
  for (int x = 0; x < 6; ++x) Ground({x, 0});
  // The routine runs on another node's component, so destroying the builder does not stop it along
  // with its owner. It has to notice the loss and end by itself.
  const engine::RoutineHandle refresh = owner.StartRoutine(builder->UpdateNavMesh(true));
  world.Destroy(builder->node());
  builder = nullptr;
  // Plain steps replace RunToEnd here, because that helper calls the builder, which is gone.
  world.Step(1.0 / 60.0);
  world.Step(1.0 / 60.0);
  EXPECT_FALSE(world.routines().IsRunning(refresh));
}

}  // namespace
}  // namespace game::testing
