// The cat screens played by taps in the whole game: a cat opened from the town and from the lists
// of the HUD, dressed, fed and its room furnished; what the player did is still there after a
// restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/Widget.h"
#include "game/data/AssetManager.h"
#include "game/data/BigNumber.h"
#include "game/data/DataManager.h"
#include "game/data/records/FurnitureData.h"
#include "game/data/records/GridCell.h"
#include "game/data/records/PlacedFurniture.h"
#include "game/data/records/UnitData.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/data/sheets/Entity_Fish.h"
#include "game/data/sheets/Entity_Furniture.h"
#include "game/data/sheets/Entity_Work.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudRoomView.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/UI_Stage.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/cats/UI_EquipInven.h"
#include "game/screens/cats/UI_Feed.h"
#include "game/screens/cats/UI_PopItem.h"
#include "game/screens/cats/UI_RoomEdit.h"
#include "game/screens/cats/UI_ShowCat.h"
#include "game/screens/cats/UI_UnitInfo.h"
#include "game/screens/cats/UI_Units.h"
#include "game/screens/cats/UI_UnitsEquip.h"
#include "game/shell/ButtonHelper.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/UIId.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "tests/app/WholeGameFixture.h"
#include "tests/support/Must.h"

namespace app::testing {
namespace {

using game::UIId;
using game::testing::Must;

class CatScreensFlowTest : public WholeGameTest {
 protected:
  static game::DataManager& Data() { return game::DataManager::Instance(); }
  static game::Spawn& Stage() { return Must(game::Spawn::Instance()); }
  static game::UI_Stage& Hud() { return Must(game::UI_Stage::Instance()); }
  static game::HudButtons& Buttons() { return Must(Hud().buttons()); }
  static game::UIManager& Windows() { return game::UIManager::Instance(); }
  static game::UI_UnitInfo& Info() {
    return Must(game::FindWindow<game::UI_UnitInfo>(UIId::UnitInfo));
  }

  // A town past its first steps with a few cats at work: the autoplayer taps on, with the gold
  // such a player has saved up, until the town has them.
  void StartTown(std::size_t cats) {
    ASSERT_TRUE(PlayUntilTown(60 * 60)) << "the stage never started";
    FinishGuide();
    Play(10 * 60);
    for (int look = 0; look < 4 * 60 * 4 && Stage().GetUnits().size() < cats; ++look) {
      Data().Data().gold = game::BigNumber(1.0f, 30);
      Play(15);
      player_.Act();
    }
    ASSERT_GE(Stage().GetUnits().size(), cats) << "the town never got its cats";
    Windows().CloseAll();
    // The town takes touches once its opening has played out.
    Play(30 * 60);
  }

  // The close button of an open window.
  bool Close(UIId id) {
    engine::Node* root = WindowRoot(id);
    return root && Tap(root->FindInTree(game::ScreenFrame::kCloseName), "close");
  }

  // The name of the picture a node's sprite shows.
  static std::string SpriteName(const engine::Node* node) {
    const auto* sprite = node ? node->GetComponent<engine::UiSprite>() : nullptr;
    return sprite && sprite->sprite() ? sprite->sprite()->name : std::string();
  }
  // A tap on a button of the common popup that is open.
  bool TapPopup(const char* button) {
    game::CommonPopupManager& popups = game::CommonPopupManager::Instance();
    engine::Node* popup = popups.PopupObject(popups.CurrentKind());
    return popup && Tap(popup, button, "the popup's button");
  }

