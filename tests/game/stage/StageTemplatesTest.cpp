// The stage's shipped templates load cleanly and have the parts the stage code looks up by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/CatClips.h"
#include "game/stage/StageArtNames.h"

namespace {

using engine::Node;
using engine::Vec3;
namespace art = game::stage_art;

// The world-space box around every mesh below root, hidden parts included.
engine::Bounds MeshBounds(const Node& root) {
  // The box starts inside out, so the first vertex sets both corners. A tree without vertices
  // returns it that way, with min at 1e9 and max at -1e9, which passes any upper limit; callers
  // that check only upper limits must first make sure there is a mesh.
  engine::Bounds box{Vec3(1e9f), Vec3(-1e9f)};
  for (const auto* renderable : root.GetComponentsInChildren<engine::Renderable>(true)) {
    const engine::Mesh* mesh = renderable->mesh().get();
    if (!mesh || mesh->positions.empty()) continue;
    // Every vertex is transformed on its own, which keeps the box tight around turned parts. Bones
    // are not applied, so a skinned mesh is measured in its stored pose.
    const engine::Mat4 toWorld = renderable->node().transform().LocalToWorldMatrix();
    for (const Vec3& p : mesh->positions) {
      const Vec3 world = Vec3(toWorld * engine::Vec4(p, 1.0f));
      box.min = glm::min(box.min, world);
      box.max = glm::max(box.max, world);
    }
  }
  return box;
}

// Returns the first node of that name in visiting order, or null. The walk cannot be stopped from
// the callback, so the test on found keeps later namesakes from replacing the first.
Node* FindInTree(Node& root, std::string_view name) {
  Node* found = nullptr;
  root.ForEachInTree([&](Node& n) {
    if (!found && n.Name() == name) found = &n;
  });
  return found;
}

// Loads templates into a bare world, without the shell or a stage, so a failure here points at the
// template data and not at the code that uses it.
class StageTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterGameTemplateReaders();
    game::CatClips::Load(CATTOWN_ASSETS "/clips");
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
  }

  // A copy of the template, with what the reader complained about.
  Node& Load(std::string_view path, std::vector<std::string>& complaints) {
    // The capture has to exist before Instantiate, or the reader's messages would not end up in
    // it.
    engine::LogCapture log;
    Node* made = world.resources().Instantiate(path);
    complaints = log.Lines();
    // The function returns a reference, so it cannot use ASSERT, which needs a void function. It
    // records the failure and hands back an empty node, and the caller's own checks go on from
    // there.
    if (!made) {
      ADD_FAILURE() << "no template " << path;
      return Node::Create("missing");
    }
    return *made;
  }

  // Each test gets a new fixture object and with it a new world, so no test sees the nodes of
  // another.
  engine::World world;
};

TEST_F(StageTemplatesTest, EveryFacilityIsABuildingInItsCellWithMarkerAndEffect) {
  for (int index = 101; index <= 106; ++index) {
    const std::string path = art::WorkTemplatePath(index);
    SCOPED_TRACE(path);
    std::vector<std::string> complaints;
    Node& work = Load(path, complaints);
    // Comparing with an empty list, rather than checking the size, prints the complaints
    // themselves on a failure.
    EXPECT_EQ(complaints, std::vector<std::string>{});

    EXPECT_EQ(work.layer(), 11);
    EXPECT_NE(work.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(work.FindChild(art::kFlagHolder), nullptr) << "facilities carry no level flag";

    const Node* marker = work.FindChild(art::kMarker);
    ASSERT_NE(marker, nullptr);
    // The marker's children are told apart by position, 0 for the lamp and 2 for the particles, so
    // their order in the template matters. The count is asserted first because GetChild's result
    // is used directly.
    ASSERT_EQ(marker->ChildCount(), 3u);
    EXPECT_FALSE(marker->GetChild(0)->GetComponentsInChildren<engine::Renderable>(true).empty())
        << "the night lamp shows something";
    EXPECT_NE(marker->GetChild(2)->GetComponent<engine::ParticleSystem>(), nullptr);

    const Node* effect = work.FindChild(art::kEffect);
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetComponent<engine::ParticleSystem>(), nullptr);

    // Inside its 1.5 cell with a margin, on the floor, as tall as a building.
    const engine::Bounds box = MeshBounds(work);
    // Half a cell is 0.75, so a limit of 0.7 leaves at least 0.05 free on each side.
    EXPECT_GE(box.min.x, -0.7f);
    EXPECT_LE(box.max.x, 0.7f);
    EXPECT_GE(box.min.z, -0.7f);
    EXPECT_LE(box.max.z, 0.7f);
    EXPECT_GE(box.min.y, -0.001f);
    EXPECT_GT(box.max.y, 0.8f);
    EXPECT_LT(box.max.y, 2.0f);
  }
}

