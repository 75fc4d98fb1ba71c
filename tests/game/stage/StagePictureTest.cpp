// The shipped first map with its first workplace, drawn off screen through the stage's camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "game/stage/FieldGrid.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {
namespace {

// The renderer and the screen both get this size, so a projected screen point can serve as a pixel
// position in the picture.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Clamps the point to the picture, so one outside it reads the nearest edge pixel and not memory
// past the buffer. Pixels lie row by row with four bytes each: at width 540, pixel (2, 1) starts
// at byte (2 + 540) * 4 = 2168.
engine::Color Pixel(const engine::Image& image, const engine::Vec3& screen) {
  const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
  const int y = std::clamp(static_cast<int>(screen.y), 0, image.height - 1);
  const auto at = static_cast<std::size_t>((x + y * image.width) * 4);
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// Compares channel by channel and ignores alpha.
bool Near(engine::Color a, engine::Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

TEST_F(StageTest, TheFirstMapShowsItsKitchenOnTheFieldOverTheBackground) {
  std::string error;
  auto renderer = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
  // A machine that cannot open a GL context skips the test and does not fail it.
  if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;
  engine::Screen::SetSize(kWidth, kHeight);
  Spawn& stage = BuildStage();
  ASSERT_EQ(stage.GetWorkAll().size(), 1u);
  Frames(2);

  renderer->BeginFrame(engine::Color(0, 0, 0));
  renderer->RenderWorld();
  renderer->EndFrame();
  const engine::Image frame = renderer->ReadFrame();
  // Saves the picture for viewing when the variable names a folder; the checks do not depend on
  // it.
  if (const char* folder = std::getenv("CATTOWN_PICTURES")) {
    engine::Png::Write(std::string(folder) + "/stage_first_map.png", frame);
  }

  const engine::Camera& camera = *engine::Camera::main();
  const engine::Color sky = camera.backgroundColor();
  // The background shows around the town.
  int skyPixels = 0;
  for (std::size_t at = 0; at + 3 < frame.rgba.size(); at += 4) {
    const engine::Color c{frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2], 255};
    skyPixels += Near(c, sky, 2) ? 1 : 0;
  }
  // A fifth of the 518400 pixels, so more than 103680 must be background.
  EXPECT_GT(skyPixels, kWidth * kHeight / 5);

  // A free field cell shows its warm floor; the kitchen's cell shows something else on it.
  const WorkPlace& kitchen = *stage.GetWorkAll().front();
  GridCell free{1, 1};
  // Moves to another cell when the kitchen stands on (1, 1), since the floor sample needs a cell
  // without it.
  if (free == kitchen.data->tile) free = {0, 1};
  const engine::Color floor = Pixel(
      frame, camera.WorldToScreenPoint(FieldGrid::CellToWorld(free) + engine::Vec3(0.3f, 0, 0.3f)));
  EXPECT_FALSE(Near(floor, sky, 8));
  EXPECT_GT(floor.r, floor.b + 30) << "the floor should be warm";
  const engine::Color onKitchen =
      Pixel(frame, camera.WorldToScreenPoint(FieldGrid::CellToWorld(kitchen.data->tile, 0.5f)));
  EXPECT_FALSE(Near(onKitchen, sky, 8));
  EXPECT_FALSE(Near(onKitchen, floor, 8)) << "the kitchen should stand on its cell";
}

}  // namespace
}  // namespace game::testing
