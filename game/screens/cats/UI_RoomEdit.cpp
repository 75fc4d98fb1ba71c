/*
 * Edits one cat's room: furniture, wall and floor pass between the owned stock and the cat's
 * record, and the room view shows the result. PutFurniture brings something in from the list, and
 * the delete methods send it back. SetSelectFurniture switches between the list with its tabs and
 * the frame with its tools. A piece's ButtonHelper id is its position in roomFurniture, and this
 * is the link from node to record. Adding and removing save the cats at once, while drags and
 * flips only set isDirty_ and are saved later. Update follows the pointer while the editor is
 * shown.
 */
#include "game/screens/cats/UI_RoomEdit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/records/UnitData.h"
#include "game/data/records/WorkData.h"
#include "game/hud/HudRoomView.h"
#include "game/hud/UIButton.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/Layers.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowParts.h"
#include "game/stage/CatUnit.h"
#include "game/stage/motion/FurnitureArea.h"

namespace game {

using engine::Label;
using engine::Node;
using engine::UiSprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// These are row types, and SetSurfacePlain also uses them as child positions under the room's
// shell, so the numbers serve two purposes.
constexpr int kFloorType = 1;
constexpr int kWallType = 2;
// Added once to the whole width and height, which leaves 16 units on each side of the piece.
constexpr float kFrameMargin = 32.0f;
constexpr Vec2 kPanelSize{1040.0f, 610.0f};
// Below the detail screen's own tab strip, which crosses the editor's panel: the list and the
// tools in the lower part, the sub-tabs above the strip.
constexpr Vec2 kListSize{990.0f, 284.0f};
constexpr float kListY = -142.0f;
constexpr Vec2 kCellSize{156.0f, 280.0f};
const char* const kTabKeys[UI_RoomEdit::kSubTabCount] = {
    "roomedit_tab_0", "roomedit_tab_1", "roomedit_tab_2", "roomedit_tab_3", "roomedit_tab_4"};

std::string Tr(std::string_view key) { return engine::Localization::Instance().Get(key); }

DataManager& Data() { return DataManager::Instance(); }
FurnitureRules& Stock() { return Data().Furniture(); }

const Entity_Furniture::Param* RowOf(int index) {
  return AssetManager::Instance().Find<Entity_Furniture>(index);
}

void SaveUnits() { Data().Store().Save(SavedValue::Units); }
void SaveStock() { Data().Store().Save(SavedValue::Furniture); }

void SetLabel(Node* node, const std::string& text) {
  if (Label* label = node ? node->GetComponent<Label>() : nullptr) label->SetText(text);
}

// A missing node is skipped, so the result of Part can be passed straight in.
void Show(Node* node, bool on) {
  if (node) node->SetActive(on);
}

// The piece a hit node belongs to: the room root's child above it, never the shell (child 0).
Node* PieceOf(Node* node, const Node& room) {
  while (node && node->parent() != &room) node = node->parent();
  // The walk ends at null when the node lies outside this room.
  if (!node || node->SiblingIndex() == 0) return nullptr;
  return node;
}

// Makes the single cell that Awake copies, so a part added here turns up in each copy. The names
// of the children matter, since SetFurnitureData looks them up.
void BuildCell(Node& cells) {
  using namespace window_parts;
  Node& cell = Place(cells, "Cell", {0.0f, 0.0f});
  // The cell itself takes the press: a backdrop that took it would keep the click from it.
  Picture(cell, "Backdrop", "panel_inner", {0.0f, 0.0f}, kCellSize, 2);
  cell.AddComponent<engine::Widget>().SetSize(kCellSize);
  cell.GetComponent<engine::Widget>()->SetReceivesPointer(true);
  cell.AddComponent<UIButton>();
  // Its id holds the stack number the cell shows at the moment and is rewritten whenever the cell
  // is filled.
  cell.AddComponent<ButtonHelper>();
  Picture(cell, "Icon", "icon_close", {0.0f, 40.0f}, {128.0f, 128.0f}, 3)
      .SetType(UiSprite::Type::Simple);
  Text(cell, "Count", {}, {0.0f, -58.0f}, {140.0f, 40.0f}, 32, 3);
  Label& name = Text(cell, "Name", {}, {0.0f, -106.0f}, {146.0f, 52.0f}, 24, 3);
  name.SetWrap(true);
}

}  // namespace

// ---- the tree ---------------------------------------------------------------------------------

