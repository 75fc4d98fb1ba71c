// The opening of the stage at a fixed 1/60 s: a returning player's logo-only intro and a first
// stage's story, logo and message, with the input off until the intro lets go; and the story
// panels drawn off screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTexture.h"
#include "game/shell/UIManager.h"
#include "game/stage/Control.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/StoryWindow.h"
#include "game/stage/TileField.h"
#include "tests/engine/render/GlTestScene.h"
#include "tests/game/stage/StageFixture.h"
#include "tests/support/InterfacePicture.h"

namespace game::testing {
namespace {

// What the intro asks of the interface, by the frame it asked in.
class IntroHud : public NullStageHud {
 public:
  explicit IntroHud(const int& frame) : frame_(frame) {}

  struct Call {
    int frame;
    std::string what;
    bool operator==(const Call&) const = default;
    friend void PrintTo(const Call& call, std::ostream* out) {
      *out << call.frame << ": " << call.what;
    }
  };
  struct Message {
    int frame;
    std::string text;
    engine::Vec3 at;
  };

  void MainUIOff(bool off, bool hideFirst) override {
    calls.push_back({frame_, off ? (hideFirst ? "hide all" : "hide") : "show"});
  }
  engine::Widget* ShowLogo(bool show) override {
    calls.push_back({frame_, show ? "logo on" : "logo off"});
    if (!logo) logo = &engine::Node::Create("Logo").AddComponent<engine::UiTexture>();
    logo->node().SetActive(show);
    return logo;
  }
  void ShowMsgHud(const std::string& text, const engine::Vec3& at) override {
    messages.push_back({frame_, text, at});
  }
  void ShowWorkMenuOn(WorkPlace& /*work*/) override { ++menus; }

  std::vector<Call> calls;
  std::vector<Message> messages;
  engine::UiTexture* logo = nullptr;
  int menus = 0;

 private:
  const int& frame_;
};

class IntroTest : public StageTest {
 protected:
  // The stage and its controller; the controller's first frame (frame 1) has run.
  Control& Build() {
    hud_ = std::make_shared<IntroHud>(frame_);
    Ports::SetHud(hud_);
    input_.Clear();
    stage_ = &BuildStage();
    UIManager::Instance().CloseAll();
    engine::Node* rig = world().FindWithTag(Control::kTag);
    EXPECT_NE(rig, nullptr);
    control_ = &rig->AddComponent<Control>();
    control_->SetInput(&input_);
    Frame();
    return *control_;
  }
  // One frame, noting the first frame that ended with input on.
  void Frame() {
    ++frame_;
    input_.BeginFrame();
    world().Step(kDt);
    if (inputOn_ == 0 && control_ && control_->IsInputEnabled()) inputOn_ = frame_;
    if (onFrame_) onFrame_();
  }
  void StepTo(int frame) {
    while (frame_ < frame) Frame();
  }
  void TapKitchen() {
    const WorkPlace& kitchen = *stage_->GetWorkAll().front();
    const engine::Vec3 at =
        engine::Camera::main()->WorldToScreenPoint(FieldGrid::CellToWorld(kitchen.data->tile));
    inject_.TouchDown(0, at.x, at.y);
    Frame();
    inject_.TouchUp(0);
    Frame();
  }
  // A returning player: a second workplace, built before the stage loads.
  static void AddSecondWorkplace() {
    DataManager& data = DataManager::Instance();
    data.LoadGameData();
    auto work = std::make_shared<WorkData>(*data.Data().works.front());
    work->id = static_cast<int>(data.Data().works.size());
    work->tile = {1, 0};
    data.Data().works.push_back(work);
  }
  static void PutFoodOnTheCounter() {
    DataManager& data = DataManager::Instance();
    data.LoadGameData();
    data.Data().counterFoods.push_back(std::make_shared<FoodData>());
  }

