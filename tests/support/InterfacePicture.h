#pragma once
// Drawing the interface off screen for the picture tests: the game's common atlas and text tables,
// one frame of the interface over a plain background, and the picture kept when
// CATTOWN_PICTURES names a folder to look at it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "tests/engine/render/GlTestScene.h"

namespace game::testing {

// The widget's rectangle on the frame, pixels with y up; empty for a node without a widget.
inline engine::Rect WidgetBox(const engine::Node* node) {
  auto* widget = node ? node->GetComponent<engine::Widget>() : nullptr;
  if (!widget) return {};
  engine::Vec2 c[4];
  widget->PixelCorners(c);
  const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
  const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
  const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {left, bottom, right - left, top - bottom};
}

// A box with a size that lies within another, a pixel of slack on each side.
inline bool BoxInside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.width > 0 && inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
         inner.x + inner.width <= outer.x + outer.width + 1 &&
         inner.y + inner.height <= outer.y + outer.height + 1;
}

// Pixels of the frame inside the box that pass the test.
template <typename Test>
int CountPixels(const engine::Image& image, const engine::Rect& box, Test test) {
  int found = 0;
  for (int y = std::max(0, static_cast<int>(box.y));
       y < std::min(image.height, static_cast<int>(box.y + box.height)); ++y) {
    for (int x = std::max(0, static_cast<int>(box.x));
         x < std::min(image.width, static_cast<int>(box.x + box.width)); ++x) {
      if (test(render_test::PixelAt(image, x, y))) ++found;
    }
  }
  return found;
}

// The common atlas, and the text tables when asked; false when the tables cannot be read.
inline bool LoadInterfaceArt(bool texts) {
  engine::AtlasLibrary::ResetInstance();
  engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"common"});
  if (!texts) return true;
  engine::Localization::ResetInstance();
  return engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang");
}

inline std::string CurrentTestName() {
  return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Steps the world one frame and draws its interface; the picture goes to name.png when asked.
inline engine::Image DrawInterface(engine::World& world, engine::GlRenderer& renderer,
                                   engine::Color background, const std::string& name) {
  world.Step(1.0 / 60.0);
  engine::DrawList2D list;
  engine::UiSystem::BuildDrawList(list);
  renderer.BeginFrame(background);
  renderer.Draw2D(list);
  renderer.EndFrame();
  engine::Image image = renderer.ReadFrame();
  if (const char* folder = std::getenv("CATTOWN_PICTURES")) {
    engine::Png::Write(std::string(folder) + "/" + name + ".png", image);
  }
  return image;
}

}  // namespace game::testing
