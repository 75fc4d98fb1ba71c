/*
 * Lays out the ground of the stage from a colour map: floor tiles on the field cells, border
 * pieces around them and scenery outside. LoadColorMap must first put the cells into the work
 * rules, because SetFieldAll reads them back from there. SetFieldAll then rebuilds the floor, the
 * border and the outline props from scratch, merging the floor and border copies into one node
 * each so that a season change only has to swap two textures. The field and border sets filled on
 * the way answer the cell queries and keep RefreshBgObj's scenery off the ground.
 */
#include "game/stage/TileField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerStore.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/MapCombine.h"

namespace game {

namespace {

// Pixel (8, 8) of a colour map is the cell at the world origin.
constexpr int kMapOrigin = 8;
// From this base tile on, a workplace's floor is drawn unturned.
constexpr int kUnturnedBaseTile = 7;

std::vector<engine::Node*> LoadTemplates(engine::Resources& resources, std::string_view stem,
                                         std::size_t count) {
  std::vector<engine::Node*> found(count, nullptr);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string path = std::string(stem) + std::to_string(i);
    // A missing template leaves its slot null instead of closing the gap, so a slot's index stays
    // the number in the template's name.
    if (resources.Has(path)) found[i] = resources.Load(path);
  }
  return found;
}

std::shared_ptr<engine::Texture> LoadTexture(const std::filesystem::path& file) {
  std::optional<engine::Image> image = engine::Png::Read(file);
  if (!image) return nullptr;
  auto texture = std::make_shared<engine::Texture>(std::move(*image), file.stem().string());
  texture->SetFilter(engine::TextureFilter::Nearest);
  return texture;
}

// Pixels lie row by row with four bytes each: in a picture 16 wide, pixel (3, 2) starts at byte (2
// * 16 + 3) * 4 = 140. Nothing is checked here, so callers must know that the pixel exists.
engine::Color PixelOf(const engine::Image& image, int x, int y) {
  const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                   static_cast<std::size_t>(x)) *
                  4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

void SetMainTexture(engine::Node* merged, const std::shared_ptr<engine::Texture>& texture) {
  if (!merged || !texture) return;
  auto* renderer = merged->GetComponent<engine::MeshRenderer>();
  if (renderer && renderer->material()) renderer->material()->mainTexture = texture;
}

}  // namespace

TileFieldArt TileFieldArt::LoadShipped(engine::Resources& resources,
                                       const std::filesystem::path& assets) {
  TileFieldArt art;
  // The index in the list is the map level, so the files must be numbered from 0 without gaps; the
  // first missing or unreadable one ends the list.
  for (int level = 0;; ++level) {
    const auto file = assets / "maps" / ("field_" + std::to_string(level) + ".png");
    if (!std::filesystem::exists(file)) break;
    std::optional<engine::Image> map = engine::Png::Read(file);
    if (!map) break;
    art.colorMaps.push_back(std::move(*map));
  }
  if (art.colorMaps.empty())
    engine::LogError("Field: no colour maps in ", (assets / "maps").string());
  art.floorTiles = LoadTemplates(resources, "field/floor_", kFloorTileCount);
  art.borderPieces =
      LoadTemplates(resources, "field/border_", static_cast<std::size_t>(BorderTiler::kPieceCount));
  art.decorTemplates = LoadTemplates(resources, "field/decor_", kDecorCount);
  for (int season = 0; season < 2; ++season) {
    const std::string n = std::to_string(season);
    // A texture that cannot be read is still added, as null, so the index stays the season.
    art.groundTextures.push_back(LoadTexture(assets / "textures" / ("ground_" + n + ".png")));
    art.borderTextures.push_back(LoadTexture(assets / "textures" / ("border_" + n + ".png")));
  }
  return art;
}

// The pools are built from the member art_, as the parameter has been moved from by then; art_
// must therefore be declared before decorPools_.
TileField::TileField(TileFieldArt art, engine::Node& decorRoot, const WorkPlaceList& works)
    : art_(std::move(art)),
      decorRoot_(&decorRoot),
      works_(works),
      decorPools_(art_.decorTemplates) {
  if (DataManager::HasInstance()) {
    if (services::SaveFile* file = DataManager::Instance().Store().File()) {
      season_ = file->LoadInt(PlayerStore::KeyOf(SavedValue::Season), 0);
    }
  }
}

