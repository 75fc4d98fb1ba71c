#include "game/stage/TileField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../data/PlayerDataFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/MapCombine.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

// Both corners are included, so Block(0, 0, 2, 2) gives nine cells, listed column by column.
std::vector<GridCell> Block(int x0, int y0, int x1, int y1) {
  std::vector<GridCell> cells;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) cells.push_back({x, y});
  }
  return cells;
}

// A tiny picture of one colour, so a test can recognise that colour wherever the field takes it
// from the texture.
std::shared_ptr<engine::Texture> Tint(engine::Color color) {
  engine::Image image{2, 2, {}};
  for (int i = 0; i < 4; ++i)
    image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
  return std::make_shared<engine::Texture>(std::move(image));
}

class TileFieldTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    decorRoot = &Node::Create("decor");
  }

  // Small stand-in templates named after their slot, so a copy tells where it came from.
  engine::Node* Template(const std::string& path, bool collider) {
    // The flag is captured by value because the builder is stored and can run after this function
    // has returned.
    world.resources().Register(path, [collider](Node& root) {
      auto& renderer = root.AddComponent<engine::MeshRenderer>();
      renderer.SetMesh(
          std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({1.4f, 0.06f, 1.4f})));
      renderer.SetMaterial(std::make_shared<engine::Material>());
      // The collider spans the full 1.5 of a cell while the mesh stops at 1.4, so neighbouring
      // colliders meet without a gap.
      if (collider) root.AddComponent<engine::BoxCollider>().SetSize({1.5f, 0.06f, 1.5f});
    });
    // Load gives the template itself and not a copy. Naming it here is what lets the copies be
    // traced back to their slot.
    Node* made = world.resources().Load(path);
    made->SetName(path);
    return made;
  }

  TileFieldArt Art() {
    TileFieldArt art;
    // Only floor templates get a collider, so the number of boxes registered for navigation equals
    // the number of floor cells.
    for (int i = 0; i < 16; ++i)
      art.floorTiles.push_back(Template("floor_" + std::to_string(i), true));
    for (int i = 0; i < BorderTiler::kPieceCount; ++i) {
      art.borderPieces.push_back(Template("border_" + std::to_string(i), false));
    }
    for (int i = 0; i < 4; ++i)
      art.decorTemplates.push_back(Template("decor_" + std::to_string(i), false));
    // The index in both lists is the season. The border colour of season 1 is one that no other
    // texture here has.
    art.groundTextures = {Tint({255, 255, 255}), Tint({200, 220, 255})};
    art.borderTextures = {Tint({255, 255, 255}), Tint({10, 20, 30})};
    return art;
  }

  TileField& Field() {
    // Made on first use and again after field.reset(), with the same decor root and workplaces;
    // that is how a test plays a restart.
    if (!field) field = std::make_unique<TileField>(Art(), *decorRoot, works);
    return *field;
  }

  void Build(std::vector<GridCell> cells) {
    // The cells must be stored first, since SetFieldAll takes no argument and lays out what the
    // data holds.
    DataManager::Instance().Work().SetBuildCells(std::move(cells));
    Field().SetFieldAll();
  }

  WorkPlace& AddWork(GridCell tile, int baseTile) {
    auto row = std::make_unique<Entity_Work::Param>();
    row->baseTile = baseTile;
    auto work = std::make_unique<WorkPlace>();
    work->data = std::make_shared<WorkData>();
    work->data->tile = tile;
    // A plain pointer, so the row has to outlive the workplace. The rows list keeps it, and moving
    // the unique_ptr there does not change the row's address.
    work->asset = row.get();
    rows.push_back(std::move(row));
    works.push_back(std::move(work));
    return *works.back();
  }

  // Cells and choices are two lists in the same order, so a cell's position in the first is its
  // index in the second. A cell that is not on the border records a failure and gives {-1, -1},
  // which equals no real choice.
  BorderChoice ChoiceAt(GridCell cell) {
    const auto& cells = Field().borderCells();
    const auto found = std::find(cells.begin(), cells.end(), cell);
    EXPECT_NE(found, cells.end()) << "(" << cell.x << ", " << cell.y << ") is no border cell";
    if (found == cells.end()) return {-1, -1};
    return Field().borderChoices()[static_cast<std::size_t>(found - cells.begin())];
  }

  // The floor's collider copies by cell: template name and yaw.
  std::map<std::pair<int, int>, std::pair<std::string, float>> Floor() {
    std::map<std::pair<int, int>, std::pair<std::string, float>> floor;
    // The collider copies hang under the second child of the field root, and the name check guards
    // that order.
    Node* holder = Field().fieldRoot()->GetChild(1);
    EXPECT_EQ(holder->Name(), MapCombine::kColliderHolderName);
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
      Node& tile = *holder->GetChild(i);
      const GridCell cell = FieldGrid::WorldToCell(tile.transform().position());
      float yaw = tile.transform().eulerAngles().y;
      // Brings equal angles to one number, so tests can compare exactly: -90 becomes 270, and
      // 359.99 rounds to 360 and becomes 0.
      yaw = std::fmod(std::round(yaw) + 360.0f, 360.0f);
      // A second tile on the same cell would overwrite the first here, so the map's size counts
      // cells and not tiles.
      floor[{cell.x, cell.y}] = {tile.Name(), yaw};
    }
    return floor;
  }

  std::vector<Node*> DecorChildren() {
    std::vector<Node*> children;
    for (std::size_t i = 0; i < decorRoot->ChildCount(); ++i) {
      Node* child = decorRoot->GetChild(i);
      // Inactive children and those about to be destroyed do not count as decor on show.
      if (child->activeSelf() && !child->IsDestroying()) children.push_back(child);
    }
    return children;
  }

  void Step() { world.Step(1.0 / 60.0); }

  // Members are destroyed in reverse order: the field goes first, then the workplaces and the rows
  // they point to, and the world last, after everything that uses its nodes.
  engine::World world;
  Node* decorRoot = nullptr;
  std::vector<std::unique_ptr<Entity_Work::Param>> rows;
  TileField::WorkPlaceList works;
  std::unique_ptr<TileField> field;
};

