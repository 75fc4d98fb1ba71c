// A furnished cat room drawn off screen through the HUD's extra camera, over the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "game/data/records/UnitData.h"
#include "game/hud/HudRoomView.h"
#include "game/shell/GameManager.h"
#include "game/stage/CatClips.h"
#include "game/stage/CatUnit.h"
#include "tests/game/hud/HudStageFixture.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Vec3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

std::shared_ptr<PlacedFurniture> Placed(int index, Vec3 at, int flip = 0) {
  auto piece = std::make_shared<PlacedFurniture>();
  piece->index = index;
  piece->position = at;
  piece->flip = flip;
  return piece;
}

// The mean colour of the 11 x 11 pixels around a point, so a pattern's dots do not decide it.
engine::Color Pixel(const engine::Image& image, const Vec3& screen) {
  int sum[3] = {0, 0, 0};
  for (int dy = -5; dy <= 5; ++dy) {
    for (int dx = -5; dx <= 5; ++dx) {
      const int x = std::clamp(static_cast<int>(screen.x) + dx, 0, image.width - 1);
      const int y = std::clamp(static_cast<int>(screen.y) + dy, 0, image.height - 1);
      const auto at = static_cast<std::size_t>((x + y * image.width) * 4);
      for (int c = 0; c < 3; ++c) sum[c] += image.rgba[at + static_cast<std::size_t>(c)];
    }
  }
  const auto mean = [&](int c) { return static_cast<std::uint8_t>(sum[c] / 121); };
  return {mean(0), mean(1), mean(2), 255};
}

class RoomViewPictureTest : public HudStageTest {
 protected:
  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    CatClips::Load(CATTOWN_ASSETS "/clips");
    HudStageTest::SetUp();
    engine::Screen::SetSize(kWidth, kHeight);
    GameManager::Instance().RefreshResolution();
  }

  engine::Image Draw() {
    Frames(2);
    renderer_->BeginFrame(engine::Color(0, 0, 0));
    renderer_->RenderWorld();
    renderer_->EndFrame();
    engine::Image frame = renderer_->ReadFrame();
    if (const char* folder = std::getenv("CATTOWN_PICTURES")) {
      engine::Png::Write(std::string(folder) + "/cat_room.png", frame);
    }
    return frame;
  }

  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(RoomViewPictureTest, AFurnishedRoomFillsTheExtraCamerasViewWithItsWallFloorAndPieces) {
  CatUnit& cat = *stage_->GetUnits().front();
  UnitData& record = *cat.data;
  record.floorIndex = 2;  // wooden boards
  record.wallIndex = 7;   // flowers
  record.roomFurniture = {
      Placed(12, {-0.27f, -0.13f, 1.0f}),    // bookshelf
      Placed(11, {0.2f, -0.16f, 1.0f}, 1),   // small bed, flipped
      Placed(10, {-0.2f, -0.4f, 1.0f}),      // round table
      Placed(19, {-0.2f, -0.225f, 0.999f}),  // tea cup on the table
      Placed(15, {0.33f, -0.12f, 1.12f}),    // potted plant
      Placed(22, {0.16f, 0.12f, 1.17f}),     // picture frame
      Placed(21, {0.02f, 0.25f, 1.56f}),     // cuckoo clock
      Placed(20, {0.16f, -0.38f, -0.33f}),   // yarn ball
      Placed(23, {-0.02f, -0.41f, -0.42f}),  // toy mouse
  };
  random_->PushInts({0});
  hud_->roomView().FocusOn(true, &cat);
  const engine::Image frame = Draw();

  const engine::Camera& camera = Must(hud_->extraCamera());
  const engine::Rect view = camera.pixelRect();
  EXPECT_NEAR(view.width, 0.66f * kWidth, 2.0f);
  EXPECT_NEAR(view.height, 0.465f * kHeight, 2.0f);
  const auto at = [&](const Vec3& world) { return Pixel(frame, camera.WorldToScreenPoint(world)); };
  // The flowered wall, pink, in the upper right; the boards, warm brown, at the bottom left.
  const engine::Color wall = at({0.3f, 0.4f, 2.6f});
  EXPECT_GT(wall.r, 200);
  EXPECT_GT(wall.r, wall.g + 15);
  const engine::Color floor = at({-0.33f, -0.43f, 2.6f});
  EXPECT_GT(floor.r, floor.g + 15);
  EXPECT_GT(floor.g, floor.b + 25);
  // The bed's blue blanket and the showcase cat in front of everything.
  const engine::Color blanket = at({0.17f, -0.05f, 0.9f});
  EXPECT_GT(blanket.b, blanket.r + 30) << "the blanket";
  // Around the view the town still shows: the room is not drawn there.
  const engine::Color outside = Pixel(frame, {view.x - 20.0f, view.y + view.height / 2, 0.0f});
  EXPECT_FALSE(outside.r > 200 && outside.r > outside.g + 15);
}

}  // namespace
}  // namespace game::testing
