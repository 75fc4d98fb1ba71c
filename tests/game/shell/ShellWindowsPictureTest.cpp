// The shell's screens as the player sees them: drawn off screen with the game's atlas and fonts,
// checked by their pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/ports/Ports.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/UIManager.h"
#include "game/shell/UI_Option.h"
#include "game/shell/UI_SelectSave.h"
#include "game/shell/WindowFactories.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/support/InterfacePicture.h"

namespace {

using game::testing::CurrentTestName;
using game::testing::DrawInterface;
using game::testing::LoadInterfaceArt;

using engine::Color;
using render_test::Near;
using render_test::PixelAt;

// Draws into a frame half the size of the canvas in each direction, then samples single pixels or
// counts matching ones over an area. Colour rules compare channels with a margin instead of exact
// values, which leaves room for shading and smoothed edges.
class ShellWindowsPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    // The skip leaves SetUp at once, but TearDown still runs, so it touches nothing that depends
    // on the renderer.
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    engine::Screen::SetSize(kWidth, kHeight);
    ASSERT_TRUE(LoadInterfaceArt(true));
    game::UIManager::ResetInstance();
    // Registration follows the UIManager reset, so each test starts with no window made and the
    // factories in place.
    game::ShellWindows::RegisterWindows();
  }
  void TearDown() override {
    game::WindowFactories::Clear();
    game::UIManager::ResetInstance();
    engine::Localization::ResetInstance();
    engine::AtlasLibrary::ResetInstance();
  }

  // Lets a window's pop-in run to its end.
  void Settle() {
    // Sixty steps of 1/60 s make one second of world time.
    for (int frame = 0; frame < 60; ++frame) world_.Step(1.0 / 60.0);
  }

  engine::Image Draw() {
    // A second picture of one test gets a number of its own.
    const std::string suffix = draws_ == 0 ? "" : "-" + std::to_string(draws_);
    // Counted after the suffix is built, so a test's first picture has the bare test name and its
    // second ends in -1.
    ++draws_;
    return DrawInterface(world_, *renderer_, Color(40, 60, 90), CurrentTestName() + suffix);
  }

  // Canvas point (1080 x 1920 units, origin lower left) to a pixel of the half-size frame.
  static Color At(const engine::Image& image, float x, float y) {
    // Canvas (540, 1100) becomes pixel (270, 550). The cast drops fractions, so neighbouring
    // canvas units can share a pixel: 540 and 541 both read column 270.
    return PixelAt(image, static_cast<int>(x / 2.0f), static_cast<int>(y / 2.0f));
  }

  engine::World world_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  int draws_ = 0;
};

TEST_F(ShellWindowsPictureTest, QuitQuestionIsACreamCardWithAGreenStayAndARoseQuit) {
  // Settling matters here because the samples below assume the card at its final size and place.
  game::UIManager::Instance().OpenQuit();
  Settle();
  const engine::Image image = Draw();
  const Color background(40, 60, 90);
  EXPECT_TRUE(Near(At(image, 40, 960), background)) << "the stage stays visible beside the card";
  EXPECT_TRUE(Near(At(image, 540, 1100), Color(255, 243, 214), 12)) << "the cream card";
  const Color stay = At(image, 300, 640);
  const Color quit = At(image, 780, 640);
  EXPECT_GT(stay.g, stay.r + 20) << "the stay button is green";
  EXPECT_GT(quit.r, quit.g + 20) << "the quit button is rose";
  // The title's white lettering sits on the ribbon.
  int white = 0;
  // A step of 2 canvas units visits each pixel column once, 140 samples in all. More than 5
  // near-white ones are enough, because letters cover just part of the line.
  for (int x = 400; x < 680; x += 2) {
    const Color c = At(image, static_cast<float>(x), 1254);
    if (c.r > 240 && c.g > 240 && c.b > 240) ++white;
  }
  EXPECT_GT(white, 5);
}

TEST_F(ShellWindowsPictureTest, NoticeShowsItsTextOnTheInnerCard) {
  class Notice : public game::NullOnlineServices {
    std::string GetNotice() override { return "The fish market opens on Sunday. Bring your cats!"; }
  };
  // The service has to be in place before the window opens, because the notice is read from it
  // then.
  game::Ports::SetOnline(std::make_shared<Notice>());
  game::UIManager::Instance().OpenNotice();
  Settle();
  const engine::Image image = Draw();
  // The fixture's TearDown does not touch the ports, so the test takes its own service out once
  // the picture is drawn.
  game::Ports::SetOnline(nullptr);
  EXPECT_TRUE(Near(At(image, 540, 1720), Color(40, 60, 90))) << "above the card";
  const Color button = At(image, 420, 560);
  EXPECT_GT(button.g, button.r + 20) << "the green OK button";
  // Brown letters of the notice on the light inner card.
  int brown = 0;
  // A sample counts as brown when its red is below 180 and more than 15 above its blue. The light
  // card fails the first condition, and the stage colour with red 40 and blue 90 fails the second.
  for (int y = 1000; y < 1300; y += 2) {
    for (int x = 200; x < 880; x += 4) {
      const Color c = At(image, static_cast<float>(x), static_cast<float>(y));
      if (c.r < 180 && c.r > c.b + 15) ++brown;
    }
  }
  EXPECT_GT(brown, 20);
}

