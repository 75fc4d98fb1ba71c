// The cat model's rig, its worn things and its textures are what the appearance code relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/Renderable.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/Behicle_Air.h"
#include "game/stage/Behicle_Ride.h"
#include "game/stage/CatClips.h"
#include "game/stage/CatUnit.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/motion/AnimationSpeed.h"

namespace {

using engine::Node;
using engine::Vec3;
namespace art = game::stage_art;

// Rows of a sheet as column name -> text; the sheets hold no quoted commas.
std::vector<std::map<std::string, std::string>> ReadSheet(const std::string& name) {
  // A sheet that cannot be opened gives an empty result rather than an error, which is why callers
  // check that they got rows.
  std::ifstream file(std::string(CATTOWN_ASSETS) + "/sheets/" + name + ".csv");
  std::vector<std::map<std::string, std::string>> rows;
  std::string line;
  std::vector<std::string> header;
  const auto split = [](const std::string& text) {
    std::vector<std::string> cells;
    std::stringstream in(text);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    // getline yields no last cell after a closing comma: "a,b," would give two cells, and this
    // adds the empty third.
    if (!text.empty() && text.back() == ',') cells.emplace_back();
    return cells;
  };
  if (std::getline(file, line)) header = split(line);
  while (std::getline(file, line)) {
    if (line.empty()) continue;
    const std::vector<std::string> cells = split(line);
    std::map<std::string, std::string> row;
    // A row shorter than the header lacks its last columns, and reading one of those with at()
    // throws.
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

// Returns the world-space box around all meshes below root. It uses the stored vertex positions
// and each node's transform and does not apply bone poses to skinned meshes.
engine::Bounds MeshBounds(const Node& root) {
  // Starts inside out so the first vertex sets both corners. With no vertices the box stays
  // inverted, so callers need a root that has a mesh.
  engine::Bounds box{Vec3(1e9f), Vec3(-1e9f)};
  for (const auto* renderable : root.GetComponentsInChildren<engine::Renderable>(true)) {
    const engine::Mesh* mesh = renderable->mesh().get();
    if (!mesh) continue;
    const engine::Mat4 toWorld = renderable->node().transform().LocalToWorldMatrix();
    for (const Vec3& p : mesh->positions) {
      const Vec3 world = Vec3(toWorld * engine::Vec4(p, 1.0f));
      box.min = glm::min(box.min, world);
      box.max = glm::max(box.max, world);
    }
  }
  return box;
}

std::string TexturePath(std::string_view relative) {
  return std::string(CATTOWN_ASSETS) + "/textures/" + std::string(relative) + ".png";
}

class CatTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's readers: worn vehicles carry the stage's own components.
    game::RegisterGameTemplateReaders();
    // Vehicles name their clips.
    game::CatClips::Load(CATTOWN_ASSETS "/clips");
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
  }

  // Advances in steps of 1/60 second, so 0.2 seconds is about 12 frames and 0.05 about 3.
  void StepSeconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) world.Step(1.0f / 60.0f);
  }

  // The index, in the vehicle's clip player, of the one clip playing; -1 for none or several.
  static int PlayingClip(Node& vehicle) {
    auto* player = vehicle.GetComponent<game::AnimationSpeed>();
    auto* clips = vehicle.GetComponent<engine::Animation>();
    // A vehicle without a clip player or without an Animation also gives -1, which matches no
    // valid clip index.
    if (!player || !clips) return -1;
    int found = -1;
    for (std::size_t i = 0; i < player->clipNames().size(); ++i) {
      if (!clips->IsPlaying(player->clipNames()[i])) continue;
      // During a fade the old and the new clip both play, so this returns -1 until the fade has
      // ended.
      if (found >= 0) return -1;
      found = static_cast<int>(i);
    }
    return found;
  }

  // The curves of the vehicle's clips whose part its model lacks.
  static std::vector<std::string> MissingParts(Node& vehicle) {
    std::vector<std::string> missing;
    auto* clips = vehicle.GetComponent<engine::Animation>();
    // The null check sits in the loop condition: a vehicle without an Animation has no curves and
    // reports nothing missing.
    for (std::size_t i = 0; clips && i < clips->clipCount(); ++i) {
      for (const engine::AnimationCurve& curve : clips->GetStateAt(i)->clip().curves) {
        // An empty path names no part below the vehicle, so there is nothing to look up.
        if (!curve.path.empty() && !vehicle.Find(curve.path)) missing.push_back(curve.path);
      }
    }
    return missing;
  }

  Node* Load(std::string_view path, std::vector<std::string>& complaints) {
    // The capture has to exist before Instantiate so that messages logged while the template is
    // built are caught. complaints is overwritten on each call, and the returned node may be null.
    engine::LogCapture log;
    Node* made = world.resources().Instantiate(path);
    complaints = log.Lines();
    return made;
  }

  // Where the appearance code puts a worn thing with this attach code (hats take code 0).
  void Place(Node& cat, Node& item, int code) {
    // Bones take the item at their own origin, turned by the same (-90, 0, 90) that
    // CatAppearanceTest expects for things on the head.
    const auto under = [&](std::string_view bone) {
      item.SetParent(cat.FindInTree(bone), true);
      item.transform().SetLocalPosition(Vec3(0.0f));
      item.transform().SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 90.0f));
    };
    // For accessories the code comes from the sheet's hideAcce column.
    switch (code) {
      case 0:
        under(art::kCatHead);
        break;
      case 16:
        under(art::kCatSpines[0]);
        break;
      case 17:
        under(art::kCatSpines[1]);
        break;
      case 18:
        under(art::kCatSpines[2]);
        break;
      // Hung on the cat's root, so it needs no turn to follow a bone's axes.
      case 15:
        item.SetParent(&cat, false);
        item.transform().SetLocalPosition(Vec3(0.0f));
        break;
      case 19:
        // Ridden things and pets get no parent; fixed world positions beside the cat at the origin
        // keep them clear of it.
        item.transform().SetPosition(Vec3(0.45f, 0.0f, 0.0f));
        break;
      default:
        item.transform().SetPosition(Vec3(-0.3f, 0.0f, 0.3f));
        break;
    }
  }

  engine::World world;
};

