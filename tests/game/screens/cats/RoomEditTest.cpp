// The cat room editor on a started stage: coverings and pieces trading places with the stock,
// the room's limit, where each kind of piece may stand, flipping and stepping through pieces,
// dragging with the finger, and edits that are never left unsaved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "game/shell/CommonPopupManager.h"
#include "tests/game/screens/cats/RoomEditFixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec3;

// Checks UI_RoomEdit against three things that must agree: the cat's saved record, the stock, and
// the nodes standing in the room. Tests either place pieces from the stock with PutFurniture,
// which takes a stack number in the open tab's list, or write them into the record and call
// ShowRoomOn to build them. A piece is then known by its number in the record, and it must be
// selected before it can be moved, flipped or put away. Placing a piece is saved at once, while
// flips and drags stay unsaved until the editor hides or turns to another cat.
std::string FloorPicture(HudRoomView& room) {
  Node& shell = Must(Must(room.roomRoot()).GetChild(0));
  auto& surface = Must(Must(shell.GetChild(1)).GetComponent<engine::Renderable>());
  const auto& texture = Must(surface.material().get()).mainTexture;
  return texture ? texture->name() : "<none>";
}

TEST_F(RoomEditTest, APieceLeavesStockOnlyOnceItStandsInTheRoomAndComesBackWhenPutAway) {
  // A row whose model the resources do not hold.
  Entity_Furniture sheet = AssetManager::Instance().Get<Entity_Furniture>();
  Entity_Furniture::Param lost = Furniture(kRoundTable);
  lost.index = 900;
  lost.resName = "furniture_no_such_piece";
  sheet.list.push_back(lost);
  // The changed sheet has to be in place before Give, which looks the row up by its index.
  AssetManager::Instance().Set(std::move(sheet));
  Give(kRoundTable, 2);
  Give(900);
  editor_->OnShow(*cat_);
  editor_->OnTabSub(2);
  // The list counts stacks, not pieces: two tables and one lost piece make two cells.
  EXPECT_EQ(ListLength(), 2);

  editor_->PutFurniture(StackOf(2, 900));
  EXPECT_TRUE(record().roomFurniture.empty());
  EXPECT_EQ(Owned(900), 1) << "nothing placed, nothing taken";
  EXPECT_EQ(editor_->selectedPiece(), nullptr);

  // Stack numbers belong to the current list, so the number is looked up again and not kept from
  // before.
  editor_->PutFurniture(StackOf(2, kRoundTable));
  ASSERT_EQ(record().roomFurniture.size(), 1u);
  EXPECT_EQ(Owned(kRoundTable), 1);
  Node& table = Must(room().GetFurnitureByNum(0));
  EXPECT_EQ(editor_->selectedPiece(), &table);
  EXPECT_EQ(editor_->selectedType(), 3);
  const Vec3 at = table.transform().position();
  // A table may stand only in this band of the floor, wherever the editor first wanted to put it.
  EXPECT_GE(at.y, -0.38f);
  EXPECT_LE(at.y, -0.13f);
  EXPECT_FLOAT_EQ(at.z, 1.0f);
  EXPECT_EQ(record().roomFurniture[0]->position, at) << "the record holds the clamped place";
  EXPECT_TRUE(Shows("Tools"));
  EXPECT_FALSE(Shows("List"));
  // Placing changes both the stock and the record, and both are already saved here.
  EXPECT_FALSE(editor_->isDirty());

  editor_->DeleteFurniture();
  EXPECT_TRUE(record().roomFurniture.empty());
  EXPECT_EQ(Owned(kRoundTable), 2);
  EXPECT_EQ(editor_->selectedPiece(), nullptr);
  EXPECT_FALSE(table.activeInHierarchy());
  EXPECT_TRUE(Shows("List"));
}

TEST_F(RoomEditTest, PuttingAwayAPieceOfAnotherSlotShowsThatSlotAndTheLastPieceBringsItsStackBack) {
  Give(kPottedPlant);
  editor_->OnShow(*cat_);
  editor_->OnTabSub(3);
  editor_->PutFurniture(0);
  EXPECT_EQ(Stacks(3), 0) << "the last piece takes its stack along";
  // Another tab is opened on purpose, so the plant's slot is not the one in view when it is put
  // away.
  editor_->OnTabSub(2);
  editor_->SetSelectFurniture(room().GetFurnitureByNum(0), nullptr);
  editor_->DeleteFurniture();
  // The editor's own index and the tab strip's are separate values and must both move to the
  // plant's slot.
  EXPECT_EQ(editor_->subTabIndex(), 3);
  EXPECT_EQ(Must(editor_->tabs()).selectIndex, 3);
  EXPECT_EQ(Owned(kPottedPlant), 1);
  EXPECT_EQ(ListLength(), 1);
}

