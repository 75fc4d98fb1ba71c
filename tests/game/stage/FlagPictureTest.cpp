// A level flag drawn off screen through the shipped flag camera: the number stands out dark and
// centred on the cream badge, with the warm ground around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/TemplateReader.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTemplateReaders.h"
#include "engine/render/Texture.h"
#include "game/shell/ScreenShooter.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/WorkplaceRuntime.h"
#include "tests/engine/render/GlTestScene.h"

namespace game {
namespace {

using render_test::Near;
using render_test::PixelAt;

// An empty component that gives the runtime a host on a node.
class HostComponent : public engine::Component {};

class FlagPictureTest : public render_test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    // The base set-up can skip the test, and a skip does not leave this function by itself; the
    // lines below need the renderer.
    if (IsSkipped()) return;
    ScreenShooter::SetRenderer(renderer.get());
    engine::RegisterRenderTemplateReaders();
    engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
  }
  void TearDown() override {
    // Cleared before the base takes the scene down, so the shooter does not keep a pointer to this
    // test's renderer.
    ScreenShooter::SetRenderer(nullptr);
    GlScene::TearDown();
  }
};

TEST_F(FlagPictureTest, TheLevelStandsOutDarkAndCentredOnTheBadge) {
  auto& host = engine::Node::Create("stage").AddComponent<HostComponent>();
  WorkplaceRuntime::WorkPlaceList works;
  WorkplaceRuntime runtime(host, works, nullptr);

  WorkPlace work;
  work.data = std::make_shared<WorkData>();
  // An 8 is nearly symmetric both ways, so the mean position of its ink is a fair measure of
  // centring.
  work.data->level = 8;
  engine::Node& flag = engine::Node::Create("flag");
  // The cloth hangs under the flag by the shipped name and has its own renderer; the finished
  // picture is read back from that renderer's material.
  engine::Node& cloth = engine::Node::Create(std::string(stage_art::kFlagCloth), &flag);
  cloth.AddComponent<engine::MeshRenderer>().SetMesh(
      std::make_shared<engine::Mesh>(engine::MeshBuilder::Quad({1.0f, 1.0f})));
  work.flag = &flag;
  runtime.SetFlagRender(work);

  auto* drawn = cloth.GetComponent<engine::MeshRenderer>();
  ASSERT_NE(drawn, nullptr);
  const engine::Material* material = drawn->material().get();
  ASSERT_NE(material, nullptr);
  const engine::Texture* texture = material->mainTexture.get();
  ASSERT_NE(texture, nullptr);
  const engine::Image& picture = texture->image();
  ASSERT_EQ(picture.width, 128);
  ASSERT_EQ(picture.height, 128);

  const engine::Color ground(0xeb, 0xa2, 0x4c);
  const engine::Color badge(0xff, 0xf0, 0xd2);
  const engine::Color rim(0x8c, 0x4a, 0x22);
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{125, 2}, std::pair{2, 125}}) {
    EXPECT_TRUE(Near(PixelAt(picture, x, y), ground, 4)) << "ground at " << x << ", " << y;
  }
  // 47 pixels from the centre is still cream, between the number and the rim, which is sampled at
  // 57.
  EXPECT_TRUE(Near(PixelAt(picture, 64, 64 + 47), badge, 6)) << "badge above the number";
  EXPECT_TRUE(Near(PixelAt(picture, 64 - 47, 64), badge, 6)) << "badge beside the number";
  EXPECT_TRUE(Near(PixelAt(picture, 64, 64 + 57), rim, 8)) << "the badge's rim";

  // The number: dark ink unlike the badge, gathered around the middle (inside the rim).
  int inner = 0;
  long innerX = 0;
  long innerY = 0;
  for (int y = 20; y < 108; ++y) {
    for (int x = 20; x < 108; ++x) {
      const int dx = x - 64;
      const int dy = y - 64;
      // Keeps the scan within 48 pixels of the centre. The rim must stay out because it is dark
      // enough to count as ink.
      if (dx * dx + dy * dy > 48 * 48) continue;
      const engine::Color c = PixelAt(picture, x, y);
      // Ink is a channel sum below 300. The badge has 255 + 240 + 210 = 705 and the ground 473,
      // but the rim only 248.
      if (c.r + c.g + c.b < 300) {
        ++inner;
        innerX += x;
        innerY += y;
      }
    }
  }
  // Besides proving that a number was drawn, this stops the test before the divisions below could
  // divide by zero.
  ASSERT_GT(inner, 200) << "the number's strokes";
  EXPECT_NEAR(static_cast<double>(innerX) / inner, 64.0, 6.0);
  EXPECT_NEAR(static_cast<double>(innerY) / inner, 64.0, 6.0);
}

}  // namespace
}  // namespace game