UI_RoomEdit& UI_RoomEdit::Build(Node& parent) {
  using namespace window_parts;
  Node& root = Place(parent, "RoomEdit", {0.0f, 0.0f});
  root.AddComponent<engine::Widget>().SetSize(kPanelSize);
  Picture(root, "Panel", "panel_cream", {0.0f, 0.0f}, kPanelSize, 0).SetReceivesPointer(true);

  UI_Tabs& tabs = UI_Tabs::Build(root, kSubTabCount, 190.0f, 92.0f, 200.0f, kTabKeys);
  tabs.transform().SetLocalPosition({-400.0f, 236.0f, 0.0f});

  Node& cells =
      ScreenFrame::BuildRecycledList(root, {0.0f, kListY}, kListSize, kCellSize, true, "Cells");
  BuildCell(cells);

  // The edit tools stand where the list was while a piece is selected.
  Node& tools = Place(root, "Tools", {0.0f, kListY});
  const Vec2 small{150.0f, 130.0f};
  MakeButton(tools, "Prev", "btn_blue", {}, {-400.0f, 0.0f}, kTitleOutline, small);
  MakeButton(tools, "Flip", "btn_orange", "roomedit_flip", {-200.0f, 0.0f}, kTitleOutline,
             {230.0f, 130.0f});
  MakeButton(tools, "Remove", "btn_rose", "roomedit_remove", {40.0f, 0.0f}, kRoseOutline,
             {230.0f, 130.0f});
  MakeButton(tools, "Back", "btn_green", "roomedit_done", {260.0f, 0.0f}, kGreenOutline,
             {190.0f, 130.0f});
  MakeButton(tools, "Next", "btn_blue", {}, {420.0f, 0.0f}, kTitleOutline, small);
  for (const char* side : {"Prev", "Next"}) {
    Node& button = *tools.FindChild(side);
    UiSprite& arrow = Picture(button, "Arrow", "icon_arrow", {0.0f, 4.0f}, {70.0f, 70.0f}, 4);
    arrow.SetType(UiSprite::Type::Simple);
    // One arrow sprite serves both buttons; the one for Prev is mirrored.
    if (side[0] == 'P') arrow.SetFlip(UiSprite::Flip::Horizontal);
  }

  Node& hint = Place(root, "Hint", {0.0f, kListY});
  Label& words = Text(hint, "Label", kEmptyKey, {0.0f, 0.0f}, {820.0f, 70.0f}, 38, 4);
  words.SetWrap(true);
  MakeButton(hint, "Button", "btn_orange", kGoCraneKey, {0.0f, -80.0f}, kTitleOutline,
             {380.0f, 110.0f}, 4);

  // The frame around the selected piece; its first child is what is drawn.
  Node& frame = Place(root, "Frame", {0.0f, 0.0f});
  // Kept apart from its parent so that the parent can follow the piece's position while this child
  // holds the offset to the middle of the piece's box.
  Picture(frame, "Sprite", "room_select_frame", {0.0f, 0.0f}, {160.0f, 160.0f}, 6);

  // Added after the tree is complete, because Awake looks up the tabs, the list and its first cell
  // and gives up without them.
  UI_RoomEdit& editor = root.AddComponent<UI_RoomEdit>();
  root.SetActive(false);
  return editor;
}

Node* UI_RoomEdit::Part(const char* path) const { return node().Find(path); }

void UI_RoomEdit::Awake() {
  Node* strip = node().FindChild("Tabs");
  tabs_ = strip ? strip->GetComponent<UI_Tabs>() : nullptr;
  if (UI_Tabs* tabs = tabs_.Get()) {
    tabs->onChange.Add([this] {
      if (const UI_Tabs* t = tabs_.Get()) OnTabSub(t->selectIndex);
    });
  }
  Node* cells = node().Find("List/Cells");
  list_ = cells ? cells->GetComponent<UIWrapContent>() : nullptr;
  UIWrapContent* list = list_.Get();
  // Without these parts the method stops before the cells and the tool buttons are wired.
  if (!list || !tabs_.Get() || cells->ChildCount() == 0) {
    engine::LogError(DebugName(), ": the room editor needs Tabs and List/Cells with a cell; ",
                     "make it with UI_RoomEdit::Build");
    return;
  }
  Node& first = *cells->GetChild(0);
  // Starts at 1 because Build already made the first cell. The copies are made before the press
  // handlers are added, so that each cell gets a handler bound to its own helper.
  for (int k = 1; k < kCellCount; ++k) Node::Instantiate(first, cells);
  for (std::size_t k = 0; k < cells->ChildCount(); ++k) {
    Node* cell = cells->GetChild(k);
    auto* press = cell->GetComponent<UIButton>();
    auto* helper = cell->GetComponent<ButtonHelper>();
    // The id is read when the press comes, not here, since a recycled cell stands for different
    // stacks over time.
    if (press && helper) press->onClick.Add([this, helper] { PutFurniture(helper->id); });
  }
  // Set before InitScroll, so that cells laid out from then on can already be filled.
  list->onInitItem = [this](Node& cell, int wrapIndex, int dataIndex) {
    SetFurnitureData(cell, wrapIndex, dataIndex);
  };
  list->InitScroll();

  // Looks a button up by its path and skips it if it is missing, so a renamed node would leave its
  // button dead without an error.
  const auto wire = [this](const char* path, auto action) {
    Node* button = Part(path);
    if (auto* press = button ? button->GetComponent<engine::Button>() : nullptr)
      press->onClick.Add(action);
  };
  wire("Tools/Prev", [this] { PrevFurniture(); });
  wire("Tools/Next", [this] { NextFurniture(); });
  wire("Tools/Flip", [this] { RotateFurniture(); });
  wire("Tools/Remove", [this] { DeleteFurniture(); });
  // Done only drops the selection, which brings the list back. It does not save by itself.
  wire("Tools/Back", [this] { ShowFurnitureList(); });
  wire("Hint/Button", [] { UIManager::Instance().OpenCrane(); });
}

