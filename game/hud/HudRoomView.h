#pragma once
// Each cat's furnished room, a small set around the scene's origin that the HUD's extra camera
// draws while the cat's screen is open; also keeps the showcase cat's parts for the screens.
// Owned by UI_Stage, which runs its routines.
//
// The room root's child 0 is the shell, whose child n is the surface that furniture rows of type
// n cover (1 the floor, 2 the wall); the furniture models follow it. Models and textures are made
// once per row and kept for the scene; a shown room re-uses the hidden ones.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "game/data/sheets/Entity_Furniture.h"
#include "game/stage/CatBody.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

namespace game {

class CatUnit;
class UI_Stage;

class HudRoomView {
 public:
  // Where a row's model and its room texture are found, by the row's resName.
  static constexpr std::string_view kFurniturePrefix = "furniture/";
  static constexpr std::string_view kRoomTexturePrefix = "room/";
  static constexpr std::string_view kShellTemplate = "furniture/room_shell";
  // The child of a furniture model that holds what it draws.
  static constexpr std::string_view kModelName = "Model";
  // The extra camera's view of the room.
  static constexpr float kCameraSize = 0.45f;
  static constexpr int kCameraOffsetY = 120;
  static constexpr float kViewWidth = 0.66f;
  static constexpr float kViewHeight = 0.465f;
  inline static const engine::Vec3 kCameraPosition{0.0f, 0.0f, -10.0f};
  // Where the showcase cat stands in the room.
  inline static const engine::Vec3 kCatPosition{0.0f, -0.26f, 0.0f};

  explicit HudRoomView(UI_Stage& hud);
  ~HudRoomView();
  HudRoomView(const HudRoomView&) = delete;
  HudRoomView& operator=(const HudRoomView&) = delete;

  void Build(engine::Node& uiRoot, engine::Node& hudRoot);

  // On: the extra camera shows the cat's room with the showcase cat in it. Off: camera and room
  // go. Without a cat nothing changes.
  void FocusOn(bool on, CatUnit* cat);
  // (Re)builds the room of the focused cat.
  void ShowRoomOn();
  // One more piece in the shown room, or none (and nothing changes) when its model cannot be
  // made: callers take the piece from stock only once they have the model.
  engine::Node* PutFurniture(const Entity_Furniture::Param& row);
  // The shown piece whose id is id (its place in the cat's furniture list), or none.
  engine::Node* GetFurnitureByNum(int id) const;
  // Textures the floor (type 1 row) or the wall (type 2 row); other rows change nothing.
  void SetRoomColor(const Entity_Furniture::Param& row);
  void SetRoomColor(int index);
  void SetSampleCat(const CatBody& body);
  CatBody GetSampleBody() { return SampleBody(); }
  // The showcase cat flashes and comes out wearing the cat's coat.
  void ChangeSampleBodyColor(CatUnit& cat);

  // A hidden model of the row, shown again, or a new one: the first made from the resources,
  // later ones copied from it. None when the resources hold no model for the row.
  engine::Node* GetFurnitureInstance(const Entity_Furniture::Param& row);
  // The row's room texture, cached by row index; none (cached too) when it is not a picture.
  std::shared_ptr<engine::Texture> GetRoomTexture(const Entity_Furniture::Param& row);

  CatUnit* focusUnit() const { return focusUnit_; }
  const std::vector<engine::Handle<engine::Node>>& onTableFurnitures() const {
    return onTableFurnitures_;
  }
  engine::Node* roomRoot() const { return roomRoot_.Get(); }
  // The models made so far for a row index, the loaded one first.
  std::vector<engine::Node*> FurnitureInstances(int index) const;
  // What the body wears during the colour flash.
  engine::ShaderKind swapShader() const { return swapShader_; }
  void SetSwapShader(engine::ShaderKind shader) { swapShader_ = shader; }

 private:
  engine::Routine FocusRoutine(CatUnit* cat);
  engine::Routine FlashRoutine(std::shared_ptr<engine::Material> material,
                               std::shared_ptr<engine::Texture> coat);
  engine::Node* Surface(int type) const;
  // The stage builds its showcase cat before the HUD exists and may hand it to no one: then it is
  // taken from the stage.
  const CatBody& SampleBody();
  void StopFlash();

  UI_Stage& hud_;
  CatUnit* focusUnit_ = nullptr;
  CatBody sampleBody_;
  engine::Handle<engine::Node> roomRoot_;
  std::vector<engine::Handle<engine::Node>> onTableFurnitures_;
  std::map<int, std::vector<engine::Handle<engine::Node>>> furnitureInstances_;
  std::map<int, std::shared_ptr<engine::Texture>> roomTextures_;
  engine::ShaderKind swapShader_ = engine::ShaderKind::Unlit;
  engine::RoutineHandle focusRoutine_;
  engine::RoutineHandle flashRoutine_;
  // The flashing body's own shader, put back when a flash is cut short.
  std::shared_ptr<engine::Material> flashMaterial_;
  engine::ShaderKind flashShader_ = engine::ShaderKind::Lit;
  // What the extra camera drew before the room took it.
};

}  // namespace game
