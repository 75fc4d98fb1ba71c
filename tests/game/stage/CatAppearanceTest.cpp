#include "game/stage/CatAppearance.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/shell/GameLoader.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/stage/AnimHash.h"
#include "game/stage/CatClips.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/WorkPlace.h"
#include "tests/game/shell/FakeWindows.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

constexpr int kBreed = 7;
// With this fatness the head's world size is 1 - 4 x 0.1 = 0.6, and under a neck of 1.2 its local
// scale must be 0.6 / 1.2 = 0.5.
constexpr float kFat = 0.1f;
constexpr float kNeck = 1.2f;
constexpr float kCheek = 1.3f;
// The three sizes differ so that swapped axes would show.
const Vec3 kEars(0.8f, 0.9f, 1.1f);
constexpr int kEyeColor = 3;

// Equipment of the test sheet.
enum Item {
  // Shares its number with an empty slot: a 0 in the skin slot is this row, while a 0 in the hat
  // or accessory slot means nothing is worn.
  kPlainSkin = 0,
  kCap = 1,        // hat, leaves the ears and accessories alone
  kHood = 2,       // hat, hides the ears and head accessories
  kStripes = 3,    // skin with a picture
  kNoSkin = 4,     // skin without a picture
  kGlasses = 5,    // on the head
  kScarf = 6,      // on spine 0
  kVest = 7,       // on spine 1
  kWings = 8,      // flying
  kCart = 9,       // ridden
  kPet = 10,       // a pet
  kBadge = 11,     // on the root
  kLostHat = 12,   // a hat hiding the ears, without a model
  kLostAcce = 13,  // an accessory without a model
  // Its row borrows the cap's model name, which does load, so only the type 5 can turn it away.
  kBadType = 14,   // a row of no slot
};

// Types 0, 1 and 2 are hat, skin and accessory, and match the index of the slot they fill.
// hideAcce has two meanings: a flag on a hat, the attach code on an accessory.
Entity_Equip::Param Equip(int index, int type, const std::string& resName, int hideEar,
                          int hideAcce) {
  Entity_Equip::Param row;
  row.index = index;
  row.type = type;
  row.resName = resName;
  row.hideEar = hideEar;
  row.hideAcce = hideAcce;
  return row;
}

// Builds an image one pixel high, so rgba must hold exactly 4 x width bytes.
engine::Image Pixels(std::vector<std::uint8_t> rgba, int width) {
  engine::Image image;
  image.width = width;
  image.height = 1;
  image.rgba = std::move(rgba);
  return image;
}

// A mesh with one vertex off the vertical axis, so swelling shows.
std::shared_ptr<engine::Mesh> OneVertexMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->positions = {Vec3(0.1f, 0.0f, 0.0f)};
  return mesh;
}

// The thing a check stands on; a missing one fails the test instead of crashing it.
template <typename T> T& Must(T* thing) {
  // The exception ends only the running test, because gtest turns it into a failure and goes on
  // with the next one.
  if (!thing) throw std::runtime_error("a part the check needs is missing");
  return *thing;
}
// Handles and shared pointers both forward to the raw pointer overload, so an expired handle and
// an empty pointer are reported alike.
template <typename T> T& Must(const engine::Handle<T>& thing) { return Must(thing.Get()); }
template <typename T> T& Must(const std::shared_ptr<T>& thing) { return Must(thing.get()); }

class CatAppearanceTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteTextures();
    Entity_CatType breeds;
    Entity_CatType::Param breed;
    breed.index = kBreed;
    breed.resName = "tabby";
    breed.fatFactor = kFat;
    breed.earSizeX = kEars.x;
    breed.earSizeY = kEars.y;
    breed.earSizeZ = kEars.z;
    breed.neckSize = kNeck;
    breed.cheekSize = kCheek;
    breed.eyeColor = kEyeColor;
    breeds.list.push_back(breed);
    // The sheets must be in the AssetManager before the first MakeCat, which looks its breed up
    // there.
    AssetManager::Instance().Set(std::move(breeds));
    Entity_Equip equips;
    // The last number is read by type. The hood's 1 hides head accessories, while for accessories
    // 0 is the head, 16 to 18 are the three spines, 15 is the root, 19 is ridden and 11 is a pet.
    equips.list = {Equip(kPlainSkin, 1, "", 0, 0),     Equip(kCap, 0, "cap", 0, 0),
                   Equip(kHood, 0, "hood", 1, 1),      Equip(kStripes, 1, "stripes", 0, 0),
                   Equip(kNoSkin, 1, "nothing", 0, 0), Equip(kGlasses, 2, "glasses", 0, 0),
                   Equip(kScarf, 2, "scarf", 0, 16),   Equip(kVest, 2, "vest", 0, 17),
                   Equip(kWings, 2, "wings", 0, 18),   Equip(kCart, 2, "cart", 0, 19),
                   Equip(kPet, 2, "pet", 0, 11),       Equip(kBadge, 2, "badge", 0, 15),
                   Equip(kLostHat, 0, "lost", 1, 0),   Equip(kLostAcce, 2, "lost", 0, 16),
                   Equip(kBadType, 5, "cap", 0, 0)};
    AssetManager::Instance().Set(std::move(equips));
    RegisterTemplates();
    // Built while units_ is still empty; cats pushed later must still be found, as the test of an
    // item changing hands relies on.
    appearance_ = std::make_unique<CatAppearance>(units_);
    // The hooks only record what they are told, so a test can check which cat was reported and in
    // what order.
    appearance_->setMoveMode = [this](CatUnit& cat, int mode) { moveModes_[&cat] = mode; };
    appearance_->removePortrait = [this](CatUnit& cat) { portraitsDropped_.push_back(&cat); };
    appearance_->setPetTarget = [this](Node& pet, Node& owner, int code) {
      petTargets_.push_back({&pet, &owner, code});
    };
  }
  void TearDown() override {
    // The cats and the appearance object go before the base fixture, whose world holds the nodes
    // they refer to.
    units_.clear();
    appearance_.reset();
    ShellTest::TearDown();
  }

  void WriteTextures() {
    const std::filesystem::path textures = dir_ / "assets" / "textures";
    // Texture names are resolved below this folder, so "tabby" finds the pixels written here and
    // not the game's own art.
    GameLoader::SetAssetsFolder(dir_ / "assets");
    // ASSERT_TRUE returns from this lambda only. The remaining writes still run, but the fatal
    // failure keeps the test body from starting.
    const auto write = [&](const std::string& relative, const engine::Image& image) {
      std::filesystem::create_directories((textures / relative).parent_path());
      ASSERT_TRUE(engine::Png::Write(textures / relative, image));
    };
    // Red body; a skin whose first pixel is solid blue and second clear.
    write("cats/tabby.png", Pixels({200, 0, 0, 255, 200, 0, 0, 255}, 2));
    // The second pixel's alpha is 100, not 0. Plain blending would give about (122, 100, 0) there,
    // while the tests expect the body's (200, 0, 0), so the cut between skin and body must be
    // hard.
    write("skins/stripes.png", Pixels({0, 0, 200, 255, 0, 255, 0, 100}, 2));
    // The 3 in the name is kEyeColor. Each eye picture has its own pixel, so a mix-up between the
    // three face textures is visible.
    write("eyes/eye_3.png", Pixels({1, 2, 3, 255}, 1));
    write("eyes/face_1.png", Pixels({4, 5, 6, 255}, 1));
    write("eyes/face_2.png", Pixels({7, 8, 9, 255}, 1));
  }

  void RegisterTemplates() {
    engine::Resources& resources = world().resources();
    resources.Register("test/cat", [this](Node& root) {
      Node& armature = Node::Create("Armature", &root);
      Node& spine0 = Node::Create("Spine0", &armature);
      Node& spine1 = Node::Create("Spine1", &spine0);
      Node& spine2 = Node::Create("Spine2", &spine1);
      Node& neck = Node::Create("Neck", &spine2);
      Node& head = Node::Create("Head", &neck);
      // The order matters, because children are reached by index: EarL is 1, EarR is 2 and Cheek
      // is 3.
      for (const char* name : {"Top", "EarL", "EarR", "Cheek"}) Node::Create(name, &head);
      Node::Create("ToolBone", &spine0);
      Node& body = Node::Create("Body", &root);
      auto& renderer = body.AddComponent<engine::SkinnedMeshRenderer>();
      renderer.SetMesh(OneVertexMesh());
      // Each instance starts out on these same shared materials, so a cat that wrote to them
      // without copying would change the template and the other cats.
      renderer.SetMaterial(templateBody_);
      renderer.SetExtraMaterials({templateFace_});
    });
    // No template is registered under "lost", which is what makes kLostHat and kLostAcce rows
    // without a model.
    for (const char* name : {"cap", "hood"}) {
      resources.Register(std::string(stage_art::kHatPrefix) + name, [this](Node& root) {
        // All hats and accessories share one mesh, so swelling it in place would carry over to the
        // next thing worn.
        root.AddComponent<engine::MeshRenderer>(templateMesh_, nullptr);
      });
    }
    for (const char* name : {"glasses", "scarf", "vest", "wings", "cart", "pet", "badge"}) {
      resources.Register(std::string(stage_art::kAccessoryPrefix) + name, [this](Node& root) {
        root.AddComponent<engine::MeshRenderer>(templateMesh_, nullptr);
      });
    }
  }

  // The slots are written straight into the data, as if read from a save. Nothing is put on until
  // LoadEquipAll or ChangeEquip is called.
  CatUnit& MakeCat(std::array<int, 3> slots = {0, 0, 0}) {
    auto cat = std::make_unique<CatUnit>();
    cat->data = std::make_shared<UnitData>();
    cat->data->catType = kBreed;
    cat->data->equipSlots = slots;
    cat->asset = AssetManager::Instance().Find<Entity_CatType>(kBreed);
    cat->root = world().resources().Instantiate("test/cat");
    appearance_->MakeBody(*cat);
    units_.push_back(std::move(cat));
    // units_ holds pointers, so this reference survives further MakeCat calls and ends only when
    // the cat is removed from the list.
    return *units_.back();
  }

  // Reads child 1 of the head, the left ear, and lets it stand for the pair.
  static Vec3 EarScale(CatUnit& cat) {
    return Must(Must(cat.head).GetChild(1)).transform().localScale();
  }
  // Returns the texture the body shows now, after any skin has been laid over the coat.
  static std::vector<std::uint8_t> BodyPixels(CatUnit& cat) {
    return Must(Must(Must(cat.bodyRenderer).material()).mainTexture).image().rgba;
  }
  static bool Shown(const engine::Handle<Node>& item) { return Must(item).activeSelf(); }
  // Counting the scene's root nodes reveals items that were created and left unparented.
  std::size_t SceneRoots() { return world().scenes().ActiveScene().RootCount(); }

  struct PetTarget {
    Node* pet;
    Node* owner;
    int code;
  };

  std::shared_ptr<engine::Material> templateBody_ = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> templateFace_ = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Mesh> templateMesh_ = OneVertexMesh();
  CatAppearance::CatUnitList units_;
  std::unique_ptr<CatAppearance> appearance_;
  // Holds the last mode reported per cat: 0 on foot, 1 flying, 2 riding. Reading it with [] also
  // yields 0 for a cat that was never reported.
  std::map<CatUnit*, int> moveModes_;
  // One entry per call, in call order; tests clear it after their preparations so that only the
  // step under test counts.
  std::vector<CatUnit*> portraitsDropped_;
  std::vector<PetTarget> petTargets_;
};

