// The HUD's buttons as the player sees them: drawn off screen with the game's atlas, checked by
// their pixels and boxes: inside the screen, clear of the money bar and of each other, badges red.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/hud/HudButtons.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/hud/HudPictureFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Color;
using render_test::Near;
using render_test::PixelAt;

using HudButtonsPictureTest = HudPictureTest;

// Switches on the HUD's buttons, draws one picture off screen and checks the boxes of the widgets
// together with the colours of the pixels under them. The boxes come from the live widgets and the
// colours from the drawn image, so the state has to be complete before Draw() and stay as it is
// until the checks are done. Several widgets are reached by their place among their parent's
// children, which ties the tests to the order in which the HUD builds its tree.
TEST_F(HudButtonsPictureTest, ButtonsSitOnScreenClearOfTheBarsAndEachOtherWithRedBadges) {
  HudButtons& buttons = Must(hud_->buttons());
  // Switched on by hand, whatever the town's data says, because a hidden button would stop the
  // test at the visible() check below.
  Must(buttons.mailButton()).SetActive(true);
  Must(buttons.eventButton()).SetActive(true);
  // The start's gold refresh checks what the gold affords a frame later; the badges come after.
  world_.Step(1.0 / 60.0);
  // The recipe button shows from the third workplace on; this town has none.
  Must(buttons.recipeButton()).SetActive(true);
  hud_->CheckBoard(true);
  hud_->ShowBuildDotMark();
  // Two icons with a gap between their numbers, so the row has more than one child to test for
  // overlap.
  buttons.ShowBuffIcon(true, 0);
  buttons.ShowBuffIcon(true, 2);
  hud_->ShowOfflineGold(true);
  const engine::Image image = Draw();

  engine::Node& top = Must(Must(hud_->hudRoot()).GetChild(0));
  // The money bar is child 1 of this group and the cat count hangs under child 1 of the top bar. A
  // new child placed before them would make the test measure another widget without any notice.
  engine::Node& group = Must(Must(top.GetChild(0)).GetChild(0));
  const engine::Rect bar = PixelBox(Must(engine::Widget::Find(Must(group.GetChild(1)))));
  const engine::Rect cats =
      PixelBox(Must(engine::Widget::Find(Must(Must(top.GetChild(1)).GetChild(0)))));
  const engine::Rect offline =
      PixelBox(Must(engine::Widget::Find(Must(hud_->offlineGoldWidget()))));
  // Two boxes are apart when one ends before the other begins on either axis, with half a pixel of
  // overlap allowed. A box from x 10 with width 20 ends at 30: a neighbour starting at 29.5 still
  // passes, one starting at 29 has to be clear of it vertically.
  const auto apart = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
           a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
  };

  std::vector<engine::Node*> shown = {
      buttons.shopButton(),   buttons.boardButton(),    buttons.collectionButton(),
      buttons.eventButton(),  buttons.mailButton(),     buttons.recipeButton(),
      buttons.noticeButton(), buttons.buildButton(),    buttons.moveModeButton(),
      buttons.groundButton(), buttons.quickMenuButton()};
  engine::Node& row = Must(buttons.buffIconRow());
  // The buff icons join the list, so they pass the same checks as the buttons.
  for (std::size_t i = 0; i < row.ChildCount(); ++i) shown.push_back(row.GetChild(i));
  std::vector<engine::Rect> boxes;
  for (engine::Node* node : shown) {
    engine::Widget& face = Must(engine::Widget::Find(Must(node)));
    ASSERT_TRUE(face.visible()) << node->Name();
    const engine::Rect box = PixelBox(face);
    EXPECT_TRUE(Inside(box, {0.0f, 0.0f, float{kWidth}, float{kHeight}})) << node->Name();
    EXPECT_TRUE(apart(box, bar)) << node->Name() << " over the money bar";
    EXPECT_TRUE(apart(box, cats)) << node->Name() << " over the cat count";
    EXPECT_TRUE(apart(box, offline)) << node->Name() << " over the offline gold";
    // The box is compared with the earlier ones before it is added, so each pair is tested once
    // and no box against itself. boxes[i] belongs to shown[i], so the two lists must keep the same
    // order.
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_TRUE(apart(box, boxes[i])) << node->Name() << " over " << shown[i]->Name();
    boxes.push_back(box);
    // Round: the corner of its box shows the ground, its rim the soft cream backing.
    EXPECT_TRUE(
        Near(PixelAt(image, static_cast<int>(box.x + 2), static_cast<int>(box.y + 2)), kGround, 12))
        << node->Name() << " is round";
  }
  for (engine::Node* badged : {buttons.boardButton(), buttons.buildButton()}) {
    engine::Widget& dot = Must(engine::Widget::Find(Must(UI_DotMark::Find(Must(badged))).node()));
    // The box is the badge's own, not the button's, so the sample below is taken at the middle of
    // the badge.
    const engine::Rect box = PixelBox(dot);
    const Color c = PixelAt(image, static_cast<int>(box.x + box.width * 0.5f),
                            static_cast<int>(box.y + box.height * 0.5f));
    // Red must be strong and also stand well above green. A pale pixel with red 240 and green 235
    // passes the first check but differs by only 5 and fails the second.
    EXPECT_GT(c.r, 180) << badged->Name() << " badge is red";
    EXPECT_GT(c.r - c.g, 60) << badged->Name() << " badge is red";
  }
}

TEST_F(HudButtonsPictureTest, TheOpenQuickMenuStandsOnItsBackingBelowTheLeftColumn) {
  HudButtons& buttons = Must(hud_->buttons());
  buttons.OnButton_QuickMenu();
  // Thirty steps of 1/60 make half a second, enough for the menu to finish opening; a picture
  // taken earlier would catch it on the move.
  for (int frame = 0; frame < 30; ++frame) world_.Step(1.0 / 60.0);
  ASSERT_TRUE(buttons.quickMenuOpen());
  const engine::Image image = Draw();
  engine::Node& panel = Must(buttons.quickMenuPanel());
  const engine::Rect back = PixelBox(Must(engine::Widget::Find(Must(panel.GetChild(1)))));
  const engine::Rect notice = PixelBox(Must(engine::Widget::Find(Must(buttons.noticeButton()))));
  // Y grows upward here, so the top edge of the backing has to lie under the bottom edge of the
  // notice button.
  EXPECT_LT(back.y + back.height, notice.y) << "the open menu stays below the left column";
  EXPECT_GT(back.y, 0.0f);
  engine::Node& set = Must(panel.GetChild(2));
  for (std::size_t i = 0; i < set.ChildCount(); ++i) {
    engine::Node& button = Must(set.GetChild(i));
    // Inactive buttons are not drawn, so there is no pixel to look for.
    if (!button.activeSelf()) continue;
    const engine::Rect box = PixelBox(Must(engine::Widget::Find(button)));
    const int cx = static_cast<int>(box.x + box.width * 0.5f);
    const int cy = static_cast<int>(box.y + box.height * 0.5f);
    // Only the middle of the button has to lie within the width of the backing; its edges may
    // reach past it.
    EXPECT_GE(cx, static_cast<int>(back.x)) << button.Name();
    EXPECT_LE(cx, static_cast<int>(back.x + back.width)) << button.Name();
    // This shows that something covers the ground at that point, not that it is the right picture.
    EXPECT_FALSE(Near(PixelAt(image, cx, cy), kGround, 12)) << button.Name() << " is drawn";
  }
}

}  // namespace
}  // namespace game::testing