TEST_F(CatTemplatesTest, TheRigHoldsItsBonesOnThePathsAndNamesTheStageUses) {
  std::vector<std::string> complaints;
  Node* cat = Load(art::kCatTemplate, complaints);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(complaints, std::vector<std::string>{});

  // The upper spine and the neck are reached by child indices.
  Node* node = cat;
  // Walks first child, first child, first child, third child, starting at the cat. Inserting or
  // reordering a bone along the way would lead the stage code to another node, even with all names
  // intact.
  for (std::size_t index : {0u, 0u, 0u, 2u}) {
    // Checked before GetChild, so a shorter rig fails with the path where it ended.
    ASSERT_GT(node->ChildCount(), index) << node->Path();
    node = node->GetChild(index);
  }
  EXPECT_EQ(node->Name(), art::kCatSpines[1]) << "the upper spine";
  for (std::size_t index : {0u, 0u, 0u}) {
    ASSERT_GT(node->ChildCount(), index) << node->Path();
    node = node->GetChild(index);
  }
  EXPECT_EQ(node->Name(), art::kCatNeck);

  // Every bone once, all of them under the armature the shadow follows.
  Node* armature = cat->GetChild(0);
  std::set<std::string> names;
  armature->ForEachInTree([&](Node& n) {
    // insert reports false for a name already seen. Bones are also looked up by name, so a second
    // one would make the result depend on the search order.
    EXPECT_TRUE(names.insert(n.Name()).second) << "two bones named " << n.Name();
  });
  for (std::string_view bone :
       {art::kCatHead, art::kCatNeck, art::kCatTail, art::kCatSpines[0], art::kCatSpines[1],
        art::kCatSpines[2], art::kCatToolBone, art::kCatItemBone, art::kCatCarryBone,
        art::kCatMouth, std::string_view("LegFL"), std::string_view("LegFR"),
        std::string_view("LegBL"), std::string_view("LegBR")}) {
    // A set counts 0 or 1, so this tests presence; duplicates were caught while the set was
    // filled.
    EXPECT_EQ(names.count(std::string(bone)), 1u) << bone;
  }

  Node* head = cat->FindInTree(art::kCatHead);
  ASSERT_NE(head, nullptr);
  // Guards the indices 1 to 3 used below. The ears and the cheek are shaped by child index, so
  // their order is part of the rig.
  ASSERT_GE(head->ChildCount(), 4u);
  EXPECT_EQ(head->GetChild(1)->Name(), "EarL");
  EXPECT_EQ(head->GetChild(2)->Name(), "EarR");
  EXPECT_EQ(head->GetChild(3)->Name(), "Cheek");
  // Facing +z, the cat's left is +x; the tool paw is the right one.
  EXPECT_GT(head->GetChild(1)->transform().position().x, 0.0f);
  EXPECT_LT(head->GetChild(2)->transform().position().x, 0.0f);
  EXPECT_LT(cat->FindInTree(art::kCatToolBone)->transform().position().x, 0.0f);
  EXPECT_GT(cat->FindInTree(art::kCatItemBone)->transform().position().x, 0.0f);
  EXPECT_GT(cat->FindInTree(art::kCatCarryBone)->transform().position().y, 0.3f) << "on the back";

  // The body renderer on child 1 draws the coat with its first material; the face has its own.
  const Node* body = cat->GetChild(1);
  const auto* skin = body->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->material()->name, "catBody");
  // A bone outside this cat's armature would not move with it and would tear the skin away from
  // the body.
  for (std::size_t i = 0; i < skin->boneCount(); ++i) {
    ASSERT_NE(skin->bone(i), nullptr);
    EXPECT_TRUE(skin->bone(i)->IsChildOf(*armature)) << skin->bone(i)->Name();
  }
  const Node* face = head->FindChild(art::kCatFace);
  ASSERT_NE(face, nullptr);
  const auto* faceRenderer = face->GetComponent<engine::Renderable>();
  ASSERT_NE(faceRenderer, nullptr);
  // The face picture is swapped through its material, so sharing one with the coat would repaint
  // the body too.
  EXPECT_NE(faceRenderer->material(), skin->material());
}