constexpr float kTol = 1e-5f;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
  EXPECT_NEAR(actual.z, expected.z, kTol);
}

TEST_F(CatAppearanceTest, TheBodyIsShapedFromItsBreedOnMaterialsOfItsOwn) {
  CatUnit& cat = MakeCat();
  CatUnit& other = MakeCat();
  ASSERT_TRUE(cat.head.Get());
  ASSERT_TRUE(cat.faceMaterial);
  // The head keeps a world size of 1 - 4 fat whatever the neck.
  ExpectNear(Must(cat.head).transform().localScale(), Vec3(0.5f));
  ExpectNear(Must(Must(cat.head).parent()).transform().localScale(), Vec3(kNeck));
  // The world size is neck times local head scale, 1.2 x 0.5 = 0.6, so the neck's size has
  // cancelled out.
  ExpectNear(Must(cat.head).transform().lossyScale(), Vec3(0.6f));
  ExpectNear(Must(Must(cat.head).GetChild(3)).transform().localScale(), Vec3(kCheek));
  ExpectNear(EarScale(cat), kEars);
  EXPECT_FLOAT_EQ(Must(Must(cat.bodyRenderer).material()).GetFloat("_Fat"), kFat);
  EXPECT_FLOAT_EQ(cat.faceMaterial->GetFloat("_Fat"), kFat);
  ASSERT_TRUE(cat.faceTextures[0] && cat.faceTextures[1] && cat.faceTextures[2]);
  EXPECT_EQ(cat.faceTextures[0]->image().rgba, (std::vector<std::uint8_t>{1, 2, 3, 255}));
  EXPECT_EQ(cat.faceTextures[2]->image().rgba, (std::vector<std::uint8_t>{7, 8, 9, 255}));
  EXPECT_EQ(cat.faceMaterial->mainTexture, cat.faceTextures[0]);
  EXPECT_EQ(cat.toolBone.Get(), CatAppearance::GetToolBone(*cat.root.Get()));
  // Neither the template's materials nor another cat's change with this cat.
  EXPECT_FALSE(templateBody_->floats.contains("_Fat"));
  // Compares pointers: two cats of one breed have equal values, so only identity shows that each
  // has its own copy.
  EXPECT_NE(Must(cat.bodyRenderer).material(), Must(other.bodyRenderer).material());
  EXPECT_NE(cat.faceMaterial, other.faceMaterial);
}