TEST_F(TileFieldTest, BorderPiecesOfABlockAndOfAnInnerCorner) {
  Build(Block(0, 0, 2, 2));
  EXPECT_EQ(ChoiceAt({1, 3}), (BorderChoice{BorderTiler::kStraightEdge, 2}));
  EXPECT_EQ(ChoiceAt({0, 3}), (BorderChoice{BorderTiler::kEdgeEndBefore, 2}));
  EXPECT_EQ(ChoiceAt({2, 3}), (BorderChoice{BorderTiler::kEdgeEndAfter, 2}));
  EXPECT_EQ(ChoiceAt({3, 3}), (BorderChoice{BorderTiler::kOuterCorner, 2}));
  EXPECT_EQ(ChoiceAt({3, 1}), (BorderChoice{BorderTiler::kStraightEdge, 3}));
  // The ring with its corners is the 5 by 5 square around the block less the block itself: 25 - 9
  // = 16.
  EXPECT_EQ(Field().borderCells().size(), 16u);
  EXPECT_TRUE(Field().IsBorderCell({-1, -1}));
  EXPECT_FALSE(Field().IsBorderCell({1, 1}));

  auto cells = Block(0, 0, 2, 2);
  // The removed corner cell now has field on two sides, at (1, 2) and (2, 1), and so becomes a
  // border cell that needs the inner corner piece.
  std::erase(cells, GridCell{2, 2});
  Build(cells);
  EXPECT_EQ(ChoiceAt({2, 2}), (BorderChoice{BorderTiler::kInnerCorner, 2}));
}