  // Pieces of the stock by sheet index, in the slot given.
  static int InStock(int slot, int index) {
    for (const auto& stack : Data().Furniture().GetFurnitureList(slot))
      if (stack->index == index) return stack->count;
    return 0;
  }
  // The first furniture row of the type, other than the one given.
  static const game::Entity_Furniture::Param* RowOfType(int type, int other = -1) {
    for (const auto& row : game::AssetManager::Instance().Get<game::Entity_Furniture>().list)
      if (row.type == type && row.index != other && row.onTable == 0) return &row;
    return nullptr;
  }
  // The editor's cell that offers the row of the stock, in its current sub-tab.
  static engine::Node* StockCell(game::UI_RoomEdit& edit, int index) {
    const game::FurnitureList& stacks = Data().Furniture().GetFurnitureList(edit.subTabIndex());
    engine::Node* cells = edit.Part("List/Cells");
    for (std::size_t k = 0; cells && k < cells->ChildCount(); ++k) {
      engine::Node* cell = cells->GetChild(k);
      const auto* helper = cell->GetComponent<game::ButtonHelper>();
      if (cell->activeSelf() && helper && helper->id >= 0 &&
          static_cast<std::size_t>(helper->id) < stacks.size() &&
          stacks[static_cast<std::size_t>(helper->id)]->index == index)
        return cell;
    }
    return nullptr;
  }
  // Where the room camera shows the middle of a piece.
  static engine::Vec2 PixelOf(const engine::Node& piece) {
    engine::Camera& camera = Must(Hud().extraCamera());
    const auto* box = piece.GetComponentInChildren<engine::BoxCollider>();
    const engine::Vec3 at = box ? (box->WorldBounds().min + box->WorldBounds().max) * 0.5f
                                : piece.transform().position();
    const engine::Vec3 pixel = camera.WorldToScreenPoint(at);
    return {pixel.x, pixel.y};
  }
  void TapPiece(const engine::Node& piece) {
    player_.TapPixel(PixelOf(piece), "a piece in the room");
    Play(30);
  }
  // A finger put on the piece and moved across the room, ten frames on the way.
  void Drag(const engine::Node& piece, float pixels) {
    engine::InputInjector finger(engine::Input::Instance());
    const engine::Vec2 from = PixelOf(piece);
    finger.TouchDown(0, from.x, from.y);
    Play(1);
    for (int step = 1; step <= 10; ++step) {
      finger.TouchMove(0, from.x + pixels * static_cast<float>(step) / 10.0f, from.y);
      Play(1);
    }
    finger.TouchUp(0);
    Play(30);
  }

  static bool Shown(const engine::Node* node) { return node && node->activeInHierarchy(); }

  static bool RoomShown() {
    const engine::Node* room = Hud().roomView().roomRoot();
    return room && room->activeInHierarchy();
  }

  // The cat's own detail screen, opened as a player does: a tap on it at its workplace in the
  // town, then on the cat button of the workplace's menu.
  void OpenFromTown(game::CatUnit& cat) {
    game::WorkPlace& work = Must(cat.work);
    ASSERT_TRUE(TapWorld(Must(work.root.Get()).transform().position(), "the cat's workplace"));
    engine::Node* row = Hud().workMenu().workRow();
    ASSERT_TRUE(row && row->activeInHierarchy()) << "the workplace menu shows";
    ASSERT_TRUE(Tap(row, "UniqueAction", "the cat button", 60));
    ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr) << "the cat's screen opens";
  }
};

TEST_F(CatScreensFlowTest, ACatOpensFromTheTownAndFromBothListsOfTheHud) {
  StartTown(3);
  game::CatUnit& second = *Stage().GetUnits()[1];

  OpenFromTown(second);
  EXPECT_EQ(Info().GetUnit(), &second);
  EXPECT_EQ(Hud().roomView().focusUnit(), &second) << "the room view shows that cat";
  EXPECT_TRUE(RoomShown());
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::UnitInfo)), "");
  EXPECT_FALSE(Shown(Buttons().shopButton())) << "the HUD's buttons make way for the screen";
  EXPECT_FALSE(Shown(Buttons().catsButton()));
  ASSERT_TRUE(Close(UIId::UnitInfo));
  EXPECT_EQ(Windows().OpenCount(), 0);
  EXPECT_TRUE(Shown(Buttons().catsButton())) << "and come back after it";
  EXPECT_FALSE(RoomShown());

  // The cat list starts on the cat last looked at; a listed cat's portrait selects it.
  ASSERT_TRUE(Tap(Buttons().catsButton(), "the cats button", 60));
  ASSERT_NE(WindowRoot(UIId::Units), nullptr);
  auto& units = Must(game::FindWindow<game::UI_Units>(UIId::Units));
  EXPECT_EQ(units.targetUnit(), &second);
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::Units)), "");
  EXPECT_FALSE(Shown(Buttons().catsButton()));
  engine::Node& row = Must(units.RowShowing(1));
  ASSERT_TRUE(Tap(row.GetChild(game::UI_Units::kSelect), "a listed cat"));
  EXPECT_EQ(units.targetUnit(), Stage().GetUnits()[2].get());
  ASSERT_TRUE(Close(UIId::Units));

  // The equipment overview: a row's portrait opens that row's cat.
  ASSERT_TRUE(Tap(Buttons().unitEquipsButton(), "the cats' equipment button", 60));
  auto& equips = Must(game::FindWindow<game::UI_UnitsEquip>(UIId::UnitsEquip));
  ASSERT_NE(WindowRoot(UIId::UnitsEquip), nullptr);
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::UnitsEquip)), "");
  engine::Node& third = Must(equips.RowShowing(2));
  // A slot of the row opens the inventory of that cat's slot.
  engine::Node& slots = Must(third.GetChild(game::UI_UnitsEquip::kSlots));
  ASSERT_TRUE(Tap(slots.GetChild(1), "the third cat's second slot"));
  ASSERT_NE(WindowRoot(UIId::EquipInven), nullptr);
  auto& inven = Must(game::FindWindow<game::UI_EquipInven>(UIId::EquipInven));
  EXPECT_EQ(inven.curUnit(), Stage().GetUnits()[2].get());
  EXPECT_EQ(inven.currentTab(), 1);
  ASSERT_TRUE(Close(UIId::EquipInven));
  ASSERT_NE(WindowRoot(UIId::UnitsEquip), nullptr) << "back on the overview";
  ASSERT_TRUE(Tap(third.GetChild(game::UI_UnitsEquip::kPortrait), "the third cat's portrait", 60));
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr);
  EXPECT_EQ(Info().GetUnit(), Stage().GetUnits()[2].get());
  EXPECT_EQ(Hud().roomView().focusUnit(), Stage().GetUnits()[2].get());
}

