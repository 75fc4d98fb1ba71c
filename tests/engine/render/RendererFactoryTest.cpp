/*
 * Checks that asking the factory for a headless renderer yields the null renderer, which counts
 * its frames and reports the screen's size as its output.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RendererFactory.h"

namespace {

TEST(RendererFactory, HeadlessGivesANullRendererThatCountsFramesAtTheScreenSize) {
  // Starts non-empty so the check below proves that a successful Create clears it.
  std::string error = "stale";
  auto renderer = engine::RendererFactory::Create(/*headless=*/true, "cattown", error);
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(error.empty());
  auto* null = dynamic_cast<engine::NullRenderer*>(renderer.get());
  ASSERT_NE(null, nullptr);

  // Each BeginFrame and EndFrame pair counts once.
  for (int i = 0; i < 3; ++i) {
    renderer->BeginFrame(engine::Color(10, 20, 30));
    renderer->FillRect({0, 0, 10, 10}, engine::Color::FromFloat(1, 0, 0));
    renderer->EndFrame();
  }
  EXPECT_EQ(null->frameCount(), 3u);
  EXPECT_EQ(renderer->OutputSize(),
            (engine::PixelSize{engine::Screen::Width(), engine::Screen::Height()}));
}

}  // namespace
