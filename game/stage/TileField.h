#pragma once
// The town's ground: the field cells of the current map level read from its colour map, one
// floor tile per cell (two plain variants, or the workplace's own base tile), auto-tiled border
// pieces on the cells around it, props along the outline and a band of background decor around
// the camera. Tiles and border pieces are merged into two meshes, so the field costs two draws
// whatever its size; the floor keeps one box collider per tile as the ground that taps hit and
// cats walk on. Every change of the field rebuilds it whole.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "game/data/records/GridCell.h"
#include "game/stage/BorderTiler.h"
#include "game/stage/TransformPoolSet.h"
#include "game/stage/WorkPlace.h"

namespace engine {
class Resources;
class Texture;
}  // namespace engine

namespace game {

// The pictures and templates the field is drawn from.
struct TileFieldArt {
  static constexpr std::size_t kFloorTileCount = 16;
  static constexpr std::size_t kDecorCount = 4;

  // One per map level, indexed by the level.
  std::vector<engine::Image> colorMaps;
  // Entries 0 and 1 are the plain floor; a workplace's base tile indexes the same list.
  std::vector<engine::Node*> floorTiles;
  // Indexed as BorderTiler's pieces, the fallback piece last.
  std::vector<engine::Node*> borderPieces;
  std::vector<engine::Node*> decorTemplates;
  // Per ground season; a border texture's top-right pixel is also that season's sky.
  std::vector<std::shared_ptr<engine::Texture>> groundTextures;
  std::vector<std::shared_ptr<engine::Texture>> borderTextures;

  // The game's own: assets/maps/field_<level>.png, the field/ templates and the season
  // textures of assets/textures. Whatever is missing is logged.
  static TileFieldArt LoadShipped(engine::Resources& resources,
                                  const std::filesystem::path& assets);
};

class TileField {
 public:
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;

  static constexpr std::string_view kFieldRootName = "FieldRoot";
  static constexpr std::string_view kFloorLayerName = "FloorLayer";
  static constexpr std::string_view kBorderLayerName = "BorderLayer";
  static constexpr float kTileHeight = -0.03f;
  static constexpr float kDecorHeight = 0.21f;

  // works is the stage's list of workplaces, read at every rebuild; the ground season is the one
  // last saved.
  TileField(TileFieldArt art, engine::Node& decorRoot, const WorkPlaceList& works);
  TileField(const TileField&) = delete;
  TileField& operator=(const TileField&) = delete;

  // The field cells of the current map level, from its colour map, into the player data's
  // build cells; the free-cell flag is refreshed.
  void LoadColorMap();
  // The cells of the pure white pixels, pixel (8, 8) being the cell (0, 0).
  static std::vector<GridCell> ReadColorMap(const engine::Image& map);
  // Rebuilds the whole field from the build cells and the placed workplaces.
  void SetFieldAll();
  // Detaches and destroys every prop and decor copy.
  void DeleteAllField();
  // Lays the background decor out again around a world point (the camera's).
  void RefreshBgObj(const engine::Vec3& point);
  // Turns a border piece to face an orthogonal direction; any other direction leaves it as it is.
  static void RotateBorderPiece(int direction, engine::Node& piece);
  // Saves the season and shows its ground, border and sky; it stays through rebuilds.
  void SetSeaonGround(int season);
  int season() const { return season_; }

  bool IsFieldCell(GridCell cell) const;
  bool IsBorderCell(GridCell cell) const;
  // The cells outside the field that touch it, in the order the rebuild met them.
  const std::vector<GridCell>& borderCells() const { return borderCells_; }
  // The piece each border cell got, in the same order.
  const std::vector<BorderChoice>& borderChoices() const { return borderChoices_; }
  // Field cells no workplace stands on, in build-cell order.
  std::vector<GridCell> FreeCells() const;
  engine::Node* fieldRoot() const { return fieldRoot_.Get(); }
  engine::Node* mergedFloor() const { return mergedFloor_.Get(); }
  engine::Node* mergedBorder() const { return mergedBorder_.Get(); }
  engine::Node* decorRoot() const { return decorRoot_.Get(); }
  TransformPoolSet& decorPools() { return decorPools_; }
  std::size_t OutlinePropCount() const;

 private:
  struct FloorChoice {
    int tile = 0;
    int rotationStep = 0;
  };

  void SetField(GridCell cell, engine::Node& floorLayer, engine::Node& borderLayer);
  FloorChoice ChooseFloor(GridCell cell) const;
  void PlaceOutlineProps();
  void ApplySeason();
  engine::Node* Template(const std::vector<engine::Node*>& list, int index) const;

  TileFieldArt art_;
  engine::Handle<engine::Node> decorRoot_;
  const WorkPlaceList& works_;
  TransformPoolSet decorPools_;
  int season_ = 0;

  engine::Handle<engine::Node> fieldRoot_;
  engine::Handle<engine::Node> mergedFloor_;
  engine::Handle<engine::Node> mergedBorder_;
  std::vector<GridCell> borderCells_;
  std::vector<BorderChoice> borderChoices_;
  std::vector<engine::Handle<engine::Node>> outlineProps_;
  std::unordered_set<std::uint64_t> fieldSet_;
  std::unordered_set<std::uint64_t> borderSet_;
};

}  // namespace game