TEST_F(ShellWindowsPictureTest, UpdateScreenCoversTheStageAndFillsItsBarFromTheLeft) {
  game::ShellWindows::Load(game::ShellWindows::kUpdatePath);
  // The bar gains 0.3 a second, so 100 / 60 * 0.3 = 0.5. The two samples at x = 300 and x = 800
  // then lie on either side of where the fill ends.
  for (int i = 0; i < 100; ++i) world_.Step(1.0 / 60.0);  // 1.7 s: about half the bar
  const engine::Image image = Draw();
  EXPECT_TRUE(Near(At(image, 40, 1800), Color(242, 228, 204), 4)) << "nothing of the stage shows";
  const Color filled = At(image, 300, 742);
  const Color empty = At(image, 800, 742);
  EXPECT_FALSE(Near(filled, empty, 30)) << "the left of the bar is filled, the right is not";
}

TEST_F(ShellWindowsPictureTest, SettingsShowTheSoundTabThenTheAccountTab) {
  game::UIManager& windows = game::UIManager::Instance();
  windows.OpenOption();
  Settle();
  engine::Transform* root = windows.GetUIRoot(game::UIId::Option);
  ASSERT_NE(root, nullptr);
  auto* window = root->node().GetComponent<game::UI_Option>();
  ASSERT_NE(window, nullptr);
  // Half volume puts the end of the fill between the samples at 600 and 880. The value is set
  // before Draw so that the picture shows it.
  if (engine::Slider* music = window->musicSlider()) music->SetValue(0.5f);
  const engine::Image sound = Draw();
  EXPECT_TRUE(Near(At(sound, 40, 960), Color(40, 60, 90))) << "the stage beside the window";
  // The music groove is filled on its left half only.
  const Color filledMusic = At(sound, 600, 1300);
  const Color emptyMusic = At(sound, 880, 1300);
  EXPECT_FALSE(Near(filledMusic, emptyMusic, 30)) << "half a groove of music";
  // The language buttons are blue.
  int blue = 0;
  // 125 samples run across the row of buttons. Lettering and the gaps between buttons may miss the
  // rule, so more than 20 blue ones suffice.
  for (int x = 300; x < 800; x += 4) {
    const Color c = At(sound, static_cast<float>(x), 800);
    if (c.b > c.r + 30) ++blue;
  }
  EXPECT_GT(blue, 20);

  // The tab is changed by calling its handler directly, and the picture follows without another
  // Settle.
  window->OnTab(game::UI_Option::kAccountTab);
  const engine::Image account = Draw();
  const Color load = At(account, 360, 1040);
  const Color save = At(account, 360, 880);
  const Color mail = At(account, 360, 720);
  EXPECT_GT(load.b, load.r + 20) << "the blue load button";
  EXPECT_GT(save.g, save.r + 20) << "the green save button";
  EXPECT_GT(mail.r, mail.b + 40) << "the orange mail button";
  // Reads the same point in both pictures. The save button's colour there must be absent from the
  // sound tab, which shows that the panel was swapped and not merely drawn over elsewhere.
  EXPECT_FALSE(Near(At(sound, 360, 880), save, 20)) << "the tabs show different panels";
}

TEST_F(ShellWindowsPictureTest, SaveChoiceShowsBothCopiesSideBySide) {
  // This screen is created straight from its resource path, without UIManager, so the paths have
  // to be registered with this world's resources first.
  game::ShellWindows::Register(world_.resources());
  engine::Node* node = world_.resources().Instantiate(game::ShellWindows::kSelectSavePath,
                                                      &game::ShellWindows::InterfaceRoot());
  ASSERT_NE(node, nullptr);
  auto* choice = node->GetComponent<game::UI_SelectSave>();
  // Both sides get different values before the drawing, since the counts below need text on each
  // card.
  choice->SetSide(game::UI_SelectSave::kCloudSide, 12, "3h 20m", "2024-03-01 12:00");
  choice->SetSide(game::UI_SelectSave::kDeviceSide, 3, "15m", "2024-02-28 09:30");
  const engine::Image image = Draw();
  // Two light cards on the cream panel, a green choose button under each.
  for (float x : {205.0f, 625.0f}) {
    const Color button = At(image, x, 694);
    EXPECT_GT(button.g, button.r + 20) << x;
  }
  int brownLeft = 0, brownRight = 0;
  // Each pass reads one point on the left card and its twin on the right, with the brown rule of
  // the notice test. Separate counts make an empty card fail even if the other is full of text.
  for (int y = 800; y < 1100; y += 3) {
    for (int x = 200; x < 460; x += 3) {
      const Color l = At(image, static_cast<float>(x), static_cast<float>(y));
      const Color r = At(image, static_cast<float>(x + 420), static_cast<float>(y));
      if (l.r < 180 && l.r > l.b + 15) ++brownLeft;
      if (r.r < 180 && r.r > r.b + 15) ++brownRight;
    }
  }
  EXPECT_GT(brownLeft, 20) << "the cloud copy's progress";
  EXPECT_GT(brownRight, 20) << "the device copy's progress";
}

}  // namespace
