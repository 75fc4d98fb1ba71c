/*
 * Renders tiny scenes through the real scene renderer and compares single pixels of the result
 * with colours worked out by hand. A test makes cameras, places boxes with materials, calls
 * Frame() to render and read back the image, then samples it with At(), whose coordinates run from
 * -1 to 1 with y upwards. The renderer's stats describe the latest frame, so they are read before
 * the next one. Nodes stay in the scene until they are deactivated, so tests that loop over
 * variants switch off each object before placing the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/GlTestScene.h"

namespace {

using engine::CameraClear;
using engine::Color;
using engine::Mat4;
using engine::ShaderKind;
using engine::Vec3;
using render_test::Box;
using render_test::MakeMaterial;
using render_test::Near;

using SceneRendererTest = render_test::GlScene;

// The expected channel value for a lit surface: base times light, capped at full brightness before
// rounding to a byte. A base of 200/255 under light 0.5714 gives 114, and any product above 1
// gives 255 instead of wrapping round.
std::uint8_t Shade(float base, float light) {
  return static_cast<std::uint8_t>(std::lround(std::min(base * light, 1.0f) * 255.0f));
}

TEST_F(SceneRendererTest, LitBoxFacesAreShadedByTheLightAmbientAndTint) {
  // Seen from a corner the camera sees the -X, +Y and -Z faces.
  engine::Camera& camera = MakeCamera();
  camera.transform().SetPosition({-5, 5, -5});
  camera.transform().LookAt({0, 0, 0});
  camera.SetOrthographicSize(1.5f);
  Place(Box({0.6f, 0.6f, 0.6f}), MakeMaterial(ShaderKind::Lit, Color(200, 150, 100)), {0, 0, 0});

  const Vec3 direction = Vec3(1, -2, 1.5f);
  const Vec3 towardLight = -glm::normalize(direction);
  struct Face {
    Vec3 normal;
  };
  const Face faces[] = {{{-1, 0, 0}}, {{0, 1, 0}}, {{0, 0, -1}}};
  struct Light {
    Color tint;
  };
  for (const Light& light : {Light{Color(255, 255, 255)}, Light{Color(128, 255, 64)}}) {
    engine::Lighting& lighting = engine::Lighting::Current();
    lighting.direction = direction;
    lighting.color = Color(255, 255, 255);
    lighting.ambient = Color(51, 51, 51);
    lighting.tint = light.tint;
    const engine::Image image = Frame();
    const Vec3 tint = Vec3(light.tint.ToFloat());
    for (const Face& face : faces) {
      // Ambient 51/255 is the 0.2, and the clamp keeps a face turned away from the light at
      // ambient alone. Here the -X, +Y and -Z faces get about 0.571, 0.943 and 0.757.
      const float level = 0.2f + std::max(glm::dot(face.normal, towardLight), 0.0f);
      // The box reaches 0.6 from its middle, so the normal times 0.6 is the centre of that face,
      // well away from edges where two shades meet.
      const Vec3 screen = camera.WorldToScreenPoint(face.normal * 0.6f);
      const Color expected(Shade(200 / 255.0f, level * tint.x), Shade(150 / 255.0f, level * tint.y),
                           Shade(100 / 255.0f, level * tint.z));
      EXPECT_TRUE(
          Near(render_test::PixelAt(image, static_cast<int>(screen.x), static_cast<int>(screen.y)),
               expected))
          << "face with normal (" << face.normal.x << ", " << face.normal.y << ", " << face.normal.z
          << "), tint " << int(light.tint.r);
    }
  }
}

TEST_F(SceneRendererTest, CamerasDrawTheirLayersIntoTheirRectanglesInOrderOfDepth) {
  engine::Camera& left = MakeCamera(Color(0, 0, 255), "left");
  left.SetRect({0, 0, 0.5f, 1});
  left.SetCullingMask(1 << 1);
  engine::Camera& right = MakeCamera(Color(255, 255, 0), "right");
  right.SetRect({0.5f, 0, 0.5f, 1});
  right.SetCullingMask(1 << 2);
  // Over both, later by depth, clearing depth only: it adds a small box and keeps the rest.
  engine::Camera& over = MakeCamera(Color(255, 0, 255), "over");
  // The depth of 5 puts this camera after the other two. Its magenta background must not appear
  // anywhere, because it clears depth only.
  over.SetDepth(5);
  over.SetClearFlags(CameraClear::DepthOnly);
  over.SetCullingMask(1 << 3);
  right.SetDepth(1);

  // The last argument is the layer, matched by the camera whose mask has that bit set. The first
  // two boxes share a position, so only the masks decide which half each one shows up in.
  Place(Box({0.2f, 0.2f, 0.2f}), MakeMaterial(ShaderKind::Unlit, Color(255, 0, 0)), {0, 0, 0}, 1);
  Place(Box({0.2f, 0.2f, 0.2f}), MakeMaterial(ShaderKind::Unlit, Color(0, 255, 0)), {0, 0, 0}, 2);
  Place(Box({0.1f, 0.1f, 0.1f}), MakeMaterial(ShaderKind::Unlit, Color(255, 255, 255)),
        {0, 0.8f, 0}, 3);
  const engine::Image image = Frame();

  // Each half camera squeezes the world's -1..1 across into its half: boxes sit at x = -0.5, 0.5.
  EXPECT_TRUE(Near(At(image, -0.5f, 0), Color(255, 0, 0)));
  EXPECT_TRUE(Near(At(image, 0.5f, 0), Color(0, 255, 0)));
  EXPECT_TRUE(Near(At(image, -0.9f, -0.5f), Color(0, 0, 255)));
  EXPECT_TRUE(Near(At(image, 0.9f, -0.5f), Color(255, 255, 0)));
  EXPECT_TRUE(Near(At(image, 0, 0.8f), Color(255, 255, 255)));

  // With its camera off, nothing clears or draws the right half, so the grey given to BeginFrame
  // remains there.
  right.SetEnabled(false);
  const engine::Image without = Frame();
  EXPECT_TRUE(Near(At(without, 0.5f, 0), Color(128, 128, 128))) << "the frame's own clear";
}

TEST_F(SceneRendererTest, ACameraDrawnOverTheInterfaceWaitsForItAndDrawsOverIt) {
  engine::Camera& town = MakeCamera(Color(0, 0, 255), "town");
  town.SetCullingMask(1 << 1);
  engine::Camera& models = MakeCamera(Color(0, 0, 0), "models");
  models.SetCullingMask(1 << 2);
  models.SetClearFlags(CameraClear::DepthOnly);
  models.SetDrawnOverInterface(true);
  Place(Box({0.2f, 0.2f, 0.2f}), MakeMaterial(ShaderKind::Unlit, Color(255, 0, 0)), {0, 0, 0}, 2);

  // The frame is driven step by step here because the interface has to be drawn between the world
  // and the late camera. Reading the frame halfway shows that RenderWorld left the models camera
  // out.
  renderer->BeginFrame(Color(128, 128, 128));
  renderer->RenderWorld();
  const engine::Image worldOnly = renderer->ReadFrame();
  renderer->FillRect({0, 0, 64, 64}, Color(0, 255, 0));  // the interface, over the whole frame
  renderer->RenderOverInterface();
  renderer->EndFrame();
  const engine::Image image = renderer->ReadFrame();
  EXPECT_TRUE(Near(At(worldOnly, 0, 0), Color(0, 0, 255))) << "not with the world";
  EXPECT_TRUE(Near(At(image, 0, 0), Color(255, 0, 0))) << "over the interface";
  // The box covers only 0.2 around the middle, so this point would lose its green if the late
  // camera cleared colour as well as depth.
  EXPECT_TRUE(Near(At(image, 0.8f, 0.8f), Color(0, 255, 0))) << "keeping the interface around it";
}

TEST_F(SceneRendererTest, RenderTextureIsReadBackAndShownByAMaterial) {
  auto picture = std::make_shared<engine::RenderTexture>(32, 16, "picture");
  engine::Camera& offscreen = MakeCamera(Color(0, 0, 255), "into the picture");
  offscreen.SetTargetTexture(picture);
  offscreen.SetCullingMask(1 << 1);
  Place(Box({0.3f, 0.3f, 0.3f}), MakeMaterial(ShaderKind::Unlit, Color(255, 0, 0)), {0, 0, 0}, 1);

  engine::Camera& main = MakeCamera(Color(0, 0, 0), "main");
  // The later depth makes this camera draw after the one that fills the picture, so the material
  // samples the finished image of the same frame.
  main.SetDepth(1);
  main.SetCullingMask(1 << 2);
  auto shows = MakeMaterial(ShaderKind::Unlit, Color(255, 255, 255));
  shows->mainTexture = picture;
  // The box's -Z face carries the picture's uvs 0..1 across the whole frame.
  Place(Box({1, 1, 0.1f}), shows, {0, 0, 0}, 2);

  const engine::Image frame = Frame();
  const engine::Image read = renderer->ReadTexture(*picture);
  ASSERT_EQ(read.width, 32);
  ASSERT_EQ(read.height, 16);
  // Pixel 16, 8 is the middle of the 32 by 16 picture, where the box is. The two near opposite
  // corners show the offscreen camera's background, and the main frame must repeat the same
  // pattern.
  EXPECT_TRUE(Near(render_test::PixelAt(read, 16, 8), Color(255, 0, 0)));
  EXPECT_TRUE(Near(render_test::PixelAt(read, 1, 1), Color(0, 0, 255)));
  EXPECT_TRUE(Near(render_test::PixelAt(read, 30, 14), Color(0, 0, 255)));
  EXPECT_TRUE(Near(At(frame, 0, 0), Color(255, 0, 0)));
  EXPECT_TRUE(Near(At(frame, -0.9f, -0.9f), Color(0, 0, 255)));
}

TEST_F(SceneRendererTest, AMaterialDrawsThePartOfItsTextureItsOffsetAndScaleSay) {
  // Two by two texels, bottom row red and green, top row blue and yellow.
  engine::Image image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255}};
  auto sheet = std::make_shared<engine::Texture>(std::move(image), "sheet");
  sheet->SetFilter(engine::TextureFilter::Nearest);
  MakeCamera();
  auto tile = MakeMaterial(ShaderKind::Unlit, Color(255, 255, 255));
  tile->mainTexture = sheet;
  tile->mainTextureScale = {0.5f, 0.5f};
  // The texture coordinate is multiplied by the scale, then moved by the offset. The middle of the
  // face has 0.5, which becomes 0.5 * 0.5 + 0.5 = 0.75 on both axes, the centre of the yellow
  // texel; with no offset it becomes 0.25, the centre of the red one.
  tile->mainTextureOffset = {0.5f, 0.5f};
  Place(Box({1, 1, 0.1f}), tile, {0, 0, 0});
  EXPECT_TRUE(Near(At(Frame(), 0, 0), Color(255, 255, 0))) << "the top right quarter";
  tile->mainTextureOffset = {0.0f, 0.0f};
  EXPECT_TRUE(Near(At(Frame(), 0, 0), Color(255, 0, 0))) << "the bottom left quarter";
}

TEST_F(SceneRendererTest, AColourScaleBrightensPastWhiteAndAFlashWhitensOnlyUnlitSurfaces) {
  MakeCamera();
  FlatLight();
  auto unlit = MakeMaterial(ShaderKind::Unlit, Color(100, 50, 20));
  engine::Node& box = Place(Box({1, 1, 0.1f}), unlit, {0, 0, 0}).node();
  EXPECT_TRUE(Near(At(Frame(), 0, 0), Color(100, 50, 20))) << "no properties: as it is";
  unlit->SetVector(engine::Material::kColorScale, engine::Vec4(2.0f));
  EXPECT_TRUE(Near(At(Frame(), 0, 0), Color(200, 100, 40)));
  // Back to 1 so that the flash below starts from the plain colour.
  unlit->SetVector(engine::Material::kColorScale, engine::Vec4(1.0f));
  unlit->SetFloat(engine::Material::kFlash, 0.5f);
  // Each channel moves half of its distance to 255: 100 + 155 / 2 = 177.5, 50 + 205 / 2 = 152.5
  // and 20 + 235 / 2 = 137.5, each rounded up.
  EXPECT_TRUE(Near(At(Frame(), 0, 0), Color(178, 153, 138))) << "half way to white";
  unlit->SetFloat(engine::Material::kFlash, 1.25f);
  EXPECT_TRUE(Near(At(Frame(), 0, 0), Color(255, 255, 255))) << "past 1 stays white";
  // The lit box takes exactly the same place, so the unlit one must be gone before it is sampled.
  box.SetActive(false);
  // A lit surface keeps its colour whatever flash its material carries.
  auto lit = MakeMaterial(ShaderKind::Lit, Color(100, 50, 20));
  lit->SetFloat(engine::Material::kFlash, 1.0f);
  Place(Box({1, 1, 0.1f}), lit, {0, 0, 0});
  EXPECT_TRUE(Near(At(Frame(), 0, 0), Color(100, 50, 20)));
}

// A skinned box whose every vertex follows bone 0.
class Posed : public engine::MeshRenderer {
 public:
  // The span only refers to the vector, so it holds until bones is resized or the component goes
  // away. Tests move the mesh by changing bones[0] in place.
  std::span<const Mat4> boneMatrices() const override { return bones; }
  std::vector<Mat4> bones{Mat4(1.0f)};
};

// Adds one set of bone indices and weights per position, as skinning needs. The full weight on the
// first slot makes each vertex move rigidly with bone 0; the other three slots weigh nothing.
std::shared_ptr<engine::Mesh> SkinnedBox(const Vec3& half) {
  auto mesh = Box(half);
  mesh->boneIndices.assign(mesh->positions.size(), {0, 0, 0, 0});
  mesh->boneWeights.assign(mesh->positions.size(), engine::Vec4(1, 0, 0, 0));
  return mesh;
}

TEST_F(SceneRendererTest, CutLevelDiscardsAboveTheLevelInObjectSpace) {
  MakeCamera();
  FlatLight();
  for (bool skinned : {false, true}) {
    SCOPED_TRACE(skinned ? "skinned" : "plain");
    auto material = MakeMaterial(ShaderKind::CutLevel, Color(0, 200, 0));
    // The node sits at y = -0.2, so the level of 0.25 in object space lies at 0.05 in the world.
    // World y = 0 is 0.2 in the object and stays, while 0.15 is 0.35 and is cut. Measured in world
    // space, 0.15 would be under the level and wrongly kept.
    material->SetFloat("level", 0.25f);
    engine::Node& node = engine::Node::Create("food");
    node.transform().SetPosition(
        {0, -0.2f, 0});  // object space, so the node's height plays no part
    auto& food = node.AddComponent<Posed>();
    food.SetMesh(skinned ? SkinnedBox({0.5f, 0.5f, 0.5f}) : Box({0.5f, 0.5f, 0.5f}));
    food.SetMaterial(material);
    const engine::Image image = Frame();
    EXPECT_TRUE(Near(At(image, 0, -0.5f), Color(0, 200, 0)));
    EXPECT_TRUE(Near(At(image, 0, 0.0f), Color(0, 200, 0)));
    EXPECT_TRUE(Near(At(image, 0, 0.15f), Color(0, 0, 0))) << "above the level: cut away";
    node.SetActive(false);
  }
}

TEST_F(SceneRendererTest, OutlinePassDrawsAroundTheBodyMergedOrNot) {
  MakeCamera();
  FlatLight();
  for (bool isStatic : {false, true}) {
    SCOPED_TRACE(isStatic ? "static, merged" : "dynamic");
    auto outline = MakeMaterial(ShaderKind::Outline, Color(255, 255, 0));
    outline->SetFloat("width", 0.3f);
    // Corner normals pointing out of the middle, as a rounded model has, keep the shell closed.
    auto mesh = Box({0.4f, 0.4f, 0.4f});
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
      // Each corner is at 0.4 or -0.4 on all axes, so its length is never zero. Pushed out by 0.3
      // along this normal, a corner moves 0.3 / sqrt(3), about 0.17, on each axis. The shell then
      // reaches about 0.57, which puts 0.5 inside the outline and 0.7 outside it.
      mesh->normals[i] = glm::normalize(mesh->positions[i]);
    }
    auto& body = Place(mesh, MakeMaterial(ShaderKind::Lit, Color(0, 0, 200)), {0, 0, 0});
    body.SetExtraMaterials({outline});
    body.SetStatic(isStatic);
    const engine::Image image = Frame();
    EXPECT_TRUE(Near(At(image, 0, 0), Color(0, 0, 200)));
    EXPECT_TRUE(Near(At(image, 0.5f, 0), Color(255, 255, 0)));
    EXPECT_TRUE(Near(At(image, 0, -0.5f), Color(255, 255, 0)));
    EXPECT_TRUE(Near(At(image, 0.7f, 0), Color(0, 0, 0)));
    // One draw for the body's material and one for the outline, whether the body is merged or not.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    body.node().SetActive(false);
  }
}

TEST_F(SceneRendererTest, SkinnedMeshFollowsItsBone) {
  MakeCamera();
  FlatLight();
  for (ShaderKind kind : {ShaderKind::Unlit, ShaderKind::Lit}) {
    engine::Node& node = engine::Node::Create("cat");
    auto& cat = node.AddComponent<Posed>();
    cat.SetMesh(SkinnedBox({0.2f, 0.2f, 0.2f}));
    cat.SetMaterial(MakeMaterial(kind, Color(255, 128, 0)));
    // Moves the box from the origin to span 0.4..0.8 across and 0.3..0.7 up, clear of the middle.
    // The node itself stays at the origin, so only the bone can have moved it.
    cat.bones[0] = glm::translate(Mat4(1.0f), Vec3(0.6f, 0.5f, 0));
    const engine::Image image = Frame();
    EXPECT_TRUE(Near(At(image, 0.6f, 0.5f), Color(255, 128, 0)));
    EXPECT_TRUE(Near(At(image, 0, 0), Color(0, 0, 0))) << "nothing left in the bind pose";
    node.SetActive(false);
  }
}

TEST_F(SceneRendererTest, StaticRenderablesSharingAMaterialMergeIntoOneDrawBuiltOnce) {
  MakeCamera();
  auto red = MakeMaterial(ShaderKind::Unlit, Color(255, 0, 0));
  auto green = MakeMaterial(ShaderKind::Unlit, Color(0, 255, 0));
  for (int i = 0; i < 8; ++i) {
    // Even boxes are green and odd ones red, starting at x = -0.8 in steps of 0.2. With a half
    // width of 0.05 they never touch, so each sample falls on one box.
    Place(Box({0.05f, 0.05f, 0.05f}), i % 2 ? red : green, {-0.8f + 0.2f * i, 0, 0})
        .SetStatic(true);
  }
  engine::Image image = Frame();
  // One draw per material, not per box. The single rebuild covers both materials, and merging
  // keeps all 12 triangles of each box.
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  EXPECT_EQ(renderer->stats().batchRebuilds, 1);
  EXPECT_EQ(renderer->stats().triangles, 8 * 12);
  EXPECT_TRUE(Near(At(image, -0.8f, 0), Color(0, 255, 0)));
  EXPECT_TRUE(Near(At(image, -0.6f, 0), Color(255, 0, 0)));

  // Nothing changed, so the merged geometry of the previous frame is used again.
  Frame();
  EXPECT_EQ(renderer->stats().batchRebuilds, 0);

  auto& added = Place(Box({0.05f, 0.05f, 0.05f}), red, {0, 0.5f, 0});
  // A new static object makes the batches out of date: they are rebuilt once, and the box joins
  // the red draw without adding another.
  added.SetStatic(true);
  image = Frame();
  EXPECT_EQ(renderer->stats().batchRebuilds, 1);
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  EXPECT_TRUE(Near(At(image, 0, 0.5f), Color(255, 0, 0)));
}

TEST_F(SceneRendererTest, TransparentPassesBlendBackToFrontAfterOpaque) {
  MakeCamera(Color(0, 0, 0));
  auto nearer = MakeMaterial(ShaderKind::Unlit, Color(255, 0, 0, 128));
  nearer->transparent = true;
  auto farther = MakeMaterial(ShaderKind::Unlit, Color(0, 0, 255, 128));
  farther->transparent = true;
  // Added nearest first: drawn in that order the far one would cover it.
  Place(Box({0.5f, 0.5f, 0.01f}), nearer, {0, 0, -1});
  Place(Box({0.5f, 0.5f, 0.01f}), farther, {0, 0, 1});
  Place(Box({0.3f, 0.3f, 0.01f}), MakeMaterial(ShaderKind::Unlit, Color(0, 255, 0)), {0, 0, 2});
  const engine::Image image = Frame();
  // Far blue at half over black, then near red at half over that.
  EXPECT_TRUE(Near(At(image, 0.4f, 0.4f), Color(128, 0, 64, 255), 4));
  // The opaque green behind shows through both.
  EXPECT_TRUE(Near(At(image, 0, 0), Color(128, 63, 64, 255), 4));
}

TEST_F(SceneRendererTest, PostEffectBlursAndChangesContrastWhenOn) {
  engine::Camera& camera = MakeCamera(Color(0, 0, 0));
  // A half width of 2 around x = 2 puts the box's left edge at x = 0, giving a frame that is black
  // on the left and white on the right.
  Place(Box({2, 2, 0.1f}), MakeMaterial(ShaderKind::Unlit, Color(255, 255, 255)), {2, 0, 0});
  auto& effect = camera.node().AddComponent<engine::PostEffect>();

  effect.SetEnabled(false);
  engine::Image image = Frame();
  EXPECT_TRUE(Near(At(image, -0.1f, 0), Color(0, 0, 0)));
  EXPECT_TRUE(Near(At(image, 0.1f, 0), Color(255, 255, 255)));

  effect.SetEnabled(true);
  effect.SetBlur(3.0f);
  image = Frame();
  // In a frame 64 pixels wide, 0.05 is 1.6 pixels from the edge, within reach of the blur. The
  // point at -0.8 is more than 25 pixels away and must stay black.
  const Color dark = At(image, -0.05f, 0);
  const Color light = At(image, 0.05f, 0);
  EXPECT_GT(dark.r, 20) << "the edge is soft";
  EXPECT_LT(light.r, 235);
  EXPECT_TRUE(Near(At(image, -0.8f, 0), Color(0, 0, 0)));

  // Blur goes off so that contrast is measured alone. It pulls values towards the middle: black
  // becomes (0 - 0.5) * 0.5 + 0.5 = 0.25, or 64, and white becomes 0.75, or 191.
  effect.SetBlur(0.0f);
  effect.SetContrast(0.5f);
  image = Frame();
  EXPECT_TRUE(Near(At(image, -0.5f, 0), Color(64, 64, 64), 2));
  EXPECT_TRUE(Near(At(image, 0.5f, 0), Color(191, 191, 191), 2));
}

// Builds a quad in world space each frame, as particles and lines do, wound either way.
class Ribbon : public engine::MeshRenderer {
 public:
  // Rewrites the mesh in place, so a mesh must be set before the first frame. The bounds are
  // recalculated from the new positions, and MarkChanged comes last so that the finished geometry
  // is what gets uploaded.
  void PrepareForDraw(const engine::Camera& /*camera*/) override {
    ++prepared;
    auto& mesh = *this->mesh();
    mesh.positions = {
        {x - 0.1f, -0.1f, 0}, {x + 0.1f, -0.1f, 0}, {x + 0.1f, 0.1f, 0}, {x - 0.1f, 0.1f, 0}};
    // Both lists cover the same quad; swapping the last two corners of each triangle turns it to
    // face the other way.
    mesh.indices = clockwise ? std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}
                             : std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3};
    mesh.RecalculateBounds();
    mesh.MarkChanged();
  }
  bool verticesInWorldSpace() const override { return true; }
  float x = 0.0f;
  bool clockwise = false;
  int prepared = 0;
};

