#pragma once
// The whole game started as the program starts it, on the shell tests' fresh data folder, settable
// clock, scripted draws and recording platform services; each frame moves the clock by the step.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

#include "app/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRoot.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/sheets/Entity_Work.h"
#include "game/hud/HudTutorial.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/GameManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/WindowFactories.h"
#include "game/stage/LocalNavMeshBuilder.h"
#include "game/stage/Spawn.h"
#include "game/stage/WorkPlace.h"
#include "tests/app/ScriptedPlayer.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/Must.h"

namespace app::testing {

class WholeGameTest : public game::testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GameSetupOptions options{CATTOWN_ASSETS, CATTOWN_ATLAS_DIR, "http://127.0.0.1:9", nullptr,
                             [this] { loadFailed_ = true; }};
    ASSERT_TRUE(SetUpGame(world(), options));
  }
  void TearDown() override {
    engine::Input::Instance().Clear();
    TearDownGame();
    ForgetProcess();
    ShellTest::TearDown();
  }

  // What lives as long as the program does goes with it: the window manager would otherwise
  // still hold the windows of the world before (open ones among them).
  static void ForgetProcess() {
    game::WindowFactories::Clear();
    game::UIManager::ResetInstance();
  }

  // The program quits (the player data is saved as at a quit) and starts again on the same data
  // folder and clock.
  void Restart() {
    world().SendApplicationQuit();
    TearDownGame();
    world_.reset();
    ResetShared();
    ForgetProcess();
    world_.emplace();
    GameSetupOptions options{CATTOWN_ASSETS, CATTOWN_ATLAS_DIR, "http://127.0.0.1:9", nullptr,
                             [this] { loadFailed_ = true; }};
    ASSERT_TRUE(SetUpGame(world(), options));
  }

  // Frames as the program's loop makes them: the touches of the frame, the step, the layout the
  // drawing makes; the clock moves with them.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(kDt);
      engine::Input::Instance().BeginFrame();
      world().Step(kDt);
      if (engine::Node* canvas = game::GameManager::Instance().GetRootUI())
        if (auto* root = canvas->GetComponent<engine::UiRoot>()) root->Layout();
      if (game::Spawn* stage = game::Spawn::Instance(); stage && !stage->IsStarted())
        if (game::LocalNavMeshBuilder* mesh = stage->NavMesh()) mesh->WaitForBake();
    }
  }

  // Plays until the stage scene has started its town and its HUD, at most the frames given.
  bool PlayUntilTown(int frames) {
    for (int i = 0; i < frames; ++i) {
      Play(1);
      const game::Spawn* stage = game::Spawn::Instance();
      if (stage && stage->IsStarted() && game::UI_Stage::Instance() &&
          world().scenes().ActiveScene().name() == game::GameManager::kStageSceneName)
        return true;
    }
    return false;
  }

  // Frames until the condition holds, at most the frames given.
  template <typename Done> bool PlayUntil(Done done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Play(1);
    return done();
  }

  // A town past its first steps: the guide finished, the opening over. What the player earned
  // meanwhile is given while the opening plays, so the interface shows it when it comes back.
  void StartTown(const std::function<void()>& earned = {}) {
    ASSERT_TRUE(PlayUntilTown(60 * 60)) << "the stage never started";
    FinishGuide();
    if (earned) earned();
    // A new town opens with its story, which ends with the first dish.
    ASSERT_TRUE(PlayUntil(
        [] {
          const game::UI_Stage* hud = game::UI_Stage::Instance();
          return hud && !hud->IsMainUIOff() && game::UIManager::Instance().OpenCount() == 0;
        },
        90 * 60))
        << "the interface never came back after the opening";
    Play(60);
  }

  // A workplace of the sheet's row, built on a free cell as a player who saved for it would have
  // it: the gold it took is given for it. Fails the test when none can be built.
  static game::WorkPlace& BuildWork(int row) {
    game::Spawn& stage = game::testing::Must(game::Spawn::Instance());
    game::DataManager& data = game::DataManager::Instance();
    const game::BigNumber gold = data.Data().gold;
    data.Data().gold = game::BigNumber(1.0f, 60);
    const std::vector<game::GridCell> free = stage.ShowGridOn();
    stage.ShowGridOff();
    const auto& sheetRow =
        game::testing::Must(game::AssetManager::Instance().Find<game::Entity_Work>(row));
    game::WorkPlace* work = free.empty() ? nullptr : stage.AddWork(sheetRow, free.back());
    data.Data().gold = gold;
    return game::testing::Must(work);
  }

  // The root of an open window; none while it is closed.
  static engine::Node* WindowRoot(game::UIId id) {
    if (!game::UIManager::Instance().IsOpen(id)) return nullptr;
    const game::UIData* window = game::UIManager::Instance().Find(id);
    return window ? window->root.Get() : nullptr;
  }

  // Buttons shown under root whose middle a touch cannot reach, for the test's message: something
  // else lies over them there (a click goes to the widget pressed, never to its parents). Rows
  // a list has scrolled out of its window are not for touching.
  static std::string CoveredButtons(engine::Node* root) {
    std::string covered;
    engine::Node* canvasNode = game::GameManager::Instance().GetRootUI();
    engine::UiRoot* canvas = canvasNode ? canvasNode->GetComponent<engine::UiRoot>() : nullptr;
    std::vector<engine::Node*> open{root};
    while (root && canvas && !open.empty()) {
      engine::Node* node = open.back();
      open.pop_back();
      if (!node->activeInHierarchy()) continue;
      for (std::size_t i = 0; i < node->ChildCount(); ++i) open.push_back(node->GetChild(i));
      const auto* button = node->GetComponent<engine::Button>();
      engine::Widget* widget = engine::Widget::Find(*node);
      if (!button || !button->isActiveAndEnabled() || !button->interactable() || !widget ||
          !widget->receivesPointer())
        continue;
      engine::Vec2 corners[4];
      widget->PixelCorners(corners);
      const engine::Vec2 middle = (corners[0] + corners[2]) * 0.5f;
      bool clipped = false;
      for (const engine::Node* up = node->parent(); up; up = up->parent())
        if (const auto* view = up->GetComponent<engine::Panel>();
            view && view->clipping() && !view->ContainsPixel(middle))
          clipped = true;
      if (clipped) continue;
      const engine::Widget* top = canvas->WidgetAt(middle);
      if (!top || &top->node() != node)
        covered += " " + node->Name() + " (under " + (top ? top->node().Name() : "nothing") + ")";
    }
    return covered;
  }

  // A tap on what the node shows and the frames the game takes to answer it; false when the
  // node is missing, hidden or shows nothing to touch.
  bool Tap(engine::Node* node, const std::string& what, int framesAfter = 30) {
    if (!node || !node->activeInHierarchy() || !player_.TapWidget(*node, what)) return false;
    Play(framesAfter);
    return true;
  }
  // A tap on the node at path under root (see engine::Node::Find).
  bool Tap(engine::Node* root, const std::string& path, const std::string& what,
           int framesAfter = 30) {
    return root && Tap(root->Find(path), what, framesAfter);
  }
  // A tap where the main camera shows a point of the town.
  bool TapWorld(const engine::Vec3& at, const std::string& what, int framesAfter = 30) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec3 pixel = camera->WorldToScreenPoint(at);
    player_.TapPixel({pixel.x, pixel.y}, what);
    Play(framesAfter);
    return true;
  }

  // Every guide step finished, as for a player who has long left the first steps behind, so the
  // paw leads nowhere and takes no window's touches.
  static void FinishGuide() {
    game::UI_Stage* hud = game::UI_Stage::Instance();
    if (!hud) return;
    constexpr int kLastStep = 11;
    for (int step = 0; step <= kLastStep; ++step) hud->tutorial().FinishTutorial(step);
    hud->tutorial().ShowGuideOff();
    hud->tutorial().NewbieGuideOff();
  }

  // The next frame as the desktop window shows it (the world, the interface, the models standing
  // on the windows); empty where no off-screen drawing can be had.
  engine::Image DrawFrame() {
    if (!renderer_) {
      std::string error;
      renderer_ = engine::GlRenderer::OpenOffscreen(engine::Screen::Width(),
                                                    engine::Screen::Height(), error);
      if (!renderer_) return {};
    }
    engine::GlRenderer* gl = renderer_.get();
    world().SetRenderCallback([gl] {
      engine::DrawList2D list;
      gl->BeginFrame(engine::Color(250, 240, 222, 255));
      gl->RenderWorld();
      engine::UiSystem::BuildDrawList(list);
      gl->Draw2D(list);
      gl->RenderOverInterface();
      gl->EndFrame();
    });
    Play(1);
    world().SetRenderCallback({});
    return gl->ReadFrame();
  }
  // With CATTOWN_PICTURES set: the next frame written to name.png, to look at.
  void Picture(const std::string& name) {
    const char* folder = std::getenv("CATTOWN_PICTURES");
    if (!folder) return;
    const engine::Image frame = DrawFrame();
    if (frame.width > 0) engine::Png::Write(std::string(folder) + "/" + name + ".png", frame);
  }

  bool loadFailed_ = false;
  std::unique_ptr<engine::GlRenderer> renderer_;
  ScriptedPlayer player_{[this] { Play(1); }};
};

}  // namespace app::testing