  int frame_ = 0;
  int inputOn_ = 0;
  std::function<void()> onFrame_;
  std::shared_ptr<IntroHud> hud_;
  engine::Input input_;
  engine::InputInjector inject_{input_};
  Spawn* stage_ = nullptr;
  Control* control_ = nullptr;
};

TEST_F(IntroTest, AReturningPlayerSeesTheLogoForThreeSecondsWhileTheCameraZoomsInForThree) {
  struct Case {
    const char* what;
    void (*setUp)();
  };
  for (const Case c : {Case{"two workplaces", &IntroTest::AddSecondWorkplace},
                       Case{"a food waiting on the counter", &IntroTest::PutFoodOnTheCounter}}) {
    SCOPED_TRACE(c.what);
    c.setUp();
    ASSERT_FALSE(Control::IsFirstRun());
    Control& control = Build();
    EXPECT_EQ(control.storyWindow(), nullptr) << "no story for a returning player";
    const float start = control.startZoom();
    ASSERT_FLOAT_EQ(start, 2.5f);
    // The first step is taken in the controller's first frame.
    EXPECT_NEAR(control.GetZoom(), 4.0f - 0.5f / 60.0f, 1e-5f);

    ASSERT_NE(hud_->logo, nullptr);
    // Indexed by frame.
    std::vector<float> alpha{0.0f, hud_->logo->alpha()};
    std::vector<float> zoom{0.0f, control.GetZoom()};
    onFrame_ = [&] {
      alpha.push_back(hud_->logo->alpha());
      zoom.push_back(control.GetZoom());
    };
    StepTo(90);
    // Nothing reaches the town while the intro runs: no tap, no glide.
    const engine::Vec3 camera = control.GetCamLocalPos();
    control.SetTargetCamPos(FieldGrid::CellToWorld({2, 2}));
    TapKitchen();
    EXPECT_EQ(hud_->menus, 0);
    EXPECT_EQ(control.GetCamLocalPos(), camera);
    StepTo(200);
    for (int frame = 1; frame <= 180; ++frame) {
      ASSERT_NEAR(zoom[static_cast<std::size_t>(frame)], 4.0f - 0.5f * frame / 60.0f, 1e-4f)
          << "frame " << frame;
    }
    onFrame_ = nullptr;
    // (4 - 2.5) / 0.5 = 3 s: the last step lands at frame 180; input is on one frame later.
    EXPECT_GT(zoom[179], start);
    EXPECT_FLOAT_EQ(zoom[180], start);
    EXPECT_EQ(inputOn_, 181);
    // One second in, one at full, one out.
    EXPECT_FLOAT_EQ(alpha[1], 0.0f);
    EXPECT_LT(alpha[60], 1.0f);
    EXPECT_FLOAT_EQ(alpha[61], 1.0f);
    EXPECT_FLOAT_EQ(alpha[121], 1.0f);
    EXPECT_LT(alpha[122], 1.0f);
    EXPECT_GT(alpha[180], 0.0f);
    EXPECT_FLOAT_EQ(alpha[181], 0.0f);
    // The logo's end and the intro's end share frame 181, in either order.
    std::vector<IntroHud::Call> calls = hud_->calls;
    std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
      return a.frame != b.frame ? a.frame < b.frame : a.what < b.what;
    });
    const std::vector<IntroHud::Call> expected{
        {1, "hide all"}, {1, "logo on"}, {181, "logo off"}, {181, "show"}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(hud_->messages.empty());

    TapKitchen();
    EXPECT_EQ(hud_->menus, 1) << "a tap reaches the town once the intro is over";
    frame_ = 0;
    inputOn_ = 0;
    control_ = nullptr;
    UIManager::Instance().CloseAll();
    TearDown();
    SetUp();
  }
}

TEST_F(IntroTest, AFirstStageTellsTheStoryShowsTheLogoAndMessageAndWaitsForTheFirstFood) {
  // The new game: one kitchen and an empty counter.
  ASSERT_TRUE(engine::Localization::Instance().LoadFolder(CATTOWN_ASSETS "/lang"));
  DataManager::Instance().LoadGameData();
  ASSERT_TRUE(Control::IsFirstRun());
  Control& control = Build();
  WorkPlace& kitchen = *stage_->GetWorkAll().front();
  ASSERT_NE(kitchen.root.Get(), nullptr);
  engine::Node* story = control.storyWindow();
  ASSERT_NE(story, nullptr);
  ASSERT_EQ(story->ChildCount(), 3u);
  std::vector<int> shownFrom(3, 0);
  std::vector<int> shownTo(3, 0);
  const auto watchPanels = [&] {
    for (std::size_t i = 0; i < 3; ++i) {
      const bool active = story->GetChild(i)->activeSelf();
      if (active && shownFrom[i] == 0) shownFrom[i] = frame_;
      if (!active && shownFrom[i] != 0 && shownTo[i] == 0) shownTo[i] = frame_;
    }
  };
  float zoomAt599 = 0.0f;
  onFrame_ = [&] {
    watchPanels();
    if (frame_ == 599) zoomAt599 = control.GetZoom();
    // Nothing but the test may put the first food on the counter.
    DataManager::Instance().Data().counterFoods.clear();
  };
  StepTo(900);
  onFrame_ = nullptr;
  // A second of quiet, then each panel for its fade in, two seconds and its fade out.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shownFrom[static_cast<std::size_t>(i)], 61 + 180 * i);
    EXPECT_NEAR(shownTo[static_cast<std::size_t>(i)] - shownFrom[static_cast<std::size_t>(i)], 180,
                2);
  }
  EXPECT_EQ(story->GetChild(2)->activeSelf(), false);
  EXPECT_NE(control.storyWindow(), nullptr) << "the window stays after its panels";
  // (4 - 2.5) / 0.15 = 10 s.
  EXPECT_GT(zoomAt599, control.startZoom());
  EXPECT_FLOAT_EQ(control.GetZoom(), control.startZoom());

