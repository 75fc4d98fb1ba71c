// The HUD as the player sees it: drawn off screen with the game's atlas and fonts over a plain
// ground, checked by its pixels and by where its labels were laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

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

using UI_StagePictureTest = HudPictureTest;

// Both bar widths get the same long texts, then each amount is checked by geometry and by drawn
// pixels. Geometry alone would miss a label that is laid out well but draws nothing.
TEST_F(UI_StagePictureTest, EveryAmountSitsInsideTheMoneyBarInBothWidths) {
  for (bool full : {false, true}) {
    hud_->ShowFullMoneyUI(full);
    // The widest texts the bar has to hold.
    Must(hud_->goldLabel()).SetText("9999ZZ");
    // These texts go straight into the labels and leave the currency data alone. A refresh of the
    // HUD before Draw would overwrite them.
    Must(hud_->energyLabel()).SetText("9999ZZ");
    Must(hud_->gemLabel()).SetText("99999");
    Must(hud_->coinLabel()).SetText("99999");
    Must(hud_->unitCountLabel()).SetText("999");
    const engine::Image image = Draw();

    // Top bar / money / group / child 1: the bar's background.
    engine::Node& top = Must(Must(hud_->hudRoot()).GetChild(0));
    engine::Node& group = Must(Must(top.GetChild(0)).GetChild(0));
    engine::Widget& bar = Must(engine::Widget::Find(Must(group.GetChild(1))));
    const engine::Rect barBox = PixelBox(bar);
    // The bar is 760 canvas units wide when full and 570 otherwise. The picture has half a pixel
    // per unit, so 380 or 285 pixels are expected, give or take one.
    EXPECT_NEAR(barBox.width, (full ? 760.0f : 570.0f) / 2.0f, 1.0f);
    // Pixel y grows upwards here, so a large y is near the top.
    EXPECT_GT(barBox.y, kHeight * 0.85f) << "the bar sits at the top of the screen";
    // Between the gold amount and the energy icon the bar itself shows.
    const engine::Rect goldBox = PixelBox(Must(hud_->goldLabel()));
    // An amount's icon is child 0 of its label node, for energy here and for the other labels in
    // the loop below.
    const engine::Rect energyIcon =
        PixelBox(Must(engine::Widget::Find(Must(Must(hud_->energyLabel()).node().GetChild(0)))));
    // Halfway between the right edge of the gold box and the left edge of the energy icon, where
    // neither should cover the bar.
    const float gapX = (goldBox.x + goldBox.width + energyIcon.x) * 0.5f;
    EXPECT_TRUE(Near(
        PixelAt(image, static_cast<int>(gapX), static_cast<int>(barBox.y + barBox.height * 0.5f)),
        Color(255, 243, 214), 30))
        << "the cream bar";

    std::vector<engine::Label*> labels = {hud_->goldLabel(), hud_->energyLabel(), hud_->gemLabel()};
    // The coin amount is shown in the full bar only, so the narrow pass leaves it out.
    if (full) labels.push_back(hud_->coinLabel());
    for (engine::Label* label : labels) {
      const engine::Rect box = PixelBox(Must(label));
      EXPECT_TRUE(Inside(box, barBox)) << label->node().Name() << (full ? " full" : "");
      // The box being inside the bar says nothing about the text, which could print wider than its
      // box; this compares the printed width with the label's own.
      EXPECT_LE(Must(label).printedSize().x, Must(label).width() + 0.5f) << label->node().Name();
      EXPECT_GT(InkIn(image, box), 10) << label->node().Name() << " shows its amount";
      auto& icon = Must(engine::Widget::Find(Must(label->node().GetChild(0))));
      // Icons may stick out of the bar by up to 6 pixels, unlike the text boxes.
      EXPECT_TRUE(Inside(PixelBox(icon), barBox, 6.0f)) << label->node().Name() << " icon";
    }
    // The boxes of neighbouring amounts do not overlap.
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
      // Starting at i + 1 takes each pair once: 3 pairs for three labels, 6 for four.
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const engine::Rect a = PixelBox(*labels[i]);
        const engine::Rect b = PixelBox(*labels[j]);
        // Two boxes are apart when either one ends before the other begins, so the test does not
        // depend on their left-to-right order.
        EXPECT_TRUE(a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f)
            << labels[i]->node().Name() << " and " << labels[j]->node().Name();
      }
    }
    // Nothing of the HUD below the top bar: the town shows through.
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), kGround, 4));
  }
  // The cat count is not part of the money bar, so one check after both passes is enough. Its
  // background is the first child of the node it shares with the label.
  engine::Label& cats = Must(hud_->unitCountLabel());
  EXPECT_TRUE(
      Inside(PixelBox(cats),
             PixelBox(Must(engine::Widget::Find(Must(Must(cats.node().parent()).GetChild(0)))))));
  EXPECT_LE(cats.printedSize().x, cats.width() + 0.5f);
}