TEST_F(RoomEditTest, CoveringsTradeWithStockAndThePlainOnesCostNothing) {
  Give(kWoodFloor, 2);
  Give(kPlainFloor);
  Give(kBrickWall);
  editor_->OnShow(*cat_);
  editor_->OnTabSub(0);
  EXPECT_EQ(ListLength(), 2) << "no remove cell on the plain floor";

  editor_->PutFurniture(StackOf(0, kWoodFloor));
  EXPECT_EQ(record().floorIndex, kWoodFloor);
  EXPECT_EQ(Owned(kWoodFloor), 1);
  EXPECT_EQ(FloorPicture(room()), Furniture(kWoodFloor).resName.Get());
  // One wood floor is left, so both stacks remain: 2 cells and the remove cell make 3.
  EXPECT_EQ(ListLength(), 3) << "a remove cell leads the list";
  // The applied covering again: nothing changes.
  editor_->PutFurniture(StackOf(0, kWoodFloor));
  EXPECT_EQ(Owned(kWoodFloor), 1);

  // The plain floor from stock is taking the wood off: the plain one stays in stock.
  editor_->PutFurniture(StackOf(0, kPlainFloor));
  EXPECT_EQ(record().floorIndex, kPlainFloor);
  EXPECT_EQ(Owned(kPlainFloor), 1);
  // The wood floor taken off joins the one still in stock, 1 + 1 = 2.
  EXPECT_EQ(Owned(kWoodFloor), 2);
  EXPECT_EQ(FloorPicture(room()), Furniture(kPlainFloor).resName.Get());

  editor_->PutFurniture(StackOf(0, kWoodFloor));
  // The remove cell has no stack and is passed as -1, which puts the plain covering back.
  editor_->PutFurniture(-1);  // the remove cell
  EXPECT_EQ(record().floorIndex, kPlainFloor);
  EXPECT_EQ(Owned(kWoodFloor), 2);

  editor_->OnTabSub(1);
  editor_->PutFurniture(StackOf(1, kBrickWall));
  EXPECT_EQ(record().wallIndex, kBrickWall);
  // This was the only brick wall, so its stack is gone while it is on the wall and returns once it
  // is taken off.
  EXPECT_EQ(Owned(kBrickWall), 0);
  editor_->PutFurniture(-1);
  EXPECT_EQ(record().wallIndex, UI_RoomEdit::kDefaultWall);
  EXPECT_EQ(Owned(kBrickWall), 1);
}

TEST_F(RoomEditTest, TheRoomHoldsFiftyOnePiecesAndRefusesTheNextWithoutTakingIt) {
  // The pieces go straight into the record, which uses no stock, and ShowRoomOn then builds the
  // room from it.
  for (int i = 0; i < 50; ++i)
    record().roomFurniture.push_back(Placed(kYarnBall, {0.0f, -0.4f, 0.0f}));
  room().ShowRoomOn();
  // One ball becomes piece 51, and the other is there to be refused.
  Give(kYarnBall, 2);
  editor_->OnShow(*cat_);
  editor_->OnTabSub(2);
  editor_->PutFurniture(0);
  EXPECT_EQ(record().roomFurniture.size(), 51u);
  // A placed piece stays selected with its tools shown, so the list is brought back before the
  // next one is chosen.
  editor_->ShowFurnitureList();
  editor_->PutFurniture(0);
  EXPECT_EQ(record().roomFurniture.size(), 51u);
  EXPECT_EQ(Owned(kYarnBall), 1);
  EXPECT_EQ(CommonPopupManager::Instance().CurrentKind(), PopupType::Message);
}