TEST_F(StageTemplatesTest, TheGhostHouseEffectHoldsTheGhostFirst) {
  std::vector<std::string> complaints;
  Node& house = Load(art::WorkTemplatePath(103), complaints);
  const Node* effect = house.FindChild(art::kEffect);
  ASSERT_NE(effect, nullptr);
  // Only the first child has to show something; further children may follow it.
  ASSERT_GE(effect->ChildCount(), 1u);
  EXPECT_FALSE(effect->GetChild(0)->GetComponentsInChildren<engine::Renderable>(true).empty());
}

TEST_F(StageTemplatesTest, StageTemplatesLoadCleanlyWithTheirNamedParts) {
  // A template with an empty parts list is still loaded and checked for complaints.
  struct Case {
    std::string_view path;
    std::vector<std::string_view> parts;  // found anywhere below the root
  };
  const std::vector<Case> cases = {
      {art::kCatTemplate, {"Armature", "Body", "Face", "Head", "ToolBone"}},
      {art::kShadowTemplate, {}},
      {art::kCarrierTemplate, {"Basket"}},
      {art::kFlagTemplates[0], {art::kFlagCloth}},
      {art::kFlagTemplates[1], {art::kFlagCloth}},
      {art::kWorkBaseTemplate, {}},
      {art::kGoodsTemplate, {}},
      {art::kGridMarkerTemplate, {}},
      {art::kUpgradeEffectTemplate, {}},
      {art::kFootStepTemplate, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path));
    std::vector<std::string> complaints;
    Node& made = Load(c.path, complaints);
    EXPECT_EQ(complaints, std::vector<std::string>{});
    for (std::string_view part : c.parts) EXPECT_NE(FindInTree(made, part), nullptr) << part;
  }
}

TEST_F(StageTemplatesTest, TheCatIsArmatureThenTintableBodyFacingForward) {
  std::vector<std::string> complaints;
  Node& cat = Load(art::kCatTemplate, complaints);
  // The next checks take child 0 and child 1 by index, so swapping the two in the template breaks
  // this test even if both names are still there.
  ASSERT_GE(cat.ChildCount(), 2u);
  EXPECT_EQ(cat.GetChild(0)->Name(), "Armature");
  EXPECT_EQ(cat.GetChild(0)->transform().localPosition(), Vec3(0.0f));
  const Node* body = cat.GetChild(1);
  EXPECT_EQ(body->Name(), "Body");
  const auto* skin = body->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  EXPECT_GE(skin->boneCount(), 12u) << "legs, tail, neck and head bend on bones of their own";
  ASSERT_NE(skin->material(), nullptr);
  EXPECT_EQ(skin->material()->color, engine::Color(255, 255, 255)) << "so a tint shows true";

  const engine::Bounds box = MeshBounds(cat);
  // The cat is 0.48 to 0.64 long along z and 0.44 to 0.56 tall, with its lowest point within 0.01
  // of the floor.
  EXPECT_NEAR(box.max.z - box.min.z, 0.56f, 0.08f);
  EXPECT_NEAR(box.max.y, 0.5f, 0.06f);
  EXPECT_NEAR(box.min.y, 0.0f, 0.01f);
  const Node* head = FindInTree(cat, "Head");
  ASSERT_NE(head, nullptr);
  EXPECT_GT(head->transform().position().z, 0.1f) << "the head leads along +z";
}

