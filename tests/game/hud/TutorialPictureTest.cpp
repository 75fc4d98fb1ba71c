// The guide as the player sees it: the paw pointing at a HUD button and the goal panel under the
// money bar, drawn off screen with the game's atlas and checked by their pixels and boxes.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudTutorial.h"
#include "game/hud/UI_Stage.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/hud/HudPictureFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Color;
using render_test::PixelAt;

using TutorialPictureTest = HudPictureTest;

// Pixels of the ginger fur inside a box.
int FurIn(const engine::Image& image, const engine::Rect& box) {
  int fur = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      const Color c = PixelAt(image, x, y);
      if (c.r > 200 && c.g > 120 && c.g < 200 && c.b < 130) ++fur;
    }
  }
  return fur;
}

TEST_F(TutorialPictureTest, ThePawPointsAtTheBuildButtonAndTheGoalPanelSitsUnderTheMoneyBar) {
  HudTutorial& guide = hud_->tutorial();
  HudButtons& buttons = Must(hud_->buttons());
  DataManager::Instance().Data().gold = BigNumber(1.2f, 4);
  guide.NewbieGuideOn();
  // The build check a frame later runs a guide pass, which first takes any paw away.
  for (int frame = 0; frame < 3; ++frame) world_.Step(1.0 / 60.0);
  guide.ShowNewbieGuide(BigNumber(2.5f, 4), nullptr);
  guide.ShowGuideOn(buttons.buildButton(), 0.0f, false);
  for (int frame = 0; frame < 20; ++frame) world_.Step(1.0 / 60.0);
  const engine::Image image = Draw();
  const engine::Rect screen{0.0f, 0.0f, float{kWidth}, float{kHeight}};

  // The paw: on screen, its ginger fur drawn, its toes on the button it points at.
  engine::Node& pointer = Must(Must(guide.guideMark()).GetChild(0));
  engine::UiSprite& paw =
      Must(Must(pointer.FindChild("guide_paw")).GetComponent<engine::UiSprite>());
  ASSERT_TRUE(paw.visible());
  const engine::Rect pawBox = PixelBox(paw);
  EXPECT_TRUE(Inside(pawBox, screen));
  EXPECT_GT(FurIn(image, pawBox), static_cast<int>(pawBox.width * pawBox.height * 0.05f));
  const engine::Vec2 toes{pawBox.x + paw.pivot().x * pawBox.width,
                          pawBox.y + paw.pivot().y * pawBox.height};
  const engine::Rect button = PixelBox(Must(engine::Widget::Find(Must(buttons.buildButton()))));
  EXPECT_TRUE(Inside({toes.x, toes.y, 0.0f, 0.0f}, button)) << "the toes touch the build button";
  // The button's centre, its own picture, stays clear of the paw.
  const Color centre = PixelAt(image, static_cast<int>(button.x + button.width * 0.5f),
                               static_cast<int>(button.y + button.height * 0.5f));
  EXPECT_FALSE(centre.r > 200 && centre.g > 120 && centre.g < 200 && centre.b < 130);

  // The goal panel: on screen, clear of the money bar and the right column, its texts inked.
  engine::Node& panel = Must(guide.goalPanel());
  const engine::Rect panelBox = PixelBox(Must(engine::Widget::Find(panel)));
  EXPECT_TRUE(Inside(panelBox, screen));
  engine::Node& top = Must(Must(hud_->hudRoot()).GetChild(0));
  const engine::Rect bar = PixelBox(
      Must(engine::Widget::Find(Must(Must(Must(top.GetChild(0)).GetChild(0)).GetChild(1)))));
  const engine::Rect shop = PixelBox(Must(engine::Widget::Find(Must(buttons.shopButton()))));
  EXPECT_LE(panelBox.y + panelBox.height, bar.y) << "below the money bar";
  EXPECT_LE(panelBox.x + panelBox.width, shop.x) << "left of the shop button";
  engine::Node& progress = Must(panel.GetChild(1));
  for (engine::Node* text : {panel.GetChild(0), progress.GetChild(3)}) {
    const engine::Rect box = PixelBox(Must(engine::Widget::Find(Must(text))));
    EXPECT_TRUE(Inside(box, panelBox)) << text->Name();
  }
  EXPECT_GT(InkIn(image, PixelBox(Must(engine::Widget::Find(Must(panel.GetChild(0)))))), 40)
      << "the title is written";
  // The bar is filled to the share of the gold: green on its left half, none at its right end.
  const engine::Rect back = PixelBox(Must(engine::Widget::Find(progress)));
  const auto green = [&image](float x, float y) {
    const Color c = PixelAt(image, static_cast<int>(x), static_cast<int>(y));
    return c.g > c.r + 30 && c.g > c.b;
  };
  const float y = back.y + back.height * 0.5f - 6.0f;
  EXPECT_TRUE(green(back.x + back.width * 0.35f, y));
  EXPECT_FALSE(green(back.x + back.width * 0.9f, y));
}

}  // namespace
}  // namespace game::testing