TEST_F(RoomEditTest, EachKindOfPieceStaysInItsAreaAndASmallPieceOnATableIsDrawnJustBeforeIt) {
  record().roomFurniture = {Placed(kRoundTable, {0.0f, -0.13f, 1.0f}),
                            Placed(kPottedPlant, {0.2f, 0.0f, 1.0f}),
                            Placed(kTeaCup, {0.3f, -0.4f, 0.0f})};
  room().ShowRoomOn();
  editor_->OnShow(*cat_);
  const float rootY = RootY();
  struct Case {
    int id;
    Vec3 wanted;
    Vec3 expected;
  };
  // Places out of reach are pulled to the edge of the area, and the wanted z is ignored. A table
  // keeps z at 1, and a plant takes 1 - y, so y 0.4 gives 0.6 and y -0.13 gives 1.13. A small
  // piece off a table gets its z from its height above the cat's root.
  const Case cases[] = {
      {0, {0.9f, -0.9f, 0.0f}, {0.35f, -0.38f, 1.0f}},
      {1, {0.0f, 0.9f, 0.0f}, {0.0f, 0.4f, 0.6f}},
      {1, {-0.9f, -0.9f, 0.0f}, {-0.35f, -0.13f, 1.13f}},
      {2, {0.3f, 0.066f, 0.0f}, {0.3f, 0.066f, (0.066f - rootY + 0.01f) * 3.0f}},
  };
  for (const Case& c : cases) {
    Node& piece = Must(room().GetFurnitureByNum(c.id));
    editor_->SetSelectFurniture(&piece, nullptr);
    editor_->MoveFurniture(c.wanted);
    const Vec3 at = piece.transform().position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f) << "piece " << c.id;
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f) << "piece " << c.id;
    EXPECT_NEAR(at.z, c.expected.z, 1e-4f) << "piece " << c.id;
  }
  // The table stood back at (0, -0.13) before the first case moved it: put it there again.
  Node& table = Must(room().GetFurnitureByNum(0));
  // The node is moved directly, without the editor, so that the cup stays the only piece moved
  // through it.
  table.transform().SetPosition({0.0f, -0.13f, 1.0f});
  Node& cup = Must(room().GetFurnitureByNum(2));
  editor_->SetSelectFurniture(&cup, nullptr);
  editor_->MoveFurniture({0.0f, 0.066f, 0.0f});
  // On a table the cup takes the table's z less 0.001, so it is drawn just in front, whatever its
  // own height would give.
  EXPECT_NEAR(cup.transform().position().z, 1.0f - 0.001f, 1e-4f) << "on the table";
  // Once moved aside, the cup must go back to the depth from its height and not keep the table's.
  editor_->MoveFurniture({0.3f, 0.066f, 0.0f});
  EXPECT_NEAR(cup.transform().position().z, (0.066f - rootY + 0.01f) * 3.0f, 1e-4f) << "off it";
}

TEST_F(RoomEditTest, FlipsAndStepsGoRoundAndFlipsWaitToBeSaved) {
  record().roomFurniture = {Placed(kRoundTable, {-0.2f, -0.3f, 1.0f}),
                            Placed(kPottedPlant, {0.2f, 0.0f, 1.0f}),
                            Placed(kTeaCup, {0.3f, -0.4f, 0.0f})};
  room().ShowRoomOn();
  editor_->OnShow(*cat_);
  editor_->SetSelectFurniture(room().GetFurnitureByNum(0), nullptr);
  editor_->RotateFurniture();
  EXPECT_EQ(record().roomFurniture[0]->flip, 1);
  editor_->RotateFurniture();
  EXPECT_EQ(record().roomFurniture[0]->flip, 0);
  // Two flips bring back the starting value, yet the edit still counts as unsaved: it is the
  // change that is noted, not the difference.
  EXPECT_TRUE(editor_->HasUnsavedEdits());

  // Stepping back from piece 0 goes round to the last one, number 2, and stepping on from there
  // returns to 0.
  editor_->PrevFurniture();
  EXPECT_EQ(editor_->selectedPiece(), room().GetFurnitureByNum(2));
  EXPECT_EQ(editor_->selectedType(), 5);
  editor_->NextFurniture();
  EXPECT_EQ(editor_->selectedPiece(), room().GetFurnitureByNum(0));
  editor_->ShowFurnitureList();
  EXPECT_EQ(editor_->selectedPiece(), nullptr);
  EXPECT_TRUE(Shows("Tabs"));
  EXPECT_FALSE(Shows("Tools"));
  // Nothing in stock: the hint stands where the empty list would catch its button's touches.
  EXPECT_TRUE(Shows("Hint"));
  EXPECT_FALSE(Shows("List"));
}