TEST_F(TileFieldTest, LoneCellsArmsAndCornerContactsGetOneFallbackPieceEach) {
  // One lone cell, two cells that touch only at a corner, and an arm one cell wide and three long.
  Build({{0, 0}, {2, 2}, {3, 3}, {5, 0}, {5, 1}, {5, 2}});
  const auto& cells = Field().borderCells();
  const std::set<std::pair<int, int>> distinct = [&] {
    std::set<std::pair<int, int>> s;
    for (const GridCell c : cells) s.insert({c.x, c.y});
    return s;
  }();
  // A border cell can touch several field cells, as (2, 3) touches (2, 2) and (3, 3), but may be
  // listed only once or pieces would lie on top of each other.
  EXPECT_EQ(distinct.size(), cells.size());
  ASSERT_EQ(Field().borderChoices().size(), cells.size());
  EXPECT_EQ(ChoiceAt({1, 0}).piece, BorderTiler::kFallback);  // beside the lone cell
  EXPECT_EQ(ChoiceAt({5, 3}).piece, BorderTiler::kFallback);  // the arm's tip
  EXPECT_EQ(ChoiceAt({2, 3}).piece, BorderTiler::kFallback);  // where two cells meet at a corner
  for (const BorderChoice& choice : Field().borderChoices()) {
    // The piece is an index into the border templates, so every choice has to stay within their
    // number.
    EXPECT_GE(choice.piece, 0);
    EXPECT_LT(choice.piece, BorderTiler::kPieceCount);
  }
}

TEST_F(TileFieldTest, PlainFloorAlternatesByColumnAndTurnsWhileWorkplacesKeepTheirTile) {
  AddWork({2, 0}, 8);
  AddWork({1, 2}, 3);
  Build(Block(0, 0, 2, 2));
  auto floor = Floor();
  ASSERT_EQ(floor.size(), 9u);
  EXPECT_EQ(floor[std::pair(0, 0)].first, "floor_0");
  EXPECT_EQ(floor[std::pair(0, 2)].first, "floor_0");
  EXPECT_EQ(floor[std::pair(1, 0)].first, "floor_1");
  EXPECT_EQ(floor[std::pair(1, 1)].first, "floor_1");
  // The turn is |x + 2y| mod 4 quarter turns: (1, 0) gives 1, so 90 degrees, and (0, 1) gives 2,
  // so 180.
  EXPECT_EQ(floor[std::pair(1, 0)].second, 90.0f);
  EXPECT_EQ(floor[std::pair(0, 1)].second, 180.0f);
  EXPECT_EQ(floor[std::pair(2, 0)].first, "floor_8");
  EXPECT_EQ(floor[std::pair(2, 0)].second, 0.0f);  // base tile 7 and up lies unturned
  EXPECT_EQ(floor[std::pair(1, 2)].first, "floor_3");
  EXPECT_EQ(floor[std::pair(1, 2)].second, 90.0f);  // |1 + 4| mod 4 = 1

  // Every floor collider is ground for the navigation bake, the border none.
  EXPECT_EQ(engine::NavMeshSourceTag::RegisteredBoxCount(), 9u);
  EXPECT_EQ(Field().fieldRoot()->ChildCount(), 3u);
  EXPECT_EQ(Field().fieldRoot()->GetChild(0), Field().mergedFloor());
  EXPECT_EQ(Field().fieldRoot()->GetChild(2), Field().mergedBorder());
  Step();
  // Counted again after a frame, so boxes that are added or dropped late would show.
  EXPECT_EQ(engine::NavMeshSourceTag::RegisteredBoxCount(), 9u);
  // Nine cells less the two that carry a workplace.
  EXPECT_EQ(Field().FreeCells().size(), 7u);
}