TEST_F(StageTemplatesTest, FlagClothsAreWhiteUnlitFacesCoveredByTheLevelPicture) {
  // Towards the stage camera, which looks down along +x and +z.
  const Vec3 toCamera = glm::normalize(Vec3(-1.0f, 1.0f, -1.0f));
  for (const std::string_view path : art::kFlagTemplates) {
    SCOPED_TRACE(std::string(path));
    std::vector<std::string> complaints;
    Node& flag = Load(path, complaints);
    const Node* cloth = flag.FindChild(art::kFlagCloth);
    ASSERT_NE(cloth, nullptr);
    const auto* renderer = cloth->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->material(), nullptr);
    EXPECT_EQ(renderer->material()->shader, engine::ShaderKind::Unlit);
    EXPECT_EQ(renderer->material()->color, engine::Color(255, 255, 255));
    EXPECT_EQ(renderer->material()->mainTexture, nullptr);

    const engine::Mesh& mesh = *renderer->mesh();
    // The ranges start inverted, like the box in MeshBounds, and close in on the texture
    // coordinates used. Ending at exactly 0 and 1 means that a picture on the cloth is shown from
    // edge to edge.
    engine::Vec2 low(1e9f), high(-1e9f);
    bool facesCamera = false;
    // Keeps only the upper 3 by 3 part of the matrix: a normal is a direction, and the node's
    // position must not shift it.
    const glm::mat3 turn(cloth->transform().LocalToWorldMatrix());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      low = glm::min(low, mesh.uvs[i]);
      high = glm::max(high, mesh.uvs[i]);
      // A dot product above 0.5 means less than 60 degrees between the normal and the camera
      // direction. One such vertex is enough, since the back of the cloth faces away.
      facesCamera =
          facesCamera || glm::dot(glm::normalize(turn * mesh.normals[i]), toCamera) > 0.5f;
    }
    EXPECT_EQ(low, engine::Vec2(0.0f));
    EXPECT_EQ(high, engine::Vec2(1.0f));
    EXPECT_TRUE(facesCamera);

    const engine::Bounds box = MeshBounds(flag);
    EXPECT_NEAR(box.min.y, 0.0f, 0.01f) << "stands on its origin";
    EXPECT_GE(box.max.y, 0.6f);
    EXPECT_LE(box.max.y, 0.85f);
  }
}

TEST_F(StageTemplatesTest, TheBasketHoldsEveryMeshOfTheCarrierAndLeadsWithItsPourPoint) {
  std::vector<std::string> complaints;
  Node& carrier = Load(art::kCarrierTemplate, complaints);
  ASSERT_GE(carrier.ChildCount(), 1u);
  const Node* basket = carrier.GetChild(0);
  EXPECT_EQ(basket->Name(), "Basket");
  // The basket is part of the carrier, so its meshes are among the carrier's. Equal counts
  // therefore mean that none hangs outside the basket, where it would not move with the clips.
  EXPECT_EQ(carrier.GetComponentsInChildren<engine::Renderable>(true).size(),
            basket->GetComponentsInChildren<engine::Renderable>(true).size());
  ASSERT_GE(basket->ChildCount(), 1u);
  EXPECT_EQ(basket->GetChild(0)->ComponentCount(), 0u) << "an empty point the goods pour from";
}