TEST_F(RoomEditTest, AFingerDragsTheTouchedPieceInTheViewAndNothingFromThePanelsBelow) {
  record().roomFurniture = {Placed(kRoundTable, {-0.2f, -0.3f, 1.0f})};
  room().ShowRoomOn();
  editor_->OnShow(*cat_);
  Step();
  Node& table = Must(room().GetFurnitureByNum(0));
  // The finger takes the table 0.08 above its origin at y -0.3. That distance is kept during the
  // drag, so a drop at y -0.17 leaves the table at -0.25.
  const Vec3 grab = camera().WorldToScreenPoint({-0.2f, -0.22f, 1.0f});
  const Vec3 drop = camera().WorldToScreenPoint({0.1f, -0.17f, 1.0f});

  inject_.TouchDown(0, grab.x, grab.y);
  Step();
  EXPECT_EQ(editor_->selectedPiece(), &table);
  inject_.TouchMove(0, drop.x, drop.y);
  Step();
  inject_.TouchUp(0);
  Step();
  EXPECT_NEAR(table.transform().position().x, 0.1f, 0.01f);
  EXPECT_NEAR(table.transform().position().y, -0.25f, 0.01f);
  // The record follows the drag, so a later save writes the place that is seen.
  EXPECT_EQ(record().roomFurniture[0]->position, table.transform().position());
  EXPECT_TRUE(editor_->HasUnsavedEdits());

  // A press on the panels below keeps the selection and moves nothing.
  const Vec3 before = table.transform().position();
  const engine::Rect view = camera().pixelRect();
  // Screen y grows upwards, so 40 pixels under the view's lower edge lies on the panels.
  inject_.TouchDown(0, view.x + view.width * 0.5f, view.y - 40.0f);
  Step();
  inject_.TouchMove(0, view.x + 10.0f, view.y - 60.0f);
  Step();
  inject_.TouchUp(0);
  Step();
  EXPECT_EQ(editor_->selectedPiece(), &table);
  EXPECT_EQ(table.transform().position(), before);

  // A press on the empty room lets the piece go.
  const Vec3 empty = camera().WorldToScreenPoint({0.3f, 0.35f, 1.0f});
  inject_.TouchDown(0, empty.x, empty.y);
  Step();
  inject_.TouchUp(0);
  Step();
  EXPECT_EQ(editor_->selectedPiece(), nullptr);
}

TEST_F(RoomEditTest, UnsavedEditsAreSavedWhenTheEditorHidesOrAnotherCatIsShown) {
  record().roomFurniture = {Placed(kRoundTable, {-0.2f, -0.3f, 1.0f})};
  room().ShowRoomOn();
  PlayerStore& store = Data().Store();
  // The file first gets the unflipped room, so a flip of 1 read back later can only come from the
  // editor's save.
  ASSERT_TRUE(store.Save(SavedValue::Units));
  // What the save file holds; the cat then goes on with the record read back.
  const auto savedFlip = [&] {
    EXPECT_TRUE(store.Load(SavedValue::Units));
    // Loading brings in new records, and without this the cat would go on editing the old one.
    cat_->data = Data().Data().units.front();
    return cat_->data->roomFurniture.front()->flip;
  };
  const auto flip = [&] {
    // The room is built again from the record just loaded, so the selected node belongs to the
    // data being flipped.
    room().ShowRoomOn();
    editor_->OnShow(*cat_);
    editor_->SetSelectFurniture(room().GetFurnitureByNum(0), nullptr);
    editor_->RotateFurniture();
    ASSERT_TRUE(editor_->HasUnsavedEdits());
  };

  flip();
  CatUnit other;
  // The other cat needs a record of its own, even an empty one, for the editor to show.
  other.data = std::make_shared<UnitData>();
  editor_->OnShow(other);  // stepping to another cat
  EXPECT_FALSE(editor_->HasUnsavedEdits());
  EXPECT_EQ(savedFlip(), 1);

  flip();
  editor_->OnHide();  // leaving the tab or closing the screen
  EXPECT_FALSE(editor_->HasUnsavedEdits());
  EXPECT_FALSE(editor_->node().activeSelf());
  // The second flip starts from the saved 1 and goes back to 0, so this value shows that OnHide
  // saved as well.
  EXPECT_EQ(savedFlip(), 0);
}

}  // namespace
}  // namespace game::testing
