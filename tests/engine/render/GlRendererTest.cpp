/*
 * Draws small scenes with the GL renderer and checks single pixels, counters and log messages.
 * Most tests fill a DrawList2D, pass it through BeginFrame, Draw2D and EndFrame, and read the
 * picture back with ReadFrame. The fixture supplies a 64 x 64 off-screen renderer and a world, and
 * skips the test where no GL context can be made. Colours are compared with a small tolerance,
 * since blending and filtering round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlShaderLibrary.h"
#include "engine/render/RendererFactory.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/GlTestScene.h"

namespace {

using engine::Color;
using engine::DrawList2D;
using engine::Image;
using engine::Rect;
using render_test::Near;
using render_test::PixelAt;

using GlRendererTest = render_test::GlScene;

// Four bytes a pixel without padding between rows, so the buffer holds width * height * 4 bytes,
// the length that a texture of this size needs.
Image Solid(int width, int height, Color color) {
  Image image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i) {
    image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
  }
  return image;
}

// Texture coordinates that spread the whole picture over a rectangle.
constexpr Rect kWhole{0, 0, 1, 1};

TEST_F(GlRendererTest, FrameClearsToItsColourAndKeepsTheOutputSize) {
  EXPECT_EQ(renderer->OutputSize(), (engine::PixelSize{kSize, kSize}));
  EXPECT_EQ(engine::Screen::Width(), kSize) << "cameras measure the frame through Screen";
  renderer->BeginFrame(Color(250, 240, 222));
  renderer->FillRect({10, 20, 5, 5}, Color(0, 0, 255));
  renderer->EndFrame();
  const Image image = renderer->ReadFrame();
  ASSERT_EQ(image.width, kSize);
  ASSERT_EQ(image.height, kSize);
  EXPECT_TRUE(Near(PixelAt(image, 0, 0), Color(250, 240, 222)));
  // Rows count from the bottom, as screen pixels do.
  EXPECT_TRUE(Near(PixelAt(image, 12, 22), Color(0, 0, 255)));
  // Row 41 is row 22 counted from the other end (63 - 22), so a picture read upside down would
  // show blue here and fail.
  EXPECT_TRUE(Near(PixelAt(image, 12, 41), Color(250, 240, 222)));
}

TEST_F(GlRendererTest, ClippedCommandDrawsNothingOutsideItsClip) {
  DrawList2D list;
  const Rect clip{16, 8, 20, 10};
  list.AddRect(nullptr, {0, 0, kSize, kSize}, kWhole, Color(255, 0, 0), &clip);
  list.AddRect(nullptr, {40, 40, 10, 10}, kWhole, Color(0, 255, 0));
  // The two rectangles differ in their clip and cannot share a command; each command then becomes
  // one draw call.
  ASSERT_EQ(list.commands.size(), 2u);
  renderer->BeginFrame(Color(0, 0, 0));
  renderer->Draw2D(list);
  renderer->EndFrame();
  const Image image = renderer->ReadFrame();
  int redOutside = 0;
  int redInside = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The far edges are exclusive: columns 16 to 35 and rows 8 to 17, which makes the 200 red
      // pixels expected below. The green rectangle has no red in it and does not disturb the
      // count.
      const bool inside = x >= 16 && x < 36 && y >= 8 && y < 18;
      const bool red = PixelAt(image, x, y).r > 128;
      (inside ? redInside : redOutside) += red ? 1 : 0;
    }
  }
  EXPECT_EQ(redOutside, 0);
  EXPECT_EQ(redInside, 20 * 10);
  EXPECT_TRUE(Near(PixelAt(image, 45, 45), Color(0, 255, 0))) << "the next command is not clipped";
  EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(GlRendererTest, TexturesBlendWithStraightAlphaAndCanBeDrawnGrey) {
  auto texture = std::make_shared<engine::Texture>(Solid(2, 2, Color(255, 0, 0, 255)), "red");
  DrawList2D list;
  list.AddRect(texture.get(), {0, 0, 16, 16}, kWhole, Color(255, 255, 255));
  // No clip, and the last argument asks for grey.
  list.AddRect(texture.get(), {16, 0, 16, 16}, kWhole, Color(255, 255, 255), nullptr, true);
  list.AddRect(nullptr, {32, 0, 16, 16}, kWhole, Color(255, 255, 255, 128));
  renderer->BeginFrame(Color(0, 0, 0));
  renderer->Draw2D(list);
  renderer->EndFrame();
  const Image image = renderer->ReadFrame();
  EXPECT_TRUE(Near(PixelAt(image, 8, 8), Color(255, 0, 0)));
  // Grey is weighted by brightness, not averaged: red counts 0.299, and 0.299 * 255 is about 76. A
  // plain average would give 85.
  EXPECT_TRUE(Near(PixelAt(image, 24, 8), Color(76, 76, 76)));
  // White at alpha 128 over black gives 255 * 128 / 255 = 128, while the frame itself stays
  // opaque.
  EXPECT_TRUE(Near(PixelAt(image, 40, 8), Color(128, 128, 128, 255)));
}

TEST_F(GlRendererTest, ChangedTexturePixelsAreUploadedAgain) {
  auto texture = std::make_shared<engine::Texture>(Solid(1, 1, Color(255, 0, 0)), "swatch");
  // Draws the same texture object anew on each call, so a difference between two calls comes from
  // the texture alone.
  auto draw = [&] {
    DrawList2D list;
    list.AddRect(texture.get(), {0, 0, kSize, kSize}, kWhole, Color(255, 255, 255));
    renderer->BeginFrame(Color(0, 0, 0));
    renderer->Draw2D(list);
    renderer->EndFrame();
    return PixelAt(renderer->ReadFrame(), 5, 5);
  };
  EXPECT_TRUE(Near(draw(), Color(255, 0, 0)));
  texture->SetImage(Solid(1, 1, Color(0, 255, 0)));
  EXPECT_TRUE(Near(draw(), Color(0, 255, 0)));
  // The texture notes which revision the GPU holds; after a draw it must have caught up with the
  // one SetImage produced.
  EXPECT_EQ(texture->gpuRevision, texture->revision());
}

TEST_F(GlRendererTest, FilterChangeAfterUploadApplies) {
  Image halves = Solid(2, 1, Color(255, 0, 0));
  halves.rgba[4] = 0;
  halves.rgba[5] = 255;  // left red, right green
  auto texture = std::make_shared<engine::Texture>(std::move(halves), "halves");
  auto middle = [&] {
    DrawList2D list;
    list.AddRect(texture.get(), {0, 0, kSize, kSize}, kWhole, Color(255, 255, 255));
    renderer->BeginFrame(Color(0, 0, 0));
    renderer->Draw2D(list);
    renderer->EndFrame();
    // Pixel 31 is the last one left of the middle. Its centre falls at 31.5 / 64 * 2 = 0.984
    // texels, still inside the red one.
    return PixelAt(renderer->ReadFrame(), kSize / 2 - 1, 5);
  };
  texture->SetFilter(engine::TextureFilter::Nearest);
  EXPECT_TRUE(Near(middle(), Color(255, 0, 0)));
  // The pixels are not set again, so the new filter has to reach a texture that is already
  // uploaded.
  texture->SetFilter(engine::TextureFilter::Linear);
  // Texel centres are at 0.5 and 1.5, so 0.984 takes 48.4% green and 51.6% red: about 124 and 131.
  EXPECT_TRUE(Near(middle(), Color(131, 124, 0), 6)) << "halfway between the two texels";
}

TEST_F(GlRendererTest, TwoRenderersDrawTheSamePictureEachFromItsOwnCopy) {
  std::string error;
  auto other = engine::GlRenderer::OpenOffscreen(8, 8, error);
  ASSERT_NE(other, nullptr) << error;
  auto texture = std::make_shared<engine::Texture>(Solid(1, 1, Color(0, 0, 255)), "shared");
  // The first renderer comes round again after the other has drawn the same texture, which shows
  // that neither upload disturbs the other. The 8 x 8 rectangle fits the smaller frame.
  for (engine::GlRenderer* r : {renderer.get(), other.get(), renderer.get()}) {
    DrawList2D list;
    list.AddRect(texture.get(), {0, 0, 8, 8}, kWhole, Color(255, 255, 255));
    r->BeginFrame(Color(0, 0, 0));
    r->Draw2D(list);
    r->EndFrame();
    EXPECT_TRUE(Near(PixelAt(r->ReadFrame(), 4, 4), Color(0, 0, 255)));
  }
}

TEST_F(GlRendererTest, MissingOrBrokenPicturesDrawWhiteAndBrokenOnesAreLogged) {
  engine::LogCapture log;
  Image broken = Solid(4, 4, Color(255, 0, 0));
  // 4 x 4 pixels need 64 bytes; with 10 the picture cannot be uploaded and is treated like a
  // missing one.
  broken.rgba.resize(10);
  auto texture = std::make_shared<engine::Texture>(std::move(broken), "torn");
  DrawList2D list;
  list.AddRect(nullptr, {0, 0, 16, 16}, kWhole, Color(255, 255, 255));
  list.AddRect(texture.get(), {16, 0, 16, 16}, kWhole, Color(255, 255, 255));
  renderer->BeginFrame(Color(0, 0, 0));
  renderer->Draw2D(list);
  renderer->EndFrame();
  const Image image = renderer->ReadFrame();
  EXPECT_TRUE(Near(PixelAt(image, 8, 8), Color(255, 255, 255)));
  EXPECT_TRUE(Near(PixelAt(image, 24, 8), Color(255, 255, 255)));
  EXPECT_TRUE(log.Contains("Texture 'torn' has 10 bytes for 4 x 4 pixels"));
}

TEST_F(GlRendererTest, CommandPointingPastItsVerticesIsDroppedNotDrawn) {
  engine::LogCapture log;
  DrawList2D list;
  list.AddRect(nullptr, {0, 0, kSize, kSize}, kWhole, Color(255, 0, 0));
  // One bad index is enough to drop the whole command, hence no draw calls at all.
  list.indices[2] = 999;
  renderer->BeginFrame(Color(0, 0, 0));
  renderer->Draw2D(list);
  renderer->EndFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  EXPECT_TRUE(log.Contains("points past its vertices"));
}

TEST_F(GlRendererTest, ShaderThatDoesNotCompileIsLoggedAndReplacedByTheMagentaPlaceholder) {
  engine::LogCapture log;
  // The vertex shader is valid, so the failure must be reported for the fragment stage.
  const engine::GlProgram program = renderer->shaders().Build(
      "broken", "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n",
      "#version 300 es\nthis is not glsl;\n");
  EXPECT_TRUE(program.placeholder);
  EXPECT_NE(program.id, 0u) << "the placeholder itself builds";
  EXPECT_TRUE(log.Contains("Shader 'broken': fragment shader did not compile: "));
  EXPECT_TRUE(log.Contains("magenta placeholder"));
}

TEST_F(GlRendererTest, UnknownShaderKindDrawsTheMagentaPlaceholder) {
  engine::LogCapture log;
  MakeCamera();
  auto material = render_test::MakeMaterial(engine::ShaderKind::Unlit, Color(0, 255, 0));
  // Set after construction to a value that names no shader. The material's green would show if its
  // colour were used instead of the placeholder's.
  material->shader = static_cast<engine::ShaderKind>(42);
  Place(render_test::Box({0.5f, 0.5f, 0.5f}), material, {0, 0, 0});
  const Image image = Frame();
  EXPECT_TRUE(Near(At(image, 0, 0), Color(255, 0, 255)));
  // The box ends at 0.5, so this point shows the camera's black background; the grey given to
  // BeginFrame is covered by it.
  EXPECT_TRUE(Near(At(image, 0.8f, 0.8f), Color(0, 0, 0)));
  EXPECT_TRUE(log.Contains("unknown shader kind 42"));
}

// Runs without the fixture and so is not skipped where GL is absent: the size has to be refused
// before a context is needed.
TEST(GlRendererOpen, UnusableSizeIsAClearErrorNotACrash) {
  std::string error;
  EXPECT_EQ(engine::RendererFactory::CreateOffscreen(0, 960, error), nullptr);
  EXPECT_NE(error.find("from 1 x 1 to 8192 x 8192, not 0 x 960"), std::string::npos) << error;
}

}  // namespace
