// The cat room on a started stage: the room built from a cat's record, its models made once and
// re-used, pieces put and found by id, the floor and wall pictures, the showcase cat posed in the
// room and its colour flash.
#include "game/hud/HudRoomView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/data/AssetManager.h"
#include "game/data/records/UnitData.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/GameLoader.h"
#include "game/shell/Layers.h"
#include "game/stage/AnimHash.h"
#include "game/stage/CatClips.h"
#include "game/stage/CatUnit.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

// Rows of the shipped furniture sheet.
constexpr int kWoodFloor = 2;
constexpr int kBrickWall = 8;
constexpr int kRoundTable = 10;
constexpr int kTeaCup = 19;  // stands on tables

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same turn, whatever way round the angles are written.
bool SameTurn(const engine::Quat& a, const engine::Quat& b) {
  return std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) < 1e-4f;
}

const Entity_Furniture::Param& Row(int index) {
  return Must(AssetManager::Instance().Find<Entity_Furniture>(index));
}

std::shared_ptr<PlacedFurniture> Placed(int index, Vec3 at, int flip = 0) {
  auto piece = std::make_shared<PlacedFurniture>();
  piece->index = index;
  piece->position = at;
  piece->flip = flip;
  return piece;
}

class RoomViewTest : public HudStageTest {
 protected:
  void SetUp() override {
    CatClips::Load(CATTOWN_ASSETS "/clips");
    HudStageTest::SetUp();
    ASSERT_FALSE(stage_->GetUnits().empty());
    cat_ = stage_->GetUnits().front().get();
  }
  HudRoomView& room() { return hud_->roomView(); }
  UnitData& record() { return *cat_->data; }
  engine::Material& SurfaceMaterial(int type) {
    Node& shell = Must(Must(room().roomRoot()).GetChild(0));
    Node& surface = Must(shell.GetChild(static_cast<std::size_t>(type)));
    return Must(Must(surface.GetComponent<engine::Renderable>()).material().get());
  }
  // Two tables and a cup on a wooden floor before a brick wall; the second table flipped.
  void Furnish() {
    record().floorIndex = kWoodFloor;
    record().wallIndex = kBrickWall;
    record().roomFurniture = {Placed(kRoundTable, {-0.2f, -0.3f, 1.0f}),
                              Placed(kRoundTable, {0.2f, -0.25f, 1.0f}, 1),
                              Placed(kTeaCup, {0.2f, -0.1f, 0.5f})};
  }
  Node* Stand() {
    Node* root = room().GetSampleBody().bodyTrans.Get();
    Node* holder = root ? root->parent() : nullptr;
    return holder ? holder->parent() : nullptr;
  }

  CatUnit* cat_ = nullptr;
};

