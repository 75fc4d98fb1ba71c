// The shipped first map drawn off screen: field where the field is, the season's sky elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../data/PlayerDataFixture.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/TileField.h"

namespace game::testing {
namespace {

// With a half view of 6 units, 96 pixels cover 12 units, so one world unit is 8 pixels.
constexpr int kSize = 96;
constexpr float kHalfView = 6.0f;

engine::Color Pixel(const engine::Image& image, int x, int y) {
  // Four bytes a pixel, row after row. Nothing checks the range, so x and y must lie inside the
  // image.
  const auto at = static_cast<std::size_t>((x + y * image.width) * 4);
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

class FieldPictureTest : public PlayerDataTest {};

TEST_F(FieldPictureTest, TheFirstMapShowsItsFieldAndBorderOverTheSky) {
  std::string error;
  auto renderer = engine::GlRenderer::OpenOffscreen(kSize, kSize, error);
  if (!renderer) GTEST_SKIP() << "no off-screen GL context here: " << error;
  game::RegisterGameTemplateReaders();
  engine::World world;
  engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");

  // Straight down on the middle of the 3 x 3 first field.
  engine::Node& cameraNode = engine::Node::Create("camera");
  cameraNode.SetTag(engine::Camera::kMainCameraTag);
  cameraNode.transform().SetPosition({1.5f, 10.0f, 1.5f});
  // The view runs along -y, so y cannot serve as the up direction; z takes its place.
  cameraNode.transform().LookAt({1.5f, 0.0f, 1.5f}, {0, 0, 1});
  auto& camera = cameraNode.AddComponent<engine::Camera>();
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(kHalfView);
  camera.SetNearClipPlane(0.1f);
  camera.SetFarClipPlane(30.0f);

  engine::Node& decor = engine::Node::Create("decor");
  TileField::WorkPlaceList works;
  TileField field(TileFieldArt::LoadShipped(world.resources(), CATTOWN_ASSETS), decor, works);
  field.LoadColorMap();
  // Nine cells are the 3 x 3 field that the camera is centred on; with another count the sample
  // points below would hit the wrong ground.
  ASSERT_EQ(DataManager::Instance().Work().GetBuildCells().size(), 9u);
  field.SetFieldAll();
  world.Step(1.0 / 60.0);

  // The clear colour is black, unlike the sky, so a sky-coloured corner must come from the
  // camera's own background.
  renderer->BeginFrame(engine::Color(0, 0, 0));
  renderer->RenderWorld();
  renderer->EndFrame();
  const engine::Image frame = renderer->ReadFrame();
  const int mid = kSize / 2;
  // World units to pixels from the middle of the frame.
  const auto offset = [](float units) { return static_cast<int>(units / kHalfView * (kSize / 2)); };

  const engine::Color sky = camera.backgroundColor();
  EXPECT_EQ(sky, engine::Color(172, 206, 150));
  // One pixel in from each corner is almost 6 units from the middle on both axes, beyond the
  // border ring.
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{kSize - 2, 1}, std::pair{1, kSize - 2},
                             std::pair{kSize - 2, kSize - 2}}) {
    EXPECT_EQ(Pixel(frame, x, y), sky) << "background at " << x << ", " << y;
  }
  // Sand on the field: warm, unlike the sky.
  for (const auto& [dx, dy] :
       {std::pair{0.4f, 0.1f}, std::pair{1.5f, 1.5f}, std::pair{-1.5f, 1.2f}}) {
    // An offset of 1.5 units is 1.5 / 6 * 48 = 12 pixels, so that sample sits at 60; fractions are
    // cut off, 0.4 units giving 3 pixels.
    const engine::Color sand = Pixel(frame, mid + offset(dx), mid + offset(dy));
    // The sky fails both checks: its red is only 22 above its blue, and its green is above its
    // red.
    EXPECT_GT(sand.r, sand.b + 40) << "field at " << dx << ", " << dy;
    EXPECT_GT(sand.r, sand.g);
  }
  // Grass on the border ring, two cells out from the middle on every side.
  for (const auto& [dx, dy] : {std::pair{3.0f, 0.0f}, std::pair{-3.0f, 0.0f}, std::pair{0.0f, 3.0f},
                               std::pair{0.0f, -3.0f}}) {
    const engine::Color grass = Pixel(frame, mid + offset(dx), mid + offset(dy));
    // The sky is greener than it is red as well, so the comparison after this one is what tells
    // grass from background.
    EXPECT_GT(grass.g, grass.r) << "border at " << dx << ", " << dy;
    EXPECT_NE(grass, sky);
  }
}

}  // namespace
}  // namespace game::testing
