// The common popups and the black backdrop as the player sees them: drawn off screen with the
// interface kit and the game's own atlas.
#include <gtest/gtest.h>

#include "engine/render/DrawList2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiRoot.h"
#include "game/shell/CommonPopupManager.h"
#include "game/shell/UIEffects.h"
#include "game/shell/UIManager.h"
#include "tests/engine/render/GlTestScene.h"

namespace {

using engine::Color;
using game::CommonPopupManager;
using game::PopupType;

class PopupDrawTest : public render_test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    // Without a renderer there is nothing to draw on, so the rest of the setup is left out.
    if (!renderer) return;
    engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"common"});
    if (!engine::AtlasLibrary::Instance().Has("common")) GTEST_SKIP() << "no atlas was built";
    game::UIManager::ResetInstance();
    // A 9:16 screen, 108 x 192 pixels: a tenth of the canvas.
    renderer.reset();
    std::string error;
    // The base class made a renderer of its own; it is released above and replaced by one whose
    // size fits the coordinates used in these tests.
    renderer = engine::GlRenderer::OpenOffscreen(108, 192, error);
    ASSERT_TRUE(renderer) << error;
    canvas = &engine::Node::Create("interface").AddComponent<engine::UiRoot>();
  }
  // The atlases and the window manager are dropped before the base class takes down the scene and
  // the renderer.
  void TearDown() override {
    engine::AtlasLibrary::ResetInstance();
    game::UIManager::ResetInstance();
    GlScene::TearDown();
  }
  // The step comes first so that anything opened or closed since the last picture has taken
  // effect. The list is then built from the canvas and drawn between BeginFrame and EndFrame, and
  // only the finished frame is read back.
  engine::Image Draw() {
    world.Step(0.02);
    engine::DrawList2D list;
    canvas->BuildDrawList(list);
    renderer->BeginFrame(Color(40, 120, 200));
    renderer->Draw2D(list);
    renderer->EndFrame();
    return renderer->ReadFrame();
  }
  // Canvas units to the pixel under them.
  static Color At(const engine::Image& image, float x, float y) {
    // The canvas point (540, 1160) becomes pixel (54, 116).
    return render_test::PixelAt(image, static_cast<int>(x / 10), static_cast<int>(y / 10));
  }
  engine::UiRoot* canvas = nullptr;
};

TEST_F(PopupDrawTest, AQuestionIsACreamCardWithAGreenYesAndARoseNoOverTheBackdrop) {
  CommonPopupManager::Instance().StartPopup(PopupType::Question, "Buy it?");
  const Color sky(40, 120, 200, 255);
  // The popup alone does not darken the screen: beside the card the background colour is
  // unchanged, within 6 per channel.
  EXPECT_TRUE(render_test::Near(At(Draw(), 60, 960), sky, 6)) << "beside the card";
  game::UIEffects::Instance().ShowBlackUI(true, true);  // made later, drawn beneath by depth
  const engine::Image frame = Draw();
  const Color card = At(frame, 540, 1160);
  EXPECT_GT(card.r, 230) << "the popup is not dimmed";
  EXPECT_GT(card.g, 215);
  EXPECT_LT(card.b, 230) << "cream, not white";
  // The YES button is centred on (350, 780) and sampled at (290, 810), off its centre; NO is
  // sampled the same way at (790, 810), mirrored around the middle.
  const Color yes = At(frame, 350 - 60, 960 - 180 + 30);
  EXPECT_GT(yes.g, yes.r) << "YES is green";
  const Color no = At(frame, 730 + 60, 960 - 180 + 30);
  EXPECT_GT(no.r, no.g) << "NO is rose";

  // The popup and the backdrop are closed separately, and the sky colour returns at the card's
  // place only when both are gone.
  CommonPopupManager::Instance().ClosePopup();
  game::UIEffects::Instance().ShowBlackUI(false, true);
  EXPECT_TRUE(render_test::Near(At(Draw(), 540, 1160), sky, 6)) << "gone once closed";
}

TEST_F(PopupDrawTest, TheBlackBackdropDarkensTheWholeScreenBehindAPopupWindow) {
  game::UIEffects::Instance().ShowBlackUI(true, true);
  const Color dark = At(Draw(), 100, 1800);
  // The background has a blue of 200, so a value between 20 and 120 shows that it still comes
  // through the black.
  EXPECT_LT(dark.b, 120);
  EXPECT_GT(dark.b, 20) << "dimmed, not black";
  game::UIEffects::Instance().ShowBlackUI(false, true);
  EXPECT_TRUE(render_test::Near(At(Draw(), 100, 1800), Color(40, 120, 200, 255), 6));
}

}  // namespace