TEST_F(CatAppearanceTest, AccessoriesHangWhereTheirAttachCodeSays) {
  struct Case {
    Item item;
    // Three cases share this field: a name is a bone, an empty string is the cat's root and null
    // means the item has no parent.
    const char* bone;  // none: not parented
    Vec3 localScale;
    int moveMode;
  };
  // Torso things grow with fatness: 9 x 0.1 + 1.
  const std::vector<Case> cases = {
      {kScarf, "Spine0", Vec3(1.9f), 0}, {kVest, "Spine1", Vec3(1.9f), 0},
      {kWings, "Spine2", Vec3(1.0f), 1}, {kBadge, "", Vec3(1.0f), 0},
      {kPet, nullptr, Vec3(1.0f), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    CatUnit& cat = MakeCat();
    appearance_->ChangeEquip(cat, c.item, true);
    Node* item = cat.accessoryItem.Get();
    ASSERT_TRUE(item);
    EXPECT_EQ(cat.data->equipSlots[2], c.item);
    EXPECT_EQ(moveModes_[&cat], c.moveMode);
    if (!c.bone) {
      EXPECT_EQ(item->parent(), nullptr);
      // The pet is the only case that reports a target, so exactly one record is expected over the
      // whole loop.
      ASSERT_EQ(petTargets_.size(), 1u);
      EXPECT_EQ(petTargets_[0].pet, item);
      EXPECT_EQ(petTargets_[0].owner, cat.root.Get());
      EXPECT_EQ(petTargets_[0].code, 11);
      continue;
    }
    // *c.bone is the first character, which is zero for the empty string and so selects the root.
    Node* bone = *c.bone ? Must(cat.root).FindInTree(c.bone) : cat.root.Get();
    EXPECT_EQ(item->parent(), bone);
    ExpectNear(item->transform().localScale(), c.localScale);
    ExpectNear(item->transform().localPosition(), Vec3(0.0f));
  }
}

TEST_F(CatAppearanceTest, HeadThingsKeepTheirWorldSizeAndSwellOnACopyOfTheirMesh) {
  CatUnit& cat = MakeCat();
  appearance_->ChangeEquip(cat, kGlasses, true);
  appearance_->ChangeEquip(cat, kCap, true);
  for (Node* item : {cat.accessoryItem.Get(), cat.hatItem.Get()}) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->parent(), cat.head.Get());
    // The head's world scale is 0.6, so the item's local scale has to be about 1.667 to come out
    // at 1.
    ExpectNear(item->transform().lossyScale(), Vec3(1.0f));
    const engine::Quat along = engine::QuatFromEuler(Vec3(-90.0f, 0.0f, 90.0f));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(item->transform().localRotation(), along)), 1.0f, kTol);
    const engine::Mesh& mesh = Must(Must(item->GetComponent<engine::MeshRenderer>()).mesh());
    // x grows by fat * 0.001 / |v|^4 of itself: 0.1 * 0.001 / 0.0001 = 1, so doubles.
    EXPECT_NEAR(mesh.positions[0].x, 0.2f, kTol);
  }
  // A second cat gets the template's own size again.
  EXPECT_FLOAT_EQ(templateMesh_->positions[0].x, 0.1f);
}