// ---- showing and saving -----------------------------------------------------------------------

UnitData* UI_RoomEdit::Record() const { return unit_ ? unit_->data.get() : nullptr; }

HudRoomView* UI_RoomEdit::Room() const {
  UI_Stage* hud = UI_Stage::Instance();
  return hud ? &hud->roomView() : nullptr;
}

engine::Camera* UI_RoomEdit::RoomCamera() const {
  UI_Stage* hud = UI_Stage::Instance();
  return hud ? hud->extraCamera() : nullptr;
}

void UI_RoomEdit::OnShow(CatUnit& cat) {
  // Another cat: what was dragged in the last one's room is kept before it goes.
  if (unit_ != &cat && isDirty_) Save();
  unit_ = &cat;
  shown_ = true;
  // A finger still down from before counts as a new press, so the old drag offset is not carried
  // over.
  pressed_ = false;
  node().SetActive(true);
  // A tab change leads through OnTabSub back into this method, hence the setter that is not meant
  // to run the change action.
  if (UI_Tabs* tabs = tabs_.Get()) tabs->SetIndex_NoExecute(subTabIndex_);
  // Comes before the refresh below, which shows the list and the hint only while nothing is
  // selected.
  SetSelectFurniture(nullptr, nullptr);
  RefreshFurnitureCount();
  ShowHint();
  if (UIWrapContent* list = list_.Get()) list->StartScroll(false, 0);
}

void UI_RoomEdit::OnHide() {
  // A drag cut short by leaving keeps the place the piece was dragged to.
  if (pressed_ && selected_) {
    // Has to run while selected_ is still set, since StorePositions finds the dragged piece
    // through it.
    StorePositions();
    isDirty_ = true;
  }
  pressed_ = false;
  shown_ = false;
  SetSelectFurniture(nullptr, nullptr);
  if (isDirty_) Save();
  node().SetActive(false);
}

void UI_RoomEdit::Save() {
  SaveUnits();
  isDirty_ = false;
}

// The button to the crane is offered only when one of the works is the claw machine. The text then
// moves up by 40 to make room for it; otherwise it sits in the middle.
void UI_RoomEdit::ShowHint() {
  bool crane = false;
  for (const auto& work : Data().Data().works)
    if (work && work->workIndex == FixedWork::ClawMachine) crane = true;
  if (Node* label = Part("Hint/Label")) {
    label->transform().SetLocalPosition({0.0f, crane ? 40.0f : 0.0f, 0.0f});
    SetLabel(label, Tr(kEmptyKey));
  }
  Show(Part("Hint/Button"), crane);
}

void UI_RoomEdit::OnTabSub(int index) {
  if (index < 0 || index >= kSubTabCount) return;
  subTabIndex_ = index;
  // Runs the whole show again for the same cat: the selection is dropped and the list starts from
  // its beginning.
  if (unit_) OnShow(*unit_);
}

// ---- the list ---------------------------------------------------------------------------------

bool UI_RoomEdit::HasRemoveCell() const {
  const UnitData* record = Record();
  if (!record) return false;
  // Tab 1 holds walls and tab 0 floors. The extra cell exists only while something other than the
  // plain covering is on, as there is nothing to take off otherwise.
  return (subTabIndex_ == 1 && record->wallIndex != kDefaultWall) ||
         (subTabIndex_ == 0 && record->floorIndex != kNoFloor);
}

// The remove cell counts as an entry: 3 stacks with a wall that can be taken off make 4 cells.
int UI_RoomEdit::ListCount() const {
  const int n = static_cast<int>(Stock().GetFurnitureList(subTabIndex_).size());
  return HasRemoveCell() ? n + 1 : n;
}