TEST_F(CatTemplatesTest, ShapingTheHeadAndNeckKeepsTheHeadOnTheBody) {
  std::vector<std::string> complaints;
  Node* cat = Load(art::kCatTemplate, complaints);
  ASSERT_NE(cat, nullptr);
  Node* head = cat->FindInTree(art::kCatHead);
  const Vec3 restHead = head->transform().position();
  // The fattest cat type with a long neck: head scale (1 - 4f) / n, neck n.
  const float fat = 0.08f, neck = 1.1f;
  cat->FindInTree(art::kCatNeck)->transform().SetLocalScale(Vec3(neck));
  head->transform().SetLocalScale(Vec3((1.0f - 4.0f * fat) / neck));
  EXPECT_NEAR(head->transform().lossyScale().x, 1.0f - 4.0f * fat, 1e-4f);
  // Scaling the neck also moves the head, its descendant, away from the rest position. Up to 0.03
  // is accepted.
  EXPECT_LT(glm::length(head->transform().position() - restHead), 0.03f)
      << "the head stays on its neck";
}

TEST_F(CatTemplatesTest, EveryWornThingOfTheSheetLoadsAndSitsWhereItIsWorn) {
  const auto rows = ReadSheet("Entity_Equip");
  ASSERT_FALSE(rows.empty());
  int worn = 0;
  for (const auto& row : rows) {
    const std::string type = row.at("type");
    // Type 1 rows are skins, which are pictures and have no model to load.
    if (type != "0" && type != "2") continue;
    const std::string path =
        std::string(type == "0" ? art::kHatPrefix : art::kAccessoryPrefix) + row.at("resName");
    SCOPED_TRACE(path);
    std::vector<std::string> catComplaints, complaints;
    Node* cat = Load(art::kCatTemplate, catComplaints);
    Node* item = Load(path, complaints);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(complaints, std::vector<std::string>{});
    ASSERT_FALSE(item->GetComponentsInChildren<engine::Renderable>(true).empty());
    // A hat's hideAcce is a flag and not a place, so hats use code 0 whatever the column says.
    const int code = type == "0" ? 0 : std::stoi(row.at("hideAcce"));
    Place(*cat, *item, code);
    ++worn;

    const engine::Bounds box = MeshBounds(*item);
    const Vec3 head = cat->FindInTree(art::kCatHead)->transform().position();
    if (type == "0") {
      // Upright on the head: over its top, centred on it, no wider than a brim.
      EXPECT_GT(box.center().y, head.y + 0.06f);
      EXPECT_GT(box.max.y, head.y + 0.11f);
      EXPECT_LT(box.max.y, head.y + 0.4f);
      EXPECT_NEAR(box.center().x, head.x, 0.04f);
      EXPECT_NEAR(box.center().z, head.z, 0.05f);
      EXPECT_LT(box.size().x, 0.4f);
    } else if (code == 0) {
      EXPECT_NEAR(box.center().y, head.y, 0.06f) << "on the face";
      EXPECT_GT(box.max.z, head.z + 0.1f) << "in front";
    } else if (code == 18) {
      EXPECT_LT(box.min.y, 0.0f) << "the cloud is under the feet";
      EXPECT_LT(box.center().y, 0.1f);
    } else if (code == 16 || code == 17) {
      // Measures child 1 only, the body renderer, so something on the torso must stay below the
      // top of the body mesh.
      const engine::Bounds catBox = MeshBounds(*cat->GetChild(1));
      EXPECT_GT(box.min.y, 0.1f);
      EXPECT_LT(box.max.y, catBox.max.y);
      EXPECT_LT(std::abs(box.center().x), 0.05f);
    } else {
      // Covers the remaining codes, such as ridden things, pets and things on the root. The small
      // allowance absorbs rounding at floor height.
      EXPECT_GE(box.min.y, -0.001f) << "on the floor";
    }
    // Each row starts with a fresh cat, so nothing worn earlier can affect the next measurement.
    world.Destroy(*item);
    world.Destroy(*cat);
    world.Step(1.0f / 60.0f);
  }
  // Keeps the test from passing when the sheet has rows but none of them is a hat or an accessory.
  EXPECT_GT(worn, 0);
}

