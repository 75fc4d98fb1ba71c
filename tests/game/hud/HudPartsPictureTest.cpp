// The interface parts as the player sees them: the mini popup, a tab strip and a badge drawn off
// screen with the game's atlas and fonts, checked by their pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_MiniPopup.h"
#include "game/hud/UI_Tabs.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/support/InterfacePicture.h"
#include "tests/support/Must.h"

namespace {

using game::testing::CurrentTestName;
using game::testing::DrawInterface;
using game::testing::LoadInterfaceArt;

using engine::Color;
using render_test::Near;
using render_test::PixelAt;

// The canvas and its root are built by member initialisers, so they exist before SetUp runs; a
// test body hangs its parts under canvas_ and then calls Draw() once they are in place.
class HudPartsPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    // The skip returns from SetUp and keeps the test body from running, so renderer_ is not null
    // wherever Draw() uses it. TearDown still runs.
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    engine::Screen::SetSize(kWidth, kHeight);
    LoadInterfaceArt(false);
  }
  void TearDown() override { engine::AtlasLibrary::ResetInstance(); }

  engine::Image Draw() {
    return DrawInterface(world_, *renderer_, Color(40, 60, 90), CurrentTestName());
  }

  // Canvas point (1080 x 1920 units, origin lower left) to a pixel of the half-size frame.
  static Color At(const engine::Image& image, float x, float y) {
    // The frame is half the canvas size, and the casts drop the fraction: (420, 765) reads pixel
    // (210, 382).
    return PixelAt(image, static_cast<int>(x / 2.0f), static_cast<int>(y / 2.0f));
  }
  static int Brightness(Color c) { return c.r + c.g + c.b; }

  // Has to stay above canvas_, since members are initialised in declaration order and the canvas
  // node must find this world to be drawn with it. Destruction runs the other way, so renderer_
  // goes before the world does.
  engine::World world_;
  engine::Node& canvas_ = engine::Node::Create("canvas");
  engine::UiRoot& root_ = canvas_.AddComponent<engine::UiRoot>();
  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(HudPartsPictureTest, TheMiniPopupIsACreamCardWithItsIconAndAGreenButton) {
  engine::Node& window = engine::Node::Create("mini popup", &canvas_);
  game::UI_MiniPopup::Build(window);
  game::testing::Must(window.GetComponent<game::UI_MiniPopup>())
      .SetInfo("common", "icon_gem", "Gems", "Shiny and rare, for the shop", "x3", "Get", [] {});
  const engine::Image image = Draw();
  // The same colour that Draw() clears to, so a match means no part covered this point.
  EXPECT_TRUE(Near(At(image, 60, 960), Color(40, 60, 90))) << "the town shows beside the card";
  EXPECT_TRUE(Near(At(image, 300, 1000), Color(255, 243, 214), 12)) << "the cream card";
  const Color button = At(image, 420, 765);
  EXPECT_GT(button.g, button.r + 20) << "the button is green";
  const Color gem = At(image, 540, 1045);
  EXPECT_GT(gem.b, gem.r + 30) << "the gem's blue in the middle of the card";
  // A 520 high card centred on y = 960 ends at 700; this point lies 40 units under that edge.
  EXPECT_TRUE(Near(At(image, 540, 660), Color(40, 60, 90))) << "nothing below the 520 frame";
}

TEST_F(HudPartsPictureTest, TheSelectedTabStandsOutAndABadgeIsARedDot) {
  engine::Node& strip = engine::Node::Create("screen", &canvas_);
  strip.transform().SetLocalPosition({330, 960, 0});
  // Tab centres are 210 apart from the strip's own position: x = 330, 540 and 750. Index 1 is
  // therefore sampled at 540 and the unpicked first tab at 330.
  game::UI_Tabs& tabs = game::UI_Tabs::Build(strip, 3, 200, 90, 210, nullptr);
  tabs.SetIndex_NoExecute(1);
  engine::Node& third = game::testing::Must(tabs.node().GetChild(2));
  // The badge's position is local to the third tab at (750, 960), which puts it at (810, 987) on
  // the canvas, the point read below.
  game::UI_DotMark::Build(&third).transform().SetLocalPosition({60, 27, 0});
  const engine::Image image = Draw();
  const Color picked = At(image, 540, 930);
  const Color other = At(image, 330, 930);
  // The margin is on the sum of three channels, so 15 is about 5 steps in each.
  EXPECT_GT(Brightness(picked), Brightness(other) + 15) << "the picked tab is the lighter cream";
  const Color dot = At(image, 750 + 60, 960 + 27);
  EXPECT_GT(dot.r, dot.g + 80) << "the badge is red";
}

}  // namespace