void UI_RoomEdit::RefreshFurnitureCount() {
  Show(Part("Hint"), Stock().GetFurnitureList(subTabIndex_).empty() && !selected_);
  const int n = ListCount();
  if (UIWrapContent* list = list_.Get()) list->SetMaxIndex(n);
  // An empty list would catch the touches meant for the hint's button under it.
  Show(Part("List"), n > 0 && !selected_);
}

void UI_RoomEdit::Refill() {
  if (UIWrapContent* list = list_.Get()) list->UpdateItemAll();
}

// Fills a recycled cell, which may still hold another entry's look, or hides it when the index
// lies outside the list.
void UI_RoomEdit::SetFurnitureData(Node& cell, int /*wrapIndex*/, int dataIndex) {
  const FurnitureList& stacks = Stock().GetFurnitureList(subTabIndex_);
  const UIWrapContent* list = list_.Get();
  // The remove cell comes first and pushes the stacks back by one: data index 0 becomes stack -1
  // and index 1 becomes stack 0. Without it the two numbers are equal.
  const int stack = HasRemoveCell() ? dataIndex - 1 : dataIndex;
  if (dataIndex < 0 || (list && dataIndex > list->maxIndex) ||
      stack >= static_cast<int>(stacks.size())) {
    cell.SetActive(false);
    return;
  }
  // The cell may have been hidden by an earlier fill that was out of range.
  cell.SetActive(true);
  // This is the number a press hands to PutFurniture; -1 marks the remove cell.
  if (auto* helper = cell.GetComponent<ButtonHelper>()) helper->id = stack;
  auto* icon = cell.FindChild("Icon") ? cell.FindChild("Icon")->GetComponent<UiSprite>() : nullptr;
  engine::AtlasLibrary& atlases = engine::AtlasLibrary::Instance();
  if (stack < 0) {
    if (icon) icon->SetSprite(&atlases.FindSprite(window_parts::kAtlas, kRemoveSprite));
    // Cleared because a reused cell would go on showing the count of its last stack.
    SetLabel(cell.FindChild("Count"), {});
    SetLabel(cell.FindChild("Name"), Tr(kRemoveCellKey));
    return;
  }
  const FurnitureData& owned = *stacks[static_cast<std::size_t>(stack)];
  const Entity_Furniture::Param* row = RowOf(owned.index);
  if (icon && row) icon->SetSprite(&atlases.FindSprite(kFurnitureAtlas, row->resName.Get()));
  SetLabel(cell.FindChild("Count"),
           ScreenFrame::FillValues(Tr(kCountKey), {std::to_string(owned.count)}));
  SetLabel(cell.FindChild("Name"), Tr(kNameKeyPrefix + std::to_string(owned.index)));
}

// ---- choosing from stock ----------------------------------------------------------------------

void UI_RoomEdit::PutFurniture(int stackNumber) {
  UnitData* record = Record();
  if (!record) return;
  // The press came from the remove cell, so the shown tab tells which covering to take off.
  if (stackNumber < 0) {
    if (subTabIndex_ == 1) DeleteWall();
    if (subTabIndex_ == 0) DeleteFloor();
    return;
  }
  const FurnitureList& stacks = Stock().GetFurnitureList(subTabIndex_);
  // Guards against a cell whose number no longer fits a list that has become shorter.
  if (stackNumber >= static_cast<int>(stacks.size())) return;
  // Held here: taking the last piece drops the stack from the lists.
  const std::shared_ptr<FurnitureData> stack = stacks[static_cast<std::size_t>(stackNumber)];
  const Entity_Furniture::Param* row = RowOf(stack->index);
  if (!row) {
    engine::LogWarning("Room editor: owned furniture ", stack->index,
                       " has no furniture row; it cannot be used");
    return;
  }
  HudRoomView* room = Room();
  const int type = row->type;
  if (type == kWallType || type == kFloorType) {
    // A reference into the record, so the steps below serve wall and floor alike and the
    // assignment at the end changes the cat's own field.
    int& covering = type == kWallType ? record->wallIndex : record->floorIndex;
    const int plain = type == kWallType ? kDefaultWall : kNoFloor;
    // The covering is already on; going further would take one from stock and give the same one
    // back.
    if (row->index == covering) return;
    // The plain covering is free: choosing it is taking the current one off.
    if (row->index == plain) {
      type == kWallType ? DeleteWall() : DeleteFloor();
      return;
    }
    Stock().TakeFurniture(subTabIndex_, *stack, false);
    // Has to come before covering is overwritten, as it still names the old one here. The plain
    // covering is skipped because it never came out of stock.
    if (covering != plain) Stock().ReturnFurniture(RowOf(covering));
    covering = row->index;
    if (room) room->SetRoomColor(*row);
  } else {
    // Checked before anything is placed or taken, so a full room changes neither the stock nor the
    // record.
    if (static_cast<int>(record->roomFurniture.size()) >= kRoomCapacity) {
      CommonPopupManager::Instance().StartPopup(PopupType::Message, Tr(kFullKey));
      return;
    }
    // Stock is taken only for a piece that stands in the room.
    Node* piece = room ? room->PutFurniture(*row) : nullptr;
    if (!piece) {
      engine::LogWarning("Room editor: furniture ", row->index.Get(),
                         " has no model to place; the stock keeps it");
      return;
    }
    Stock().TakeFurniture(subTabIndex_, *stack, true);
    auto placed = std::make_shared<PlacedFurniture>();
    placed->index = row->index;
    // The record has to be in the list before StorePositions runs, which reaches it through the
    // piece's id.
    record->roomFurniture.push_back(placed);
    // The row is passed along, so the selection does not have to look it up through the record.
    SetSelectFurniture(piece, row);
    // Moves the piece to where it already stands, which brings it inside the limits of its type
    // and gives it the matching depth.
    MoveFurniture(piece->transform().position());
    UpdateSelectFrame(true);
    placed->position = piece->transform().position();
    // Also keeps the places of pieces on tables, which the move above may have sorted to a new
    // depth.
    StorePositions();
  }
  AfterEdit();
  SaveStock();
  // The stack may be gone or the remove cell may have appeared, so the count is renewed before the
  // cells are filled again.
  RefreshFurnitureCount();
  Refill();
}