TEST_F(TileFieldTest, OutlinePropsSkipCellsWithFieldDownRightAndARebuildKeepsOneSet) {
  Build(Block(0, 0, 2, 2));
  const auto& cells = Field().borderCells();
  std::size_t expected = 0;
  // A border cell gets no prop when the cell one to the right and one down is field. For this
  // block that drops (-1, 1), (-1, 2), (-1, 3), (0, 3) and (1, 3), leaving 11 props for 16 border
  // cells.
  for (const GridCell b : cells) expected += Field().IsFieldCell({b.x + 1, b.y - 1}) ? 0u : 1u;
  EXPECT_LT(expected, cells.size());
  EXPECT_EQ(Field().OutlinePropCount(), expected);
  const std::vector<Node*> props = DecorChildren();
  ASSERT_EQ(props.size(), expected);
  // Props cycle through the four templates by their border cell's index.
  std::size_t prop = 0;
  for (std::size_t d = 0; d < cells.size(); ++d) {
    // Skipped cells still use up their index d, so the template names do not simply run 0, 1, 2, 3
    // along the placed props; only prop counts those.
    if (Field().IsFieldCell({cells[d].x + 1, cells[d].y - 1})) continue;
    EXPECT_EQ(props[prop++]->Name(), "decor_" + std::to_string(d % 4));
  }

  // Rebuilds twice and then steps a frame, so that leftovers from either round would be counted
  // below.
  Field().SetFieldAll();
  Field().SetFieldAll();
  Step();
  EXPECT_EQ(DecorChildren().size(), expected);
  EXPECT_EQ(world.FindObjectsOfType<engine::MeshRenderer>().size(),
            expected + 2);  // the props and the two merged meshes
}

TEST_F(TileFieldTest, TheDecorBandRecyclesItsCopiesAndNeverDoublesAColumn) {
  Build({{0, 0}});
  Step();
  const std::size_t props = DecorChildren().size();
  // Cell 100 in both directions, far enough from the field at the origin that the band and the
  // outline props cannot be confused.
  const Vec3 far{150.0f, 0.0f, 150.0f};
  Field().RefreshBgObj(far);
  std::vector<Node*> first = DecorChildren();
  EXPECT_EQ(first.size(), props + 150);
  Field().RefreshBgObj(far);
  std::vector<Node*> second = DecorChildren();
  // The same copies may come back in another order, so both lists are sorted before they are
  // compared node by node.
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  EXPECT_EQ(first, second);
  EXPECT_EQ(Field().decorPools().Count(), 150u);

  // At half-cell positions every copy still stands on a cell of its own.
  for (const float x : {150.75f, 151.5f, 152.25f}) {
    SCOPED_TRACE(x);
    // 150.75 is 100.5 cells, halfway between two, where careless rounding could put two copies on
    // one cell and leave another empty.
    Field().RefreshBgObj({x, 0.0f, 150.75f});
    std::set<std::pair<int, int>> taken;
    int count = 0;
    for (Node* copy : DecorChildren()) {
      const Vec3 p = copy->transform().position();
      if (std::abs(p.x) < 20.0f) continue;  // an outline prop
      // The small shifts push exact halves to one side: 100.5 + 0.1 rounds to 101 for x, and 100.5
      // - 0.1 rounds to 100 for z. Without them, tiny float errors could count two copies as one
      // cell.
      const int cx = static_cast<int>(std::lround(p.x / 1.5f + 0.1f));
      const int cy = static_cast<int>(std::lround(p.z / 1.5f - 0.1f));
      taken.insert({cx, cy});
      ++count;
    }
    EXPECT_EQ(count, 150);
    EXPECT_EQ(taken.size(), 150u);
  }
  // Each template's pool grows to the most it had out at once, and no further.
  const std::size_t made = Field().decorPools().Count();
  // This position was already visited in the loop, so the pools must have enough copies for it.
  Field().RefreshBgObj({150.75f, 0.0f, 150.75f});
  EXPECT_EQ(Field().decorPools().Count(), made);
}

TEST_F(TileFieldTest, ClearedDecorIsNeverHandedOutAgain) {
  Build({{0, 0}});
  Field().RefreshBgObj({150.0f, 0.0f, 150.0f});
  Field().DeleteAllField();
  EXPECT_EQ(decorRoot->ChildCount(), 0u);
  // The pools had copies out when the field was cleared. Had they kept those, this call would hand
  // out nodes that are being destroyed.
  Field().RefreshBgObj({150.0f, 0.0f, 150.0f});
  const std::vector<Node*> fresh = DecorChildren();
  EXPECT_EQ(fresh.size(), 150u);
  for (Node* copy : fresh) EXPECT_FALSE(copy->IsDestroying());
  // A copy already marked for destruction could still be listed before this step, so the count is
  // taken again after it.
  Step();
  EXPECT_EQ(DecorChildren().size(), 150u);
}

