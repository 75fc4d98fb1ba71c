// The workplace menu as the player sees it: the town drawn through the stage's camera with the
// HUD over it, the menu's round buttons standing over the tapped kitchen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/hud/HudButtons.h"
#include "services/clock/DeviceClock.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/hud/WorkMenuFixture.h"

namespace game::testing {
namespace {

using engine::Color;
using render_test::PixelAt;

// Runs the real HUD and town of WorkMenuTest against an off-screen GL target, so the tests can
// judge positions from widgets and colours from the pixels that were drawn.
class WorkMenuPictureTest : public WorkMenuTest {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  // The context is opened before the base fixture is set up: GTEST_SKIP returns from here at once,
  // so on a machine without GL neither the town nor the HUD gets built and the test body does not
  // run.
  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    WorkMenuTest::SetUp();
    // The screen takes the same 540 by 960 size as the render target, because the tests use widget
    // corners and WorldToScreenPoint results directly as pixel indices into the image that was
    // read back.
    engine::Screen::SetSize(kWidth, kHeight);
    // The game's own fonts, as the window draws them.
    engine::UiSystem::SetTextCache(nullptr);
  }

  // Steps the game one frame first, so layout and positions are current when the list is built.
  // The world is rendered before the 2D list, which puts the HUD over the town, and the pixels are
  // read after the frame has ended.
  engine::Image Draw() {
    Frames(1);
    engine::DrawList2D list;
    engine::UiSystem::BuildDrawList(list);
    renderer_->BeginFrame(Color(0, 0, 0));
    renderer_->RenderWorld();
    renderer_->Draw2D(list);
    renderer_->EndFrame();
    engine::Image image = renderer_->ReadFrame();
    // Pictures go to disk only when the environment variable names a folder, one per Draw, under
    // the running test's name. A second Draw in the same test would write over the first.
    if (const char* folder = std::getenv("CATTOWN_PICTURES"))
      engine::Png::Write(std::string(folder) + "/" + CurrentTestName() + ".png", image);
    return image;
  }

