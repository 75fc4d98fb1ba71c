// The HUD as the player sees it: drawn off screen with the game's atlas and fonts over a plain
// ground, checked by its pixels and by where its labels were laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/hud/UI_Stage.h"
#include "game/ports/Ports.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/Layers.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/support/Must.h"

namespace game::testing {
namespace {

using engine::Color;
using render_test::Near;
using render_test::PixelAt;

class UI_StagePictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  inline static const Color kGround{120, 190, 110};

  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    dir_ = std::filesystem::temp_directory_path() /
           ("cattown-hud-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::Application::SetDataFolder(dir_);
    engine::Screen::SetSize(kWidth, kHeight);
    engine::AtlasLibrary::ResetInstance();
    engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"common"});
    engine::Localization::ResetInstance();
    ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
    GameLoader::SetAssetsFolder(CATTOWN_ASSETS);
    DataManager::ResetInstance();
    engine::Node& canvas = engine::Node::Create("UIRoot");
    canvas.SetLayer(Layers::kGui);
    canvas_ = &canvas.AddComponent<engine::UiRoot>();
    GameManager::Instance();
    hud_ = &engine::Node::Create("UI_Stage").AddComponent<UI_Stage>();
    world_.Step(1.0 / 60.0);
  }
  void TearDown() override {
    DataManager::ResetInstance();
    engine::Localization::ResetInstance();
    engine::AtlasLibrary::ResetInstance();
    Ports::Reset();
    engine::Screen::SetSize(540, 960);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  engine::Image Draw() {
    world_.Step(1.0 / 60.0);
    engine::DrawList2D list;
    engine::UiSystem::BuildDrawList(list);
    renderer_->BeginFrame(kGround);
    renderer_->Draw2D(list);
    renderer_->EndFrame();
    engine::Image image = renderer_->ReadFrame();
    if (const char* folder = std::getenv("CATTOWN_PICTURES")) {
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      engine::Png::Write(std::string(folder) + "/" + test->name() + ".png", image);
    }
    return image;
  }

  // The widget's rectangle on the frame, pixels with y up.
  static engine::Rect PixelBox(engine::Widget& widget) {
    engine::Vec2 c[4];
    widget.PixelCorners(c);
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {left, bottom, right - left, top - bottom};
  }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
  }
  // Pixels of the label's brown ink inside a box.
  static int InkIn(const engine::Image& image, const engine::Rect& box) {
    int ink = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        const Color c = PixelAt(image, x, y);
        if (c.r < 170 && c.r > c.b + 20 && c.g < 130) ++ink;
      }
    }
    return ink;
  }

  engine::World world_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::filesystem::path dir_;
  engine::UiRoot* canvas_ = nullptr;
  UI_Stage* hud_ = nullptr;
};

TEST_F(UI_StagePictureTest, EveryAmountSitsInsideTheMoneyBarInBothWidths) {
  for (bool full : {false, true}) {
    hud_->ShowFullMoneyUI(full);
    // The widest texts the bar has to hold.
    Must(hud_->goldLabel()).SetText("9999ZZ");
    Must(hud_->energyLabel()).SetText("9999ZZ");
    Must(hud_->gemLabel()).SetText("99999");
    Must(hud_->coinLabel()).SetText("99999");
    Must(hud_->unitCountLabel()).SetText("999");
    const engine::Image image = Draw();

    // Top bar / money / group / child 1: the bar's background.
    engine::Node& top = Must(Must(hud_->hudRoot()).GetChild(0));
    engine::Node& group = Must(Must(top.GetChild(0)).GetChild(0));
    engine::Widget& bar = Must(engine::Widget::Find(Must(group.GetChild(1))));
    const engine::Rect barBox = PixelBox(bar);
    EXPECT_NEAR(barBox.width, (full ? 760.0f : 570.0f) / 2.0f, 1.0f);
    EXPECT_GT(barBox.y, kHeight * 0.85f) << "the bar sits at the top of the screen";
    // Between the gold amount and the energy icon the bar itself shows.
    const engine::Rect goldBox = PixelBox(Must(hud_->goldLabel()));
    const engine::Rect energyIcon =
        PixelBox(Must(engine::Widget::Find(Must(Must(hud_->energyLabel()).node().GetChild(0)))));
    const float gapX = (goldBox.x + goldBox.width + energyIcon.x) * 0.5f;
    EXPECT_TRUE(Near(
        PixelAt(image, static_cast<int>(gapX), static_cast<int>(barBox.y + barBox.height * 0.5f)),
        Color(255, 243, 214), 30))
        << "the cream bar";

    std::vector<engine::Label*> labels = {hud_->goldLabel(), hud_->energyLabel(), hud_->gemLabel()};
    if (full) labels.push_back(hud_->coinLabel());
    for (engine::Label* label : labels) {
      const engine::Rect box = PixelBox(Must(label));
      EXPECT_TRUE(Inside(box, barBox)) << label->node().Name() << (full ? " full" : "");
      EXPECT_LE(Must(label).printedSize().x, Must(label).width() + 0.5f) << label->node().Name();
      EXPECT_GT(InkIn(image, box), 10) << label->node().Name() << " shows its amount";
      auto& icon = Must(engine::Widget::Find(Must(label->node().GetChild(0))));
      EXPECT_TRUE(Inside(PixelBox(icon), barBox, 6.0f)) << label->node().Name() << " icon";
    }
    // The boxes of neighbouring amounts do not overlap.
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const engine::Rect a = PixelBox(*labels[i]);
        const engine::Rect b = PixelBox(*labels[j]);
        EXPECT_TRUE(a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f)
            << labels[i]->node().Name() << " and " << labels[j]->node().Name();
      }
    }
    // Nothing of the HUD below the top bar: the town shows through.
    EXPECT_TRUE(Near(PixelAt(image, kWidth / 2, kHeight / 2), kGround, 4));
  }
  engine::Label& cats = Must(hud_->unitCountLabel());
  EXPECT_TRUE(
      Inside(PixelBox(cats),
             PixelBox(Must(engine::Widget::Find(Must(Must(cats.node().parent()).GetChild(0)))))));
  EXPECT_LE(cats.printedSize().x, cats.width() + 0.5f);
}

