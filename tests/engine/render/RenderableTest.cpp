// A renderable's own copy of its material, apart from those that shared it.
#include "engine/render/Renderable.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Node;

TEST(RenderableTest, AnInstanceMaterialIsMadeOnceAndLeavesTheSharedOneAlone) {
  engine::World world;
  auto shared = std::make_shared<Material>();
  shared->SetFloat("width", 1.0f);
  Node& node = Node::Create("body");
  auto& renderer = node.AddComponent<MeshRenderer>();
  renderer.SetMaterial(shared);
  Node& copyNode = Node::Instantiate(node);

  const std::shared_ptr<Material> own = renderer.InstanceMaterial();
  ASSERT_NE(own, shared);
  EXPECT_EQ(renderer.InstanceMaterial(), own) << "made once";
  own->SetFloat("width", 2.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("width"), 1.0f);

  // A copy of an object with its own material shares that one until it makes its own.
  Node& later = Node::Instantiate(node);
  auto* laterRenderer = later.GetComponent<MeshRenderer>();
  EXPECT_EQ(laterRenderer->material(), own);
  EXPECT_NE(laterRenderer->InstanceMaterial(), own);
  EXPECT_EQ(copyNode.GetComponent<MeshRenderer>()->material(), shared);

  // A material set from outside is shared again: the next instance is a fresh copy of it.
  renderer.SetMaterial(shared);
  EXPECT_NE(renderer.InstanceMaterial(), shared);

  EXPECT_EQ(Node::Create("bare").AddComponent<MeshRenderer>().InstanceMaterial(), nullptr);
}

}  // namespace
