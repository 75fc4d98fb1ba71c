// The showcase cat a window poses on its selected tab is drawn over the window, and follows the
// tab the player picks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Image.h"
#include "game/shell/UIManager.h"
#include "tests/app/WholeGameFixture.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/support/Must.h"

namespace app::testing {
namespace {

class ShowcaseCatTest : public WholeGameTest {
 protected:
  // Pixels of the box (y up) that differ between two frames by more than a shade.
  static int Changed(const engine::Image& a, const engine::Image& b, int x, int y, int width,
                     int height) {
    int changed = 0;
    for (int py = y; py < y + height; ++py) {
      for (int px = x; px < x + width; ++px) {
        const engine::Color p = render_test::PixelAt(a, px, py);
        const engine::Color q = render_test::PixelAt(b, px, py);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
      }
    }
    return changed;
  }
};

TEST_F(ShowcaseCatTest, TheBuildWindowsCatStandsOnTheTabThePlayerPicks) {
  ASSERT_NO_FATAL_FAILURE(StartTown());
  game::UIManager::Instance().OpenBuild();
  Play(60);
  const engine::Image first = DrawFrame();
  if (first.width == 0) GTEST_SKIP() << "no off-screen drawing here";
  engine::Node& window = game::testing::Must(WindowRoot(game::UIId::Build));
  engine::Node& strip = game::testing::Must(window.FindChild("Tabs"));
  ASSERT_TRUE(Tap(strip.GetChild(2), "the third tab", 60));
  const engine::Image third = DrawFrame();
  // Above each tab, where the cat stands on it (the tabs lie 204 apart, the first at -306 from
  // the middle, the cat's feet at 556 above it).
  const auto above = [](int tab) { return 540 + 204 * tab - 306 - 60; };
  constexpr int kFeet = 960 + 556;
  EXPECT_GT(Changed(first, third, above(0), kFeet, 120, 180), 2000) << "the cat left the first";
  EXPECT_GT(Changed(first, third, above(2), kFeet, 120, 180), 2000) << "and stands on the third";
  EXPECT_LT(Changed(first, third, above(1) + 30, kFeet, 60, 180), 300) << "the one between stays";
}

}  // namespace
}  // namespace app::testing