TEST_F(UI_StagePictureTest, TitleToastBubbleAndOfflineGoldKeepTheirTextsInsideTheirPanels) {
  hud_->ShowTitleOn("Recipe shop", "New dishes every day", 700);
  hud_->ShowMsg("Thank you for the purchase!", 1, -520);
  hud_->ShowOfflineGold(true);
  hud_->ShowMsgHud("Tap the kitchen to cook!", {0.0f, 0.0f, 0.0f});
  hud_->ShowEnergyIcon({0.0f, 0.0f, 0.0f}, nullptr);
  for (int frame = 0; frame < 10; ++frame) world_.Step(1.0 / 60.0);  // the toast's pop is over
  // No camera here: the pickup is set beside the bubble by hand.
  engine::Node& pickups = Must(hud_->energyIconPool().parent());
  Must(pickups.GetChild(0)).transform().SetLocalPosition({0.0f, -300.0f, 0.0f});
  const engine::Image image = Draw();

  struct Case {
    const char* what;
    engine::Node* panel;
    engine::Node* label;
  };
  engine::Node& title = Must(hud_->titlePanel());
  engine::Node& toast = Must(hud_->toast());
  engine::Node& offline = Must(hud_->offlineGoldWidget());
  engine::Node& bubble = Must(Must(hud_->hudBubble()).GetChild(0));
  const Case cases[] = {{"title", &title, title.GetChild(0)},
                        {"subtitle", &title, title.GetChild(1)},
                        {"toast", &toast, toast.GetChild(0)},
                        {"offline gold", &offline, offline.GetChild(0)},
                        {"bubble", &bubble, bubble.GetChild(0)}};
  for (const Case& c : cases) {
    auto& panel = Must(engine::Widget::Find(Must(c.panel)));
    auto& label = static_cast<engine::Label&>(Must(engine::Widget::Find(Must(c.label))));
    ASSERT_TRUE(label.visible()) << c.what;
    EXPECT_TRUE(Inside(PixelBox(label), PixelBox(panel))) << c.what;
    EXPECT_LE(label.printedSize().x, label.width() + 0.5f) << c.what;
    EXPECT_LE(label.printedSize().y, label.height() + 0.5f) << c.what;
    EXPECT_GT(InkIn(image, PixelBox(label)), 10) << c.what << " shows its text";
  }
  // The pickup's bolt on its soft ball.
  const engine::Vec2 pickup = canvas_->CanvasToScreen(
      {engine::UiRoot::kWidth * 0.5f, engine::UiRoot::kHeight * 0.5f - 300.0f});
  const Color bolt = PixelAt(image, static_cast<int>(pickup.x), static_cast<int>(pickup.y));
  EXPECT_FALSE(Near(bolt, kGround, 10)) << "the pickup shows where it was put";
}

}  // namespace
}  // namespace game::testing