// Writes the cats at once. A drag or flip still waiting to be saved goes along with it, so the
// flag can be cleared.
void UI_RoomEdit::AfterEdit() {
  isDirty_ = false;
  SaveUnits();
}

void UI_RoomEdit::SetSurfacePlain(int type) {
  HudRoomView* room = Room();
  if (!room) return;
  const int plain = type == kWallType ? kDefaultWall : kNoFloor;
  if (RowOf(plain)) {
    room->SetRoomColor(plain);
    return;
  }
  // No row for the plain covering: the surface goes without a picture.
  Node* root = room->roomRoot();
  // The shell is the room root's first child, and the covering's type is the position of the
  // surface inside it.
  Node* shell = root && root->ChildCount() > 0 ? root->GetChild(0) : nullptr;
  Node* surface = shell ? shell->GetChild(static_cast<std::size_t>(type)) : nullptr;
  auto* renderer = surface ? surface->GetComponent<engine::Renderable>() : nullptr;
  if (renderer && renderer->material()) renderer->material()->mainTexture.reset();
}

void UI_RoomEdit::DeleteFloor() {
  UnitData* record = Record();
  // Ends when the floor is already plain, so pressing twice cannot return the same covering twice.
  if (!record || record->floorIndex == kNoFloor) return;
  // Kept because the record is set to plain before the old covering goes back to stock.
  const int old = record->floorIndex;
  record->floorIndex = kNoFloor;
  SetSurfacePlain(kFloorType);
  const Entity_Furniture::Param* row = RowOf(old);
  Stock().ReturnFurniture(row);
  AfterEdit();
  // The list is rebuilt only if the returned covering belongs to the tab on show. Without a row
  // the plain floor type stands in for it.
  if (FurnitureRules::GetFurnitureListIndex(row ? row->type.Get() : kFloorType) == subTabIndex_) {
    RefreshFurnitureCount();
    Refill();
  }
}

// Follows the same steps as DeleteFloor, with the default wall in place of no floor.
void UI_RoomEdit::DeleteWall() {
  UnitData* record = Record();
  if (!record || record->wallIndex == kDefaultWall) return;
  const int old = record->wallIndex;
  record->wallIndex = kDefaultWall;
  SetSurfacePlain(kWallType);
  const Entity_Furniture::Param* row = RowOf(old);
  Stock().ReturnFurniture(row);
  AfterEdit();
  if (FurnitureRules::GetFurnitureListIndex(row ? row->type.Get() : kWallType) == subTabIndex_) {
    RefreshFurnitureCount();
    Refill();
  }
}

// ---- the selected piece -----------------------------------------------------------------------

int UI_RoomEdit::SelectedId() const {
  const Node* piece = selected_.Get();
  const auto* helper = piece ? piece->GetComponent<ButtonHelper>() : nullptr;
  // -1 means that nothing is selected or the piece has no id; callers treat a negative id as
  // nothing to do.
  return helper ? helper->id : -1;
}