  // The logo after the panels, the message three seconds after it, over the first workplace.
  const std::vector<IntroHud::Call> expected{{1, "hide all"}, {601, "logo on"}, {781, "logo off"}};
  EXPECT_EQ(hud_->calls, expected);
  ASSERT_EQ(hud_->messages.size(), 1u);
  EXPECT_EQ(hud_->messages[0].frame, 781);
  EXPECT_EQ(hud_->messages[0].text,
            engine::Localization::Instance().Get(Control::kFirstKitchenKey));
  EXPECT_NE(hud_->messages[0].text, Control::kFirstKitchenKey) << "the key has a text";
  const engine::Vec3 above = kitchen.root->transform().position() + engine::Vec3(0, 1, 0);
  EXPECT_FLOAT_EQ(hud_->messages[0].at.x, above.x);
  EXPECT_FLOAT_EQ(hud_->messages[0].at.y, above.y);
  EXPECT_FLOAT_EQ(hud_->messages[0].at.z, above.z);

  // Long after the zoom, input waits for the first food: no tap, no pinch.
  EXPECT_EQ(inputOn_, 0);
  TapKitchen();
  EXPECT_EQ(hud_->menus, 0);
  inject_.TouchDown(1, 440, 960);
  inject_.TouchDown(2, 640, 960);
  Frame();
  inject_.TouchMove(1, 240, 960);
  inject_.TouchMove(2, 840, 960);
  Frame();
  inject_.TouchUp(1);
  inject_.TouchUp(2);
  Frame();
  EXPECT_FLOAT_EQ(control.GetZoom(), control.startZoom());
  DataManager::Instance().Data().counterFoods.push_back(std::make_shared<FoodData>());
  const int food = frame_;
  StepTo(frame_ + 3);
  EXPECT_GE(inputOn_, food + 1);
  EXPECT_LE(inputOn_, food + 2);
  EXPECT_EQ(hud_->calls.back(), (IntroHud::Call{inputOn_, "show"}));
}

TEST_F(IntroTest, AFirstStageWhereNoCatCanCookLetsGoOfTheInputAfterItsMessageTime) {
  struct Case {
    const char* what;
    bool workplaceGone;
  };
  for (const Case c :
       {Case{"its workplace is not on the field", true}, Case{"its kitchen has no cat", false}}) {
    SCOPED_TRACE(c.what);
    DataManager::Instance().LoadGameData();
    Control& control = Build();
    ASSERT_NE(control.storyWindow(), nullptr);
    WorkPlace& kitchen = *stage_->GetWorkAll().front();
    CatUnit* cat = kitchen.unit;
    // Kept alive for its cat while the stage does without it.
    Spawn::WorkPlaceList kept;
    if (c.workplaceGone) {
      kept = std::move(stage_->GetWorkAll());
      stage_->GetWorkAll().clear();
    } else {
      kitchen.unit = nullptr;
    }
    StepTo(781);
    EXPECT_EQ(hud_->messages.size(), c.workplaceGone ? 0u : 1u) << "a message needs a workplace";
    EXPECT_EQ(hud_->calls.size(), 3u) << "the logo still came and went";
    StepTo(790);
    EXPECT_TRUE(DataManager::Instance().Data().counterFoods.empty());
    EXPECT_EQ(inputOn_, 782) << "nothing would ever cook the dish the intro waits for";
    if (c.workplaceGone) stage_->GetWorkAll() = std::move(kept);
    kitchen.unit = cat;
    frame_ = 0;
    inputOn_ = 0;
    control_ = nullptr;
    UIManager::Instance().CloseAll();
    TearDown();
    SetUp();
  }
}