TEST_F(CatTemplatesTest, TheVehiclesRunTheirOwnEffectOnlyWhileTheCatMoves) {
  std::vector<std::string> complaints;
  Node* cloud = Load(std::string(art::kAccessoryPrefix) + "flying_cloud", complaints);
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(complaints, std::vector<std::string>{});
  auto* air = cloud->GetComponent<game::Behicle_Air>();
  ASSERT_NE(air, nullptr);
  engine::ParticleSystem* wisps = air->effect.Get();
  ASSERT_NE(wisps, nullptr);
  EXPECT_TRUE(wisps->node().IsChildOf(*cloud)) << "the copy's own effect, not the template's";
  EXPECT_FALSE(wisps->isPlaying());
  // The cloud bobs in its idle clip until it flies, then fades to its moving clip and back.
  EXPECT_EQ(MissingParts(*cloud), std::vector<std::string>{});
  // The idle clip is looked for after one frame has run, not straight after loading.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(PlayingClip(*cloud), air->idleClip);
  air->AirMoveStart();
  EXPECT_TRUE(wisps->isPlaying());
  // Long enough for the fade to end; before that PlayingClip sees two clips and gives -1.
  StepSeconds(0.2f);
  EXPECT_EQ(PlayingClip(*cloud), air->moveClip);
  air->AirMoveFinish();
  EXPECT_FALSE(wisps->isPlaying());
  StepSeconds(0.2f);
  EXPECT_EQ(PlayingClip(*cloud), air->idleClip);

  Node* board = Load(std::string(art::kAccessoryPrefix) + "skateboard", complaints);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(complaints, std::vector<std::string>{});
  auto* ride = board->GetComponent<game::Behicle_Ride>();
  ASSERT_NE(ride, nullptr);
  engine::ParticleSystem* dust = ride->effect.Get();
  ASSERT_NE(dust, nullptr);
  EXPECT_TRUE(dust->node().IsChildOf(*board));
  // The ride needs no complete cat here: a unit with only a root is enough to follow.
  game::CatUnit rider;
  Node& cat = Node::Create("cat");
  cat.transform().SetPosition(Vec3(1.0f, 0.0f, 2.0f));
  rider.root = &cat;
  EXPECT_EQ(MissingParts(*board), std::vector<std::string>{});
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(PlayingClip(*board), ride->idleClip);
  ride->RideMoveStart(rider);
  EXPECT_TRUE(dust->isPlaying());
  world.Step(1.0f / 60.0f);
  // One frame after the start the board stands exactly at the rider's root, having been left at
  // its own place until then.
  EXPECT_EQ(board->transform().position(), Vec3(1.0f, 0.0f, 2.0f));
  StepSeconds(0.2f);
  EXPECT_EQ(PlayingClip(*board), ride->moveClip);
  // Its wheels turn while it rolls.
  const Node& wheel = *board->Find("Model/Wheel0");
  const engine::Quat turned = wheel.transform().localRotation();
  StepSeconds(0.05f);
  // For unit quaternions the dot product is the cosine of half the angle between them, so below
  // 0.999 means a turn of more than about 5 degrees.
  EXPECT_LT(std::abs(glm::dot(turned, wheel.transform().localRotation())), 0.999f);
  ride->RideMoveFinish(rider);
  EXPECT_FALSE(dust->isPlaying());
  StepSeconds(0.2f);
  EXPECT_EQ(PlayingClip(*board), ride->idleClip);

  // A vehicle naming an effect its model lacks is a complaint.
  Node& bad = Node::Create("bad");
  // The description holds two mistakes, a negative clip index and an effect with no matching node.
  // Both must be reported, the clip first.
  const auto found = engine::TemplateReader::Build(
      bad,
      nlohmann::json::parse(
          R"({"components": [{"type": "Behicle_Air", "effect": "Smoke", "idleClip": -1}]})"),
      "bad");
  // Fatal on a mismatch, since the next lines index both entries.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].find("start at 0"), std::string::npos) << found[0];
  EXPECT_NE(found[1].find("\"Smoke\""), std::string::npos) << found[1];
}