// The id is checked against the current list, so an id past the end gives null and not a stray
// record.
PlacedFurniture* UI_RoomEdit::RecordOf(const Node& piece) const {
  const UnitData* record = Record();
  const auto* helper = piece.GetComponent<ButtonHelper>();
  if (!record || !helper || helper->id < 0 ||
      helper->id >= static_cast<int>(record->roomFurniture.size())) {
    return nullptr;
  }
  return record->roomFurniture[static_cast<std::size_t>(helper->id)].get();
}

void UI_RoomEdit::DeleteFurniture() {
  Node* piece = selected_.Get();
  UnitData* record = Record();
  const int id = SelectedId();
  if (!piece || !record || id < 0 || id >= static_cast<int>(record->roomFurniture.size())) return;
  // Read before the erase, after which the same position names the next piece.
  const int index = record->roomFurniture[static_cast<std::size_t>(id)]->index;
  // The later records move down by one: with pieces 0 to 3, erasing 1 turns 2 into 1 and 3 into 2.
  // Ids read before this line no longer name the same records.
  record->roomFurniture.erase(record->roomFurniture.begin() + id);
  if (HudRoomView* room = Room()) room->ShowRoomOn();
  SetSelectFurniture(nullptr, nullptr);
  const Entity_Furniture::Param* row = RowOf(index);
  Stock().ReturnFurniture(row);
  const int slot = FurnitureRules::GetFurnitureListIndex(row ? row->type.Get() : 0);
  AfterEdit();
  // Stays on the current tab if the piece went back into its list, or if its type has no tab at
  // all.
  if (slot == subTabIndex_ || slot < 0) {
    RefreshFurnitureCount();
    Refill();
    return;
  }
  // Otherwise it turns to the tab that received the piece, so the player sees where it went.
  // OnShow then refreshes the list and the tabs.
  subTabIndex_ = slot;
  if (unit_) OnShow(*unit_);
}

void UI_RoomEdit::RotateFurniture() {
  Node* piece = selected_.Get();
  PlacedFurniture* placed = piece ? RecordOf(*piece) : nullptr;
  if (!placed) return;
  // Switches between 0 and 1, and the piece is turned by 0 or 180 degrees about the y axis. The
  // change is only marked here and is written with the next save.
  placed->flip = (placed->flip + 1) % 2;
  piece->transform().SetLocalEulerAngles({0.0f, static_cast<float>(placed->flip) * 180.0f, 0.0f});
  isDirty_ = true;
}

void UI_RoomEdit::NextFurniture() {
  const UnitData* record = Record();
  const int id = SelectedId();
  HudRoomView* room = Room();
  if (!selected_ || !record || !room || id < 0) return;
  const int n = static_cast<int>(record->roomFurniture.size());
  // Goes in the order of the record and wraps at the end: with 3 pieces, 2 is followed by 0. A
  // lone piece selects itself again.
  const int next = id + 1 >= n ? 0 : id + 1;
  if (Node* piece = room->GetFurnitureByNum(next)) {
    SetSelectFurniture(piece, nullptr);
    UpdateSelectFrame(true);
  }
}

void UI_RoomEdit::PrevFurniture() {
  const UnitData* record = Record();
  const int id = SelectedId();
  HudRoomView* room = Room();
  if (!selected_ || !record || !room || id < 0) return;
  const int n = static_cast<int>(record->roomFurniture.size());
  // The mirror of NextFurniture: with 3 pieces, 0 is followed by 2.
  const int prev = id - 1 < 0 ? n - 1 : id - 1;
  if (Node* piece = room->GetFurnitureByNum(prev)) {
    SetSelectFurniture(piece, nullptr);
    UpdateSelectFrame(true);
  }
}

void UI_RoomEdit::ShowFurnitureList() { SetSelectFurniture(nullptr, nullptr); }

// The one place where selected_ changes. A null piece leads back to the list; a piece brings up
// the tools. A caller without the row passes null, and the row is then found through the piece's
// record.
void UI_RoomEdit::SetSelectFurniture(Node* piece, const Entity_Furniture::Param* row) {
  if (!piece) {
    selected_ = nullptr;
    selectedType_ = 0;
    SetEditMode(false);
    Show(Part("Hint"), Stock().GetFurnitureList(subTabIndex_).empty());
    return;
  }
  selected_ = piece;
  if (!row) {
    const PlacedFurniture* placed = RecordOf(*piece);
    row = placed ? RowOf(placed->index) : nullptr;
  }
  // Type 0 stands for a piece without a row. It can be selected, but MoveFurniture has no case for
  // it and leaves it where it is.
  selectedType_ = row ? row->type.Get() : 0;
  SetEditMode(true);
  Show(Part("Hint"), false);
}

// The frame and the tools are on exactly when the tabs are off. The list also needs at least one
// entry to come back.
void UI_RoomEdit::SetEditMode(bool on) {
  Show(Part("Frame"), on);
  Show(Part("Tools"), on);
  Show(Part("List"), !on && ListCount() > 0);
  Show(Part("Tabs"), !on);
}

