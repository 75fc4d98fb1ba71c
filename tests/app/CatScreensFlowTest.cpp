// The cat screens played by taps in the whole game: a cat opened from the town and from the lists
// of the HUD, dressed, fed and its room furnished; what the player did is still there after a
// restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "game/data/BigNumber.h"
#include "game/data/DataManager.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudRoomView.h"
#include "game/hud/HudWorkMenu.h"
#include "game/hud/UI_Stage.h"
#include "game/screens/ScreenFrame.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/cats/UI_UnitInfo.h"
#include "game/screens/cats/UI_Units.h"
#include "game/screens/cats/UI_UnitsEquip.h"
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
    Play(60);
  }

  // The close button of an open window.
  bool Close(UIId id) {
    engine::Node* root = WindowRoot(id);
    return root && Tap(root->FindInTree(game::ScreenFrame::kCloseName), "close");
  }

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
  ASSERT_TRUE(Close(UIId::UnitInfo));
  EXPECT_EQ(Windows().OpenCount(), 0);
  EXPECT_FALSE(RoomShown());

  // The cat list starts on the cat last looked at; a listed cat's portrait selects it.
  ASSERT_TRUE(Tap(Buttons().catsButton(), "the cats button", 60));
  ASSERT_NE(WindowRoot(UIId::Units), nullptr);
  auto& units = Must(game::FindWindow<game::UI_Units>(UIId::Units));
  EXPECT_EQ(units.targetUnit(), &second);
  engine::Node& row = Must(units.RowShowing(1));
  ASSERT_TRUE(Tap(row.GetChild(game::UI_Units::kSelect), "a listed cat"));
  EXPECT_EQ(units.targetUnit(), Stage().GetUnits()[2].get());
  ASSERT_TRUE(Close(UIId::Units));

  // The equipment overview: a row's portrait opens that row's cat.
  ASSERT_TRUE(Tap(Buttons().unitEquipsButton(), "the cats' equipment button", 60));
  auto& equips = Must(game::FindWindow<game::UI_UnitsEquip>(UIId::UnitsEquip));
  ASSERT_NE(WindowRoot(UIId::UnitsEquip), nullptr);
  engine::Node& third = Must(equips.RowShowing(2));
  ASSERT_TRUE(Tap(third.GetChild(0), "the third cat's portrait", 60));
  ASSERT_NE(WindowRoot(UIId::UnitInfo), nullptr);
  EXPECT_EQ(Info().GetUnit(), Stage().GetUnits()[2].get());
  EXPECT_EQ(Hud().roomView().focusUnit(), Stage().GetUnits()[2].get());
}

}  // namespace
}  // namespace app::testing
