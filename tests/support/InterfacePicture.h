#pragma once
// Drawing the interface off screen for the picture tests: the game's common atlas and text tables,
// one frame of the interface over a plain background, and the picture kept when
// CATTOWN_PICTURES names a folder to look at it in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiSystem.h"

namespace game::testing {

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