// Puts the frame over the selected piece. A drag passes false, since moving the piece needs only a
// new position; a new selection passes true to fit the size as well.
void UI_RoomEdit::UpdateSelectFrame(bool resize) {
  Node* piece = selected_.Get();
  engine::Camera* camera = RoomCamera();
  Node* frame = Part("Frame");
  if (!piece || !camera || !frame) return;
  const GameManager& shell = GameManager::Instance();
  const auto toUi = [&](const Vec3& world) {
    return InterfaceCamera::ExtraToUI(*camera, world, shell.screenWidth(), shell.screenHeight());
  };
  const Vec2 at = toUi(piece->transform().position());
  const float panelY = node().transform().localPosition().y;
  // The point is in UI coordinates, but the frame hangs under this panel, so the panel's height is
  // taken off. With the panel at y -300, a piece at y 100 gets the local y 400.
  frame->transform().SetLocalPosition({at.x, at.y - panelY, 0.0f});
  if (!resize) return;
  Node* drawn = frame->GetChild(0);
  auto* sprite = drawn ? drawn->GetComponent<UiSprite>() : nullptr;
  const auto* box = piece->GetComponentInChildren<engine::BoxCollider>();
  if (!sprite || !box) return;
  // The frame hugs what the room camera shows of the piece.
  const engine::Bounds bounds = box->WorldBounds();
  const Vec2 low = toUi(bounds.min);
  const Vec2 high = toUi(bounds.max);
  // The corners may change sides when they are projected, so the size is taken without its sign.
  const Vec2 size{std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
  // Cut to whole units: a width of 120.6 gives 152.6 with the margin and becomes 152.
  sprite->SetSize({std::trunc(size.x + kFrameMargin), std::trunc(size.y + kFrameMargin)});
  // The box need not be centred on the piece's origin. With the box from y 100 to 300 and the
  // origin at 100, the drawn frame moves up by 100.
  const Vec2 centre = (low + high) * 0.5f - at;
  drawn->transform().SetLocalPosition({centre.x, centre.y, 0.0f});
}

float UI_RoomEdit::SampleRootY() const {
  HudRoomView* room = Room();
  const Node* root = room ? room->GetSampleBody().bodyTrans.Get() : nullptr;
  // Falls back to the fixed cat position while the room has no sample body to measure.
  return root ? root->transform().position().y : HudRoomView::kCatPosition.y;
}

// Moves the selected piece to the point, held within the area its type allows. The depth of the
// point is ignored: each type sets its own z, and a smaller z counts as further to the front.
void UI_RoomEdit::MoveFurniture(const Vec3& point) {
  Node* piece = selected_.Get();
  if (!piece) return;
  const float x = std::clamp(point.x, -kHalfWidth, kHalfWidth);
  const float rootY = SampleRootY();
  switch (selectedType_) {
    case 3: {
      const float y = std::clamp(point.y, -0.38f, -0.13f);
      // Type 3 stays at one depth, however high it is moved.
      piece->transform().SetPosition({x, y, 1.0f});
      return;
    }
    case 4: {
      const float y = std::clamp(point.y, -0.13f, 0.4f);
      // For type 4 a higher place lies nearer: y 0.4 gives z 0.6, and y -0.13 gives 1.13.
      piece->transform().SetPosition({x, y, 1.0f - y});
      return;
    }
    case 5:
    case 6: {
      const float y = std::clamp(point.y, -0.5f, 0.4f);
      // Here it is the other way round: the lower a piece stands, the nearer it is. With rootY at
      // -0.2, y -0.2 gives z 0.03 and y 0.1 gives 0.93.
      piece->transform().SetPosition({x, y, (y - rootY + 0.01f) * 3.0f});
      // Runs after the move, because the pieces on tables take their depth from whatever they now
      // stand on.
      DepthSort(rootY);
      return;
    }
    default:
      return;
  }
}

// Lists the pieces under a point, the front one first. Only x and y are compared, so a point of
// any depth will do.
std::vector<Node*> UI_RoomEdit::PiecesAt(const Vec3& point) const {
  std::vector<Node*> hits;
  HudRoomView* room = Room();
  const Node* root = room ? room->roomRoot() : nullptr;
  if (!root) return hits;
  for (engine::BoxCollider* box : engine::BoxCollider::All()) {
    Node& owner = box->node();
    // The collider list is not limited to this room, so hidden nodes and other layers are dropped
    // here, and PieceOf drops what lies outside the room.
    if (!owner.activeInHierarchy() || owner.layer() != Layers::kFocus) continue;
    const engine::Bounds bounds = box->WorldBounds();
    if (point.x < bounds.min.x || point.x > bounds.max.x || point.y < bounds.min.y ||
        point.y > bounds.max.y) {
      continue;
    }
    Node* piece = PieceOf(&owner, *root);
    // A piece with several boxes under the point is listed once.
    if (piece && std::find(hits.begin(), hits.end(), piece) == hits.end()) hits.push_back(piece);
  }
  // What the player sees in front is what the finger takes.
  std::stable_sort(hits.begin(), hits.end(), [](const Node* a, const Node* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  return hits;
}

// Gives the pieces in the on-table list their depth again, so that one standing within another's
// area is drawn just in front of it.
void UI_RoomEdit::DepthSort(float rootY) {
  HudRoomView* room = Room();
  if (!room) return;
  for (const auto& handle : room->onTableFurnitures()) {
    Node* object = handle.Get();
    if (!object) continue;
    Vec3 at = object->transform().position();
    // The same formula as for types 5 and 6 in MoveFurniture; it holds unless a piece below brings
    // the object nearer.
    float z = (at.y - rootY + 0.01f) * 3.0f;
    for (Node* hit : PiecesAt(at)) {
      if (hit == object) continue;
      const auto* area = hit->GetComponent<FurnitureArea>();
      // The smallest value wins. With its own depth at 0.93 and a table at 0.5, the object goes to
      // 0.499; an object already at 0.3 stays there.
      if (area && area->IsInside(at)) z = std::min(z, hit->transform().position().z - 0.001f);
    }
    at.z = z;
    object->transform().SetPosition(at);
  }
}

// Copies the places of the selected piece and of the on-table pieces into the record. The latter
// are included because DepthSort can change their depth without their being touched. Nothing is
// saved here.
void UI_RoomEdit::StorePositions() {
  if (Node* piece = selected_.Get()) {
    if (PlacedFurniture* placed = RecordOf(*piece))
      placed->position = piece->transform().position();
  }
  if (HudRoomView* room = Room()) {
    for (const auto& handle : room->onTableFurnitures()) {
      if (Node* object = handle.Get()) {
        if (PlacedFurniture* placed = RecordOf(*object))
          placed->position = object->transform().position();
      }
    }
  }
}

// ---- dragging ---------------------------------------------------------------------------------

void UI_RoomEdit::Update() {
  if (shown_) DragFurnitureLoop();
}

// Runs once per update. The first call with the button down picks a piece, the following ones move
// it, and the first after the release stores the places. Without a room camera nothing happens.
void UI_RoomEdit::DragFurnitureLoop() {
  const engine::Input& input = engine::Input::Instance();
  engine::Camera* camera = RoomCamera();
  if (!camera) return;
  if (!input.GetMouseButtonHeld(0)) {
    // True only on the first call after a release, so the positions are stored once for each drag.
    if (pressed_) {
      pressed_ = false;
      if (selected_) {
        StorePositions();
        isDirty_ = true;
      }
    }
    return;
  }
  const glm::vec2 screen = input.MousePosition();
  Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
  // Only x and y matter from here on, as the depth comes from the piece's type.
  world.z = 0.0f;
  if (!pressed_) {
    pressed_ = true;
    moveAllowed_ = true;
    const std::vector<Node*> hits = PiecesAt(world);
    Node* selected = selected_.Get();
    // A selected piece under the finger stays selected even if another one lies in front of it, so
    // it can still be dragged from behind.
    if (selected && std::find(hits.begin(), hits.end(), selected) != hits.end()) {
      // keeps its selection
    } else if (!hits.empty()) {
      SetSelectFurniture(hits.front(), nullptr);
      UpdateSelectFrame(true);
    } else {
      const engine::Rect view = camera->pixelRect();
      const bool inView = screen.x >= view.x && screen.x <= view.x + view.width &&
                          screen.y >= view.y && screen.y <= view.y + view.height;
      // A press on an empty spot of the room drops the selection and returns to the list.
      if (inView) {
        SetSelectFurniture(nullptr, nullptr);
      } else {
        moveAllowed_ = false;  // a press on the panels below moves nothing
      }
    }
    if (Node* piece = selected_.Get()) {
      const Vec3 at = piece->transform().position();
      // Keeps the distance from the finger to the piece's origin, so the piece does not jump to
      // the finger. Gripped at x 0.25 with the piece at 0.30, it stands at 0.45 once the finger
      // reaches 0.40.
      gap_ = {at.x - world.x, at.y - world.y, 0.0f};
    }
    // The press itself moves nothing; a drag starts with the next call.
    return;
  }
  if (moveAllowed_ && selected_) {
    MoveFurniture(world + gap_);
    UpdateSelectFrame(false);
  }
}

}  // namespace game