  // Bounding box of a widget in screen pixels. Taking the minimum and maximum over all four
  // corners makes the result independent of the corner order; x and y are the low corner, and y
  // grows upwards.
  static engine::Rect Box(engine::Node* node) {
    engine::Vec2 c[4];
    Must(engine::Widget::Find(Must(node))).PixelCorners(c);
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    return {left, bottom, std::max({c[0].x, c[1].x, c[2].x, c[3].x}) - left,
            std::max({c[0].y, c[1].y, c[2].y, c[3].y}) - bottom};
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(WorkMenuPictureTest, TheMenuStandsOverTheKitchenAsTwoRoundButtonsWithTheirPictures) {
  WorkPlace& kitchen = FirstWork();
  hud_->ShowWorkMenuOn(kitchen);
  // Twenty frames let the opening animation finish; measured earlier, the boxes could still be
  // growing.
  Frames(20);  // the menu has popped in
  const engine::Image image = Draw();

  engine::Node& unique = Must(Must(menu_->workRow()).GetChild(0));
  engine::Node& levelUp = Must(Must(menu_->workRow()).GetChild(1));
  const engine::Rect left = Box(&unique);
  const engine::Rect right = Box(&levelUp);
  const engine::Vec3 foot =
      Must(engine::Camera::main())
          .WorldToScreenPoint(Must(kitchen.root.Get()).transform().position());
  // Side by side, the pair centred over the kitchen and above its foot, inside the screen.
  EXPECT_LT(left.x + left.width, right.x + 1.0f);
  // The pair's middle is halfway between the outer edges: with edges at 200 and 340 it is (200 +
  // 340) * 0.5 = 270, which may differ from the kitchen's foot by up to two pixels.
  EXPECT_NEAR((left.x + right.x + right.width) * 0.5f, foot.x, 2.0f);
  EXPECT_GT(left.y, foot.y);
  EXPECT_GT(left.x, 0.0f);
  EXPECT_LT(right.x + right.width, float{kWidth});
  EXPECT_LT(right.y + right.height, float{kHeight});

  // Samples one pixel at a fraction of the box, counted from its lower left corner, so the checks
  // hold whatever size the button is drawn at: (0.5, 0.55) is the middle column, a little above
  // half height.
  const auto at = [&](const engine::Rect& box, float u, float v) {
    return PixelAt(image, static_cast<int>(box.x + box.width * u),
                   static_cast<int>(box.y + box.height * v));
  };
  // The share of a box's pixels that pass a test.
  const auto share = [&](const engine::Rect& box, auto&& test) {
    int hits = 0;
    int all = 0;
    // Box edges are cut to whole pixels and the upper ends are left out, so a box from 10.6 to
    // 20.3 covers columns 10 to 19.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        hits += test(PixelAt(image, x, y)) ? 1 : 0;
        ++all;
      }
    }
    // A box without pixels gives 0 instead of dividing by zero, and the minimum shares asked for
    // below then fail.
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
  };
  // The upper limit on blue keeps white out: 255, 255, 255 passes the first three tests but not b
  // < 215.
  const auto cream = [](Color c) { return c.r > 225 && c.g > 200 && c.b > 150 && c.b < 215; };
  // Green must lead both other channels by more than 30, so greys and creams do not count.
  const auto green = [](Color c) { return c.g > c.r + 30 && c.g > c.b + 30; };
  EXPECT_GT(share(left, cream), 0.1f) << "the cream backing of the cat-info button";
  EXPECT_FALSE(cream(at(left, 0.02f, 0.02f))) << "round: the town shows at its corner";
  EXPECT_GT(share(right, green), 0.15f) << "the level-up arrow's green disc";
  EXPECT_GT(share(right, cream), 0.1f) << "its cream backing and level tag";
  const Color cat = at(left, 0.5f, 0.55f);
  EXPECT_GT(cat.r, cat.b + 40) << "the ginger cat of the cat-info picture";
}

TEST_F(WorkMenuPictureTest, TheTownShowsTheKitchenClockTheAddCatMarkerAndTheUpgradeProposal) {
  WorkPlace& kitchen = FirstWork();
  engine::Node& root = Must(kitchen.root.Get());
  hud_->SetWorkTimeUI(kitchen);  // as the stage does when the cat starts cooking
  // Moving the start four seconds back gives the dial a cooked part and a remaining part in the
  // same picture; the checks below need both.
  kitchen.data->lastTime = services::DeviceClock::Current().Now().AddSeconds(-4.0);
  // Built before the other workplaces, so that its marker is the one FirstAddUnitIcon returns
  // further down.
  WorkPlace& board = Build(1);
  for (int index : {2, 6, 11, 15}) Build(index);
  // The gold is written straight into the data, so the HUD is told to refresh itself before the
  // frames run.
  Data().Data().gold = BigNumber(5.0f, 6);
  hud_->RefreshGoldUI();
  Frames(20);
  const engine::Image image = Draw();

  const engine::Camera& camera = Must(engine::Camera::main());
  // The clock over the counter: its cream dial and the orange half it has cooked.
  const engine::Vec3 dial = camera.WorldToScreenPoint(
      Must(root.FindChild(HudWorkMenu::kClockName)).transform().position());
  int orange = 0;
  int cream = 0;
  // Looks at 17 by 17 = 289 pixels around the dial's centre. No pixel counts twice: orange needs
  // green below 190 and cream needs it above 215.
  for (int dy = -8; dy <= 8; ++dy) {
    for (int dx = -8; dx <= 8; ++dx) {
      const Color c = PixelAt(image, static_cast<int>(dial.x) + dx, static_cast<int>(dial.y) + dy);
      orange += c.r > 200 && c.g > 110 && c.g < 190 && c.b < 110 ? 1 : 0;
      cream += c.r > 230 && c.g > 215 && c.b > 180 ? 1 : 0;
    }
  }
  EXPECT_GT(orange, 20) << "the cooked part of the dial";
  EXPECT_GT(cream, 20) << "the part still to cook";

  // The marker over the board that waits for its cat: a white bubble.
  engine::Node& marker = Must(Must(menu_->FirstAddUnitIcon()).GetChild(0));
  EXPECT_EQ(Must(menu_->FirstAddUnitIcon()).Name(), std::to_string(board.data->id));
  const engine::Rect bubble = Box(&marker);
  // The sample sits off centre, a fifth across and three quarters up, to meet the bubble's
  // backing. A sum above 700 out of 765 leaves the three channels at most 64 short of full white
  // together.
  const Color white = PixelAt(image, static_cast<int>(bubble.x + bubble.width * 0.2f),
                              static_cast<int>(bubble.y + bubble.height * 0.75f));
  EXPECT_GT(white.r + white.g + white.b, 700) << "the white bubble";

  // The proposal sits on the screen clear of the build button.
  engine::Node& proposal = Must(menu_->recommendUpgradeButton());
  ASSERT_TRUE(proposal.activeInHierarchy());
  const engine::Rect card = Box(&proposal);
  const engine::Rect build = Box(Must(hud_->buttons()).buildButton());
  EXPECT_GT(card.x, build.x + build.width);
  EXPECT_LT(card.x + card.width, float{kWidth});
  // Offsets here are fixed pixels, 6 in from the card's left edge and 40 up from its bottom, to
  // hit the card's backing near its edge.
  const Color back = PixelAt(image, static_cast<int>(card.x + 6), static_cast<int>(card.y + 40));
  EXPECT_GT(back.r, 230) << "a cream card";
}

}  // namespace
}  // namespace game::testing