TEST_F(RoomViewTest, TheCatsRoomShowsItsSurfacesAndPiecesAndReopeningReusesTheModels) {
  Furnish();
  random_->PushInts({7});
  room().FocusOn(true, cat_);

  engine::Camera& camera = Must(hud_->extraCamera());
  EXPECT_TRUE(camera.node().activeSelf());
  ExpectNear(camera.transform().position(), HudRoomView::kCameraPosition);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), HudRoomView::kCameraSize);
  EXPECT_EQ(camera.cullingMask() & Layers::Mask(Layers::kGround), 0) << "the town is not drawn";
  Node& root = Must(room().roomRoot());
  EXPECT_TRUE(root.activeSelf());
  EXPECT_EQ(Must(SurfaceMaterial(1).mainTexture.get()).name(), Row(kWoodFloor).resName.Get());
  EXPECT_EQ(Must(SurfaceMaterial(2).mainTexture.get()).name(), Row(kBrickWall).resName.Get());

  // The first table is the loaded model, the second a copy of it; ids follow the record.
  const std::vector<Node*> tables = room().FurnitureInstances(kRoundTable);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->parent(), &root);
  EXPECT_EQ(tables[1]->parent(), &root);
  for (int id = 0; id < 3; ++id) {
    Node& piece = Must(room().GetFurnitureByNum(id));
    EXPECT_EQ(Must(piece.GetComponent<ButtonHelper>()).id, id);
    ExpectNear(piece.transform().position(),
               Must(record().roomFurniture[static_cast<std::size_t>(id)].get()).position);
    EXPECT_EQ(piece.layer(), Layers::kFocus);
  }
  EXPECT_EQ(room().GetFurnitureByNum(0), tables[0]);
  EXPECT_EQ(room().GetFurnitureByNum(1), tables[1]);
  EXPECT_EQ(room().GetFurnitureByNum(3), nullptr);
  EXPECT_TRUE(
      SameTurn(tables[1]->transform().rotation(), engine::QuatFromEuler({0.0f, 180.0f, 0.0f})));
  // Flipped, the table is mirrored: it leans towards the camera as the other does.
  Node& leaning = Must(tables[0]->FindChild(HudRoomView::kModelName));
  Node& mirrored = Must(tables[1]->FindChild(HudRoomView::kModelName));
  EXPECT_TRUE(SameTurn(mirrored.transform().rotation(), leaning.transform().rotation()));
  EXPECT_LT(mirrored.transform().localScale().x, 0.0f);
  EXPECT_GT(leaning.transform().localScale().x, 0.0f);
  ASSERT_EQ(room().onTableFurnitures().size(), 1u);
  EXPECT_EQ(room().onTableFurnitures()[0].Get(), room().GetFurnitureByNum(2));

  // The showcase cat stands in the room, turned by the drawn r - 180 degrees, dressed as the cat.
  ExpectNear(Must(Stand()).transform().position(), HudRoomView::kCatPosition);
  EXPECT_TRUE(SameTurn(Must(Stand()).transform().rotation(),
                       engine::QuatFromEuler({0.0f, 7.0f - 180.0f, 0.0f})));

  room().FocusOn(false, cat_);
  random_->PushInts({0});
  EXPECT_FALSE(camera.node().activeSelf());
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(camera.cullingMask(), engine::Camera::kEverything) << "the camera is given back";

  // Fewer pieces and another floor the next time: the hidden models come back, none is made.
  record().roomFurniture.pop_back();
  record().floorIndex = 0;
  room().FocusOn(true, cat_);
  EXPECT_EQ(room().FurnitureInstances(kRoundTable), tables);
  EXPECT_TRUE(tables[0]->activeSelf() && tables[1]->activeSelf());
  EXPECT_EQ(room().GetFurnitureByNum(2), nullptr);
  EXPECT_FALSE(Must(room().FurnitureInstances(kTeaCup).at(0)).activeSelf());
  EXPECT_TRUE(room().onTableFurnitures().empty());
  EXPECT_EQ(Must(SurfaceMaterial(1).mainTexture.get()).name(), Row(0).resName.Get());
}

TEST_F(RoomViewTest, TheShowcaseCatIsTurnedByAWholeNumberFromMinus20To19) {
  struct Case {
    int scripted;
    float turn;
  };
  // Scripted draws outside the asked range are clamped into it, so its ends show.
  for (const Case c : {Case{-20, -200.0f}, Case{19, -161.0f}, Case{0, -180.0f}, Case{-99, -200.0f},
                       Case{99, -161.0f}}) {
    random_->PushInts({c.scripted});
    room().FocusOn(true, cat_);
    EXPECT_TRUE(
        SameTurn(Must(Stand()).transform().rotation(), engine::QuatFromEuler({0.0f, c.turn, 0.0f})))
        << c.scripted;
    room().FocusOn(false, cat_);
  }
  // Without a cat nothing changes.
  room().FocusOn(true, nullptr);
  EXPECT_FALSE(Must(hud_->extraCamera()).node().activeSelf());
  EXPECT_EQ(room().focusUnit(), cat_);
}

TEST_F(RoomViewTest, APutPieceTakesTheNextIdAtTheCatsFeetAndAMissingModelGivesNone) {
  Furnish();
  random_->PushInts({0});
  room().FocusOn(true, cat_);
  const float catY = Must(room().GetSampleBody().bodyTrans).transform().position().y;
  ASSERT_NEAR(catY, -0.26f, 1e-4f);

  struct Case {
    float scripted;
    float x;
  };
  for (const Case c : {Case{-0.3f, -0.3f}, Case{0.12f, 0.12f}, Case{0.9f, 0.3f}}) {
    random_->PushFloats({c.scripted});
    Node& cup = Must(room().PutFurniture(Row(kTeaCup)));
    EXPECT_EQ(Must(cup.GetComponent<ButtonHelper>()).id, 3);
    ExpectNear(cup.transform().position(), {c.x, 0.0f, 0.81f});
    EXPECT_TRUE(cup.activeInHierarchy());
    record().roomFurniture.push_back(Placed(kTeaCup, cup.transform().position()));
    EXPECT_EQ(room().GetFurnitureByNum(3), &cup);
    record().roomFurniture.pop_back();
    room().ShowRoomOn();
  }
  EXPECT_EQ(room().FurnitureInstances(kTeaCup).size(), 2u) << "a hidden cup is put again";
  ASSERT_EQ(room().onTableFurnitures().size(), 1u);

  // A row without a model: nothing is made and nothing joins the room.
  Entity_Furniture::Param lost = Row(kTeaCup);
  lost.index = 900;
  lost.resName = "furniture_no_such_piece";
  const std::size_t children = Must(room().roomRoot()).ChildCount();
  EXPECT_EQ(room().PutFurniture(lost), nullptr);
  EXPECT_EQ(room().GetFurnitureInstance(lost), nullptr);
  EXPECT_EQ(Must(room().roomRoot()).ChildCount(), children);
  EXPECT_EQ(room().onTableFurnitures().size(), 1u);
  EXPECT_TRUE(room().FurnitureInstances(900).empty());
}

