// Every button a window shows takes a tap at its centre: nothing of the window, of the HUD or of
// the backdrop lies over it there. Each window is opened over the town of the whole game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIManager.h"
#include "game/stage/CatUnit.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "tests/app/WholeGameFixture.h"
#include "tests/support/InterfacePicture.h"
#include "tests/support/Must.h"

namespace app::testing {
namespace {

using game::UIManager;

// The buttons under node that show and take touches, each with its path for the messages.
void ShownButtons(engine::Node& node, const std::string& path,
                  std::vector<std::pair<engine::Node*, std::string>>& found) {
  if (!node.activeSelf()) return;
  const std::string here = path + "/" + node.Name();
  const auto* button = node.GetComponent<engine::Button>();
  const engine::Widget* widget = engine::Widget::Find(node);
  if (button && button->isActiveAndEnabled() && button->interactable() && widget &&
      widget->receivesPointer() && widget->color().a > 0)
    found.emplace_back(&node, here);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) ShownButtons(*node.GetChild(i), here, found);
}

// Whether a clipping list around the node shows the point: rows scrolled out are not there to tap.
bool InsideItsClips(const engine::Node& node, engine::Vec2 point) {
  for (const engine::Node* up = node.parent(); up; up = up->parent()) {
    const auto* panel = up->GetComponent<engine::Panel>();
    if (!panel || !panel->clipping()) continue;
    const engine::Rect box = game::testing::WidgetBox(up);
    if (point.x < box.x || point.x > box.x + box.width || point.y < box.y ||
        point.y > box.y + box.height)
      return false;
  }
  return true;
}

class WindowTouchTest : public WholeGameTest {};

TEST_F(WindowTouchTest, EveryShownButtonOfEveryWindowTakesATapAtItsCentre) {
  ASSERT_NO_FATAL_FAILURE(StartTown());
  game::Spawn& stage = game::testing::Must(game::Spawn::Instance());
  ASSERT_FALSE(stage.GetUnits().empty());
  ASSERT_FALSE(stage.GetWorkAll().empty());
  game::CatUnit& cat = *stage.GetUnits().front();
  game::WorkPlace& work = *stage.GetWorkAll().front();
  UIManager& ui = UIManager::Instance();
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
  engine::Node& canvas = game::testing::Must(game::GameManager::Instance().GetRootUI());
  engine::UiRoot& root = game::testing::Must(canvas.GetComponent<engine::UiRoot>());
  for (const auto& [name, open] : windows) {
    SCOPED_TRACE(name);
    open();
    Play(60);  // past the opening tween
    std::vector<std::pair<engine::Node*, std::string>> buttons;
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
      engine::Node& child = *canvas.GetChild(i);
      // The HUD has tests of its own; the backdrop is meant to lie under the window.
      if (child.Name() != "HUD" && child.Name() != "BlackBackdrop")
        ShownButtons(child, "", buttons);
    }
    for (const auto& [button, path] : buttons) {
      if (!button->activeInHierarchy()) continue;
      engine::Vec2 corners[4];
      game::testing::Must(engine::Widget::Find(*button)).PixelCorners(corners);
      const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
      if (!InsideItsClips(*button, centre)) continue;
      engine::Widget* top = root.WidgetAt(centre);
      EXPECT_TRUE(top && &top->node() == button)
          << path << " lies under " << (top ? top->node().Name() : std::string("nothing"));
    }
    ui.CloseAll();
    Play(10);
  }
}

}  // namespace
}  // namespace app::testing
