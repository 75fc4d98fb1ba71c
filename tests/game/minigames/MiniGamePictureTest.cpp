// The mini-game windows as the player sees them: the town's world and the extra camera's view
// drawn off screen, the interface over them, checked by their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/UI_MiniPopup.h"
#include "game/minigames/UI_Crane.h"
#include "game/minigames/UI_FishInven.h"
#include "game/minigames/UI_Fishing.h"
#include "game/shell/GameManager.h"
#include "game/shell/InterfaceCamera.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace game::testing {
namespace {

using engine::Color;
using render_test::PixelAt;

// Half of the 1080 x 1920 canvas each way, so one pixel covers two canvas units.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class MiniGamePictureTest : public MiniGameTest {
 protected:
  void SetUp() override {
    std::string error;
    // The renderer is opened first, so a machine without a GL context skips the test before any of
    // the game is set up.
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    MiniGameTest::SetUp();
    // The size is set before RefreshResolution, so that the game lays itself out for this frame.
    engine::Screen::SetSize(kWidth, kHeight);
    GameManager::Instance().RefreshResolution();
  }

  engine::Image Draw(const std::string& name) {
    // One more frame runs before the interface is listed, so the picture shows the current state.
    // The world is drawn first and the 2D list over it; the other way round the town would cover
    // the windows.
    Step();
    engine::DrawList2D list;
    engine::UiSystem::BuildDrawList(list);
    renderer_->BeginFrame(Color(0, 0, 0));
    renderer_->RenderWorld();
    renderer_->Draw2D(list);
    renderer_->EndFrame();
    engine::Image image = renderer_->ReadFrame();
    // The picture is written to disk only when the variable names a folder. The checks use the
    // image in memory either way.
    if (const char* folder = std::getenv("CATTOWN_PICTURES"))
      engine::Png::Write(std::string(folder) + "/" + name + ".png", image);
    return image;
  }
  // Canvas units (1080 x 1920, origin at the centre, y up) to a pixel of the half-size frame.
  static Color At(const engine::Image& image, float x, float y) {
    // The origin moves from the centre to a corner and the result is halved: the point -200, 300
    // becomes pixel 170, 630.
    return PixelAt(image, static_cast<int>((x + 540.0f) / 2.0f),
                   static_cast<int>((y + 960.0f) / 2.0f));
  }
  // Where the extra camera shows a world point, as a pixel colour.
  Color Seen(const engine::Image& image, const engine::Vec3& world) {
    // The projection is asked for in canvas units, not pixels, because At does the halving.
    const engine::Vec2 at =
        InterfaceCamera::ExtraToUI(Must(hud_->extraCamera()), world, 1080, 1920);
    return At(image, at.x, at.y);
  }
  // The colour at a share of the widget's width, half way up.
  static Color Across(const engine::Image& image, engine::Node& node, float share = 0.5f) {
    engine::Vec2 c[4];
    Must(engine::Widget::Find(node)).PixelCorners(c);
    // The smallest and largest x of all four corners are taken, so the order of the corners does
    // not matter. From 100 to 300, a share of 0.88 gives column 276.
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y = (c[0].y + c[2].y) * 0.5f;
    return PixelAt(image, static_cast<int>(left + (right - left) * share), static_cast<int>(y));
  }
  static bool Bluish(Color c) { return c.b > c.r + 30; }
  static bool Greenish(Color c) { return c.g > c.r + 20 && c.g > c.b; }
  // Red must exceed blue, so pure white does not pass as cream.
  static bool Cream(Color c) { return c.r > 220 && c.g > 200 && c.b > 150 && c.r > c.b; }
  static std::string Rgb(Color c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(MiniGamePictureTest, ThePondFillsTheViewWithWaterUnderTheRaiseButton) {
  BuildGame(10, 3);
  Windows().OpenFishing();
  Seconds(2.0);
  const engine::Image image = Draw("fishing");
  UI_Fishing& game = Window<UI_Fishing>(UIId::Fishing);
  const Color water = At(image, -200.0f, 300.0f);
  EXPECT_TRUE(Bluish(water)) << Rgb(water);
  // The far side of the pool, at the top of the view, is water too, not the town under it.
  for (const float x : {-200.0f, 0.0f, 200.0f}) {
    // Being blue is not enough: red and green must also lie within 30 of the nearer water, so
    // another blue surface would fail.
    const Color far = At(image, x, 600.0f);
    EXPECT_TRUE(Bluish(far) && std::abs(far.r - water.r) < 30 && std::abs(far.g - water.g) < 30)
        << x << ": " << Rgb(far);
  }
  // The bobber is the pond's first child, and the sample is taken 0.02 above its origin. Red must
  // lead blue by more than 40, which the water around it cannot do.
  const Color bobber = Seen(image, Must(Must(game.pond()).GetChild(0)).transform().position() +
                                       engine::Vec3(0.0f, 0.02f, 0.0f));
  EXPECT_GT(bobber.r, bobber.b + 40) << "the red bobber floats in the middle: " << Rgb(bobber);
  EXPECT_TRUE(Greenish(Across(image, Must(game.raiseButton()), 0.88f)));
  // The height comes to -650.6 canvas units, which is pixel row 154.
  EXPECT_TRUE(Cream(At(image, 0.0f, -1920.0f * 0.33f - 17.0f))) << "the frame's bottom border";
}

TEST_F(MiniGamePictureTest, TheFishListShowsItsFishOnCreamCards) {
  auto& fishes = DataManager::Instance().Data().fishes;
  for (const int kind : {1, 3, 7, 10, 12}) fishes.emplace_back(kind);
  Windows().OpenFishInven();
  Seconds(1.0);
  const engine::Image image = Draw("fish_inventory");
  UI_FishInven& window = Window<UI_FishInven>(UIId::FishInven);
  EXPECT_TRUE(Cream(At(image, -400.0f, -600.0f)));
  // The path runs from the list to its first row, then to the first cell, then to that cell's
  // first child, which is the fish's icon.
  engine::Node& first = Must(Must(Must(window.content()).GetChild(0)).GetChild(0));
  const Color icon = Across(image, Must(first.GetChild(0)));
  EXPECT_FALSE(Cream(icon)) << "a fish is drawn in the first cell: " << Rgb(icon);
  EXPECT_FALSE(Must(window.emptyHint()).activeSelf());
}

TEST_F(MiniGamePictureTest, TheClawMachineShowsItsPileOfBallsAndTheClaw) {
  BuildGame(14, 3);
  Windows().OpenCrane();
  // The balls get three seconds to fall before their places are read.
  Seconds(3.0);
  const engine::Image image = Draw("crane");
  UI_Crane& crane = Window<UI_Crane>(UIId::Crane);
  ASSERT_EQ(crane.balls().size(), 15u);
  int coloured = 0;
  for (const CraneMachine::Ball& ball : crane.balls()) {
    const engine::Vec2 p = Must(ball.body).position();
    // The bodies live in a flat space of their own, so kPlaceX is added to find the ball in the
    // world.
    const Color c = Seen(image, {CraneMachine::kPlaceX + p.x, p.y, -0.3f});
    // Red and blue must differ by more than 60, which a grey or white surface never does. Asking
    // for 12 of the 15 leaves room for balls hidden behind others.
    if (c.r > c.b + 60 || c.b > c.r + 60) ++coloured;
  }
  EXPECT_GE(coloured, 12) << "the balls show their colours";
  const Color glass = Seen(image, {CraneMachine::kPlaceX, 1.5f, 0.0f});
  // A sum above 540 means an average above 180 for each channel. The check under the roof asks for
  // more than 600, an average of 200.
  EXPECT_GT(glass.r + glass.g + glass.b, 540)
      << "a light back panel behind the pile: " << Rgb(glass);
  EXPECT_TRUE(Greenish(Across(image, Must(crane.dropButton()), 0.88f)));
  // Up under the roof the machine still stands in front of the town.
  const Color top = Seen(image, {CraneMachine::kPlaceX - 1.5f, 4.5f, 0.0f});
  EXPECT_GT(top.r + top.g + top.b, 600) << "the back panel reaches the roof: " << Rgb(top);
}

}  // namespace
}  // namespace game::testing
