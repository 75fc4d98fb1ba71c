// The kitchen clock: which frame of its 8 x 8 sheet a cycle shows, that the sheet's frames are
// where their offsets say, and the clock a cooking cat brings to its kitchen.
#include "game/hud/WorkClockSheet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "services/clock/DeviceClock.h"
#include "tests/game/hud/WorkMenuFixture.h"

namespace game::testing {
namespace {

TEST(WorkClockSheetTest, TheFirstTwoSecondsStayOnFrameZeroAndTheLastFrameHolds) {
  struct Case {
    double elapsed;
    double duration;
    int frame;
  };
  const Case cases[] = {
      {0.0, 6.0, 0},    {2.0, 6.0, 0},   {-30.0, 6.0, 0},  // a clock set back shows the start
      {4.0, 6.0, 32},   {5.99, 6.0, 63}, {6.0, 6.0, 63},   // just before the end, and at it
      {600.0, 6.0, 63},                                    // never wraps to the top row
      {2.5, 3.0, 32},                                      // a boosted cycle of half the time
      {1.0, 2.0, 0},    {2.0, 2.0, 63},                    // no time to move: done or not
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorkClockSheet::Frame(c.elapsed, c.duration), c.frame)
        << c.elapsed << " of " << c.duration;
  }
}

TEST(WorkClockSheetTest, EachFramesOffsetFindsItsDialFilledClockwiseFromTwelve) {
  constexpr int kCell = 16;
  const engine::Image sheet = WorkClockSheet::Draw(kCell);
  ASSERT_EQ(sheet.width, kCell * 8);
  // The pixel at a point of a frame's dial, (u, v) in 0..1 across the frame, y up.
  const auto at = [&](int frame, float u, float v) {
    const engine::Vec2 offset = WorkClockSheet::Offset(frame);
    const int x = static_cast<int>((offset.x + u * WorkClockSheet::kTile) * sheet.width);
    const int y = static_cast<int>((offset.y + v * WorkClockSheet::kTile) * sheet.height);
    const auto i = static_cast<std::size_t>((y * sheet.width + x) * 4);
    return engine::Color{sheet.rgba[i], sheet.rgba[i + 1], sheet.rgba[i + 2], sheet.rgba[i + 3]};
  };
  const auto orange = [](engine::Color c) { return c.a == 255 && c.r > 220 && c.b < 120; };
  const auto cream = [](engine::Color c) { return c.a == 255 && c.r > 240 && c.b > 190; };
  EXPECT_EQ(WorkClockSheet::Offset(0), (engine::Vec2{0.0f, 0.875f})) << "top left first";
  EXPECT_EQ(WorkClockSheet::Offset(63), (engine::Vec2{0.875f, 0.0f}));
  for (int frame : {0, 9, 20, 47, 63}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(at(frame, 0.02f, 0.02f).a, 0) << "the corner is clear";
    const bool quarter = frame >= 16;  // three o'clock
    const bool threeQuarters = frame >= 48;
    EXPECT_EQ(orange(at(frame, 0.72f, 0.5f)), quarter);
    EXPECT_EQ(cream(at(frame, 0.72f, 0.5f)), !quarter);
    EXPECT_EQ(orange(at(frame, 0.28f, 0.5f)), threeQuarters);
  }
}

TEST_F(WorkMenuTest, ACookingKitchenShowsOneClockThatFollowsItsCycleAndFacesTheCamera) {
  WorkPlace& kitchen = FirstWork();
  ASSERT_NE(kitchen.unit, nullptr);
  engine::Node& root = Must(kitchen.root.Get());
  hud_->SetWorkTimeUI(kitchen);  // as the stage does when the cat starts cooking
  engine::Node& clock = Must(root.FindChild(HudWorkMenu::kClockName));
  const auto& material = Must(clock.GetComponent<engine::MeshRenderer>()).material();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader, engine::ShaderKind::Sprite);
  EXPECT_EQ(material->mainTexture, WorkClockSheet::Shared());
  EXPECT_EQ(material->mainTextureScale, (engine::Vec2{0.125f, 0.125f}));

  const double cycle = static_cast<double>(kitchen.asset->completeTime);
  const auto frameAfter = [&](double elapsed) {
    kitchen.data->lastTime = services::DeviceClock::Current().Now().AddSeconds(-elapsed);
    Frames(7);  // one pass of the clock
    return material->mainTextureOffset;
  };
  EXPECT_EQ(frameAfter(1.0), WorkClockSheet::Offset(0));
  EXPECT_EQ(frameAfter(2.0 + (cycle - 2.0) * 0.5), WorkClockSheet::Offset(32));
  EXPECT_EQ(frameAfter(cycle - 0.01), WorkClockSheet::Offset(63));

  const engine::Quat facing = Must(engine::Camera::main()).transform().rotation();
  EXPECT_LT(std::abs(std::abs(glm::dot(clock.transform().rotation(), facing)) - 1.0f), 1e-4f);

  // The cat starting over restarts the clock rather than adding one.
  hud_->SetWorkTimeUI(kitchen);
  int clocks = 0;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    clocks += root.GetChild(i)->Name() == HudWorkMenu::kClockName ? 1 : 0;
  EXPECT_EQ(clocks, 1);
  EXPECT_EQ(frameAfter(1.0), WorkClockSheet::Offset(0));
}

}  // namespace
}  // namespace game::testing
