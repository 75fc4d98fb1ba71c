/*
 * Checks which build sources NavMeshSourceTag::Collect gathers from tagged nodes with a
 * BoxCollider, and where it places them. One vector is reused throughout, and the counts of 1, 2,
 * 1 and 0 show that each call replaces its contents.
 */
#include "engine/nav/NavMeshSourceTag.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace {

using engine::Node;
using engine::Vec3;

TEST(NavMeshSourceTagTest, ABoxIsGroundAtItsObjectsOriginWhateverItsCentre) {
  engine::World world;
  Node& node = Node::Create("ground");
  node.transform().SetPosition({3.0f, -0.03f, 0.0f});
  node.AddComponent<engine::BoxCollider>().SetSize({1.5f, 0.06f, 1.5f});
  node.AddComponent<engine::NavMeshSourceTag>();
  // Moving the box's centre must not move the ground: the source stays at x = 3, not 3 + 5 = 8.
  node.GetComponent<engine::BoxCollider>()->SetCenter({5, 0, 0});
  std::vector<engine::NavMeshBuildSource> sources;
  engine::NavMeshSourceTag::Collect(sources);
  ASSERT_EQ(sources.size(), 1u);
  // Column 3 of a glm matrix holds the translation.
  EXPECT_EQ(Vec3(sources[0].transform[3]), Vec3(3.0f, -0.03f, 0.0f));
  EXPECT_EQ(sources[0].size, Vec3(1.5f, 0.06f, 1.5f));

  // A copy brings its own box; hiding the copy leaves the original's.
  Node& copy = Node::Instantiate(node);
  copy.transform().SetPosition({9, 0, 0});
  engine::NavMeshSourceTag::Collect(sources);
  EXPECT_EQ(sources.size(), 2u);
  copy.SetActive(false);
  engine::NavMeshSourceTag::Collect(sources);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(Vec3(sources[0].transform[3]).x, 3.0f);
  node.SetActive(false);
  engine::NavMeshSourceTag::Collect(sources);
  EXPECT_TRUE(sources.empty());
}

}  // namespace