TEST_F(CatScreensFlowTest, TheDetailScreenStepsThroughTheCatsAndOpensItsPopupsAndTheCatList) {
  StartTown(3);
  const auto& cats = Stage().GetUnits();
  game::CatUnit& first = *cats[0];
  OpenFromTown(first);
  ASSERT_TRUE(Tap(Info().nextButton(), "the next cat"));
  EXPECT_EQ(Info().GetUnit(), cats[1].get());
  EXPECT_EQ(Hud().roomView().focusUnit(), cats[1].get()) << "the room follows";
  ASSERT_TRUE(Tap(Info().prevButton(), "the previous cat"));
  ASSERT_TRUE(Tap(Info().prevButton(), "the previous cat"));
  EXPECT_EQ(Info().GetUnit(), cats.back().get()) << "before the first comes the last";

  // The heart bar and a skill icon open their information over the screen.
  ASSERT_TRUE(Tap(WindowRoot(UIId::UnitInfo), "HeartPanel/HeartInfo", "the heart bar"));
  ASSERT_NE(WindowRoot(UIId::HeartInfo), nullptr) << "the heart information opens";
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::HeartInfo)), "");
  ASSERT_TRUE(Close(UIId::HeartInfo));
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr);
  engine::Node* skill = Must(Info().skillRoot()).GetChild(0);
  ASSERT_TRUE(Tap(skill, "a skill"));
  ASSERT_NE(WindowRoot(UIId::SkillInfo), nullptr) << "the skill information opens";
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::SkillInfo)), "");
  ASSERT_TRUE(Close(UIId::SkillInfo));

  // The cat list from the screen: a cat chosen there is the screen's when the list closes.
  ASSERT_TRUE(Tap(WindowRoot(UIId::UnitInfo), "Units", "the cat list", 60));
  auto& units = Must(game::FindWindow<game::UI_Units>(UIId::Units));
  ASSERT_NE(WindowRoot(UIId::Units), nullptr);
  EXPECT_EQ(units.targetUnit(), cats.back().get());
  ASSERT_TRUE(Tap(Must(units.RowShowing(0)).GetChild(game::UI_Units::kSelect), "the first cat"));
  EXPECT_EQ(units.targetUnit(), &first);
  ASSERT_TRUE(Close(UIId::Units));
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr) << "back on the cat's screen";
  EXPECT_EQ(Info().GetUnit(), &first);
  EXPECT_EQ(Hud().roomView().focusUnit(), &first) << "showing the cat chosen in the list";
}