TEST_F(CatTemplatesTest, EveryTextureTheSheetsNameOpensAtASmallSize) {
  std::vector<std::string> textures;
  // Several breeds can share an eye colour; the set leaves each picture to be opened once.
  std::set<std::string> eyes;
  for (const auto& row : ReadSheet("Entity_CatType")) {
    textures.push_back(std::string(art::kCatBodyTextures) + row.at("resName"));
    eyes.insert(std::string(art::kEyeTextures) + row.at("eyeColor"));
  }
  // Checked before the eye and face names are added, as those would hide an empty breed sheet.
  ASSERT_FALSE(textures.empty());
  textures.insert(textures.end(), eyes.begin(), eyes.end());
  textures.push_back(std::string(art::kFaceTextures) + "1");
  textures.push_back(std::string(art::kFaceTextures) + "2");
  std::vector<std::string> skins;
  for (const auto& row : ReadSheet("Entity_Equip")) {
    // A skin row with an empty name is the plain coat and has no picture of its own.
    if (row.at("type") == "1" && !row.at("resName").empty()) {
      skins.push_back(std::string(art::kSkinTextures) + row.at("resName"));
    }
  }
  ASSERT_FALSE(skins.empty());
  textures.insert(textures.end(), skins.begin(), skins.end());
  for (const std::string& texture : textures) {
    SCOPED_TRACE(texture);
    const auto image = engine::Png::Read(TexturePath(texture));
    ASSERT_TRUE(image.has_value());
    EXPECT_GE(image->width, 64);
    EXPECT_LE(image->width, 256);
    EXPECT_GE(image->height, 32);
    EXPECT_LE(image->height, 256);
    int opaque = 0;
    // Alpha is every fourth byte starting at 3. Each pixel more than half opaque adds one, so an
    // entirely clear picture fails.
    for (std::size_t at = 3; at < image->rgba.size(); at += 4) opaque += image->rgba[at] > 127;
    EXPECT_GT(opaque, 0) << "shows something";
  }
}