std::vector<GridCell> TileField::ReadColorMap(const engine::Image& map) {
  std::vector<GridCell> cells;
  if (map.rgba.size() <
      static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height) * 4) {
    engine::LogError("Field: a colour map of ", map.width, " x ", map.height,
                     " has too few pixels");
    return cells;
  }
  // Walks column by column, which sets the field order that FreeCells keeps. Only opaque pure
  // white counts: such a pixel at (10, 5) becomes cell (2, -3).
  for (int x = 0; x < map.width; ++x) {
    for (int y = 0; y < map.height; ++y) {
      if (PixelOf(map, x, y) == engine::Color(255, 255, 255, 255)) {
        cells.push_back({x - kMapOrigin, y - kMapOrigin});
      }
    }
  }
  return cells;
}

void TileField::LoadColorMap() {
  WorkRules& work = DataManager::Instance().Work();
  std::vector<GridCell> cells;
  if (art_.colorMaps.empty()) {
    engine::LogError("Field: no colour map to read; the field stays empty");
  } else {
    int level = work.GetMapLevel();
    const int last = static_cast<int>(art_.colorMaps.size()) - 1;
    if (level < 0 || level > last) {
      engine::LogWarning("Field: no colour map for map level ", level, "; using level ",
                         std::clamp(level, 0, last));
      level = std::clamp(level, 0, last);
    }
    cells = ReadColorMap(art_.colorMaps[static_cast<std::size_t>(level)]);
    if (cells.empty())
      engine::LogError("Field: the colour map of level ", level, " has no field cell");
  }
  // Set even when no cell was read, so the cells of an earlier map do not linger; the free cell
  // check comes after, when the new ones are in place.
  work.SetBuildCells(std::move(cells));
  work.CheckFreeCell();
}

bool TileField::IsFieldCell(GridCell cell) const {
  return fieldSet_.contains(FieldGrid::Key(cell));
}

bool TileField::IsBorderCell(GridCell cell) const {
  return borderSet_.contains(FieldGrid::Key(cell));
}

std::vector<GridCell> TileField::FreeCells() const {
  std::vector<GridCell> free;
  for (const GridCell cell : DataManager::Instance().Work().GetBuildCells()) {
    const bool taken = std::any_of(works_.begin(), works_.end(), [&](const auto& work) {
      return work && work->data && work->data->tile == cell;
    });
    if (!taken) free.push_back(cell);
  }
  return free;
}

// Props can be destroyed elsewhere while their handles stay in the list, so gone and dying nodes
// are left out of the count.
std::size_t TileField::OutlinePropCount() const {
  return static_cast<std::size_t>(
      std::count_if(outlineProps_.begin(), outlineProps_.end(), [](const auto& prop) {
        const engine::Node* node = prop.Get();
        return node && !node->IsDestroying();
      }));
}