TEST_F(CatScreensFlowTest, TheCatListSwapsTwoCatsAndRerollsOneThroughItsReveal) {
  StartTown(3);
  const auto& cats = Stage().GetUnits();
  ASSERT_TRUE(Tap(Buttons().catsButton(), "the cats button", 60));
  auto& units = Must(game::FindWindow<game::UI_Units>(UIId::Units));
  game::CatUnit& selected = Must(units.targetUnit());
  const std::shared_ptr<game::UnitData> mine = selected.data;
  // The swap: the listed cat takes the selected one's record, the selection follows it.
  engine::Node& row = Must(units.RowShowing(0));
  game::CatUnit& listed =
      *cats[static_cast<std::size_t>(Must(row.GetComponent<game::ButtonHelper>()).id)];
  const std::shared_ptr<game::UnitData> theirs = listed.data;
  ASSERT_TRUE(Tap(row.GetChild(game::UI_Units::kSwap), "swap"));
  EXPECT_EQ(listed.data, mine);
  EXPECT_EQ(selected.data, theirs);
  EXPECT_EQ(units.targetUnit(), &listed);

  // The re-roll: asked, paid, revealed; the list shows the new cat after the reveal.
  Data().Data().gem = 100000;
  const int gems = Data().Data().gem;
  const int breed = mine->catType;
  ASSERT_TRUE(Tap(units.rerollButton(), "re-roll"));
  for (int question = 0; question < 2 && game::CommonPopupManager::Instance().IsOpenPopup();
       ++question)
    ASSERT_TRUE(TapPopup(game::CommonPopupManager::kYesName));
  EXPECT_NE(mine->catType, breed) << "a new breed";
  EXPECT_LT(Data().Data().gem, gems) << "paid for";
  ASSERT_NE(WindowRoot(UIId::ShowCat), nullptr) << "the new cat is revealed";
  auto& reveal = Must(game::FindWindow<game::UI_ShowCat>(UIId::ShowCat));
  ASSERT_TRUE(Tap(reveal.Part(game::UI_ShowCat::kSkip), "past the reveal", 60));
  EXPECT_EQ(WindowRoot(UIId::ShowCat), nullptr);
  ASSERT_NE(WindowRoot(UIId::Units), nullptr) << "back on the list";
  EXPECT_EQ(units.targetUnit(), &listed);
}