TEST_F(UI_StagePictureTest, TitleToastBubbleAndOfflineGoldKeepTheirTextsInsideTheirPanels) {
  hud_->ShowTitleOn("Recipe shop", "New dishes every day", 700);
  hud_->ShowMsg("Thank you for the purchase!", 1, -520);
  hud_->ShowOfflineGold(true);
  hud_->ShowMsgHud("Tap the kitchen to cook!", {0.0f, 0.0f, 0.0f});
  // Without a collect action the pickup has no timer and is still there when the picture is drawn.
  hud_->ShowEnergyIcon({0.0f, 0.0f, 0.0f}, nullptr);
  for (int frame = 0; frame < 10; ++frame) world_.Step(1.0 / 60.0);  // the toast's pop is over
  // No camera here: the pickup is set beside the bubble by hand.
  engine::Node& pickups = Must(hud_->energyIconPool().parent());
  Must(pickups.GetChild(0)).transform().SetLocalPosition({0.0f, -300.0f, 0.0f});
  const engine::Image image = Draw();

  struct Case {
    const char* what;
    engine::Node* panel;
    engine::Node* label;
  };
  engine::Node& title = Must(hud_->titlePanel());
  engine::Node& toast = Must(hud_->toast());
  engine::Node& offline = Must(hud_->offlineGoldWidget());
  // The bubble's root only places it; its child 0 is the panel, and the text is child 0 of that.
  engine::Node& bubble = Must(Must(hud_->hudBubble()).GetChild(0));
  const Case cases[] = {{"title", &title, title.GetChild(0)},
                        {"subtitle", &title, title.GetChild(1)},
                        {"toast", &toast, toast.GetChild(0)},
                        {"offline gold", &offline, offline.GetChild(0)},
                        {"bubble", &bubble, bubble.GetChild(0)}};
  for (const Case& c : cases) {
    auto& panel = Must(engine::Widget::Find(Must(c.panel)));
    // The cast is unchecked and relies on these child indexes holding labels. A change in the
    // order of the built children has to be followed in the table above.
    auto& label = static_cast<engine::Label&>(Must(engine::Widget::Find(Must(c.label))));
    ASSERT_TRUE(label.visible()) << c.what;
    EXPECT_TRUE(Inside(PixelBox(label), PixelBox(panel))) << c.what;
    EXPECT_LE(label.printedSize().x, label.width() + 0.5f) << c.what;
    // Height matters as well as width here, since a text that wraps onto too many lines fits
    // across but runs out below.
    EXPECT_LE(label.printedSize().y, label.height() + 0.5f) << c.what;
    EXPECT_GT(InkIn(image, PixelBox(label)), 10) << c.what << " shows its text";
  }
  // The pickup's bolt on its soft ball.
  const engine::Vec2 pickup = canvas_->CanvasToScreen(
      {engine::UiRoot::kWidth * 0.5f, engine::UiRoot::kHeight * 0.5f - 300.0f});
  // The point sampled is 300 units under the canvas centre, the same offset the pickup was given
  // by hand.
  const Color bolt = PixelAt(image, static_cast<int>(pickup.x), static_cast<int>(pickup.y));
  EXPECT_FALSE(Near(bolt, kGround, 10)) << "the pickup shows where it was put";
}

}  // namespace
}  // namespace game::testing