TEST_F(CatAppearanceTest, TogglingTheWornItemTakesItOffAndRestoresWhatItChanged) {
  CatUnit& cat = MakeCat();
  appearance_->ChangeEquip(cat, kGlasses, true);
  appearance_->ChangeEquip(cat, kHood, true);
  ExpectNear(EarScale(cat), Vec3(0.0f));
  EXPECT_FALSE(Shown(cat.accessoryItem));
  // The slots run hat, skin, accessory. The glasses keep their slot while hidden, which is what
  // lets them reappear when the hood comes off.
  EXPECT_EQ(cat.data->equipSlots, (std::array<int, 3>{kHood, 0, kGlasses}));

  appearance_->ChangeEquip(cat, kHood, true);
  EXPECT_FALSE(cat.hatItem.Get());
  ExpectNear(EarScale(cat), kEars);
  EXPECT_TRUE(Shown(cat.accessoryItem));
  EXPECT_EQ(cat.data->equipSlots[0], 0);

  // The wings replace the glasses directly, since both use the accessory slot; the second call
  // with the same id takes them off.
  appearance_->ChangeEquip(cat, kWings, true);
  EXPECT_EQ(moveModes_[&cat], 1);
  appearance_->ChangeEquip(cat, kWings, true);
  EXPECT_FALSE(cat.accessoryItem.Get());
  EXPECT_EQ(moveModes_[&cat], 0);
  EXPECT_EQ(cat.data->equipSlots[2], 0);
  // Every toggle dropped the cat's portrait.
  EXPECT_EQ(portraitsDropped_.size(), 5u);
}

TEST_F(CatAppearanceTest, AHoodHidesOnlyWhatIsWornOnTheHeadAndKeepsHidingIt) {
  struct Case {
    Item accessory;
    bool hidden;
  };
  for (const Case c : {Case{kGlasses, true}, Case{kScarf, false}, Case{kPet, false}}) {
    SCOPED_TRACE(c.accessory);
    // Accessory first, then the hood.
    CatUnit& first = MakeCat();
    appearance_->ChangeEquip(first, c.accessory, true);
    appearance_->ChangeEquip(first, kHood, true);
    // Must be checked before the second cat is dressed, because putting the same items on that cat
    // takes them away from this one.
    EXPECT_EQ(Shown(first.accessoryItem), !c.hidden);
    // The hood first, then the accessory.
    CatUnit& second = MakeCat();
    appearance_->ChangeEquip(second, kHood, true);
    appearance_->ChangeEquip(second, c.accessory, true);
    EXPECT_EQ(Shown(second.accessoryItem), !c.hidden);
  }
  // A cap hides nothing, and shows a head accessory a hood had hidden.
  CatUnit& cat = MakeCat();
  appearance_->ChangeEquip(cat, kHood, true);
  appearance_->ChangeEquip(cat, kGlasses, true);
  // Swapping hat for hat has to undo the hood's effects as well as apply the cap's, without an
  // empty slot in between.
  appearance_->ChangeEquip(cat, kCap, true);
  EXPECT_TRUE(Shown(cat.accessoryItem));
  ExpectNear(EarScale(cat), kEars);
}