TEST_F(CatScreensFlowTest, ACatIsDressedFromItsSlotAndUndressedAgain) {
  StartTown(1);
  game::CatUnit& cat = *Stage().GetUnits()[0];
  // Pieces of a hat from the boxes, enough to unlock it.
  const game::Entity_Equip::Param* hat = nullptr;
  for (const auto& row : game::AssetManager::Instance().Get<game::Entity_Equip>().list)
    if (row.index != 0 && row.type == 0 && !hat) hat = &row;
  ASSERT_NE(hat, nullptr);
  const std::shared_ptr<game::EquipData> record = Data().Unit().GetEquipData(*hat);
  ASSERT_NE(record, nullptr);
  game::EquipData& item = *record;
  Data().Unit().AddEquipPieces(item, *hat, 12, true);

  OpenFromTown(cat);
  ASSERT_EQ(Info().currentTab(), game::UI_UnitInfo::kEquipTab);
  const std::string empty = SpriteName(Must(Info().slotButton(0)).GetChild(0));
  ASSERT_TRUE(Tap(Info().slotButton(0), "the hat slot"));
  ASSERT_NE(WindowRoot(UIId::EquipInven), nullptr) << "the slot opens the inventory";
  auto& inven = Must(game::FindWindow<game::UI_EquipInven>(UIId::EquipInven));
  EXPECT_EQ(inven.currentTab(), 0);
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::EquipInven)), "");
  const auto cellOf = [&inven](int index) -> engine::Node* {
    for (int i = 0;; ++i) {
      const auto kept = game::DataManager::Instance().Unit().GetEquipOfKind(0, i);
      if (!kept) return nullptr;
      if (kept->index == index) return inven.CellShowing(i);
    }
  };
  ASSERT_TRUE(Tap(cellOf(hat->index), "the hat"));
  ASSERT_NE(WindowRoot(UIId::PopItem), nullptr) << "the item opens its detail";
  auto& detail = Must(game::FindWindow<game::UI_PopItem>(UIId::PopItem));
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::PopItem)), "");

  ASSERT_TRUE(Tap(detail.Part(game::UI_PopItem::kUpgradeButton), "unlock"));
  EXPECT_EQ(item.level, 1) << "the pieces unlock the hat";
  ASSERT_TRUE(TapPopup(game::CommonPopupManager::kYesName));
  EXPECT_FALSE(game::CommonPopupManager::Instance().IsOpenPopup());
  ASSERT_TRUE(Tap(detail.Part(game::UI_PopItem::kEquipButton), "put it on"));
  EXPECT_EQ(cat.data->equipSlots[0], hat->index) << "the cat wears the hat";
  EXPECT_EQ(WindowRoot(UIId::PopItem), nullptr);
  EXPECT_EQ(SpriteName(Must(cellOf(hat->index)).GetChild(game::UI_EquipInven::kFrame)),
            game::UI_EquipInven::kWornFrame)
      << "the inventory marks the hat worn";
  ASSERT_TRUE(Close(UIId::EquipInven));
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr) << "back on the cat's screen";
  EXPECT_EQ(SpriteName(Must(Info().slotButton(0)).GetChild(0)), hat->resName.Get())
      << "the slot shows the hat";

  // Off again the same way.
  ASSERT_TRUE(Tap(Info().slotButton(0), "the hat slot"));
  ASSERT_TRUE(Tap(cellOf(hat->index), "the hat"));
  ASSERT_TRUE(Tap(detail.Part(game::UI_PopItem::kEquipButton), "take it off"));
  EXPECT_EQ(cat.data->equipSlots[0], 0) << "the hat is off";
  ASSERT_TRUE(Close(UIId::EquipInven));
  EXPECT_EQ(SpriteName(Must(Info().slotButton(0)).GetChild(0)), empty);
}

TEST_F(CatScreensFlowTest, AFishTappedOnTheFeedingTabIsEatenAndCountsOnce) {
  StartTown(1);
  game::CatUnit& cat = *Stage().GetUnits()[0];
  // Three fish from the pond.
  const auto& fish = game::AssetManager::Instance().Get<game::Entity_Fish>().list;
  ASSERT_GE(fish.size(), 3u);
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(Data().Furniture().AddNewFish(fish[static_cast<std::size_t>(i)].index, false), -1);
  const int first = Data().Data().fishes[0];
  const int heartValue =
      Must(game::AssetManager::Instance().Find<game::Entity_Fish>(first)).heartValue;
  const int hearts = cat.data->heartPoints;

  OpenFromTown(cat);
  ASSERT_TRUE(Tap(Info().tabButton(game::UI_UnitInfo::kFeedTab), "the feeding tab"));
  ASSERT_EQ(Info().currentTab(), game::UI_UnitInfo::kFeedTab);
  game::UI_Feed& feed = Info().feed();
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::UnitInfo)), "");
  const std::string label = Must(Info().heartLabel()).text();
  ASSERT_TRUE(Tap(feed.firstCell(), "the first fish", 2));
  EXPECT_TRUE(feed.feeding()) << "the fish is on its way";
  EXPECT_EQ(cat.data->heartPoints, hearts + heartValue);
  EXPECT_EQ(Data().Data().fishes.size(), 2u);
  // A second tap while the first fish is eaten counts for nothing.
  ASSERT_TRUE(Tap(feed.firstCell(), "the other fish", 2));
  EXPECT_EQ(Data().Data().fishes.size(), 2u);
  Play(4 * 60);
  EXPECT_FALSE(feed.feeding()) << "the fish is eaten";
  EXPECT_FALSE(Must(feed.cover()).activeInHierarchy());
  EXPECT_EQ(cat.data->heartPoints, hearts + heartValue) << "the affection rose once";
  EXPECT_NE(Must(Info().heartLabel()).text(), label) << "the bar shows the new points";
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr) << "feeding leaves the screen open";

  // A feeding cut short by closing the screen blocks nothing when it opens again.
  ASSERT_TRUE(Tap(feed.firstCell(), "a fish", 2));
  ASSERT_TRUE(Close(UIId::UnitInfo));
  EXPECT_FALSE(Shown(feed.feedFish())) << "the fish in flight is put away";
  OpenFromTown(cat);
  ASSERT_EQ(Info().currentTab(), game::UI_UnitInfo::kFeedTab)
      << "the screen opens where it was left";
  EXPECT_FALSE(Shown(feed.cover()));
  EXPECT_FALSE(feed.feeding());
  EXPECT_EQ(Data().Data().fishes.size(), 1u);

  // The last fish, with a pond built meanwhile: the list empties and sends the player fishing.
  const auto* pond = game::AssetManager::Instance().Find<game::Entity_Work>(10);
  ASSERT_NE(pond, nullptr);
  for (const game::GridCell& free : Data().Work().GetBuildCells()) {
    if (Data().Work().GetWorkDataAtTile(free) || Stage().FindWork(free)) continue;
    ASSERT_NE(Data().Work().AddWorkData(*pond, 1, free), nullptr);
    break;
  }
  ASSERT_TRUE(Tap(feed.firstCell(), "the last fish", 4 * 60));
  EXPECT_TRUE(Data().Data().fishes.empty());
  EXPECT_TRUE(Must(Info().hint()).activeInHierarchy())
      << "the empty list says where fish come from";
  const engine::Node* cell = feed.firstCell();
  EXPECT_TRUE(!cell || !cell->activeInHierarchy()) << "no fish cell is left on show";
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::UnitInfo)), "");
  ASSERT_TRUE(Tap(Info().hintButton(), "go fishing", 60));
  EXPECT_NE(WindowRoot(UIId::Fishing), nullptr) << "the pond opens";
}

