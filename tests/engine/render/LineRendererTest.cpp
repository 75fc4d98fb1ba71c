/*
 * Builds line strips and checks the mesh that comes out: where the vertices lie, how width and
 * colour run along the line, and which way the triangles face. The strip is turned towards a
 * camera, so PrepareForDraw must be called with that camera after the line is changed and before
 * its mesh is read. The fixture provides the world and one camera at z = -10.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Color;
using engine::LineRenderer;
using engine::Mesh;
using engine::Node;
using engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Every triangle is counter-clockwise as the camera at eye sees it.
void ExpectFacing(const Mesh& mesh, const Vec3& eye) {
  // The cross product takes c before b because the axes are left-handed: x right, y up, z away
  // from the viewer. Being strictly above 0, the check also fails a triangle without area.
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec3& a = mesh.positions[mesh.indices[i]];
    const Vec3& b = mesh.positions[mesh.indices[i + 1]];
    const Vec3& c = mesh.positions[mesh.indices[i + 2]];
    EXPECT_GT(glm::dot(glm::cross(c - a, b - a), eye - a), 0.0f) << "triangle " << i / 3;
  }
}

class LineRendererTest : public ::testing::Test {
 protected:
  LineRendererTest() : camera(Node::Create("Eye").AddComponent<engine::Camera>()) {
    camera.transform().SetPosition({2, 0, -10});
  }

  // Must stay above camera: members are initialised in this order, and the camera's node needs a
  // world to be created in.
  engine::World world;
  engine::Camera& camera;
};

TEST_F(LineRendererTest, StripWidthAndColourRunFromStartToEnd) {
  LineRenderer& line = Node::Create("Line").AddComponent<LineRenderer>();
  // The uneven spacing is deliberate to the result: the middle point is 1 of 4 units along, so its
  // width is 0.2 + 0.4 / 4 = 0.3, where counting points would give 0.4.
  line.SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  line.SetWidth(0.2f, 0.6f);
  line.SetColors(Color(255, 0, 0, 255), Color(0, 0, 255, 55));
  line.PrepareForDraw(camera);
  const Mesh& strip = *line.mesh();
  // Two vertices a point and two triangles a segment.
  ASSERT_EQ(strip.positions.size(), 6u);
  EXPECT_EQ(strip.triangleCount(), 4u);
  ExpectFacing(strip, camera.transform().position());

  // Facing a camera straight in front, the strip is spread along y.
  const float widths[] = {0.2f, 0.3f, 0.6f};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Vec3 p = line.positions()[i];
    ExpectNear(strip.positions[2 * i], p - Vec3(0, widths[i] / 2, 0));
    ExpectNear(strip.positions[2 * i + 1], p + Vec3(0, widths[i] / 2, 0));
  }
  EXPECT_EQ(strip.colors.front(), Color(255, 0, 0, 255));
  EXPECT_EQ(strip.colors[2], Color(191, 0, 64, 205));  // a quarter of the way
  EXPECT_EQ(strip.colors.back(), Color(0, 0, 255, 55));
  EXPECT_TRUE(line.material()->transparent);
}

TEST_F(LineRendererTest, CornersKeepTheWidthFromBothSegments) {
  LineRenderer& line = Node::Create("Line").AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  line.SetWidth(0.4f);
  camera.SetOrthographic(true);
  line.PrepareForDraw(camera);
  const Mesh& strip = *line.mesh();
  ExpectFacing(strip, camera.transform().position());
  // Both corner vertices lie 0.2 away from the line of either segment.
  for (std::size_t v : {2u, 3u}) {
    // Vertices 2 and 3 belong to the middle point. They sit on the corner's diagonal, about 0.28
    // from the point itself, which keeps the strip 0.4 wide on both sides of the bend.
    EXPECT_NEAR(std::fabs(strip.positions[v].y), 0.2f, 1e-4f);
    EXPECT_NEAR(std::fabs(strip.positions[v].x - 2.0f), 0.2f, 1e-4f);
  }
}

TEST_F(LineRendererTest, LocalPointsStayInTheNodesSpace) {
  Node& node = Node::Create("Line");
  node.transform().SetPosition({5, 0, 3});
  LineRenderer& line = node.AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {1, 0, 0}});
  line.SetWidth(0.5f);

  line.PrepareForDraw(camera);
  EXPECT_TRUE(line.verticesInWorldSpace());
  // World space is the default: the node's position of (5, 0, 3) leaves the points where they were
  // given.
  ExpectNear(line.mesh()->bounds().min, {0, -0.25f, 0});

  line.SetUseWorldSpace(false);
  line.PrepareForDraw(camera);
  EXPECT_FALSE(line.verticesInWorldSpace());
  // The bounds stay the same, now in the node's space: the mesh must not have the node's position
  // baked in.
  ExpectNear(line.mesh()->bounds().min, {0, -0.25f, 0});
  ExpectNear(line.mesh()->bounds().max, {1, 0.25f, 0});
  // The camera sits behind and to the right in the node's space too.
  ExpectFacing(*line.mesh(), node.transform().InverseTransformPoint(camera.transform().position()));

  // Too few points draw nothing.
  line.SetPositions({{0, 0, 0}});
  line.PrepareForDraw(camera);
  // The mesh is still there but emptied, so the strip of the earlier points does not linger.
  EXPECT_EQ(line.mesh()->triangleCount(), 0u);
}

}  // namespace
