#pragma once
// Each cat's furnished room, a small set around the scene's origin that the HUD's extra camera
// draws while the cat's screen is open; also keeps the showcase cat's parts for the screens.
// Owned by UI_Stage, which runs its routines.
#include <vector>

#include "engine/core/Object.h"
#include "game/data/sheets/Entity_Furniture.h"
#include "game/stage/CatBody.h"

namespace engine {
class Node;
}

namespace game {

class CatUnit;
class UI_Stage;

class HudRoomView {
 public:
  explicit HudRoomView(UI_Stage& hud);
  ~HudRoomView();
  HudRoomView(const HudRoomView&) = delete;
  HudRoomView& operator=(const HudRoomView&) = delete;

  void Build(engine::Node& uiRoot, engine::Node& hudRoot);

  void FocusOn(bool on, CatUnit* cat);
  void ShowRoomOn();
  engine::Node* PutFurniture(const Entity_Furniture::Param& row);
  engine::Node* GetFurnitureByNum(int id) const;
  void SetRoomColor(const Entity_Furniture::Param& row);
  void SetRoomColor(int index);
  void SetSampleCat(const CatBody& body);
  CatBody GetSampleBody() const { return sampleBody_; }
  void ChangeSampleBodyColor(CatUnit& cat);

  CatUnit* focusUnit() const { return focusUnit_; }
  const std::vector<engine::Handle<engine::Node>>& onTableFurnitures() const {
    return onTableFurnitures_;
  }

 private:
  UI_Stage& hud_;
  CatUnit* focusUnit_ = nullptr;
  CatBody sampleBody_;
  std::vector<engine::Handle<engine::Node>> onTableFurnitures_;
};

}  // namespace game