TEST_F(TileFieldTest, TheGroundSeasonIsKeptAcrossRebuildsAndRestarts) {
  engine::Node& cameraNode = Node::Create("camera");
  // The tag makes this the main camera, whose background has to follow the season's border
  // texture.
  cameraNode.SetTag(engine::Camera::kMainCameraTag);
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  Build(Block(0, 0, 1, 1));
  Field().SetSeaonGround(1);
  auto textureOf = [](Node* merged) {
    return merged->GetComponent<engine::MeshRenderer>()->material()->mainTexture.get();
  };
  const engine::Texture* ground = textureOf(Field().mergedFloor());
  // Two null textures would also compare equal after the rebuild, so the first must be known to
  // exist.
  EXPECT_NE(ground, nullptr);
  EXPECT_EQ(camera.backgroundColor(), engine::Color(10, 20, 30));
  Field().SetFieldAll();
  EXPECT_EQ(textureOf(Field().mergedFloor()), ground);
  EXPECT_EQ(Field().season(), 1);
  // The templates' own materials are never retinted.
  EXPECT_EQ(world.resources()
                .Load("floor_0")
                ->GetComponent<engine::MeshRenderer>()
                ->material()
                ->mainTexture,
            nullptr);

  // The next Field() call makes a new object, so the season can only survive if it is stored
  // outside the TileField.
  field.reset();
  EXPECT_EQ(Field().season(), 1);
  Field().SetSeaonGround(5);  // no such season: nothing changes
  EXPECT_EQ(Field().season(), 1);
}

TEST_F(TileFieldTest, OnlyOpaqueWhitePixelsAreFieldCells) {
  // 400 bytes are 10 by 10 pixels of four bytes, all transparent black at first.
  engine::Image map{10, 10, std::vector<std::uint8_t>(400, 0)};
  auto set = [&](int x, int y, std::uint8_t alpha) {
    const auto at = static_cast<std::size_t>((x + y * 10) * 4);
    map.rgba[at] = map.rgba[at + 1] = map.rgba[at + 2] = 255;
    map.rgba[at + 3] = alpha;
  };
  set(8, 8, 255);
  set(9, 8, 254);
  set(8, 9, 255);
  set(0, 1, 255);
  // Pixel (8, 8) is cell (0, 0) in this map, so pixel (0, 1) becomes (-8, -7) and (8, 9) becomes
  // (0, 1). Pixel (9, 8) has alpha 254 and is left out. The cells come column by column.
  EXPECT_EQ(TileField::ReadColorMap(map), (std::vector<GridCell>{{-8, -7}, {0, 0}, {0, 1}}));
}

TEST_F(TileFieldTest, ShippedMapsGrowWithEveryLevelAndTheLastHoldsEveryWorkplace) {
  TileFieldArt art = TileFieldArt::LoadShipped(world.resources(), CATTOWN_ASSETS);
  ASSERT_EQ(art.colorMaps.size(), 7u);
  std::set<std::pair<int, int>> before;
  for (std::size_t level = 0; level < art.colorMaps.size(); ++level) {
    SCOPED_TRACE(level);
    std::set<std::pair<int, int>> cells;
    for (const GridCell c : TileField::ReadColorMap(art.colorMaps[level])) cells.insert({c.x, c.y});
    EXPECT_TRUE(cells.contains({0, 0}));
    EXPECT_GT(cells.size(), before.size());
    // std::includes needs both ranges sorted, which the sets of pairs provide. Together with the
    // larger size, it means that a level adds cells and never takes one away.
    EXPECT_TRUE(std::includes(cells.begin(), cells.end(), before.begin(), before.end()));
    before = std::move(cells);
  }
  ASSERT_EQ(AssetManager::Instance().LoadAll(CATTOWN_ASSETS "/sheets"), std::vector<std::string>{});
  // After the loop, before holds the cells of the last map, which must number at least as many as
  // the rows of workplaces in the sheet.
  EXPECT_GE(before.size(), AssetManager::Instance().Get<Entity_Work>().list.size());
}

}  // namespace
}  // namespace game::testing
