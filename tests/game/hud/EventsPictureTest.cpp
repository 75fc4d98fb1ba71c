// The HUD's events as the player sees them, drawn off screen with the game's atlas: the side icons,
// the special order panel, the double-speed offer and Bolu's open offer stay on screen, clear of
// the HUD's buttons, bars and each other, with their texts inside their panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSprite.h"
#include "game/data/DataManager.h"
#include "game/hud/HudButtons.h"
#include "game/hud/HudEvents.h"
#include "game/hud/UI_Stage.h"
#include "game/stage/motion/MoveTargetPos.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/hud/HudPictureFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using render_test::PixelAt;

using EventsPictureTest = HudPictureTest;

bool Apart(const engine::Rect& a, const engine::Rect& b) {
  return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
         a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
}

TEST_F(EventsPictureTest, EventsSitClearOfTheHudWithTheirTextsInTheirPanels) {
  HudEvents& events = hud_->events();
  HudButtons& buttons = Must(hud_->buttons());
  // Both buttons are forced on so that the overlap check further down has to reckon with them too.
  Must(buttons.mailButton()).SetActive(true);
  Must(buttons.eventButton()).SetActive(true);
  world_.Step(1.0 / 60.0);

  // Switching the nodes on directly goes past the Show methods that stack the icons, so
  // ArrangeSideIcons has to run afterwards.
  for (engine::Node* icon : {events.missionIcon(), events.frogIcon(), events.ghostIcon()})
    Must(icon).SetActive(true);
  events.ArrangeSideIcons();
  // The three numbers are food, target and delivered: food 1, five wanted, two sold, which the
  // panel's count writes as "2/5". They are set before the routine starts, since it reads them.
  DataManager::Instance().Data().specialOrder = {1, 5, 2};
  Must(events.specialOrderPanel()).SetActive(true);
  hud_->StartRoutine(events.ShowSpecialOrder_Coroutine(false));
  MoveTargetPos& offer = Must(events.doubleSpeedButton());
  offer.node().SetActive(true);
  offer.MoveOn(true);
  // Thirty frames are half a second, enough for the slide. The assertion after it stops the test
  // if the offer is still under way, because boxes measured in mid-slide would say nothing about
  // its resting place.
  for (int frame = 0; frame < 30; ++frame) world_.Step(1.0 / 60.0);
  ASSERT_EQ(offer.transform().localPosition(), offer.targetPos);
  Must(events.boluButton()).SetActive(true);
  Must(events.boluDialog()).SetActive(true);
  engine::Localization& texts = engine::Localization::Instance();
  // The texts are written by hand, so the picture depends on neither a jar nor an ad.
  Must(events.boluIncomeLabel()).SetText("1.25M");
  Must(events.boluLinesLabel())
      .SetText(texts.Get("event_category_0") + ": 240\n" + texts.Get("event_category_1") + ": 205");
  const engine::Image image = Draw();

  const auto box = [](engine::Node* node) {
    return PixelBox(Must(engine::Widget::Find(Must(node))));
  };
  // The bars are reached by child position: reordering the children of the HUD root changes what
  // is measured here.
  engine::Node& top = Must(Must(hud_->hudRoot()).GetChild(0));
  engine::Node& group = Must(Must(top.GetChild(0)).GetChild(0));
  std::vector<std::pair<std::string, engine::Rect>> hud = {
      {"money bar", box(group.GetChild(1))},
      {"cat count", box(Must(top.GetChild(1)).GetChild(0))},
  };
  for (engine::Node* button :
       {buttons.shopButton(), buttons.boardButton(), buttons.collectionButton(),
        buttons.eventButton(), buttons.mailButton(), buttons.recipeButton(), buttons.noticeButton(),
        buttons.buildButton(), buttons.moveModeButton(), buttons.groundButton(),
        buttons.quickMenuButton()})
    hud.emplace_back(Must(button).Name(), box(button));

  engine::Node& dialog = Must(events.boluDialog());
  // The double-speed offer is measured by its children 0 and 2, which therefore must also keep
  // clear of each other.
  const std::vector<std::pair<std::string, engine::Rect>> ours = {
      {"photo mission", box(events.missionIcon())},
      {"frog", box(events.frogIcon())},
      {"ghost", box(events.ghostIcon())},
      {"special order", box(events.specialOrderPanel())},
      {"double speed", box(offer.node().GetChild(0))},
      {"double speed tag", box(offer.node().GetChild(2))},
      {"Bolu", box(Must(events.boluButton()).GetChild(0))},
      {"Bolu's offer", box(&dialog)},
  };
  const engine::Rect screen{0.0f, 0.0f, float{kWidth}, float{kHeight}};
  for (std::size_t i = 0; i < ours.size(); ++i) {
    const auto& [name, rect] = ours[i];
    EXPECT_TRUE(Inside(rect, screen)) << name;
    for (const auto& [other, theirs] : hud)
      EXPECT_TRUE(Apart(rect, theirs)) << name << " over " << other;
    // Comparing only with earlier entries takes each pair once and never a box with itself: eight
    // entries make 28 pairs.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_TRUE(Apart(rect, ours[j].second)) << name << " over " << ours[j].first;
  }

  // Texts in their panels, and written.
  const engine::Rect offerBox = box(&dialog);
  for (engine::Label* label : {events.boluIncomeLabel(), events.boluLinesLabel()}) {
    const engine::Rect text = PixelBox(Must(label));
    EXPECT_TRUE(Inside(text, offerBox)) << label->node().Name();
    // An empty label could still have a box inside the panel, so the picture itself has to show
    // ink there.
    EXPECT_GT(InkIn(image, text), 20) << label->node().Name() << " is written";
  }
  const engine::Rect order = box(events.specialOrderPanel());
  const engine::Rect count = PixelBox(Must(events.specialOrderCount()));
  EXPECT_TRUE(Inside(count, order));
  EXPECT_GT(InkIn(image, count), 10) << "the order's count is written";
  EXPECT_EQ(Must(events.specialOrderCount()).text(), "2/5");

  // The ghost is drawn, white on its round backing: not a placeholder.
  const engine::Rect ghost = box(events.ghostIcon());
  // The sample lies halfway across the icon and 55% along its height, so a box 100 high is read 55
  // from its y.
  const engine::Color centre = PixelAt(image, static_cast<int>(ghost.x + ghost.width * 0.5f),
                                       static_cast<int>(ghost.y + ghost.height * 0.55f));
  EXPECT_GT(centre.r, 220);
  EXPECT_GT(centre.g, 220);
  EXPECT_GT(centre.b, 210);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(EventsPictureTest, TheCountdownAndAFulfilledOrderKeepTheirPartsInTheirPanels) {
  HudEvents& events = hud_->events();
  // Delivered equals target, 4 of 4, which is what brings out the tick checked at the end.
  DataManager::Instance().Data().specialOrder = {1, 4, 4};
  Must(events.specialOrderPanel()).SetActive(true);
  hud_->StartRoutine(events.ShowSpecialOrder_Coroutine(false));
  engine::Node& timer = Must(events.doubleSpeedTimer());
  // The timer is shown and labelled by hand; no boost is running.
  timer.SetActive(true);
  Must(events.doubleSpeedLabel()).SetText("04:59");
  // A tenth of a second lays the panel out while the tick still stands.
  for (int frame = 0; frame < 6; ++frame) world_.Step(1.0 / 60.0);
  const engine::Image image = Draw();

  const engine::Rect panel = PixelBox(Must(engine::Widget::Find(timer)));
  const engine::Rect time = PixelBox(Must(events.doubleSpeedLabel()));
  EXPECT_TRUE(Inside(time, panel));
  EXPECT_GT(InkIn(image, time), 20) << "the time left is written";
  // The tick of a fulfilled order sits on its picture, inside the panel.
  engine::Node& icon = Must(Must(events.specialOrderPanel()).GetChild(0));
  // The tick is found as the picture's third child. It must be active before its box is compared,
  // since a hidden tick would prove nothing.
  engine::Node& tick = Must(icon.GetChild(2));
  ASSERT_TRUE(tick.activeInHierarchy());
  EXPECT_TRUE(Inside(PixelBox(Must(engine::Widget::Find(tick))),
                     PixelBox(Must(engine::Widget::Find(Must(events.specialOrderPanel()))))));
}

}  // namespace
}  // namespace game::testing