TEST_F(SceneRendererTest, WorldSpaceMeshesBuiltWhileDrawingIgnoreTheirNodeAndFacing) {
  MakeCamera();
  engine::Node& node = engine::Node::Create("sparks");
  node.transform().SetPosition({0.7f, 0.7f, 0});
  auto& ribbon = node.AddComponent<Ribbon>();
  ribbon.SetMesh(std::make_shared<engine::Mesh>());
  ribbon.SetMaterial(MakeMaterial(ShaderKind::Unlit, Color(0, 255, 255)));
  for (bool clockwise : {false, true}) {
    ribbon.clockwise = clockwise;
    // The quad changes sides between passes, so geometry left over from the first cannot satisfy
    // the second. If the node's position were applied, the quad would sit around y = 0.7 and miss
    // the sampled point.
    ribbon.x = clockwise ? -0.5f : 0.5f;
    const engine::Image image = Frame();
    EXPECT_TRUE(Near(At(image, ribbon.x, 0), Color(0, 255, 255))) << clockwise;
    EXPECT_TRUE(Near(At(image, 0.7f, 0.7f), Color(0, 0, 0)));
  }
  // Two frames with one camera, so one call for each.
  EXPECT_EQ(ribbon.prepared, 2);
}

TEST_F(SceneRendererTest, ChangedMeshIsUploadedAgainAndABrokenOneIsLoggedNotDrawn) {
  // Created before any frame is drawn, so that the message about the broken mesh is captured.
  engine::LogCapture log;
  MakeCamera();
  auto mesh = Box({0.2f, 0.2f, 0.2f});
  Place(mesh, MakeMaterial(ShaderKind::Unlit, Color(255, 0, 0)), {0, 0, 0});
  EXPECT_TRUE(Near(At(Frame(), 0, 0), Color(255, 0, 0)));

  for (Vec3& p : mesh->positions) p += Vec3(0.5f, 0, 0);
  // Positions were edited in place, and this call tells the renderer that its uploaded copy is
  // stale. The box now spans 0.3..0.7, leaving the middle empty.
  mesh->MarkChanged();
  engine::Image image = Frame();
  EXPECT_TRUE(Near(At(image, 0.5f, 0), Color(255, 0, 0)));
  EXPECT_TRUE(Near(At(image, 0, 0), Color(0, 0, 0)));

  // One bad index is enough for the whole mesh to be skipped, hence no draw calls.
  mesh->indices.back() = 1000;
  mesh->MarkChanged();
  image = Frame();
  EXPECT_TRUE(Near(At(image, 0.5f, 0), Color(0, 0, 0)));
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  EXPECT_TRUE(log.Contains("Mesh 'test box' is not drawn: an index points past the last position"));
}

}  // namespace