// Draws the cat in its coat and eyes, bare and in each worn thing, from the stage camera's
// angle; CATTOWN_PICTURES names a folder to keep the pictures in.
TEST_F(CatTemplatesTest, EachWornThingShowsOnTheCatFromTheStageCamera) {
  constexpr int kSize = 160;
  std::string error;
  auto renderer = engine::GlRenderer::OpenOffscreen(kSize, kSize, error);
  // A machine that cannot open an off-screen context skips the test instead of failing it.
  if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;
  const char* folder = std::getenv("CATTOWN_PICTURES");

  Node& cameraNode = Node::Create("camera");
  // Works out to (-2.32, 2.55, 2.32), about 4 units from the cat. The view is orthographic, so
  // this distance does not change the cat's size and only has to lie between the clip planes, 0.01
  // and 20.
  cameraNode.transform().SetPosition(Vec3(-11.6f, 11.5f, 11.6f) * 0.2f + Vec3(0, 0.25f, 0));
  cameraNode.transform().SetEulerAngles(Vec3(35.0f, 135.0f, 0.0f));
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(0.42f);
  camera.SetNearClipPlane(0.01f);
  camera.SetFarClipPlane(20.0f);
  // The count of cat pixels below compares against the 60 and 90 of this colour, so they have to
  // change together.
  camera.SetBackgroundColor(engine::Color(60, 70, 90));

  std::vector<std::string> complaints;
  Node* cat = Load(art::kCatTemplate, complaints);
  ASSERT_NE(cat, nullptr);
  const char* breed = std::getenv("CATTOWN_CAT_COAT");
  // CATTOWN_CAT_COAT can name another coat to look at; without it cat_00 is drawn.
  auto coat = engine::Png::Read(
      TexturePath(std::string(art::kCatBodyTextures) + (breed ? breed : "cat_00")));
  auto eye = engine::Png::Read(TexturePath(std::string(art::kEyeTextures) + "0"));
  ASSERT_TRUE(coat && eye);
  auto* skin = cat->GetChild(1)->GetComponent<engine::SkinnedMeshRenderer>();
  skin->material()->mainTexture = std::make_shared<engine::Texture>(*coat, "coat");
  cat->FindInTree(art::kCatFace)->GetComponent<engine::Renderable>()->material()->mainTexture =
      std::make_shared<engine::Texture>(*eye, "eye");

  const auto draw = [&](const std::string& name) {
    // Steps the world first so that things just placed or destroyed are up to date in the picture.
    world.Step(1.0f / 60.0f);
    renderer->BeginFrame(camera.backgroundColor());
    renderer->RenderWorld();
    renderer->EndFrame();
    engine::Image frame = renderer->ReadFrame();
    if (folder) engine::Png::Write(std::string(folder) + "/cat_" + name + ".png", frame);
    return frame;
  };
  const engine::Image bare = draw("bare");
  int catPixels = 0;
  for (std::size_t at = 0; at + 3 < bare.rgba.size(); at += 4) {
    // The comparison applies to the sum and adds 0 or 1. A pixel counts as cat when its red and
    // blue together differ from the background by more than 20.
    catPixels += std::abs(bare.rgba[at] - 60) + std::abs(bare.rgba[at + 2] - 90) > 20;
  }
  // The bound is 25600 / 10 = 2560 pixels.
  EXPECT_GT(catPixels, kSize * kSize / 10) << "the cat fills a good part of the picture";
  // Counts pixels whose red and green together moved by more than 30 from the bare picture, which
  // ignores faint differences. Both pictures must have the same size.
  const auto changedPixels = [&](const engine::Image& other) {
    int changed = 0;
    for (std::size_t at = 0; at < bare.rgba.size(); at += 4) {
      changed += std::abs(bare.rgba[at] - other.rgba[at]) +
                     std::abs(bare.rgba[at + 1] - other.rgba[at + 1]) >
                 30;
    }
    return changed;
  };

  // The closed and the happy eyes each change the face.
  engine::Material& faceMaterial =
      *cat->FindInTree(art::kCatFace)->GetComponent<engine::Renderable>()->material();
  for (const std::string_view face : {"1", "2"}) {
    auto picture =
        engine::Png::Read(TexturePath(std::string(art::kFaceTextures) + std::string(face)));
    ASSERT_TRUE(picture);
    faceMaterial.mainTexture = std::make_shared<engine::Texture>(*picture, "face");
    // The eyes cover few pixels at this size, so the bound is far lower than for worn things.
    EXPECT_GT(changedPixels(draw("face_" + std::string(face))), 6) << "face " << face;
  }
  // The bare picture was drawn with these eyes, so they must be back before worn things are
  // compared with it.
  faceMaterial.mainTexture = std::make_shared<engine::Texture>(*eye, "eye");

  for (const auto& row : ReadSheet("Entity_Equip")) {
    const std::string type = row.at("type");
    if (type != "0" && type != "2") continue;
    SCOPED_TRACE(row.at("resName"));
    Node* item =
        Load(std::string(type == "0" ? art::kHatPrefix : art::kAccessoryPrefix) + row.at("resName"),
             complaints);
    ASSERT_NE(item, nullptr);
    Place(*cat, *item, type == "0" ? 0 : std::stoi(row.at("hideAcce")));
    // At least 129 of the 25600 pixels must change, since 25600 / 200 is 128 and the bound itself
    // does not pass.
    EXPECT_GT(changedPixels(draw(row.at("resName"))), kSize * kSize / 200)
        << "the worn thing shows";
    // The same cat is kept for all rows, so each item has to go before the next is drawn;
    // otherwise a leftover could make an invisible item seem to show.
    world.Destroy(*item);
  }
}

}  // namespace