TEST_F(CatAppearanceTest, AnItemChangesHandsButTakingOneOffTouchesNoOtherCat) {
  CatUnit& wearer = MakeCat();
  CatUnit& taker = MakeCat();
  // Never wears anything, so it shows whether an empty slot is mistaken for a match.
  CatUnit& bare = MakeCat();
  appearance_->ChangeEquip(wearer, kGlasses, true);
  appearance_->ChangeEquip(taker, kScarf, true);
  portraitsDropped_.clear();

  appearance_->ChangeEquip(taker, kGlasses, true);
  EXPECT_EQ(wearer.data->equipSlots[2], 0);
  EXPECT_FALSE(wearer.accessoryItem.Get());
  EXPECT_EQ(taker.data->equipSlots[2], kGlasses);
  // The previous wearer is undressed first and the taker dressed second, and both portraits become
  // stale. The scarf the taker had on is simply replaced.
  EXPECT_EQ(portraitsDropped_, (std::vector<CatUnit*>{&wearer, &taker}));

  // Off again: the cats whose slot is empty are not toggled into anything.
  portraitsDropped_.clear();
  appearance_->ChangeEquip(taker, kGlasses, true);
  EXPECT_EQ(taker.data->equipSlots[2], 0);
  EXPECT_EQ(portraitsDropped_, (std::vector<CatUnit*>{&taker}));
  for (CatUnit* other : {&wearer, &bare}) {
    EXPECT_EQ(other->data->equipSlots, (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(other->accessoryItem.Get());
  }
}

TEST_F(CatAppearanceTest, LoadingEmptySlotsMakesNothingButResetsTheBody) {
  const std::vector<std::uint8_t> plain = {200, 0, 0, 255, 200, 0, 0, 255};
  CatUnit& cat = MakeCat();
  appearance_->ChangeEquip(cat, kStripes, true);
  // The skin's solid pixel wins; its clear pixel shows the body.
  EXPECT_EQ(BodyPixels(cat), (std::vector<std::uint8_t>{0, 0, 200, 255, 200, 0, 0, 255}));

  // Clearing the slots by hand leaves the striped texture on the body, so the load below has
  // something to reset.
  cat.data->equipSlots = {0, 0, 0};
  // Taken before the load, so that any stray node made for an empty slot raises the count.
  const std::size_t roots = SceneRoots();
  appearance_->LoadEquipAll(cat);
  EXPECT_EQ(SceneRoots(), roots);
  EXPECT_FALSE(cat.hatItem.Get());
  EXPECT_FALSE(cat.accessoryItem.Get());
  EXPECT_EQ(BodyPixels(cat), plain);

  // Saved items come back without being stored again.
  CatUnit& dressed = MakeCat({kCap, kStripes, kScarf});
  portraitsDropped_.clear();
  appearance_->LoadEquipAll(dressed);
  EXPECT_TRUE(dressed.hatItem.Get());
  EXPECT_TRUE(dressed.accessoryItem.Get());
  // Byte 2 is the first pixel's blue. The coat has 0 there and the stripes 200, so this proves the
  // skin was applied.
  EXPECT_EQ(BodyPixels(dressed)[2], 200);
  EXPECT_TRUE(portraitsDropped_.empty());
}

TEST_F(CatAppearanceTest, WhatIsMissingEndsTheChangeWithTheOldThingGone) {
  struct Case {
    Item worn;
    Item missing;
    // The lost hat's row hides the ears, giving 0; the lost accessory leaves them at the breed's
    // size.
    Vec3 ears;
  };
  // The ears follow a hat row even when its model is missing.
  for (const Case c : {Case{kCap, kLostHat, Vec3(0.0f)}, Case{kScarf, kLostAcce, kEars}}) {
    SCOPED_TRACE(c.missing);
    CatUnit& owner = MakeCat();
    CatUnit& cat = MakeCat();
    appearance_->ChangeEquip(cat, c.worn, true);
    // Another cat "wears" the missing item: a failed change hands nothing over.
    const int slot = c.worn == kCap ? 0 : 2;
    // Only the number is set and the owner has no model. If the change succeeded, this slot would
    // be emptied by the handover.
    owner.data->equipSlots[static_cast<std::size_t>(slot)] = c.missing;
    portraitsDropped_.clear();
    appearance_->ChangeEquip(cat, c.missing, true);
    EXPECT_FALSE(cat.hatItem.Get());
    EXPECT_FALSE(cat.accessoryItem.Get()) << "accessory";
    ExpectNear(EarScale(cat), c.ears);
    // The old model is gone but the saved slot still names it, because the slot is written only
    // once the new model exists.
    EXPECT_EQ(cat.data->equipSlots[static_cast<std::size_t>(slot)], c.worn);
    EXPECT_EQ(owner.data->equipSlots[static_cast<std::size_t>(slot)], c.missing);
    EXPECT_TRUE(portraitsDropped_.empty());
    appearance_->UnEquipAndRefreshBody(cat, true);
  }

  const std::vector<std::uint8_t> plain = {200, 0, 0, 255, 200, 0, 0, 255};
  CatUnit& cat = MakeCat({kCap, 0, kScarf});
  appearance_->LoadEquipAll(cat);
  // A skin is treated differently from a model: with no picture to lay on, the body goes back to
  // its plain coat, yet the slot still takes the new id.
  appearance_->ChangeEquip(cat, kNoSkin, true);
  EXPECT_EQ(BodyPixels(cat), plain);
  EXPECT_EQ(cat.data->equipSlots[1], kNoSkin);
  // No row, or a row of no slot: nothing changes.
  for (int id : {99, static_cast<int>(kBadType)}) {
    appearance_->ChangeEquip(cat, id, true);
    EXPECT_EQ(cat.data->equipSlots, (std::array<int, 3>{kCap, kNoSkin, kScarf}));
    EXPECT_TRUE(cat.hatItem.Get());
    EXPECT_TRUE(cat.accessoryItem.Get());
  }
}

TEST_F(CatAppearanceTest, UndressingClearsEverythingAndReshapesTheBody) {
  CatUnit& cat = MakeCat({kHood, kStripes, kWings});
  appearance_->LoadEquipAll(cat);
  // A wrong scale set on purpose: it returns to 0.5 only if undressing shapes the body again.
  Must(cat.head).transform().SetLocalScale(Vec3(3.0f));
  portraitsDropped_.clear();
  appearance_->UnEquipAndRefreshBody(cat, true);
  EXPECT_EQ(cat.data->equipSlots, (std::array<int, 3>{0, 0, 0}));
  EXPECT_FALSE(cat.hatItem.Get());
  EXPECT_FALSE(cat.accessoryItem.Get());
  EXPECT_EQ(moveModes_[&cat], 0);
  EXPECT_EQ(BodyPixels(cat), (std::vector<std::uint8_t>{200, 0, 0, 255, 200, 0, 0, 255}));
  ExpectNear(Must(cat.head).transform().localScale(), Vec3(0.5f));
  ExpectNear(EarScale(cat), kEars);
  // Three items come off but the portrait is dropped once.
  EXPECT_EQ(portraitsDropped_, (std::vector<CatUnit*>{&cat}));
  // Without clearing, the saved slots stay for the caller to dress again.
  CatUnit& kept = MakeCat({kCap, 0, kScarf});
  appearance_->LoadEquipAll(kept);
  appearance_->UnEquipAndRefreshBody(kept, false);
  EXPECT_EQ(kept.data->equipSlots, (std::array<int, 3>{kCap, 0, kScarf}));
  EXPECT_FALSE(kept.hatItem.Get());
}

TEST_F(CatAppearanceTest, ARiddenVehicleStandsBesideItsWorkplaceAcrossTheWayIn) {
  CatUnit& cat = MakeCat();
  WorkPlace work;
  Node& workRoot = Node::Create("Work");
  workRoot.transform().SetPosition(Vec3(2.0f, 0.0f, 3.0f));
  // The point is a child of the workplace, named by kBodyPoint, and marks the direction of the way
  // in.
  Node& point = Node::Create(std::string(stage_art::kBodyPoint), &workRoot);
  // Higher up too: only the way across the ground counts.
  point.transform().SetPosition(Vec3(2.0f, 1.0f, 5.0f));
  work.root = &workRoot;
  cat.work = &work;
  appearance_->ChangeEquip(cat, kCart, true);
  Node* cart = cat.accessoryItem.Get();
  ASSERT_TRUE(cart);
  EXPECT_EQ(cart->parent(), nullptr);
  // The offset to the point is (0, 1, 2). Without its height and at length 1 it is (0, 0, 1), and
  // 0.6 of that added to the workplace at z = 3 gives 3.6.
  ExpectNear(cart->transform().position(), Vec3(2.0f, 0.0f, 3.6f));
  // Along cross(0.6 d, up), d = +z: -x.
  ExpectNear(cart->transform().forward(), Vec3(-1.0f, 0.0f, 0.0f));
  EXPECT_EQ(moveModes_[&cat], 2);

  // Without a workplace it stays where it was made, and the cat still rides.
  CatUnit& idle = MakeCat();
  appearance_->ChangeEquip(idle, kCart, true);
  ASSERT_TRUE(idle.accessoryItem.Get());
  ExpectNear(Must(idle.accessoryItem).transform().position(), Vec3(0.0f));
  EXPECT_EQ(moveModes_[&idle], 2);
}

TEST_F(CatAppearanceTest, TheAnimatorsMoveModeFollowsTheVehicleEvenOneWornBeforeTheAnimator) {
  CatClips::Load(CATTOWN_ASSETS "/clips");
  const int moveMode = AnimHash::Get().MoveMode;
  // Dressed before it has an animator, as a cat loaded from the save file is.
  CatUnit& cat = MakeCat({0, 0, kWings});
  appearance_->LoadEquipAll(cat);
  auto& animator = Must(cat.root).AddComponent<engine::Animator>();
  animator.SetController(CatClips::CatController());
  // Setting the controller leaves the parameter at 0 although the wings are on; ApplyMoveMode has
  // to bring it in line.
  ASSERT_EQ(animator.GetInteger(moveMode), 0);
  CatAppearance::ApplyMoveMode(cat);
  EXPECT_EQ(animator.GetInteger(moveMode), 1);

  struct Step {
    Item item;
    int mode;
  };
  // The last step takes the wings off again.
  for (const Step step :
       {Step{kCart, 2}, Step{kScarf, 0}, Step{kPet, 0}, Step{kWings, 1}, Step{kWings, 0}}) {
    SCOPED_TRACE(step.item);
    appearance_->ChangeEquip(cat, step.item, false);
    EXPECT_EQ(animator.GetInteger(moveMode), step.mode);
    // A new animator would start where the cat's clothes say, too.
    animator.SetInteger(moveMode, 7);
    CatAppearance::ApplyMoveMode(cat);
    EXPECT_EQ(animator.GetInteger(moveMode), step.mode);
  }
  appearance_->ChangeEquip(cat, kCart, false);
  appearance_->UnEquipAndRefreshBody(cat, true);
  EXPECT_EQ(animator.GetInteger(moveMode), 0);
  // A vehicle whose model is missing leaves the cat on foot.
  CatUnit& lost = MakeCat({0, 0, kLostAcce});
  appearance_->LoadEquipAll(lost);
  EXPECT_EQ(CatAppearance::MoveModeOf(lost), 0);
}

TEST_F(CatAppearanceTest, TheOpenInventoryShowsTheChangeAFrameLaterUnlessTheCatIsGone) {
  UIManager::ResetInstance();
  RegisterFakeWindows();
  RegisterFakeWindow(UIId::EquipInven);
  std::vector<CatUnit*> refreshed;
  // Captures the local list by reference, so no callback may run after this test's body ends.
  appearance_->refreshSampleCat = [&](CatUnit& cat) { refreshed.push_back(&cat); };
  CatUnit& closed = MakeCat();
  appearance_->ChangeEquip(closed, kHood, true);
  Frames(2);
  EXPECT_TRUE(refreshed.empty());

  UIManager::Instance().StartUI(UIId::EquipInven);
  ASSERT_TRUE(UIManager::Instance().IsOpen(UIId::EquipInven));
  CatUnit& cat = MakeCat();
  appearance_->ChangeEquip(cat, kCap, true);
  // Nothing may arrive within the call itself; the refresh is put off until a frame has passed.
  EXPECT_TRUE(refreshed.empty());
  Frames(2);
  EXPECT_EQ(refreshed, (std::vector<CatUnit*>{&cat}));

  // A cat removed before the next frame is not reached.
  refreshed.clear();
  appearance_->ChangeEquip(cat, kCap, true);
  // The cat made last is the last in the list, so this destroys exactly the one whose refresh is
  // still waiting.
  units_.pop_back();
  Frames(2);
  EXPECT_TRUE(refreshed.empty());
  // Nor is a stage that ended: the shell lives on across scenes.
  appearance_->ChangeEquip(closed, kHood, true);
  // Destroys the appearance object with a refresh pending and the window still open. The
  // moved-from pointer is empty, so TearDown's reset has nothing left to do.
  auto gone = std::move(appearance_);
  gone.reset();
  Frames(2);
  EXPECT_TRUE(refreshed.empty());
  // The window factories and the UIManager are shared by the whole process, so the fakes are
  // removed before other tests run.
  WindowFactories::Clear();
  UIManager::ResetInstance();
}

}  // namespace
}  // namespace game::testing
