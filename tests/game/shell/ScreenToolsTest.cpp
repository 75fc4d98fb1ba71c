/*
 * Checks the shell's icon layout arithmetic, the mapping from an extra camera to interface
 * coordinates, the picture and mesh tools, and the screenshot path. The layout, camera and picture
 * tests call static functions and compare the results with worked-out numbers, while the
 * screenshot tests render a small scene off screen. There a request goes to the shooter singleton,
 * the picture is taken as the world steps, and a recording port receives it before the capture
 * window opens. Screen size, renderer, ports and data folder are static state, so whoever changes
 * them here resets them afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "game/ports/Ports.h"
#include "game/shell/IconLayout.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/PictureTools.h"
#include "game/shell/ScreenShooter.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/shell/FakeWindows.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

TEST(IconLayoutTest, RowsColumnsAndGridsLandWhereWorkedOutByHand) {
  struct Case {
    Vec3 got;
    Vec3 expected;
  };
  // The centred forms put an icon at its index times the spacing, less half the row's length: 0 *
  // 100 - 200 / 2 = -100. SetIconArrayPosX2 starts at its offset instead, so index 3 gives 3 * 92
  // + 0 = 276. SetIconArrayPosY counts downward from the top, SetIconArrayPosY2 upward from zero.
  // In a grid the index splits into column and row: index 4 in 3 columns is column 1, row 1.
  const Case cases[] = {
      // A centred row of three, 100 apart.
      {IconLayout::SetIconArrayPosX(3, 0, 100), {-100, 0, 0}},
      {IconLayout::SetIconArrayPosX(3, 2, 100), {100, 0, 0}},
      {IconLayout::SetIconArrayPosX(2, 0, 100), {-50, 0, 0}},
      // Index, spacing, offset: the cat screens' row (i, 92, 0) and one with an offset.
      {IconLayout::SetIconArrayPosX2(0, 92, 0), {0, 0, 0}},
      {IconLayout::SetIconArrayPosX2(3, 92, 0), {276, 0, 0}},
      {IconLayout::SetIconArrayPosX2(2, 110, 15), {235, 0, 0}},
      // The half is truncated: count 2, spacing 5.
      {IconLayout::SetIconArrayPosY(2, 0, 5), {0, 2, 0}},
      {IconLayout::SetIconArrayPosY(2, 1, 5), {0, -3, 0}},
      {IconLayout::SetIconArrayPosY2(3, 7), {0, 21, 0}},
      // A grid of 3 columns centred as if every row were full.
      {IconLayout::SetIconArrayPosXY2(3, 0, 10, 20), {-10, 0, 0}},
      {IconLayout::SetIconArrayPosXY2(3, 4, 10, 20), {0, -20, 0}},
      // 5 icons in 3 columns: a full row, then a row of two centred on its own.
      {IconLayout::SetIconArrayPosXY(5, 3, 0, 10, 20), {-10, 10, 0}},
      {IconLayout::SetIconArrayPosXY(5, 3, 1, 10, 20), {0, 10, 0}},
      {IconLayout::SetIconArrayPosXY(5, 3, 2, 10, 20), {10, 10, 0}},
      {IconLayout::SetIconArrayPosXY(5, 3, 3, 10, 20), {-5, -10, 0}},
      {IconLayout::SetIconArrayPosXY(5, 3, 4, 10, 20), {5, -10, 0}},
      // No columns counts as one.
      {IconLayout::SetIconArrayPosXY2(0, 2, 10, 20), {0, -40, 0}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The index goes into the message because two vectors alone would not tell which row of the
    // table failed.
    EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
  }
}

// Remembers the screen size before the test body changes it and restores it in the destructor,
// which also runs when an assertion has failed.
class ExtraToUITest : public ::testing::Test {
 protected:
  ExtraToUITest() : width_(engine::Screen::Width()), height_(engine::Screen::Height()) {}
  ~ExtraToUITest() override { engine::Screen::SetSize(width_, height_); }
  engine::World world;

 private:
  int width_;
  int height_;
};

TEST_F(ExtraToUITest, APointTheExtraCameraShowsMapsOntoTheVirtualScreenAt9By16And3By4) {
  struct Case {
    int screenW, screenH;  // pixels
    int uiW, uiH;          // the virtual interface size at that shape
  };
  // The interface height stays 1920 for both shapes and the width follows the screen: 1920 * 768 /
  // 1024 = 1440.
  for (const Case& c : {Case{540, 960, 1080, 1920}, Case{768, 1024, 1440, 1920}}) {
    engine::Screen::SetSize(c.screenW, c.screenH);
    engine::Node& node = engine::Node::Create("extra");
    node.transform().SetPosition({0, 0, -10});
    auto& camera = node.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1.0f);
    camera.SetRect({0.5f, 0.5f, 0.5f, 0.5f});  // the upper right quarter of the screen
    // Half the view's height is 1, so half its width equals the aspect: 540 / 960 = 0.5625 on the
    // first screen. It has to be read after SetSize.
    const float halfWidth = camera.aspect();
    // The quarter's middle lies at 0.75 of the screen each way, and interface coordinates count
    // from the screen's centre. That leaves 0.75 - 0.5 = 0.25 of the size, or (270, 480) on 1080 x
    // 1920.
    const Vec2 centre = InterfaceCamera::ExtraToUI(camera, {0, 0, 0}, c.uiW, c.uiH);
    EXPECT_NEAR(centre.x, 0.25f * static_cast<float>(c.uiW), 0.01f) << c.screenW;
    EXPECT_NEAR(centre.y, 0.25f * static_cast<float>(c.uiH), 0.01f) << c.screenW;
    // The view's upper right corner is also the screen's, half the interface size from the centre:
    // (540, 960) for the first case.
    const Vec2 corner = InterfaceCamera::ExtraToUI(camera, {halfWidth, 1, 0}, c.uiW, c.uiH);
    EXPECT_NEAR(corner.x, 0.5f * static_cast<float>(c.uiW), 0.01f) << c.screenW;
    EXPECT_NEAR(corner.y, 0.5f * static_cast<float>(c.uiH), 0.01f) << c.screenW;
  }
}

// Pixels are listed row by row, so in a 2 x 2 picture the third one is PixelAt(0, 1). The caller
// must list width * height of them, as the count is not compared with the size here.
std::shared_ptr<engine::Texture> Picture(int width, int height,
                                         std::initializer_list<engine::Color> pixels) {
  engine::Image image;
  image.width = width;
  image.height = height;
  for (const engine::Color& c : pixels) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
  return std::make_shared<engine::Texture>(std::move(image), "picture");
}

TEST(PictureToolsTest, MergingKeepsSolidPixelsWithTheSecondOnTopAndRefusesOtherSizes) {
  using engine::Color;
  // The alphas 128 and 127 sit on either side of the limit between solid and clear. The clear
  // colour is 9, 9, 9 rather than black, so copying it into the result would differ from the
  // expected all-zero pixel.
  const Color red(255, 0, 0, 255), blue(0, 0, 255, 128), faint(0, 255, 0, 127), clear(9, 9, 9, 0);
  auto a = Picture(2, 2, {red, red, clear, faint});
  auto b = Picture(2, 2, {blue, faint, blue, clear});
  auto merged = PictureTools::MergeTexture(a, b);
  // A refused merge hands back the first texture itself, so a different pointer shows that a new
  // picture was made.
  ASSERT_NE(merged, a);
  const engine::Image& m = merged->image();
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(m, 0, 0), blue, 0))
      << "b wins where both are solid";
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(m, 1, 0), red, 0))
      << "alpha 127 counts as clear";
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(m, 0, 1), blue, 0));
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(m, 1, 1), Color(0, 0, 0, 0), 0));

  // The capture has to exist before the refused call, or its message would not be in it.
  engine::LogCapture log;
  auto wide = Picture(3, 1, {red, red, red});
  EXPECT_EQ(PictureTools::MergeTexture(a, wide), a) << "the first comes back unchanged";
  EXPECT_TRUE(log.Contains("one size"));
}

TEST(PictureToolsTest, WideningAHeadMovesVerticesAcrossAndNeverUp) {
  engine::Mesh mesh;
  mesh.positions = {{0, 1, 0}, {1, 0, 0}, {0, 0.5f, 2}};
  const auto before = mesh.positions;
  // A widening of 0 must be an exact identity, hence the comparison without tolerance.
  PictureTools::MeshExtend_Head(mesh, 0);
  EXPECT_EQ(mesh.positions, before);
  // Across means both x and z: the second vertex goes from x = 1 to 2, the third grows in z while
  // its height of 0.5 stays. The first has neither x nor z to scale.
  PictureTools::MeshExtend_Head(mesh, 1000);
  EXPECT_EQ(mesh.positions[0], Vec3(0, 1, 0)) << "on the vertical axis it stays";
  EXPECT_EQ(mesh.positions[1], Vec3(2, 0, 0));  // |v|^2 = 1: k = 1
  EXPECT_FLOAT_EQ(mesh.positions[2].y, 0.5f);
  EXPECT_GT(mesh.positions[2].z, 2.0f);
}

// Stands in for the mini games port and keeps a copy of each picture, so the test can read the
// pixels after the shot is over.
class RecordingGames : public NullMiniGames {
 public:
  void CaptureLoadScreenShot(const engine::Image& picture) override {
    pictures.push_back(picture);
    openAtHandOver = UIManager::Instance().IsOpen(UIId::Capture);
  }
  std::vector<engine::Image> pictures;
  // Starts as true, so a false seen later can only come from a hand-over that happened while the
  // window was closed.
  bool openAtHandOver = true;
};

class ScreenShotTest : public render_test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    // Without a renderer the rest of the setup is left out. TearDown still runs then, so it must
    // cope with a setup that stopped here.
    if (!renderer) return;
    ScreenShooter::SetRenderer(renderer.get());
    UIManager::ResetInstance();
    RegisterFakeWindows();
    Ports::SetGames(games);
    FlatLight();
    camera = &MakeCamera(engine::Color(0, 0, 0));
    camera->node().SetTag(engine::Camera::kMainCameraTag);
    camera->SetOrthographicSize(2.0f);
    // A green square of half size 1 in front of the camera.
    Place(render_test::Box({1, 1, 0.1f}),
          render_test::MakeMaterial(engine::ShaderKind::Unlit, engine::Color(0, 200, 0)),
          {0, 0, 0});
  }
  void TearDown() override {
    // The shooter was given a raw pointer, so it has to let go before the base class takes its
    // scene down.
    ScreenShooter::SetRenderer(nullptr);
    UIManager::ResetInstance();
    WindowFactories::Clear();
    Ports::Reset();
    GlScene::TearDown();
  }
  engine::Camera* camera = nullptr;
  std::shared_ptr<RecordingGames> games = std::make_shared<RecordingGames>();
};

TEST_F(ScreenShotTest, AScreenshotIsScreenSizedHalfAUnitCloserAndLeavesTheCameraAsItWas) {
  int done = 0;
  ScreenShooter::Instance().ScreenShot([&] { ++done; });
  EXPECT_TRUE(games->pictures.empty()) << "taken at the end of the frame";
  // One step reaches the end of a frame, where the waiting request is carried out.
  world.Step(0.02);
  ASSERT_EQ(games->pictures.size(), 1u);
  EXPECT_FALSE(games->openAtHandOver) << "the viewer gets the picture before it opens";
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::Capture));
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.0f);

  const engine::Image& shot = games->pictures[0];
  ASSERT_EQ(shot.width, kSize);
  ASSERT_EQ(shot.height, kSize);
  // Half size 2 shows the square to 50% of the way out; 1.5 shows it to 67%.
  const int inside = kSize / 2 + static_cast<int>(0.6f * kSize / 2);
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(shot, inside, kSize / 2),
                                engine::Color(0, 200, 0, 255)));
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(shot, kSize - 2, kSize / 2),
                                engine::Color(0, 0, 0, 255)));
  const engine::Image normal = Frame();
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(normal, inside, kSize / 2),
                                engine::Color(0, 0, 0, 255)))
      << "the screen itself shows less of the square";
}

TEST_F(ScreenShotTest, ABigScreenshotIsA4096By2304PngThatNeverOverwritesAnEarlierOne) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cattown-shots-" + std::to_string(::getpid()));
  // The process id keeps parallel runs apart, and clearing the folder first removes leftovers of a
  // run that had the same id.
  std::filesystem::remove_all(folder);
  engine::Application::SetDataFolder(folder);
  const std::filesystem::path shots = folder / ScreenShooter::kBigFolder;
  std::filesystem::create_directories(shots);
  const std::filesystem::path earlier = shots / "cattown_5.png";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the shot looks at the folder.
  std::ofstream(earlier) << "an earlier run's picture";

  const auto file = ScreenShooter::Instance().ScreenShotBigSize(false);
  ASSERT_TRUE(file.has_value());
  // With number 5 taken the new picture gets 6, although 1 to 4 are free.
  EXPECT_EQ(file->filename(), "cattown_6.png");
  const auto decoded = engine::Png::Read(*file);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 4096);
  EXPECT_EQ(decoded->height, 2304);
  // (2048, 1152) is the middle of the picture, where the green square stands.
  EXPECT_TRUE(
      render_test::Near(render_test::PixelAt(*decoded, 2048, 1152), engine::Color(0, 200, 0, 255)));
  std::ifstream kept(earlier);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "an earlier run's picture");
  engine::Application::Reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::testing