engine::Node* TileField::Template(const std::vector<engine::Node*>& list, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

void TileField::SetFieldAll() {
  if (engine::Node* old = fieldRoot_.Get()) {
    // A node being destroyed can still exist for a while, so the old field is hidden at once and
    // does not show through the new one.
    old->SetActive(false);
    engine::Destroy(*old);
  }
  for (auto& prop : outlineProps_) {
    if (engine::Node* node = prop.Get()) {
      // Detached first, so that walks over the decor root's children no longer meet it.
      node->SetParent(nullptr);
      engine::Destroy(*node);
    }
  }
  outlineProps_.clear();

  engine::Node& root = engine::Node::Create(std::string(kFieldRootName));
  engine::Node& floorLayer = engine::Node::Create(std::string(kFloorLayerName));
  engine::Node& borderLayer = engine::Node::Create(std::string(kBorderLayerName));
  fieldRoot_ = &root;
  borderCells_.clear();
  borderChoices_.clear();
  borderSet_.clear();
  fieldSet_.clear();
  const std::vector<GridCell>& cells = DataManager::Instance().Work().GetBuildCells();
  // The whole set must be filled before the first SetField: a field cell not yet in it would be
  // taken for a border cell by its neighbours.
  for (const GridCell cell : cells) fieldSet_.insert(FieldGrid::Key(cell));
  for (const GridCell cell : cells) SetField(cell, floorLayer, borderLayer);

  mergedFloor_ = &MapCombine::CombineTiles(root, floorLayer, true);
  mergedBorder_ = &MapCombine::CombineTiles(root, borderLayer, false);
  // Needs the border cells that the SetField calls above collected.
  PlaceOutlineProps();
  ApplySeason();
}

TileField::FloorChoice TileField::ChooseFloor(GridCell cell) const {
  // As 2 * y is even, the tile follows x alone, while the turn also changes with y. Cell (3, -1)
  // gives 1, so tile 1 turned by 90 degrees; cell (2, 1) gives 4, so tile 0 unturned.
  const int a = std::abs(cell.x + 2 * cell.y);
  FloorChoice choice{a % 2, a % 4};
  for (const auto& work : works_) {
    // The first workplace on the cell decides; without an asset or a usable base tile the plain
    // choice stands.
    if (!work || !work->data || !(work->data->tile == cell)) continue;
    if (!work->asset) break;
    const int baseTile = work->asset->baseTile;
    if (!Template(art_.floorTiles, baseTile)) {
      engine::LogWarning("Field: no floor tile ", baseTile, " for workplace ",
                         work->data->workIndex, "; plain floor under it");
      break;
    }
    choice.tile = baseTile;
    if (baseTile >= kUnturnedBaseTile) choice.rotationStep = 0;
    break;
  }
  return choice;
}

void TileField::SetField(GridCell cell, engine::Node& floorLayer, engine::Node& borderLayer) {
  const FloorChoice floor = ChooseFloor(cell);
  if (engine::Node* tile = Template(art_.floorTiles, floor.tile)) {
    engine::Node& copy = engine::Node::Instantiate(*tile, &floorLayer);
    copy.transform().SetLocalPosition(FieldGrid::CellToWorld(cell, kTileHeight));
    copy.transform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(floor.rotationStep), 0});
    // Only the floor copies get this tag here; the border pieces do not.
    copy.AddComponent<engine::NavMeshSourceTag>();
  } else {
    engine::LogError("Field: no plain floor tile ", floor.tile, "; cell (", cell.x, ", ", cell.y,
                     ") has no floor");
  }

  std::array<GridCell, 8> neighbours;
  std::array<GridCell, 8> around;
  FieldGrid::GetNeighbours(cell, neighbours);
  for (const GridCell n : neighbours) {
    const std::uint64_t key = FieldGrid::Key(n);
    // A border cell usually touches several field cells, and the set lets only the first of them
    // place it. A field of one cell gets eight border cells.
    if (fieldSet_.contains(key) || borderSet_.contains(key)) continue;
    borderSet_.insert(key);
    borderCells_.push_back(n);
    FieldGrid::GetNeighbours(n, around);
    std::array<bool, 8> isField{};
    // The flags keep the order in which GetNeighbours fills its array, and BorderTiler::Choose
    // reads them by position.
    for (std::size_t i = 0; i < around.size(); ++i) isField[i] = IsFieldCell(around[i]);
    const BorderChoice choice = BorderTiler::Choose(isField);
    // Recorded even when no piece can be drawn, so that choices and border cells share their
    // indices.
    borderChoices_.push_back(choice);
    engine::Node* piece = Template(art_.borderPieces, choice.piece);
    if (!piece) piece = Template(art_.borderPieces, BorderTiler::kFallback);
    if (!piece) continue;
    engine::Node& copy = engine::Node::Instantiate(*piece, &borderLayer);
    copy.transform().SetLocalPosition(FieldGrid::CellToWorld(n, kTileHeight));
    RotateBorderPiece(choice.direction, copy);
  }
}

void TileField::RotateBorderPiece(int direction, engine::Node& piece) {
  if (direction < 0 || direction > 3) return;
  piece.transform().SetLocalEulerAngles({0, BorderTiler::YawOf(direction), 0});
}

