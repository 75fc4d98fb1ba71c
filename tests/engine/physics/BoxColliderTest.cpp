/*
 * Puts box colliders on nodes of a live world and checks three things: the world-space bounds that
 * follow from a node's pose, the ray casts that search the colliders by layer mask, and the
 * reading of a collider from a JSON template. A World is constructed before the first
 * Node::Create, which is given no world of its own. Ray casts are static calls, so they find the
 * colliders through the active nodes rather than through an object passed in.
 */
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTemplateReaders.h"

namespace {

using engine::BoxCollider;
using engine::Node;
using engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(BoxColliderTest, WorldBoundsFollowTheNodesPoseAndTheCentre) {
  engine::World world;
  Node& node = Node::Create("tile");
  node.transform().SetPosition({3, 0, 0});
  node.transform().SetEulerAngles({0, 90, 0});
  node.transform().SetLocalScale({2, 1, 1});
  auto& box = node.AddComponent<BoxCollider>();
  box.SetSize({1, 1, 3});
  box.SetCenter({0, 0.5f, 0});
  // Along x the length 3 around the node's x = 3 gives 1.5 to 4.5; the centre's 0.5 lifts the
  // unit-high box to 0 to 1 in y.
  const engine::Bounds bounds = box.WorldBounds();
  // Turned a quarter: the long local z lies along world x, the doubled local x along world z.
  ExpectNear(bounds.min, {1.5f, 0.0f, -1.0f});
  ExpectNear(bounds.max, {4.5f, 1.0f, 1.0f});
}

TEST(BoxColliderTest, RaysHitTheNearestColliderOnTheMaskedLayersOnly) {
  engine::World world;
  Node& nearNode = Node::Create("near");
  nearNode.SetLayer(3);
  nearNode.transform().SetPosition({0, 0, 5});
  nearNode.AddComponent<BoxCollider>();
  Node& farNode = Node::Create("far");
  farNode.transform().SetPosition({0, 0, 10});
  auto& farBox = farNode.AddComponent<BoxCollider>();
  world.Step(1.0 / 60.0);

  const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
  auto hit = BoxCollider::RaycastAll(ray, 100.0f, BoxCollider::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->node(), &nearNode);
  // A collider without SetSize is a unit cube, so the near face stands at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  ExpectNear(hit->point, {0, 0, 4.5f});

  // The far node never sets a layer and answers to bit 0; the near one on layer 3 is passed
  // through although it is closer.
  hit = BoxCollider::RaycastAll(ray, 100.0f, 1 << 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &farBox);
  // The far box begins at 9.5, just out of a reach of 9.
  EXPECT_FALSE(BoxCollider::RaycastAll(ray, 9.0f, 1 << 0));
  EXPECT_FALSE(BoxCollider::RaycastAll({{2, 0, 0}, {0, 0, 1}}, 100.0f, BoxCollider::kAllLayers));

  farNode.SetActive(false);
  EXPECT_FALSE(BoxCollider::RaycastAll(ray, 100.0f, 1 << 0));
}

TEST(BoxColliderTest, TemplatesDescribeBoxesAndBadSizesAreComplaints) {
  engine::RegisterPhysicsTemplateReaders();
  engine::World world;
  Node& good = Node::Create("good");
  EXPECT_TRUE(engine::TemplateReader::Build(
                  good, nlohmann::json::parse(R"({"components": [{"type": "BoxCollider",
                      "center": [0, -0.03, 0], "size": [1.5, 0.06, 1.5]}]})"),
                  "good.json")
                  .empty());
  auto* box = good.GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  ExpectNear(box->size(), {1.5f, 0.06f, 1.5f});
  ExpectNear(box->center(), {0, -0.03f, 0});

  engine::LogCapture log;
  Node& bad = Node::Create("bad");
  const auto errors = engine::TemplateReader::Build(
      bad, nlohmann::json::parse(R"({"components": [{"type": "BoxCollider", "size": [1, 0, 1],
          "radius": 2}]})"),
      "bad.json");
  // One complaint is for the zero in the size, the other for the unknown key. The component is
  // added all the same and keeps its default size.
  EXPECT_EQ(errors.size(), 2u);
  ASSERT_NE(bad.GetComponent<BoxCollider>(), nullptr);
  ExpectNear(bad.GetComponent<BoxCollider>()->size(), {1, 1, 1});
}

}  // namespace