// The clips are moved on by hand with Advance and the world is never stepped, so the measured
// poses depend only on the time added here.
TEST_F(StageTemplatesTest, TheBasketRestsSwaysGentlyWhenCarriedAndTipsForwardToPour) {
  std::vector<std::string> complaints;
  Node& carrier = Load(art::kCarrierTemplate, complaints);
  ASSERT_GE(carrier.ChildCount(), 1u);
  Node& basket = *carrier.GetChild(0);
  auto* clips = basket.GetComponent<engine::Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_EQ(clips->defaultClip(), art::kCarrierRestClip);
  for (const char* name : {art::kCarrierRestClip, art::kCarrierCarryClip, art::kCarrierPourClip})
    ASSERT_NE(clips->GetState(name), nullptr) << name;
  constexpr float kStep = 1.0f / 30.0f;
  // How far the basket's top leans from upright, in degrees, and toward which side.
  const auto up = [&] { return basket.transform().localRotation() * Vec3(0.0f, 1.0f, 0.0f); };
  // Rounding can push y slightly past 1, where acos gives NaN and every comparison after it fails;
  // the clamp prevents that.
  const auto tilt = [&] { return glm::degrees(std::acos(std::clamp(up().y, -1.0f, 1.0f))); };

  // Carried at the stage's pace: a few degrees either way, one sway every couple of seconds.
  clips->Play(art::kCarrierCarryClip);
  // The speed is set on the state of the carry clip alone. Six seconds at 0.3 play 1.8 seconds of
  // the clip.
  clips->GetState(art::kCarrierCarryClip)->speed = 0.3f;
  float most = 0.0f;
  int sideChanges = 0;
  float lastSide = 0.0f;
  for (float t = 0.0f; t < 6.0f; t += kStep) {
    clips->Advance(kStep);
    most = std::max(most, tilt());
    const float side = up().x;
    // Leans within 0.01 of upright are ignored, so jitter at the middle is not counted as a change
    // of side. While lastSide is still 0, the first clear lean only sets the side and counts as no
    // change.
    if (std::abs(side) > 0.01f) {
      if (lastSide != 0.0f && (side > 0.0f) != (lastSide > 0.0f)) ++sideChanges;
      lastSide = side;
    }
  }
  EXPECT_GT(most, 3.0f);
  EXPECT_LT(most, 12.0f);
  // A full sway changes side twice, so 4 to 8 changes in 6 seconds are 2 to 4 sways, or one every
  // 1.5 to 3 seconds.
  EXPECT_GE(sideChanges, 4);
  EXPECT_LE(sideChanges, 8);

  // Pouring: well over forward (toward +z, the cat's front) halfway, upright again at the end.
  clips->Play(art::kCarrierPourClip);
  for (float t = 0.0f; t < 0.5f; t += kStep) clips->Advance(kStep);
  EXPECT_GT(tilt(), 45.0f);
  // The tilt is the same for every direction, so this second check is what tells forward from
  // backward or sideways.
  EXPECT_GT(up().z, 0.6f);
  // Another second brings the pour to about 1.5 seconds in all, by which time the basket has to be
  // upright again.
  for (float t = 0.0f; t < 1.0f; t += kStep) clips->Advance(kStep);
  EXPECT_LT(tilt(), 1.0f);
  clips->Play(art::kCarrierRestClip);
  // One step has to be enough to bring the basket to rest, with nothing left over from the pour.
  clips->Advance(kStep);
  EXPECT_LT(tilt(), 0.01f);
}

TEST_F(StageTemplatesTest, EffectsWaitToBePlayedAndFlatMarksAreSeeThrough) {
  for (const std::string_view path :
       {art::kGoodsTemplate, art::kUpgradeEffectTemplate, art::kFootStepTemplate}) {
    SCOPED_TRACE(std::string(path));
    std::vector<std::string> complaints;
    Node& made = Load(path, complaints);
    const auto* effect = made.GetComponent<engine::ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->settings().playOnAwake);
    // An effect without a burst would load without complaint and yet have no burst to show when
    // played.
    EXPECT_FALSE(effect->settings().bursts.empty());
  }
  for (const std::string_view path : {art::kShadowTemplate, art::kGridMarkerTemplate}) {
    SCOPED_TRACE(std::string(path));
    std::vector<std::string> complaints;
    Node& made = Load(path, complaints);
    const auto renderers = made.GetComponentsInChildren<engine::MeshRenderer>(true);
    // Without this, a template that has no renderer would pass: the loop would check nothing, and
    // the empty box has its top at -1e9, below the limit.
    ASSERT_FALSE(renderers.empty());
    for (const auto* renderer : renderers) EXPECT_TRUE(renderer->material()->transparent);
    const engine::Bounds box = MeshBounds(made);
    EXPECT_LT(box.max.y, 0.04f) << "lies flat on the floor";
  }
}

}  // namespace