void TileField::PlaceOutlineProps() {
  engine::Node* root = decorRoot_.Get();
  if (!root || art_.decorTemplates.empty()) return;
  for (std::size_t d = 0; d < borderCells_.size(); ++d) {
    const GridCell b = borderCells_[d];
    // Leaves one side of the field without props: around a lone field cell (0, 0), border cell
    // (-1, 1) is skipped and the other seven are used.
    if (IsFieldCell({b.x + 1, b.y - 1})) continue;
    // Counts along all border cells, skipped ones included, so the choice depends on the place in
    // the border and not on the props made so far.
    engine::Node* decor = art_.decorTemplates[d % art_.decorTemplates.size()];
    if (!decor) continue;
    const float f = (static_cast<float>(b.x) - 0.1f) * FieldGrid::kCellSize;
    const float g = (static_cast<float>(b.y) + 0.1f) * FieldGrid::kCellSize;
    // Points from the world origin to the prop, which is then moved up to 0.6 units outward along
    // the ground. The shift by 0.1 keeps f from being zero for a whole cell, so there is always a
    // length to normalise by.
    const engine::Vec3 away = glm::normalize(engine::Vec3(f, kDecorHeight, g));
    engine::Node& prop = engine::Node::Instantiate(*decor, root);
    prop.transform().SetPosition({f + 0.6f * away.x, kDecorHeight, g + 0.6f * away.z});
    outlineProps_.emplace_back(&prop);
  }
}

void TileField::DeleteAllField() {
  engine::Node* root = decorRoot_.Get();
  if (!root) return;
  while (root->ChildCount() > 0) {
    engine::Node& child = *root->GetChild(root->ChildCount() - 1);
    // Detaching is what shortens the child list and lets the loop end, since Destroy may leave the
    // node in existence for now.
    child.SetParent(nullptr);
    child.SetActive(false);
    engine::Destroy(child);
  }
  outlineProps_.clear();
}

void TileField::RefreshBgObj(const engine::Vec3& point) {
  engine::Node* root = decorRoot_.Get();
  if (!root) return;
  // Everything goes back to the pools before anything is taken, so the copies can be used again at
  // their new cells.
  for (std::size_t i = 0; i < root->ChildCount(); ++i) decorPools_.Return(root->GetChild(i));
  if (decorPools_.TemplateCount() == 0) return;
  // Rounded once: whole offsets from one cell never double or skip a column.
  const GridCell centre = FieldGrid::WorldToCell(point);
  for (int i = -5; i <= 14; ++i) {
    // A slanted patch of 150 cells around the centre: columns 0 to 10 hold ten cells each,
    // starting at j = -5 - i, and the columns on either side shrink by two at a time. Column 0
    // runs from -5 to 4, column 14 holds only -11 and -10, and column -5 is empty.
    for (int j = std::abs(i - 10) - 15; j < 5 - std::abs(i); ++j) {
      const GridCell cell{centre.x + i, centre.y + j};
      if (IsFieldCell(cell) || IsBorderCell(cell)) continue;
      // Depends on the cell and not on the centre, so a spot keeps its kind of scenery when the
      // patch moves.
      const int index =
          std::abs(cell.x + 2 * cell.y) % static_cast<int>(decorPools_.TemplateCount());
      engine::Node* copy = decorPools_.Get(index);
      if (!copy) continue;
      if (copy->parent() != root) copy->SetParent(root);
      copy->transform().SetPosition({(static_cast<float>(cell.x) - 0.1f) * FieldGrid::kCellSize,
                                     kDecorHeight,
                                     (static_cast<float>(cell.y) + 0.1f) * FieldGrid::kCellSize});
    }
  }
}

void TileField::SetSeaonGround(int season) {
  const int seasons =
      static_cast<int>(std::max(art_.groundTextures.size(), art_.borderTextures.size()));
  // Season 0 is accepted even when there are no textures at all. A refused season is neither kept
  // nor saved.
  if (season < 0 || season >= std::max(seasons, 1)) {
    engine::LogWarning("Field: no ground season ", season, "; kept at ", season_);
    return;
  }
  season_ = season;
  if (DataManager::HasInstance()) DataManager::Instance().Store().SaveSeason(season);
  ApplySeason();
}

void TileField::ApplySeason() {
  // A negative season from the save becomes a huge index here, so the bounds checks below skip it.
  const auto at = static_cast<std::size_t>(season_);
  if (at < art_.groundTextures.size()) SetMainTexture(mergedFloor_.Get(), art_.groundTextures[at]);
  if (at >= art_.borderTextures.size() || !art_.borderTextures[at]) return;
  const auto& border = art_.borderTextures[at];
  SetMainTexture(mergedBorder_.Get(), border);
  if (border->width() <= 0 || border->height() <= 0) return;
  if (engine::Camera* camera = engine::Camera::main()) {
    // The camera clears to the last pixel of the border texture, so the empty space beyond the
    // border changes colour with the season.
    camera->SetBackgroundColor(PixelOf(border->image(), border->width() - 1, border->height() - 1));
  }
}

}  // namespace game
