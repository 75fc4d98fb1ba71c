/*
 * Builds a UI_Stage under test in a world of its own and renders it to an image with a known
 * ground colour. SetUp opens the renderer, points the data and asset folders, loads the art, then
 * makes the canvas, the GameManager and the HUD, and steps one frame. Tests take an image from
 * Draw(), find a widget's place on it with PixelBox() and judge it with Inside() or InkIn(), which
 * work in the same pixels. Several singletons are shared across tests in the process, so TearDown
 * resets them and removes the temporary folder.
 */
#pragma once
// The HUD drawn off screen with the game's atlas and fonts over a plain ground, for the tests that
// check it by its pixels and by where its widgets were laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
#include "tests/support/InterfacePicture.h"

namespace game::testing {

class HudPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  inline static const engine::Color kGround{120, 190, 110};

  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    // The process id keeps test processes running side by side out of each other's data.
    dir_ = std::filesystem::temp_directory_path() /
           ("cattown-hud-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::Application::SetDataFolder(dir_);
    engine::Screen::SetSize(kWidth, kHeight);
    // A failed assertion here returns before the canvas and HUD exist; the test body is then not
    // run, so it does not meet the null pointers.
    ASSERT_TRUE(LoadInterfaceArt(true));
    GameLoader::SetAssetsFolder(CATTOWN_ASSETS);
    // Dropped after the data folder is set, so an instance left from before is not carried into
    // this test.
    DataManager::ResetInstance();
    engine::Node& canvas = engine::Node::Create("UIRoot");
    canvas.SetLayer(Layers::kGui);
    canvas_ = &canvas.AddComponent<engine::UiRoot>();
    GameManager::Instance();
    hud_ = &engine::Node::Create("UI_Stage").AddComponent<UI_Stage>();
    world_.Step(1.0 / 60.0);
  }
  // Runs after a skip or a failed SetUp too. The members are still alive here: world_ and its
  // nodes go later, with the fixture.
  void TearDown() override {
    DataManager::ResetInstance();
    engine::Localization::ResetInstance();
    engine::AtlasLibrary::ResetInstance();
    Ports::Reset();
    engine::Screen::SetSize(540, 960);
    // With an error code remove_all reports a failure instead of throwing, so a folder that cannot
    // be deleted does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  engine::Image Draw() { return DrawInterface(world_, *renderer_, kGround, CurrentTestName()); }

  // The widget's rectangle on the frame, pixels with y up.
  static engine::Rect PixelBox(engine::Widget& widget) {
    engine::Vec2 c[4];
    widget.PixelCorners(c);
    // Taking the extremes makes the order of the corners irrelevant and gives a turned widget its
    // upright enclosing box. Corners (10, 20), (30, 20), (30, 50), (10, 50) give x 10, y 20, width
    // 20, height 30.
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {left, bottom, right - left, top - bottom};
  }
  // The slack widens outer on all four sides, and touching edges count as inside. With the
  // default, an outer box from x = 100 to 150 accepts an inner one from 99 to 151.
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
  }
  // Pixels of the label's brown ink inside a box.
  static int InkIn(const engine::Image& image, const engine::Rect& box) {
    int ink = 0;
    // Both ends are truncated and the upper one is left out: x = 10.6 with width 5 visits columns
    // 10 to 14. The box is not clipped to the image here, so it should lie on the frame.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        const engine::Color c = render_test::PixelAt(image, x, y);
        // Dark enough, redder than blue and not too green: (120, 80, 50) counts, while kGround
        // (120, 190, 110) fails on both blue and green.
        if (c.r < 170 && c.r > c.b + 20 && c.g < 130) ++ink;
      }
    }
    return ink;
  }

  engine::World world_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::filesystem::path dir_;
  // Set in SetUp and not owned here; the components belong to their nodes.
  engine::UiRoot* canvas_ = nullptr;
  UI_Stage* hud_ = nullptr;
};

}  // namespace game::testing
