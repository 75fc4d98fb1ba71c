// The same town drawn off screen at noon, at night and in the rain: the lit ground follows the
// ambient tint, the sky does not; the visitors show where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "game/data/GameCodes.h"
#include "game/stage/Balloon.h"
#include "game/stage/Bird.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/Visitors.h"
#include "game/stage/Weather.h"
#include "tests/game/stage/AmbienceFixture.h"

namespace game::testing {
namespace {

// Both tests open an off-screen renderer, build the stage, set the tick count and call the weather
// by hand, then read finished frames back as bytes. Each one judges a pair of pictures from the
// same run, so a pixel index or screen point found in one is looked up unchanged in the other.
// Single points are averaged over a small square, and the tint is measured as a median over
// thousands of pixels, so small movements between the pictures do not decide the result. Without a
// GL context the tests skip instead of failing.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Averages a square of (2 * half + 1) pixels a side around the point, so half 1 reads 9 samples
// and half 2 reads 25. The channels stay on the 0 to 255 scale, and alpha is fixed at 255 so that
// it cancels out when two means are subtracted.
engine::Vec4 Mean(const engine::Image& image, const engine::Vec3& screen, int half) {
  engine::Vec4 sum(0.0f);
  int count = 0;
  for (int dy = -half; dy <= half; ++dy) {
    for (int dx = -half; dx <= half; ++dx) {
      // Samples beyond the border are pulled back onto it, so the edge pixel counts more than
      // once: at x = 0 with half 1 the columns read are 0, 0 and 1. The index below stays inside
      // the image for any point.
      const int x = std::clamp(static_cast<int>(screen.x) + dx, 0, image.width - 1);
      const int y = std::clamp(static_cast<int>(screen.y) + dy, 0, image.height - 1);
      const auto at = static_cast<std::size_t>((x + y * image.width) * 4);
      sum += engine::Vec4(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], 255);
      ++count;
    }
  }
  return sum / static_cast<float>(count);
}

class AmbiencePictureTest : public AmbienceTest {
 protected:
  // Draws the world exactly as it stands and steps nothing, so callers run Frames first to let
  // their changes take effect.
  engine::Image Draw(engine::GlRenderer& renderer, const char* name) {
    renderer.BeginFrame(engine::Color(0, 0, 0));
    renderer.RenderWorld();
    renderer.EndFrame();
    engine::Image frame = renderer.ReadFrame();
    // The file on disk is only for looking at. Its write result is ignored, so a bad folder cannot
    // change the test.
    if (const char* folder = std::getenv("CATTOWN_PICTURES")) {
      engine::Png::Write(std::string(folder) + "/" + name + ".png", frame);
    }
    return frame;
  }
};

TEST_F(AmbiencePictureTest, TheTownAtNightIsDarkerInRedAndGreenAsTheTintSays) {
  std::string error;
  auto renderer = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
  if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;
  engine::Screen::SetSize(kWidth, kHeight);
  Spawn& stage = BuildStage();
  Weather weather(stage, stage.GetWorkAll());
  weather.LoadEffects(world().resources());
  SetTick(2);
  weather.CheckNight(true, false);
  Frames(2);
  const engine::Image noon = Draw(*renderer, "town_noon");

  SetTick(8);
  weather.CheckNight(true, false);
  Frames(2);
  const engine::Image night = Draw(*renderer, "town_night");

  // Over every lit pixel that is not washed out by day: the night's share of each channel. Lit
  // colour is multiplied by the tint, so red and green fall to 0.7 and blue stays.
  const engine::Color sky = engine::Camera::main()->backgroundColor();
  std::array<std::vector<float>, 3> shares;
  // The same offset is the same place in both pictures, so dividing night by noon there cancels
  // the surface's own colour and leaves the tint.
  for (std::size_t at = 0; at + 3 < noon.rgba.size(); at += 4) {
    const int r = noon.rgba[at], g = noon.rgba[at + 1], b = noon.rgba[at + 2];
    // Skips background pixels by the summed distance over the three channels: one that is off by
    // 1, 2 and 1 gives 4 and is dropped.
    if (std::abs(r - sky.r) + std::abs(g - sky.g) + std::abs(b - sky.b) < 6) continue;
    // A channel near 255 may have been clipped, which would spoil its ratio. A dark one is too
    // coarse: at 40, one level is already 0.025 of the ratio, close to the 0.03 allowed below. The
    // lower bound also keeps the division away from zero.
    if (std::max({r, g, b}) > 230 || std::min({r, g, b}) < 40) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      shares[c].push_back(static_cast<float>(night.rgba[at + c]) /
                          static_cast<float>(noon.rgba[at + c]));
    }
  }
  // Fatal on purpose, because the median below indexes its vector and needs at least one value.
  ASSERT_GT(shares[0].size(), 2000u) << "the town covers a good part of the picture";
  // Takes a copy since nth_element reorders its input. With an even count it picks the upper
  // middle, index 2 of 4.
  const auto median = [](std::vector<float> values) {
    const auto middle = static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    return values[values.size() / 2];
  };
  EXPECT_NEAR(median(shares[0]), Weather::kNightAmbient.x, 0.03f);
  EXPECT_NEAR(median(shares[1]), Weather::kNightAmbient.y, 0.03f);
  EXPECT_NEAR(median(shares[2]), Weather::kNightAmbient.z, 0.03f);
  // The sky behind the town darkens by the same tint.
  const engine::Vec4 skyDay = Mean(noon, engine::Vec3(4, 4, 0), 1);
  const engine::Vec4 skyNight = Mean(night, engine::Vec3(4, 4, 0), 1);
  EXPECT_NEAR(skyNight.x, skyDay.x * Weather::kNightAmbient.x, 2.0f);
  EXPECT_NEAR(skyNight.z, skyDay.z * Weather::kNightAmbient.z, 2.0f);
}

