#pragma once
// The mini-room editor, a tab of the cat's detail screen: floor and wall coverings, and furniture
// taken from stock, placed, dragged, flipped and put back. What is built is the cat's record; the
// stock is the player's owned furniture.
//
// The detail screen calls OnShow(cat) whenever the tab shows (also after stepping to another cat)
// and OnHide() when it leaves the tab or closes. Drags and flips are kept in the record at once
// but saved only by Save(); hiding, and showing another cat, save them, so no edit is lost.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/sheets/Entity_Furniture.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class CatUnit;
class HudRoomView;
class UIWrapContent;
class UI_Tabs;
struct PlacedFurniture;
struct UnitData;

class UI_RoomEdit : public engine::Component {
 public:
  static constexpr int kSubTabCount = 5;
  static constexpr int kCellCount = 6;
  static constexpr int kCellSize = 170;
  // A room holds this many pieces; the next one is refused.
  static constexpr int kRoomCapacity = 51;
  static constexpr int kNoFloor = 0;
  static constexpr int kDefaultWall = 1;
  // Where the drawn pieces may stand, in the room's world units.
  static constexpr float kHalfWidth = 0.35f;

  static constexpr const char* kFullKey = "roomedit_full";
  static constexpr const char* kCountKey = "roomedit_count";
  static constexpr const char* kRemoveCellKey = "roomedit_remove_cell";
  static constexpr const char* kEmptyKey = "roomedit_empty";
  static constexpr const char* kGoCraneKey = "roomedit_go_crane";
  static constexpr const char* kNameKeyPrefix = "furniture_name_";
  static constexpr const char* kRemoveSprite = "icon_close";
  static constexpr const char* kFurnitureAtlas = "furniture";

  // The editor's panel under parent, named "RoomEdit", hidden until shown; it wires itself when
  // it wakes, so a copy of a template holding it works the same.
  static UI_RoomEdit& Build(engine::Node& parent);

  // ---- what the detail screen calls ----
  void OnShow(CatUnit& cat);
  void OnHide();
  bool HasUnsavedEdits() const { return isDirty_; }
  void Save();

  // ---- buttons ----
  void OnTabSub(int index);
  // A furniture cell: its stack number, -1 the remove cell.
  void PutFurniture(int stackNumber);
  void DeleteFloor();
  void DeleteWall();
  void DeleteFurniture();
  void RotateFurniture();
  void NextFurniture();
  void PrevFurniture();
  void ShowFurnitureList();

  // ---- the list and the selection ----
  void SetFurnitureData(engine::Node& cell, int wrapIndex, int dataIndex);
  void RefreshFurnitureCount();
  void SetSelectFurniture(engine::Node* piece, const Entity_Furniture::Param* row);
  void SetEditMode(bool on);
  void UpdateSelectFrame(bool resize);
  // point: the wanted world place of the selected piece; clamped to its type's area.
  void MoveFurniture(const engine::Vec3& point);

  CatUnit* unit() const { return unit_; }
  int subTabIndex() const { return subTabIndex_; }
  engine::Node* selectedPiece() const { return selected_.Get(); }
  int selectedType() const { return selectedType_; }
  bool isDirty() const { return isDirty_; }
  UIWrapContent* list() const { return list_.Get(); }
  UI_Tabs* tabs() const { return tabs_.Get(); }
  engine::Node* Part(const char* path) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  UnitData* Record() const;
  HudRoomView* Room() const;
  engine::Camera* RoomCamera() const;
  bool HasRemoveCell() const;
  // Cells the list holds: the stacks of the sub-tab and the remove cell.
  int ListCount() const;
  int SelectedId() const;
  PlacedFurniture* RecordOf(const engine::Node& piece) const;
  void Refill();
  void ShowHint();
  void AfterEdit();
  void DepthSort(float rootY);
  float SampleRootY() const;
  // The furniture models under a world point, nearest to the room's front first.
  std::vector<engine::Node*> PiecesAt(const engine::Vec3& point) const;
  void StorePositions();
  void DragFurnitureLoop();
  void SetSurfacePlain(int type);

  CatUnit* unit_ = nullptr;
  int subTabIndex_ = 0;
  engine::Handle<engine::Node> selected_;
  int selectedType_ = 0;
  bool isDirty_ = false;
  bool shown_ = false;
  bool pressed_ = false;
  bool moveAllowed_ = true;
  engine::Vec3 gap_{0.0f};
  engine::Handle<UIWrapContent> list_;
  engine::Handle<UI_Tabs> tabs_;
};

}  // namespace game
