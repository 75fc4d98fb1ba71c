/*
 * Builds node trees from JSON templates and checks that the render components come out with the
 * values written there. The fixture registers the readers before each test, and its Build helper
 * also compares the complaints, so a test that lists none demands a template without faults.
 * Further tests cover sharing of meshes and materials, the wording of faults, skinning with rigid
 * parts, sprite lookup and the world's light. The sprite lookup and the current lighting outlive a
 * single node tree, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTemplateReaders.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Color;
using engine::Mat4;
using engine::Material;
using engine::MeshRenderer;
using engine::Node;
using engine::ShaderKind;
using engine::SkinnedMeshRenderer;
using engine::TemplateReader;
using engine::Vec3;
using engine::Vec4;
using nlohmann::json;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

template <typename T> T* Get(const Node& root, const char* path) {
  const Node* node = root.Find(path);
  // A missing node and a missing component both give null, so callers need a single check.
  return node ? node->GetComponent<T>() : nullptr;
}

class RenderTemplateReadersTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::RegisterRenderTemplateReaders(); }
  // The sprite test installs a lookup that refers to its own local variables. Left in place, it
  // would refer to destroyed objects in later tests, and the test that expects no atlas would find
  // one.
  void TearDown() override { engine::SetTemplateSpriteLookup(nullptr); }

  // Builds a template from text, expecting the given complaints.
  Node& Build(const std::string& text, const std::vector<std::string>& complaints = {},
              const std::string& file = "test.json") {
    Node& root = Node::Create("root");
    // The whole list is compared, so wording, order and number of complaints all count. The file
    // name matters twice: it opens each complaint, and it sets the scope in which named materials
    // are shared.
    EXPECT_EQ(TemplateReader::Build(root, json::parse(text), file), complaints);
    return root;
  }

  engine::World world;
};

TEST_F(RenderTemplateReadersTest, MeshRendererTakesItsMeshMaterialsAndFlags) {
  // Values are chosen to differ from one another, and both materials carry named floats, so a
  // field read into the wrong place shows up.
  Node& root = Build(R"({"name": "lamp", "components": [{
    "type": "MeshRenderer", "static": true, "sortingOrder": 3,
    "mesh": {"primitive": "roundedBox", "size": [2, 1, 0.5], "radius": 0.1, "segments": 2,
             "color": "#ff8000", "flat": true},
    "material": {"shader": "cutLevel", "color": [10, 20, 30, 40], "transparent": true,
                 "renderQueue": 5, "floats": {"level": 1.5}, "vectors": {"wind": [1, 2, 3, 4]},
                 "colors": {"rim": "#00ff00"}},
    "extraMaterials": [{"shader": "outline", "floats": {"width": 0.02}}]
  }]})");
  const MeshRenderer* renderer = root.GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->isStatic());
  EXPECT_EQ(renderer->sortingOrder(), 3);
  ASSERT_NE(renderer->mesh(), nullptr);
  ExpectNear(renderer->mesh()->bounds().size(), {2, 1, 0.5f});
  // The hex digits ff, 80 and 00 are 255, 128 and 0.
  EXPECT_EQ(renderer->mesh()->colors.front(), Color(255, 128, 0));
  // Flat: every triangle has vertices of its own.
  EXPECT_EQ(renderer->mesh()->positions.size(), renderer->mesh()->indices.size());

  const Material& material = *renderer->material();
  EXPECT_EQ(material.shader, ShaderKind::CutLevel);
  EXPECT_EQ(material.color, Color(10, 20, 30, 40));
  EXPECT_TRUE(material.transparent);
  EXPECT_EQ(material.renderQueue, 5);
  EXPECT_FLOAT_EQ(material.GetFloat("level"), 1.5f);
  EXPECT_EQ(material.GetVector("wind"), Vec4(1, 2, 3, 4));
  EXPECT_EQ(material.GetColor("rim"), Color(0, 255, 0));
  // The extra material is separate from the main one, with a shader and floats of its own.
  ASSERT_EQ(renderer->extraMaterials().size(), 1u);
  EXPECT_EQ(renderer->extraMaterials()[0]->shader, ShaderKind::Outline);
  EXPECT_FLOAT_EQ(renderer->extraMaterials()[0]->GetFloat("width"), 0.02f);
}

TEST_F(RenderTemplateReadersTest, EveryPrimitiveTakesItsSizes) {
  // Each entry is a mesh description that the loop places in a minimal template, with the bounding
  // size it must give. Round shapes measure twice their radius across, so a cylinder of radius 1
  // and height 3 is 2 x 3 x 2. The extrusion spans its outline's extent, 2 x 3, by its depth.
  const struct {
    const char* mesh;
    Vec3 size;
  } cases[] = {
      {R"({"primitive": "box", "size": [1, 2, 3]})", {1, 2, 3}},
      {R"({"primitive": "roundedBox", "size": [3, 2, 1], "radius": 0.5})", {3, 2, 1}},
      {R"({"primitive": "cylinder", "radius": 1, "height": 3, "segments": 4})", {2, 3, 2}},
      {R"({"primitive": "cone", "radius": 0.5, "height": 2, "segments": 4})", {1, 2, 1}},
      {R"({"primitive": "sphere", "radius": 2, "segments": 8, "rings": 4})", {4, 4, 4}},
      {R"({"primitive": "capsule", "radius": 0.5, "height": 3, "segments": 8, "rings": 2})",
       {1, 3, 1}},
      {R"({"primitive": "plane", "size": [4, 2], "subdivisions": [2, 3]})", {4, 0, 2}},
      {R"({"primitive": "quad", "size": [2, 1]})", {2, 1, 0}},
      {R"({"primitive": "extrusion", "outline": [[0, 0], [2, 0], [2, 1], [1, 3]], "depth": 0.5})",
       {2, 3, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mesh);
    const Node& root =
        Build(std::string(R"({"components": [{"type": "MeshRenderer", "mesh": )") + c.mesh + "}]}");
    const MeshRenderer* renderer = root.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->mesh(), nullptr);
    ExpectNear(renderer->mesh()->bounds().size(), c.size, 1e-3f);
    EXPECT_EQ(renderer->material()->shader, ShaderKind::Lit) << "the default material";
  }
  const Node& plane = Build(R"({"components": [{"type": "MeshRenderer",
    "mesh": {"primitive": "plane", "subdivisions": [2, 3]}}]})");
  // The size is left out here, so the subdivisions are checked by themselves: 2 x 3 cells of two
  // triangles each make 12.
  EXPECT_EQ(plane.GetComponent<MeshRenderer>()->mesh()->triangleCount(), 2u * 3u * 2u);
}

TEST_F(RenderTemplateReadersTest, NamedMaterialsAndLikeMeshesAreSharedSoPartsBatch) {
  // Part b names the material without describing it and must receive the one from a. Part c
  // repeats the colour but gives no name, and its box is longer, so it must share neither material
  // nor mesh.
  const std::string crate = R"({"children": [
    {"name": "a", "components": [{"type": "MeshRenderer",
      "mesh": {"primitive": "box", "size": [1, 1, 1], "color": "#a0522d"},
      "material": {"name": "wood", "color": "#fff0e0"}}]},
    {"name": "b", "components": [{"type": "MeshRenderer",
      "mesh": {"primitive": "box", "size": [1, 1, 1], "color": "#a0522d"},
      "material": {"name": "wood"}}]},
    {"name": "c", "components": [{"type": "MeshRenderer",
      "mesh": {"primitive": "box", "size": [1, 1, 2], "color": "#a0522d"},
      "material": {"color": "#fff0e0"}}]}
  ]})";
  Node& first = Build(crate, {}, "crate.json");
  const auto renderer = [](Node& root, const char* name) { return Get<MeshRenderer>(root, name); };
  EXPECT_EQ(renderer(first, "a")->material(), renderer(first, "b")->material());
  // The hex digits ff, f0 and e0 are 255, 240 and 224.
  EXPECT_EQ(renderer(first, "a")->material()->color, Color(255, 240, 224));
  EXPECT_EQ(renderer(first, "a")->material()->name, "wood");
  EXPECT_NE(renderer(first, "a")->material(), renderer(first, "c")->material())
      << "only named materials are shared";
  EXPECT_EQ(renderer(first, "a")->mesh(), renderer(first, "b")->mesh());
  EXPECT_NE(renderer(first, "a")->mesh(), renderer(first, "c")->mesh());

  // Another file has materials of its own; meshes are shared everywhere.
  Node& other = Build(crate, {}, "barrel.json");
  // The same text under another file name: "wood" is now a different material, while boxes of
  // equal description still share one mesh.
  EXPECT_NE(renderer(other, "a")->material(), renderer(first, "a")->material());
  EXPECT_EQ(renderer(other, "a")->mesh(), renderer(first, "a")->mesh());
}

TEST_F(RenderTemplateReadersTest, FaultsSayFileNodeAndWhatWasExpected) {
  // Complaints are listed in the order the reader makes them, which need not follow the text: the
  // camera's "rect" is reported before its "cullingMask", though the mask is written first. A
  // component can give several complaints, so one fault must not hide the next.
  const struct {
    const char* components;
    std::vector<std::string> complaints;
  } cases[] = {
      {R"([{"type": "MeshRenderer", "mesh": {"primitive": "pyramid"}}])",
       {"t.json: root: \"primitive\" should be box, roundedBox, cylinder, cone, sphere, capsule, "
        "plane, quad or extrusion"}},
      {R"([{"type": "MeshRenderer", "mesh": {"primitive": "box", "radius": 1}, "colour": 1}])",
       {"t.json: root: unexpected key \"colour\"", "t.json: root: unexpected key \"radius\""}},
      {R"([{"type": "MeshRenderer", "mesh": {"primitive": "sphere", "radius": -1}}])",
       {"t.json: root: \"radius\" should be above 0"}},
      {R"([{"type": "MeshRenderer", "mesh": {"primitive": "extrusion",
            "outline": [[0, 0], [1, 1], [2, 2]]}}])",
       {"t.json: root: the extrusion's \"outline\" should have 3 distinct points or more around "
        "an area, without crossing itself"}},
      {R"([{"type": "MeshRenderer", "mesh": {"primitive": "box"}, "material": {"shader": "toon"}}])",
       {"t.json: root: \"shader\" should be lit, unlit, sprite, outline or cutLevel"}},
      {R"([{"type": "MeshRenderer", "mesh": {"primitive": "box"}, "material": {"name": "m"}},
           {"type": "MeshRenderer", "mesh": {"primitive": "box"},
            "material": {"name": "m", "color": "#ff0000"}}])",
       {"t.json: root: material \"m\" is described differently earlier in this file; the first "
        "one is used"}},
      {R"([{"type": "SkinnedMeshRenderer", "bones": ["hip", "tail"], "boneRoot": "rig",
            "parts": [{"primitive": "box", "bone": "hip"}]}])",
       {"t.json: root: no bone \"tail\" below \"rig\""}},
      {R"([{"type": "SkinnedMeshRenderer", "boneRoot": "legs",
            "parts": [{"primitive": "box", "bone": "hip"}]}])",
       {"t.json: root: \"boneRoot\" \"legs\" is not a node of this template"}},
      {R"([{"type": "SkinnedMeshRenderer", "bones": ["hip"],
            "parts": [{"primitive": "box", "bone": "paw"}]}])",
       {"t.json: root: the part's bone \"paw\" is not one of \"bones\""}},
      {R"([{"type": "SkinnedMeshRenderer", "bones": ["paw"], "boneRoot": "rig",
            "mesh": {"primitive": "box"}}])",
       {"t.json: root: bone \"paw\" is also the name of root/paw, which is found first; give "
        "the bones names of their own"}},
      {R"([{"type": "SpriteRenderer", "sprite": "icons/fish"}])",
       {"t.json: root: sprite \"icons/fish\" cannot be looked up: no atlas is set up for "
        "templates"}},
      {R"([{"type": "ParticleSystem", "speed": [3, 1], "bursts": [{"time": 1}],
            "sizeOverLife": [[0, 1]]}])",
       {"t.json: root: \"speed\" should be a number or [min, max]",
        "t.json: root: a burst should be {\"time\": seconds from 0, \"count\": n from 0}",
        "t.json: root: \"sizeOverLife\" should be a list of {\"time\": t, \"value\": ...}"}},
      {R"([{"type": "Camera", "cullingMask": [0, 32], "rect": [0, 0, 1]}])",
       {"t.json: root: \"rect\" should be [x, y, width, height] with a size above 0",
        "t.json: root: \"cullingMask\" should be a list of layers 0 to 31"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.components);
    // Every case gets the same surroundings: a node "rig" with the children "hip" and "paw", and a
    // point also called "paw" at the root. That second "paw" is what makes the bone name
    // ambiguous, while "tail" and "legs" exist nowhere. A new case has to keep these names in
    // mind.
    const std::string text = std::string(R"({"points": {"paw": [0, 0, 0]}, "children": [
      {"name": "rig", "children": [{"name": "hip"}, {"name": "paw"}]}], "components": )") +
                             c.components + "}";
    engine::LogCapture quiet;
    Build(text, c.complaints, "t.json");
  }
}

// A cat's body and tail as one mesh: the body follows the hip, the tail its own bone, which
// sits at the tail's root below the hip.
constexpr const char* kCat = R"({"name": "cat", "children": [
  {"name": "body", "components": [{"type": "SkinnedMeshRenderer", "boneRoot": "rig",
    "material": {"name": "fur", "color": "#f0a050"},
    "parts": [
      {"primitive": "box", "size": [1, 1, 2], "bone": "hip"},
      {"primitive": "box", "size": [0.2, 0.2, 1], "position": [0, 0.5, 1.5], "bone": "tail"}
    ]}]},
  {"name": "rig", "children": [
    {"name": "hip", "children": [{"name": "tail", "position": [0, 0.5, 1]}]}]}
]})";

// Where skinning puts each vertex of the renderer's mesh, in its node's space.
std::vector<Vec3> Skinned(const SkinnedMeshRenderer& skin) {
  // Follows just the first bone index of each vertex and ignores the weights, which fits these
  // parts because each belongs to one bone as a whole. A vertex blended between bones would need
  // the weighted sum.
  std::vector<Vec3> out;
  const engine::Mesh& mesh = *skin.mesh();
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Mat4& bone = skin.boneMatrices()[mesh.boneIndices[i][0]];
    // The 1 in the fourth component lets the matrix's translation act on the point.
    out.push_back(Vec3(bone * Vec4(mesh.positions[i], 1.0f)));
  }
  return out;
}

TEST_F(RenderTemplateReadersTest, RigidPartsFollowTheirBonesInTheTemplateAndItsCopies) {
  // Going through the resources tests more than a direct Build: the bones of the instantiated cat
  // have to lie in its own tree.
  world.resources().Register("cat", [](Node& root) {
    EXPECT_TRUE(TemplateReader::Build(root, json::parse(kCat), "cat.json").empty());
  });
  Node* made = world.resources().Instantiate("cat");
  ASSERT_NE(made, nullptr);
  Node& cat = *made;
  Node* tailBone = cat.Find("rig/hip/tail");
  SkinnedMeshRenderer* skinned = Get<SkinnedMeshRenderer>(cat, "body");
  // Checked together before the references below are formed, since each of these pointers may be
  // null.
  ASSERT_TRUE(tailBone && skinned && skinned->mesh());
  Node& tail = *tailBone;
  SkinnedMeshRenderer& skin = *skinned;
  // The template gives no list of bones, so they come from the parts, in the order the parts name
  // them: hip is 0 and tail is 1.
  ASSERT_EQ(skin.boneCount(), 2u);
  EXPECT_EQ(skin.bone(0), cat.Find("rig/hip")) << "a copy binds the bones of its own tree";
  EXPECT_EQ(skin.bone(1), &tail);
  EXPECT_EQ(skin.material()->name, "fur");
  const engine::Mesh& mesh = *skin.mesh();
  ASSERT_EQ(mesh.boneIndices.size(), mesh.positions.size());
  ASSERT_EQ(mesh.boneWeights.size(), mesh.positions.size());

  // Moving the whole cat must not show in the result, because skinned positions are in the space
  // of the renderer's node, which moves along with the bones.
  cat.transform().SetPosition({4, 0, -2});
  skin.UpdateBoneMatrices();
  const std::vector<Vec3> bind = Skinned(skin);
  // With the bones still where the template put them, skinning leaves each vertex at its place in
  // the mesh.
  for (std::size_t i = 0; i < bind.size(); ++i) ExpectNear(bind[i], mesh.positions[i]);

  // Swinging the tail 90 degrees up about x around its root at (0, 0.5, 1) swings its far end
  // (0.5 above, 2 behind the body's centre) up; the body stays.
  tail.transform().SetLocalEulerAngles({-90, 0, 0});
  // The matrices have to be updated again after the bone turns; Skinned reads what the last update
  // stored.
  skin.UpdateBoneMatrices();
  const std::vector<Vec3> swung = Skinned(skin);
  // Guards the loop: if no vertex lay at the tail's far corner, the check of its new position
  // would be skipped without a failure.
  bool sawTailTip = false;
  for (std::size_t i = 0; i < swung.size(); ++i) {
    // Index 0 is the hip, which has not moved.
    if (mesh.boneIndices[i][0] == 0) {
      ExpectNear(swung[i], mesh.positions[i]);
    } else if (glm::distance(mesh.positions[i], Vec3(0.1f, 0.6f, 2.0f)) < 1e-4f) {
      // Seen from the tail's root at (0, 0.5, 1) the corner is (0.1, 0.1, 1). Turning by -90
      // degrees about x takes (y, z) to (z, -y), giving (0.1, 1, -0.1), and adding the root back
      // gives (0.1, 1.5, 0.9).
      ExpectNear(swung[i], {0.1f, 1.5f, 0.9f});
      sawTailTip = true;
    }
  }
  EXPECT_TRUE(sawTailTip);
}

TEST_F(RenderTemplateReadersTest, SpritesComeThroughTheLookup) {
  engine::Sprite fish;
  fish.name = "fish";
  fish.size = {64, 32};
  // The reader splits "icons/fish" at the slash and asks for atlas and name separately. The lambda
  // captures the local sprite by reference, so the lookup is valid for no longer than this test;
  // TearDown removes it.
  engine::SetTemplateSpriteLookup(
      [&](std::string_view atlas, std::string_view name) -> const engine::Sprite* {
        return atlas == "icons" && name == "fish" ? &fish : nullptr;
      });
  Node& root = Build(R"({"components": [
    {"type": "SpriteRenderer", "sprite": "icons/fish", "pixelsPerUnit": 32, "color": "#ffffff80",
     "flipX": true, "sortingOrder": 2}]})");
  const auto* sprite = root.GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite().name, "fish");
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 32.0f);
  EXPECT_EQ(sprite->color(), Color(255, 255, 255, 128));
  EXPECT_TRUE(sprite->flipX());
  EXPECT_FALSE(sprite->flipY());
  EXPECT_EQ(sprite->sortingOrder(), 2);
  // 64 x 32 pixels at 32 pixels per unit make 2 x 1 units, flat in z.
  ExpectNear(sprite->mesh()->bounds().size(), {2, 1, 0});

  // A lookup is installed but returns null for this name, which has to read differently from the
  // complaint given when there is no lookup at all.
  Build(R"({"components": [{"type": "SpriteRenderer", "sprite": "icons/cat"}]})",
        {"test.json: root: no sprite \"cat\" in atlas \"icons\""});
}

TEST_F(RenderTemplateReadersTest, LinesParticlesAndCamerasTakeTheirFields) {
  Node& root = Build(R"({"children": [
    {"name": "line", "components": [{"type": "LineRenderer",
      "positions": [[0, 0, 0], [1, 0, 0], [1, 1, 0]], "worldSpace": false, "width": [0.2, 0.1],
      "color": "#ff0000", "endColor": "#0000ff80", "sortingOrder": 4}]},
    {"name": "sparks", "components": [{"type": "ParticleSystem",
      "duration": 2, "loop": false, "playOnAwake": false, "lifetime": [1, 2], "speed": 3,
      "size": [0.1, 0.3], "rotation": [0, 90], "rotationSpeed": 45, "color": "#ffd070",
      "direction": [0, 0, 1], "cone": 10, "gravity": [0, -9.8, 0], "rate": 20,
      "bursts": [{"time": 0.5, "count": 7}],
      "sizeOverLife": [{"time": 1, "value": 0}, {"time": 0, "value": 1}],
      "colorOverLife": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": "#ffffff00"}],
      "worldSpace": true, "max": 50, "seed": 9}]},
    {"name": "eye", "components": [{"type": "Camera", "orthographic": true, "size": 8,
      "fov": 40, "near": 0.5, "far": 50, "rect": [0, 0.5, 1, 0.5], "depth": 2,
      "cullingMask": [0, 5, 31], "backgroundColor": "#203040"}]}
  ]})");
  const auto* lineRenderer = Get<engine::LineRenderer>(root, "line");
  const auto* particles = Get<engine::ParticleSystem>(root, "sparks");
  const auto* eye = Get<engine::Camera>(root, "eye");
  ASSERT_TRUE(lineRenderer && particles && eye);
  const auto& line = *lineRenderer;
  EXPECT_EQ(line.positions(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  EXPECT_FALSE(line.useWorldSpace());
  // For a line the pair means start and end, so the second width may be the smaller. For the
  // particle fields below a pair is a range from min to max.
  EXPECT_FLOAT_EQ(line.startWidth(), 0.2f);
  EXPECT_FLOAT_EQ(line.endWidth(), 0.1f);
  EXPECT_EQ(line.startColor(), Color(255, 0, 0));
  EXPECT_EQ(line.endColor(), Color(0, 0, 255, 128));
  EXPECT_EQ(line.sortingOrder(), 4);
  // The template names no material for the line, and reading it must not clear the one the
  // component has.
  EXPECT_NE(line.material(), nullptr) << "keeps its own material";

  const engine::ParticleSettings& s = particles->settings();
  EXPECT_FLOAT_EQ(s.duration, 2.0f);
  EXPECT_FALSE(s.looping);
  EXPECT_FALSE(s.playOnAwake);
  EXPECT_FLOAT_EQ(s.startLifetime.min, 1.0f);
  EXPECT_FLOAT_EQ(s.startLifetime.max, 2.0f);
  // A single number stands for a range whose ends are equal, so a speed of 3 gives 3 for both min
  // and max.
  EXPECT_FLOAT_EQ(s.startSpeed.min, 3.0f);
  EXPECT_FLOAT_EQ(s.startSpeed.max, 3.0f);
  EXPECT_FLOAT_EQ(s.startSize.max, 0.3f);
  EXPECT_FLOAT_EQ(s.startRotation.max, 90.0f);
  EXPECT_FLOAT_EQ(s.rotationSpeed.min, 45.0f);
  EXPECT_EQ(s.startColor, Color(255, 208, 112));
  EXPECT_EQ(s.direction, Vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(s.coneAngle, 10.0f);
  EXPECT_EQ(s.gravity, Vec3(0, -9.8f, 0));
  EXPECT_FLOAT_EQ(s.rateOverTime, 20.0f);
  ASSERT_EQ(s.bursts.size(), 1u);
  EXPECT_FLOAT_EQ(s.bursts[0].time, 0.5f);
  EXPECT_EQ(s.bursts[0].count, 7);
  // The keys are written with time 1 before time 0 and must still be evaluated in order of time:
  // from 1 down to 0 over the life, a quarter of the way gives 0.75.
  EXPECT_FLOAT_EQ(s.sizeOverLifetime.Evaluate(0.25f), 0.75f);
  // Eight hex digits carry alpha in the last two, so the colour stays white while it fades out to
  // 0.
  EXPECT_EQ(s.colorOverLifetime.Evaluate(1.0f), Color(255, 255, 255, 0));
  EXPECT_EQ(s.simulationSpace, engine::SimulationSpace::World);
  EXPECT_EQ(s.maxParticles, 50);
  EXPECT_EQ(s.seed, 9u);

  const auto& camera = *eye;
  EXPECT_TRUE(camera.orthographic());
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 8.0f);
  EXPECT_FLOAT_EQ(camera.fieldOfView(), 40.0f);
  EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.5f);
  EXPECT_FLOAT_EQ(camera.farClipPlane(), 50.0f);
  EXPECT_EQ(camera.rect(), (engine::Rect{0, 0.5f, 1, 0.5f}));
  EXPECT_FLOAT_EQ(camera.depth(), 2.0f);
  // Each listed layer sets the bit of its number. The comparison is made on unsigned values
  // because layer 31 is the top bit of a 32-bit mask.
  EXPECT_EQ(static_cast<unsigned>(camera.cullingMask()), (1u << 0) | (1u << 5) | (1u << 31));
  EXPECT_EQ(camera.backgroundColor(), Color(32, 48, 64));
}

TEST_F(RenderTemplateReadersTest, ALightSetsTheWorldsLightAlongItsNodeAsItTurns) {
  // A copy, not a reference: the lighting is shared by the whole process, and the last line of the
  // test restores it for the tests that follow.
  const engine::Lighting saved = engine::Lighting::Current();
  Node& root = Build(R"({"rotation": [90, 0, 0], "components": [
      {"type": "DirectionalLight", "color": "#ffe0c0", "ambient": [40, 50, 60]}]})");
  world.Step(1.0 / 60.0);
  const engine::Lighting& lighting = engine::Lighting::Current();
  // The light shines along its node's forward axis. Pitching +z by 90 degrees about x points it
  // straight down.
  ExpectNear(lighting.direction, {0, -1, 0});
  EXPECT_EQ(lighting.color, Color(255, 224, 192));
  EXPECT_EQ(lighting.ambient, Color(40, 50, 60));
  root.transform().SetRotation(engine::QuatFromEuler({0, 90, 0}));
  // The new direction takes effect when the world steps, not when the node is turned. A turn of 90
  // degrees about y takes +z to +x.
  world.Step(1.0 / 60.0);
  ExpectNear(engine::Lighting::Current().direction, {1, 0, 0});
  engine::Lighting::Current() = saved;
}

}  // namespace
