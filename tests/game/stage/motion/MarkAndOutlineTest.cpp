// The tutorial mark's bob and the outline width a skinned model takes from the screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/shell/GameManager.h"
#include "game/stage/AnimHash.h"
#include "game/stage/motion/GuideMark.h"
#include "game/stage/motion/SetOutLine.h"
#include "game/stage/motion/UIFollowTargetBase.h"
#include "tests/game/stage/motion/MotionFixture.h"

namespace game::testing {
namespace {

using engine::Node;

// A power of two, so summed steps are exact and a delay of 0.25 ends on the second step.
constexpr double kStep = 0.125;

// A mark and a puff under a dormant root, so the delay is set before the component wakes. The
// caller activates the root once the rest of its setup is done.
struct Guide {
  explicit Guide(float delay)
      : root(Dormant("guide")),
        mark(Node::Create("mark", &root)),
        puffNode(Node::Create("puff", &root)) {
    puff = &puffNode.AddComponent<engine::ParticleSystem>();
    // Otherwise the system could start by itself on activation, and isPlaying would no longer
    // prove that the bob started it.
    puff->settings().playOnAwake = false;
    root.AddComponent<GuideMark>().delay = delay;
  }
  float Height() const { return mark.transform().localScale().y; }

  Node& root;
  Node& mark;
  Node& puffNode;
  engine::ParticleSystem* puff = nullptr;
};

TEST_F(MotionTest, TheGuideMarkShowsAfterItsDelayAndBobsWithAPuffAtEachSquash) {
  Guide guide(0.25f);
  guide.root.SetActive(true);
  EXPECT_FALSE(guide.mark.activeSelf());
  Steps(1, kStep);
  EXPECT_FALSE(guide.mark.activeSelf());
  // Shown; then 0.4 s of stretching toward 1.1 by 3 x dt of the gap each frame.
  Steps(1, kStep);
  EXPECT_TRUE(guide.mark.activeSelf());
  // 1 + 0.1 x 0.375. Each stretching frame leaves 0.625 of the gap, so after four frames it is 0.1
  // x 0.625^4 = 0.0152588, which gives the 1.0847412 below.
  EXPECT_NEAR(guide.Height(), 1.0375f, 1e-5f);
  Steps(3, kStep);
  EXPECT_NEAR(guide.Height(), 1.0847412f, 1e-5f);
  EXPECT_FALSE(guide.puff->isPlaying());
  // Then the puff and 0.2 s of squashing toward 0.9 at 3 a second.
  Steps(1, kStep);
  EXPECT_TRUE(guide.puff->isPlaying());
  // One frame may move 3 x 0.125 = 0.375, more than the 0.185 left, so the squash lands on 0.9 at
  // once.
  EXPECT_NEAR(guide.Height(), 0.9f, 1e-5f);
  Steps(2, kStep);
  // The first of these two frames completes the squash at 0.9; the second stretches by 0.375 of
  // the 0.2 gap to 1.1.
  EXPECT_NEAR(guide.Height(), 0.975f, 1e-5f) << "and stretching again";

  // Shown again, it starts over hidden.
  guide.root.SetActive(false);
  guide.root.SetActive(true);
  EXPECT_FALSE(guide.mark.activeSelf());
}

TEST_F(MotionTest, AGuideMarkWhoseFollowerIsOnLeavesShowingItToTheFollower) {
  for (bool followerOn : {true, false}) {
    Guide guide(0.0f);
    guide.root.AddComponent<UIFollowTargetBase>().SetEnabled(followerOn);
    guide.root.SetActive(true);
    // Three frames are 0.375 s, still inside the first stretch. A longer run would reach the
    // squash and bring the height below 1.
    Steps(3, kStep);
    EXPECT_EQ(guide.mark.activeSelf(), !followerOn) << followerOn;
    EXPECT_GT(guide.Height(), 1.0f) << "it bobs either way";
  }
}

TEST_F(MotionTest, AnOutlinedModelTakesTheScreensWidthOnItsOwnMaterials) {
  auto body = std::make_shared<engine::Material>();
  auto outline = std::make_shared<engine::Material>(engine::ShaderKind::Outline);
  // Both renderers get the very same two materials, so a width written to a shared one would also
  // reach the other model.
  const auto dress = [&](Node& node) -> engine::SkinnedMeshRenderer& {
    auto& renderer = node.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.SetMaterial(body);
    renderer.SetExtraMaterials({outline});
    return renderer;
  };
  Node& model = Dormant("model");
  Node& mesh = Node::Create("body", &model);
  engine::SkinnedMeshRenderer& outlined = dress(mesh);
  engine::SkinnedMeshRenderer& other = dress(Node::Create("other"));
  // Matches the name of the mesh's node, not of the model that carries the component.
  model.AddComponent<SetOutLine>().rendererName = "body";
  model.SetActive(true);
  Steps(1, kStep);

  const std::string& width = AnimHash::Get().OutlineWidth;
  const float size = GameManager::Instance().GetOutLineSize();
  ASSERT_NE(outlined.material(), body);
  // The -1 is the fallback for a material that lacks the value, so reading it from the shared
  // materials below proves nothing was written there. The body material takes the width as well as
  // the outline one.
  EXPECT_FLOAT_EQ(outlined.material()->GetFloat(width, -1.0f), size);
  ASSERT_NE(outlined.extraMaterials()[0], outline);
  EXPECT_FLOAT_EQ(outlined.extraMaterials()[0]->GetFloat(width, -1.0f), size);
  EXPECT_EQ(other.material(), body);
  EXPECT_EQ(other.extraMaterials()[0], outline);
  EXPECT_FLOAT_EQ(body->GetFloat(width, -1.0f), -1.0f);
  EXPECT_FLOAT_EQ(outline->GetFloat(width, -1.0f), -1.0f);

  // With no renderer named, nothing changes.
  Node& plain = Node::Create("plain");
  engine::SkinnedMeshRenderer& untouched = dress(plain);
  // This node is already live, so the component is added without a name to work from, even though
  // a renderer sits right beside it.
  plain.AddComponent<SetOutLine>();
  Steps(1, kStep);
  EXPECT_EQ(untouched.material(), body);
}

}  // namespace
}  // namespace game::testing