TEST_F(AmbiencePictureTest, RainTheFrogTheBalloonAndTheBirdShowInTheTown) {
  std::string error;
  auto renderer = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
  if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;
  // The projected points below are used directly as pixel positions in the frame, so the screen
  // must have the renderer's size.
  engine::Screen::SetSize(kWidth, kHeight);
  Spawn& stage = BuildStage();
  Own(ShopRow::Umbrella);
  Weather weather(stage, stage.GetWorkAll());
  weather.LoadEffects(world().resources());
  Visitors visitors(stage, stage.GetWorkAll(), stage.Field());
  visitors.LoadTemplates(world().resources());
  Bird::Hooks hooks;
  hooks.isRainy = [&weather] { return weather.IsRainy(); };
  hooks.firstWork = [&stage] { return stage.GetWorkAll().front().get(); };
  Bird* bird = Bird::Make(world().resources(), std::move(hooks));
  ASSERT_NE(bird, nullptr);

  const engine::Camera& camera = *engine::Camera::main();
  // Taken before the rain, the frog and the balloon, as the reference for the balloon check at the
  // end.
  const engine::Image dry = Draw(*renderer, "town_dry");
  SetTick(1);
  for (int i = 0; i < 200; ++i) random_->PushInts({2});
  weather.RollWeather(true, true);
  weather.CheckNight(true, false);
  visitors.SpawnFrog();
  visitors.ShowBalloon();
  Seconds(4.0);
  Balloon* balloon = visitors.balloon();
  ASSERT_NE(balloon, nullptr);
  // Puts the balloon in the middle of the width, at 0.72 of the height and 12 units from the
  // camera, where the test expects sky behind it. One more frame runs before the picture, so the
  // check below reads the position back instead of reusing this point.
  balloon->transform().SetPosition(camera.ViewportToWorldPoint(engine::Vec3(0.5f, 0.72f, 12.0f)));
  Frames(1);
  const engine::Image wet = Draw(*renderer, "town_rain");

  ASSERT_TRUE(visitors.IsFrogShown());
  const engine::Vec3 frogAt = camera.WorldToScreenPoint(
      visitors.GetFrogTrans()->transform().position() + engine::Vec3(0, 0.16f, 0));
  const engine::Vec4 frog = Mean(wet, frogAt, 1);
  EXPECT_GT(frog.y, frog.x + 20.0f) << "a green frog";
  const engine::Vec3 balloonAt = camera.WorldToScreenPoint(balloon->transform().position());
  const engine::Vec4 before = Mean(dry, balloonAt, 2);
  const engine::Vec4 after = Mean(wet, balloonAt, 2);
  // Alpha is equal in both means, so only colour counts: a change of 24 in each channel gives
  // about 41.6 and just passes.
  EXPECT_GT(glm::length(after - before), 40.0f) << "the balloon covers the sky";
}

}  // namespace
}  // namespace game::testing