TEST_F(RoomViewTest, RoomPicturesAreCachedAndWhatIsNotAPictureGivesNoTexture) {
  const std::filesystem::path assets = std::filesystem::temp_directory_path() /
                                       ("cattown-room-assets-" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "textures" / "room");
  std::filesystem::copy_file(
      std::filesystem::path(CATTOWN_ASSETS) / "textures" / "room" / "furniture_wall_brick.png",
      assets / "textures" / "room" / "furniture_wall_brick.png");
  std::ofstream(assets / "textures" / "room" / "furniture_wall_stars.png") << "not a picture";
  GameLoader::SetAssetsFolder(assets);

  Entity_Furniture::Param brick = Row(kBrickWall);
  Entity_Furniture::Param stars = Row(9);
  Entity_Furniture::Param none = Row(kBrickWall);
  none.index = 901;
  none.resName = "furniture_wall_missing";
  const std::shared_ptr<engine::Texture> picture = room().GetRoomTexture(brick);
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->width(), 0);
  EXPECT_EQ(room().GetRoomTexture(brick), picture) << "read once";
  EXPECT_EQ(room().GetRoomTexture(stars), nullptr);
  EXPECT_EQ(room().GetRoomTexture(none), nullptr);

  room().SetRoomColor(brick);
  EXPECT_EQ(SurfaceMaterial(2).mainTexture, picture);
  room().SetRoomColor(stars);
  EXPECT_EQ(SurfaceMaterial(2).mainTexture, nullptr) << "the wall goes plain";
  // A miss is kept too: a picture that turns up later is not read.
  std::filesystem::copy_file(assets / "textures" / "room" / "furniture_wall_brick.png",
                             assets / "textures" / "room" / "furniture_wall_stars.png",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(room().GetRoomTexture(stars), nullptr);
  // By index: an unknown one changes nothing; a piece row is no surface.
  room().SetRoomColor(brick);
  room().SetRoomColor(12345);
  room().SetRoomColor(kRoundTable);
  EXPECT_EQ(SurfaceMaterial(2).mainTexture, picture);

  GameLoader::SetAssetsFolder(CATTOWN_ASSETS);
  std::error_code ignored;
  std::filesystem::remove_all(assets, ignored);
}

TEST_F(RoomViewTest, TheColourFlashSwapsTheShaderThenWearsTheCatsCoat) {
  engine::Material& body = Must(room().GetSampleBody().bodyMaterial.get());
  const engine::ShaderKind own = body.shader;
  ASSERT_NE(own, room().swapShader());
  // A coat of its own on the cat, so the change shows.
  auto coat = std::make_shared<engine::Texture>(engine::Image{1, 1, {10, 20, 30, 255}}, "coat");
  auto material =
      std::make_shared<engine::Material>(Must(Must(cat_->bodyRenderer).material().get()));
  material->mainTexture = coat;
  Must(cat_->bodyRenderer).SetMaterial(material);
  const AnimHash& hash = AnimHash::Get();

  room().ChangeSampleBodyColor(*cat_);
  EXPECT_EQ(body.shader, room().swapShader());
  EXPECT_FLOAT_EQ(body.GetFloat(hash.Flash), 0.5f);
  Frames(60);
  EXPECT_EQ(body.shader, room().swapShader()) << "1.5 s of swapping";
  EXPECT_NEAR(body.GetFloat(hash.Flash), 1.0f, 0.01f);
  Frames(35);
  EXPECT_EQ(body.shader, own);
  EXPECT_EQ(body.mainTexture, coat);
  EXPECT_GT(body.GetVector(hash.BodyColor).x, 1.0f) << "brighter than white, fading down";
  Frames(35);
  EXPECT_FLOAT_EQ(body.GetVector(hash.BodyColor).x, 1.0f);
  const engine::Vec4 outline = body.GetVector(hash.OutlineColor);
  const engine::Vec4 target = GameManager::activeFontColor.ToFloat();
  EXPECT_FLOAT_EQ(outline.x, target.x);
  EXPECT_FLOAT_EQ(outline.y, target.y);

  // A flash cut short by another still leaves the body its own shader.
  room().ChangeSampleBodyColor(*cat_);
  room().ChangeSampleBodyColor(*cat_);
  Frames(130);
  EXPECT_EQ(body.shader, own);
}

}  // namespace
}  // namespace game::testing
