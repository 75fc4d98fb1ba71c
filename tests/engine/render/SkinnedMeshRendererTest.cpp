#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using engine::Mat4;
using engine::Node;
using engine::SkinnedMeshRenderer;
using engine::Vec3;
using engine::Vec4;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vec3 Apply(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

// A cat with a body mesh beside a hip bone and a tail bone one unit above it, placed away from
// the origin and turned, so world and mesh space differ.
class SkinnedMeshRendererTest : public ::testing::Test {
 protected:
  SkinnedMeshRendererTest()
      : cat(Node::Create("Cat")),
        body(Node::Create("Body", &cat)),
        hip(Node::Create("Hip", &cat)),
        tail(Node::Create("Tail", &hip)),
        skin(body.AddComponent<SkinnedMeshRenderer>()) {
    cat.transform().SetPosition({10, 0, 5});
    cat.transform().SetEulerAngles({0, 30, 0});
    body.transform().SetLocalPosition({0, 0.5f, 0});
    hip.transform().SetLocalPosition({0, 1, 0});
    tail.transform().SetLocalPosition({0, 1, 0});
  }

  engine::World world;
  Node& cat;
  Node& body;
  Node& hip;
  Node& tail;
  SkinnedMeshRenderer& skin;
  const std::vector<std::string> names{"Hip", "Tail"};
};

TEST_F(SkinnedMeshRendererTest, BoneMatricesFollowAMovedBoneAndIgnoreAMovedCharacter) {
  ASSERT_TRUE(skin.BindBones(cat, names));
  ASSERT_EQ(skin.boneMatrices().size(), 2u);
  // At the bind pose the mesh stays as it is.
  for (const Mat4& m : skin.boneMatrices()) ExpectNear(Apply(m, {1, 2, 3}), {1, 2, 3});

  // Turning the tail 90 degrees about z swings its tip (one unit above the tail, 2.5 above the
  // body in mesh space) over to -x.
  tail.transform().SetLocalEulerAngles({0, 0, 90});
  Node& eye = Node::Create("Eye");
  const engine::Camera& camera = eye.AddComponent<engine::Camera>();
  skin.PrepareForDraw(camera);
  ExpectNear(Apply(skin.boneMatrices()[1], {0, 2.5f, 0}), {-1, 1.5f, 0});
  ExpectNear(Apply(skin.boneMatrices()[0], {0, 2.5f, 0}), {0, 2.5f, 0});

  // Moving and turning the whole cat moves bones and mesh alike.
  const std::vector<Mat4> before(skin.boneMatrices().begin(), skin.boneMatrices().end());
  cat.transform().SetPosition({-3, 7, 1});
  cat.transform().SetEulerAngles({10, 200, 0});
  skin.UpdateBoneMatrices();
  for (std::size_t i = 0; i < before.size(); ++i) {
    ExpectNear(Apply(skin.boneMatrices()[i], {0, 2.5f, 0}), Apply(before[i], {0, 2.5f, 0}));
  }
}

TEST_F(SkinnedMeshRendererTest, GivenInverseBindMatricesAreUsedAsTheyAre) {
  // Bound while the tail was turned: straightening it shows the difference.
  const Mat4 tailBind =
      glm::inverse(body.transform().WorldToLocalMatrix() * tail.transform().LocalToWorldMatrix());
  tail.transform().SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(skin.SetBones({&hip, &tail}, {Mat4(1.0f), tailBind}));
  ExpectNear(Apply(skin.boneMatrices()[1], {0, 2.5f, 0}), {-1, 1.5f, 0});
  ExpectNear(Apply(skin.boneMatrices()[0], {0, 2.5f, 0}),
             Apply(body.transform().WorldToLocalMatrix() * hip.transform().LocalToWorldMatrix(),
                   {0, 2.5f, 0}));
}

TEST_F(SkinnedMeshRendererTest, BadBindingsAreRefusedWithALogLine) {
  ASSERT_TRUE(skin.BindBones(cat, names));
  std::vector<Node*> tooMany(SkinnedMeshRenderer::kMaxBones + 1, &tail);
  const std::vector<std::string> missing{"Hip", "Whisker"};
  const Mat4 one(1.0f);

  engine::LogCapture log;
  EXPECT_FALSE(skin.SetBones(tooMany, std::vector<Mat4>(tooMany.size(), one)));
  EXPECT_TRUE(log.Contains("33 bones"));
  EXPECT_FALSE(skin.BindBones(cat, missing));
  EXPECT_TRUE(log.Contains("Whisker"));
  EXPECT_FALSE(skin.SetBones({&hip}, {}));
  EXPECT_FALSE(skin.SetBones({nullptr}, {one}));
  // Still bound as before.
  ASSERT_EQ(skin.boneCount(), 2u);
  EXPECT_EQ(skin.bone(1), &tail);

  // A destroyed bone leaves its vertices at the bind pose.
  tail.transform().SetLocalEulerAngles({0, 0, 90});
  world.Destroy(tail);
  world.Step(0.0);
  EXPECT_EQ(skin.bone(1), nullptr);
  skin.UpdateBoneMatrices();
  ExpectNear(Apply(skin.boneMatrices()[1], {0, 2.5f, 0}), {0, 2.5f, 0});
}

TEST_F(SkinnedMeshRendererTest, ACopyFollowsItsOwnBones) {
  ASSERT_TRUE(skin.BindBones(cat, names));
  Node& twin = Node::Instantiate(cat);
  auto* twinSkin = twin.Find("Body")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(twinSkin, nullptr);
  ASSERT_EQ(twinSkin->boneCount(), 2u);
  EXPECT_EQ(twinSkin->bone(1), twin.Find("Hip/Tail"));

  twin.Find("Hip/Tail")->transform().SetLocalEulerAngles({0, 0, 90});
  twinSkin->UpdateBoneMatrices();
  skin.UpdateBoneMatrices();
  ExpectNear(Apply(twinSkin->boneMatrices()[1], {0, 2.5f, 0}), {-1, 1.5f, 0});
  ExpectNear(Apply(skin.boneMatrices()[1], {0, 2.5f, 0}), {0, 2.5f, 0});
}

}  // namespace