TEST_F(CatScreensFlowTest, ARoomFurnishedByTapsStaysAsLeftAfterReopeningAndARestart) {
  StartTown(1);
  game::CatUnit& cat = *Stage().GetUnits()[0];
  const game::Entity_Furniture::Param* piece = RowOfType(3);
  const game::Entity_Furniture::Param* wall = RowOfType(2, game::UI_RoomEdit::kDefaultWall);
  ASSERT_TRUE(piece && wall);
  const int pieceSlot = game::FurnitureRules::GetFurnitureListIndex(3);
  ASSERT_TRUE(Data().Furniture().AddFurniture(piece, true, 2));
  ASSERT_TRUE(Data().Furniture().AddFurniture(wall, true, 1));
  game::UnitData& record = *cat.data;
  ASSERT_TRUE(record.roomFurniture.empty());
  const auto* crane = game::AssetManager::Instance().Find<game::Entity_Work>(14);
  ASSERT_NE(crane, nullptr);
  for (const game::GridCell& free : Data().Work().GetBuildCells()) {
    if (Data().Work().GetWorkDataAtTile(free) || Stage().FindWork(free)) continue;
    ASSERT_NE(Data().Work().AddWorkData(*crane, 1, free), nullptr);
    break;
  }

  OpenFromTown(cat);
  ASSERT_TRUE(Tap(Info().tabButton(game::UI_UnitInfo::kRoomTab), "the room tab"));
  game::UI_RoomEdit& edit = Must(Info().roomEdit());
  ASSERT_TRUE(edit.node().activeInHierarchy()) << "the room editor shows";
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::UnitInfo)), "");
  // No floor in stock: the hint sends the player to the claw machine, which is built.
  ASSERT_EQ(edit.subTabIndex(), 0);
  ASSERT_TRUE(Tap(edit.Part("Hint/Button"), "to the claw machine", 60));
  EXPECT_NE(WindowRoot(UIId::Crane), nullptr) << "the claw machine opens";
  ASSERT_TRUE(Close(UIId::Crane));
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr) << "back on the room";
  ASSERT_TRUE(Tap(Must(edit.tabs()).node().GetChild(static_cast<std::size_t>(pieceSlot)),
                  "the pieces' sub-tab"));
  ASSERT_EQ(edit.subTabIndex(), pieceSlot);

  // Two pieces placed; the second flipped, the first put away again.
  EXPECT_EQ(SpriteName(Must(StockCell(edit, piece->index)).FindChild("Icon")), piece->resName.Get())
      << "the cell shows the piece";
  ASSERT_TRUE(Tap(StockCell(edit, piece->index), "a piece of furniture"));
  ASSERT_EQ(record.roomFurniture.size(), 1u) << "the piece stands in the room";
  EXPECT_EQ(InStock(pieceSlot, piece->index), 1);
  ASSERT_NE(edit.selectedPiece(), nullptr) << "the new piece is selected";
  EXPECT_EQ(CoveredButtons(WindowRoot(UIId::UnitInfo)), "");
  ASSERT_TRUE(Tap(edit.Part("Tools/Back"), "back to the list"));
  EXPECT_EQ(edit.selectedPiece(), nullptr);
  ASSERT_TRUE(Tap(StockCell(edit, piece->index), "the other piece"));
  ASSERT_EQ(record.roomFurniture.size(), 2u);
  EXPECT_EQ(InStock(pieceSlot, piece->index), 0);
  ASSERT_TRUE(Tap(edit.Part("Tools/Flip"), "flip"));
  EXPECT_EQ(record.roomFurniture[1]->flip, 1);
  ASSERT_TRUE(Tap(edit.Part("Tools/Back"), "back to the list"));
  // The first piece taken by a tap in the room, and put away.
  engine::Node& first = Must(Hud().roomView().GetFurnitureByNum(0));
  TapPiece(first);
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr) << "a tap in the room leaves the screen open";
  ASSERT_EQ(edit.selectedPiece(), &first) << "a tap on a piece selects it";
  ASSERT_TRUE(Tap(edit.Part("Tools/Remove"), "put it away"));
  ASSERT_EQ(record.roomFurniture.size(), 1u);
  EXPECT_EQ(record.roomFurniture[0]->flip, 1) << "the flipped piece stays";
  EXPECT_EQ(InStock(pieceSlot, piece->index), 1);

  // A new wall covering.
  ASSERT_TRUE(Tap(Must(edit.tabs()).node().GetChild(1), "the walls' sub-tab"));
  ASSERT_TRUE(Tap(StockCell(edit, wall->index), "a wall covering"));
  EXPECT_EQ(record.wallIndex, wall->index);
  EXPECT_EQ(InStock(1, wall->index), 0);

  // The flipped piece dragged to the right by a finger in the room.
  engine::Node& left = Must(Hud().roomView().GetFurnitureByNum(0));
  const float before = record.roomFurniture[0]->position.x;
  Drag(left, 100.0f);
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr);
  const float dragged = record.roomFurniture[0]->position.x;
  EXPECT_GT(dragged, before + 0.05f) << "the piece went where the finger took it";

  // Closed and opened again: the room is as it was left.
  ASSERT_TRUE(Close(UIId::UnitInfo));
  OpenFromTown(cat);
  EXPECT_EQ(Info().currentTab(), game::UI_UnitInfo::kRoomTab)
      << "the screen opens where it was left";
  EXPECT_EQ(Hud().roomView().GetFurnitureByNum(1), nullptr);
  engine::Node& kept = Must(Hud().roomView().GetFurnitureByNum(0));
  EXPECT_NEAR(kept.transform().localEulerAngles().y, 180.0f, 0.5f) << "still flipped";
  ASSERT_TRUE(Close(UIId::UnitInfo));

  // After a restart the saved room and stock are the same.
  const int pieceIndex = piece->index;
  const int wallIndex = wall->index;
  Restart();
  ASSERT_TRUE(PlayUntilTown(60 * 60));
  game::UnitData& saved = *Stage().GetUnits()[0]->data;
  ASSERT_EQ(saved.roomFurniture.size(), 1u);
  EXPECT_EQ(saved.roomFurniture[0]->index, pieceIndex);
  EXPECT_EQ(saved.roomFurniture[0]->flip, 1);
  EXPECT_NEAR(saved.roomFurniture[0]->position.x, dragged, 1e-4f);
  EXPECT_EQ(saved.wallIndex, wallIndex);
  EXPECT_EQ(InStock(pieceSlot, pieceIndex), 1);
  EXPECT_EQ(InStock(1, wallIndex), 0);
}

}  // namespace
}  // namespace app::testing