TEST_F(IntroTest, TheIntroLaysTheDecorOutAroundTheFieldNeverOnIt) {
  hud_ = std::make_shared<IntroHud>(frame_);
  Ports::SetHud(hud_);
  DataManager::Instance().LoadGameData();
  // As the program makes the stage: the rig with its controller, then the director, so the
  // controller's Start runs first and the director's, which sets the field, after it.
  GameManager::Instance().ResourcesLoadObjectWithOriginPos("stage/stage");
  engine::Node* rig = world().FindWithTag(Control::kTag);
  ASSERT_NE(rig, nullptr);
  control_ = &rig->AddComponent<Control>();
  control_->SetInput(&input_);
  Spawn& stage = engine::Node::Create("Spawn").AddComponent<Spawn>();
  Frame();
  const engine::Node* decor = stage.Field().decorRoot();
  ASSERT_NE(decor, nullptr);
  int placed = 0;
  for (std::size_t i = 0; i < decor->ChildCount(); ++i) {
    const engine::Node& copy = *decor->GetChild(i);
    if (!copy.activeSelf()) continue;
    ++placed;
    const GridCell cell = FieldGrid::WorldToCell(copy.transform().position());
    EXPECT_FALSE(stage.Field().IsFieldCell(cell)) << cell.x << ", " << cell.y;
  }
  EXPECT_GT(placed, 20) << "the first frame already shows the decor";
  StartStage(stage);
}

// ---- the story panels as the player sees them ----

class StoryPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    std::string error;
    renderer_ = engine::GlRenderer::OpenOffscreen(kWidth, kHeight, error);
    if (!renderer_) GTEST_SKIP() << "no off-screen GL context here: " << error;
    engine::Screen::SetSize(kWidth, kHeight);
    ASSERT_TRUE(LoadInterfaceArt(true));
  }
  void TearDown() override {
    engine::Localization::ResetInstance();
    engine::AtlasLibrary::ResetInstance();
  }

  engine::Image Draw(const std::string& name) {
    return DrawInterface(world_, *renderer_, engine::Color(40, 60, 90), name);
  }

  engine::World world_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(StoryPictureTest, EachPanelFillsTheScreenWithItsPictureAndItsLine) {
  engine::Node& canvas = engine::Node::Create("UIRoot");
  canvas.AddComponent<engine::UiRoot>();
  StoryWindow::Register(world_.resources());
  engine::Node* story = world_.resources().Instantiate(StoryWindow::kPath, &canvas);
  ASSERT_NE(story, nullptr);
  ASSERT_EQ(story->ChildCount(), 3u);
  const engine::Color background(40, 60, 90);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    for (std::size_t j = 0; j < 3; ++j) story->GetChild(j)->SetActive(i == j);
    const engine::Image image = Draw("story_panel_" + std::to_string(i + 1));
    int town = 0;
    int cream = 0;
    int brown = 0;
    int picture = 0;
    std::vector<bool> hues(64, false);
    for (int y = 0; y < kHeight; y += 2) {
      for (int x = 0; x < kWidth; x += 2) {
        const engine::Color c = render_test::PixelAt(image, x, y);
        town += render_test::Near(c, background, 6) ? 1 : 0;
        // The picture takes the upper part of the screen: count its colours.
        if (y > 380) {
          ++picture;
          hues[static_cast<std::size_t>((c.r / 64) * 16 + (c.g / 64) * 4 + c.b / 64)] = true;
        } else if (y > 80 && y < 240) {
          cream += render_test::Near(c, engine::Color(255, 243, 214), 14) ? 1 : 0;
          brown += c.r < 190 && c.r > c.b + 15 && c.g < 160 ? 1 : 0;
        }
      }
    }
    EXPECT_EQ(town, 0) << "nothing behind the panel shows";
    EXPECT_GT(std::count(hues.begin(), hues.end(), true), 12) << "a picture, not a blank";
    EXPECT_GT(picture, 0);
    EXPECT_GT(cream, 2000) << "the cream card under the line";
    EXPECT_GT(brown, 150) << "the brown letters of the line";
  }
}

}  // namespace
}  // namespace game::testing
