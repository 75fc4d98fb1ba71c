// Every button a window shows takes a tap at its centre: nothing of the window, of the HUD or of
// the backdrop lies over it there. Each window is opened over the town of the whole game.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "tests/app/WholeGameFixture.h"
#include "tests/support/Must.h"

namespace app::testing {
namespace {

using game::UIManager;

class WindowTouchTest : public WholeGameTest {};

TEST_F(WindowTouchTest, EveryShownButtonOfEveryWindowTakesATapAtItsCentre) {
  // StartTown's own assertions only return from StartTown, so this wrapper is what stops the test
  // when no town came up.
  ASSERT_NO_FATAL_FAILURE(StartTown());
  game::Spawn& stage = game::testing::Must(game::Spawn::Instance());
  // Both lists must hold something before front() is called on them below; several windows need a
  // cat or a workplace to open on.
  ASSERT_FALSE(stage.GetUnits().empty());
  ASSERT_FALSE(stage.GetWorkAll().empty());
  game::CatUnit& cat = *stage.GetUnits().front();
  game::WorkPlace& work = *stage.GetWorkAll().front();
  UIManager& ui = UIManager::Instance();
  // The lambdas capture by reference, so they must run while ui, cat and work are in scope. All of
  // them run in one town, in this order, so whatever one window changes is still there for the
  // next.
  const std::vector<std::pair<const char*, std::function<void()>>> windows = {
      {"shop", [&] { ui.OpenShop(0, 0); }},
      {"shop gems", [&] { ui.OpenShop(1, 0); }},
      {"shop items", [&] { ui.OpenShop(2, 0); }},
      {"quests", [&] { ui.OpenQuest(); }},
      {"mailbox", [&] { ui.OpenMail(); }},
      {"collection", [&] { ui.OpenCollection(); }},
      {"boxes", [&] { ui.OpenGacha(); }},
      {"event pass", [&] { ui.OpenEventBeginner(); }},
      {"build", [&] { ui.OpenBuild(); }},
      {"recipes", [&] { ui.OpenRecipe(0); }},
      {"upgrade", [&] { ui.OpenUpgrade(work); }},
      {"function", [&] { ui.OpenFunctionInfo(work); }},
      {"special order", [&] { ui.OpenSpecialOrder(); }},
      {"offline gold", [&] { ui.OpenOfflineGold(); }},
      {"cat", [&] { ui.OpenUnitInfo(cat); }},
      {"cats", [&] { ui.OpenUnits(cat); }},
      {"cats' equipment", [&] { ui.OpenUnitEquips(); }},
      {"equipment", [&] { ui.OpenEquipInven(cat, 0); }},
      {"hearts", [&] { ui.OpenHeartInfo(cat); }},
      {"skills", [&] { ui.OpenSkillInfo(&cat); }},
      {"buffs", [&] { ui.OpenUnitBuff(); }},
      {"fish", [&] { ui.OpenFishInven(); }},
      {"fishing", [&] { ui.OpenFishing(); }},
      {"claw machine", [&] { ui.OpenCrane(); }},
      {"frog", [&] { ui.OpenFrog(); }},
      {"photo mission", [&] { ui.OpenTracking(); }},
      {"options", [&] { ui.OpenOption(); }},
      {"notice", [&] { ui.OpenNotice(); }},
      {"quit", [&] { ui.OpenQuit(); }},
  };
  for (const auto& [name, open] : windows) {
    // The window id alone can't tell the three shop entries apart in a failure message; this name
    // can.
    SCOPED_TRACE(name);
    open();
    Play(60);  // past the opening tween
    // One opener may leave several windows open, so each is checked. The loop walks its own copy
    // of the list and doesn't depend on the manager's. An empty string means no covered button was
    // found, otherwise it names each one and what lies over it.
    for (game::UIId id : std::vector<game::UIId>(ui.openList()))
      EXPECT_EQ(CoveredButtons(WindowRoot(id)), "") << "window " << static_cast<int>(id);
    // Without this the next window would open among the ones already checked, which could cover
    // its buttons.
    ui.CloseAll();
    Play(10);
  }
}

}  // namespace
}  // namespace app::testing
