/*
 * Builds small node trees inside a World and checks poses against hand-worked numbers. The tests
 * set local values and read the derived world values, or the reverse, then cover reparenting,
 * Euler angles and sibling order. Comparisons allow a tolerance because rotations leave rounding
 * error.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::Node;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, WorldAndLocalRoundTripUnderARotatedScaledParent) {
  engine::World world;
  Node& parent = Node::Create("parent");
  parent.transform().SetLocalPosition({10, 0, 5});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  Node& child = Node::Create("child", &parent);
  child.transform().SetLocalPosition({1, 0, 0});

  // +X turned 90 degrees about +Y points along -Z in this left-handed space.
  ExpectNear(child.transform().position(), {10, 0, 3});
  // The offset from the parent is (2, 4, 0). Turned back by 90 degrees it is (0, 4, 2), and
  // divided by the scale of 2 it gives local (0, 2, 1).
  child.transform().SetPosition({12, 4, 5});
  ExpectNear(child.transform().position(), {12, 4, 5});
  ExpectNear(parent.transform().TransformPoint(child.transform().localPosition()), {12, 4, 5});
  ExpectNear(parent.transform().InverseTransformPoint({12, 4, 5}),
             child.transform().localPosition());

  child.transform().SetEulerAngles({30, 45, 10});
  ExpectNear(child.transform().eulerAngles(), {30, 45, 10}, 1e-3f);
  // Only the yaw differs from the world angles: 45 - 90 = -45, read back as 315.
  ExpectNear(child.transform().localEulerAngles(), {30, 315, 10}, 1e-3f);
}

TEST(Transform, ReparentingKeepsTheWorldOrTheLocalPose) {
  engine::World world;
  Node& a = Node::Create("a");
  a.transform().SetLocalPosition({5, 0, 0});
  a.transform().SetLocalEulerAngles({0, 0, 90});
  Node& b = Node::Create("b");
  b.transform().SetLocalPosition({1, 1, 1});

  b.SetParent(&a, /*worldPositionStays=*/true);
  ExpectNear(b.transform().position(), {1, 1, 1});
  ExpectNear(b.transform().eulerAngles(), {0, 0, 0}, 1e-3f);

  b.SetParent(nullptr, true);
  b.transform().SetLocalPosition({1, 0, 0});
  b.SetParent(&a, /*worldPositionStays=*/false);
  ExpectNear(b.transform().localPosition(), {1, 0, 0});
  // The turn of 90 degrees about Z carries (1, 0, 0) to (0, 1, 0), and a's position adds (5, 0,
  // 0).
  ExpectNear(b.transform().position(), {5, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 180, 0}, {350, 10, 270}, {0, 359, 1}};
  for (const Vec3& degrees : cases) {
    const Vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(degrees));
    const engine::Quat q1 = engine::QuatFromEuler(degrees);
    const engine::Quat q2 = engine::QuatFromEuler(back);
    // q and -q are the same rotation, so the dot product may be 1 or -1. Angles are not compared
    // directly, as one rotation can have several Euler triples.
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f)
        << degrees.x << "," << degrees.y << "," << degrees.z;
  }
}

TEST(Transform, SiblingOrderAndPaths) {
  engine::World world;
  Node& root = Node::Create("root");
  Node& a = Node::Create("a", &root);
  Node& b = Node::Create("b", &root);
  Node& c = Node::Create("c", &root);
  // The order goes from a, b, c to c, a, b, and then to b, c, a once b takes index 0.
  c.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &c);
  EXPECT_EQ(a.SiblingIndex(), 1u);
  b.SetSiblingIndex(0);
  EXPECT_EQ(root.GetChild(0), &b);
  a.SetAsLastSibling();
  EXPECT_EQ(root.GetChild(2), &a);
  engine::LogCapture log;
  // This would close a loop, so it is refused with a log line and root stays without a parent.
  root.SetParent(&a);
  EXPECT_TRUE(log.Contains("own descendant"));
  EXPECT_EQ(root.parent(), nullptr);
}

}  // namespace
