// The camera and touch controller on the real stage: drags and pinches with injected touches at a
// fixed 1/60 s against worked values, taps routed to the workplace menu, the hire, tappable
// objects and nothing over the interface, the long press, the back key and the decor refresh.
#include "game/stage/Control.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "game/shell/InterfaceCamera.h"
#include "game/shell/ScreenShooter.h"
#include "game/shell/UIManager.h"
#include "game/stage/EventObject.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/TileField.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {
namespace {

class ControlHud : public NullStageHud {
 public:
  void ShowWorkMenuOn(WorkPlace& work) override { menus.push_back(&work); }
  void CastingMagicEfOn(const engine::Vec3& at) override { ringsOn.push_back(at); }
  void CastingMagicEfContinue(float fill) override { fills.push_back(fill); }
  void CastingMagicEfOff() override { ++ringsOff; }
  std::vector<WorkPlace*> menus;
  std::vector<engine::Vec3> ringsOn;
  std::vector<float> fills;
  int ringsOff = 0;
};

class ControlTest : public StageTest {
 protected:
  // The stage at a screen of that size and the controller started.
  Control& Build(int width = 1080, int height = 1920) {
    engine::Screen::SetSize(width, height);
    input_.Clear();
    hud_ = std::make_shared<ControlHud>();
    Ports::SetHud(hud_);
    stage_ = &BuildStage();
    UIManager::Instance().CloseAll();
    engine::Node* rig = world().FindWithTag(Control::kTag);
    EXPECT_NE(rig, nullptr);
    control_ = &rig->AddComponent<Control>();
    control_->SetInput(&input_);
    Frame();
    EXPECT_EQ(Control::Find(), control_);
    PassIntro();
    return *control_;
  }

  // Steps through the opening sequence, whichever the player gets, until input is on. Cats do not
  // cook here (no clips), so a first stage's wait for its first dish is given one once its story,
  // logo and message (13 s) are over.
  void PassIntro() {
    constexpr int kStory = 13 * 60;
    constexpr int kLongest = 20 * 60;
    for (int frame = 0; frame < kLongest && !control_->IsInputEnabled(); ++frame) {
      if (frame == kStory) {
        auto& counter = DataManager::Instance().Data().counterFoods;
        if (counter.empty()) counter.push_back(std::make_shared<FoodData>());
      }
      Frame();
    }
    ASSERT_TRUE(control_->IsInputEnabled()) << "the intro never let go of the input";
    UIManager::Instance().CloseAll();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      input_.BeginFrame();
      world().Step(kDt);
    }
  }

  // Where a world point shows on the screen.
  engine::Vec2 OnScreen(const engine::Vec3& world) const {
    const engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(world);
    return {at.x, at.y};
  }
  void Tap(engine::Vec2 at, int holdFrames = 1) {
    inject_.TouchDown(0, at.x, at.y);
    Frame(holdFrames);
    inject_.TouchUp(0);
    Frame();
  }
  // A fresh world for the next case of a table.
  void NextCase() {
    UIManager::Instance().CloseAll();
    TearDown();
    SetUp();
  }
  WorkPlace& Kitchen() { return *stage_->GetWorkAll().front(); }
  engine::Vec2 KitchenOnScreen() { return OnScreen(FieldGrid::CellToWorld(Kitchen().data->tile)); }

  std::shared_ptr<ControlHud> hud_ = std::make_shared<ControlHud>();
  engine::Input input_;
  engine::InputInjector inject_{input_};
  Spawn* stage_ = nullptr;
  Control* control_ = nullptr;
};

TEST_F(ControlTest, DragMovesTheTargetAtTheSamePixelSpeedOnBothAxesOnTallAndWideScreens) {
  struct Case {
    int width;
    int height;
  };
  for (const Case screen : {Case{1080, 1920}, Case{1440, 1920}}) {
    SCOPED_TRACE(screen.width);
    Control& control = Build(screen.width, screen.height);
    const auto w = static_cast<float>(screen.width);
    // 3 units per screen width, times the view scale; vertical pixels count the same as horizontal.
    const float perPixel = 3.0f * Control::kViewScale / w;
    const engine::Vec3 start = control.GetCamLocalPos();
    inject_.TouchDown(0, 500, 900);
    Frame();
    inject_.TouchMove(0, 560, 940);
    Frame();
    const engine::Vec3 target = control.camTargetPos() - start;
    EXPECT_NEAR(target.x, -60.0f * perPixel, 1e-4f);
    EXPECT_NEAR(target.z, -40.0f * perPixel, 1e-4f);
    EXPECT_FLOAT_EQ(target.y, 0.0f);
    // The press set the glide speed to 14: one frame covers 14/60 of the way.
    EXPECT_NEAR(control.GetCamLocalPos().x - start.x, target.x * 14.0f / 60.0f, 1e-4f);
    inject_.TouchUp(0);
    Frame();
    NextCase();
  }
}

TEST_F(ControlTest, DragIsClampedToTheMapLevelAndReleasingADragSelectsNothing) {
  Control& control = Build();
  const float limit = static_cast<float>(DataManager::Instance().Work().GetMapLevel()) + 3.0f;
  inject_.TouchDown(0, 1000, 1800);
  Frame();
  inject_.TouchMove(0, 10, 10);
  Frame();
  EXPECT_FLOAT_EQ(control.camTargetPos().x, limit);
  EXPECT_FLOAT_EQ(control.camTargetPos().z, limit);
  inject_.TouchUp(0);
  Frame();
  inject_.TouchDown(0, 10, 10);
  Frame();
  inject_.TouchMove(0, 1070, 1910);
  Frame();
  EXPECT_FLOAT_EQ(control.camTargetPos().x, -limit);
  EXPECT_FLOAT_EQ(control.camTargetPos().z, -limit);
  EXPECT_GE(hud_->ringsOff, 1) << "the long-press ring stops once the finger drags";
  inject_.TouchUp(0);
  Frame(240);
  EXPECT_TRUE(hud_->menus.empty());
  EXPECT_NEAR(control.GetCamLocalPos().x, -limit, 0.05f) << "the camera glides to its target";
}

TEST_F(ControlTest, PinchZoomsByTheChangeOfFingerDistanceWithinItsLimits) {
  Control& control = Build();
  const engine::Vec3 start = control.camTargetPos();
  EXPECT_FLOAT_EQ(control.startZoom(), 2.5f);
  EXPECT_FLOAT_EQ(control.minZoom(), 2.1f);
  EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize(), 2.5f * Control::kViewScale);
  inject_.TouchDown(1, 440, 960);
  inject_.TouchDown(2, 640, 960);
  Frame();
  // Spread by 30 pixels: 30 x 1/60 x 0.2 = 0.1 closer.
  inject_.TouchMove(1, 425, 960);
  inject_.TouchMove(2, 655, 960);
  Frame();
  EXPECT_NEAR(control.GetZoom(), 2.4f, 1e-4f);
  inject_.TouchMove(1, 0, 960);
  inject_.TouchMove(2, 1080, 960);
  Frame();
  EXPECT_FLOAT_EQ(control.GetZoom(), 2.1f);
  for (int step = 0; step < 3; ++step) {
    inject_.TouchMove(1, 530, 960);
    inject_.TouchMove(2, 550, 960);
    Frame();
    inject_.TouchMove(1, 0, 960);
    inject_.TouchMove(2, 1080, 960);
    Frame();
  }
  inject_.TouchMove(1, 530, 960);
  inject_.TouchMove(2, 550, 960);
  Frame();
  EXPECT_FLOAT_EQ(control.GetZoom(), Control::kMaxZoom);

  // The finger left on the screen does not drag until every finger has been lifted once.
  inject_.TouchUp(2);
  Frame(2);
  inject_.TouchMove(1, 100, 100);
  Frame();
  EXPECT_EQ(control.camTargetPos(), start);
  inject_.TouchUp(1);
  Frame(2);
  Tap(KitchenOnScreen());
  EXPECT_EQ(hud_->menus.size(), 1u) << "the next press is a tap again";
}

TEST_F(ControlTest, TwoFingersDoNothingWithAWindowOpenOrInputOff) {
  struct Case {
    const char* what;
    bool window;
    bool disabled;
    bool introRunning;
  };
  for (const Case c :
       {Case{"window open", true, false, false}, Case{"input disabled", false, true, false},
        Case{"intro running", false, false, true}}) {
    SCOPED_TRACE(c.what);
    Control& control = Build();
    control.SetTargetCamPos(engine::Vec3(1.0f, 0.0f, 0.0f));
    if (c.window) UIManager::Instance().OpenQuit();
    InterfaceCamera::DisableInput(c.disabled);
    control.SetInputEnabled(!c.introRunning);
    const engine::Vec3 before = control.GetCamLocalPos();
    inject_.TouchDown(1, 440, 960);
    inject_.TouchDown(2, 640, 960);
    Frame();
    inject_.TouchMove(1, 340, 960);
    inject_.TouchMove(2, 740, 960);
    Frame();
    EXPECT_FLOAT_EQ(control.GetZoom(), 2.5f);
    if (c.window) {
      EXPECT_EQ(control.GetCamLocalPos(), before) << "no glide in those frames";
    }
    InterfaceCamera::DisableInput(false);
    NextCase();
  }
}

TEST_F(ControlTest, TapsOpenTheMenuHireATappableActsAndTheInterfaceTakesItsOwn) {
  Build();
  WorkPlace& kitchen = Kitchen();
  ASSERT_NE(kitchen.unit, nullptr);
  Tap(KitchenOnScreen());
  ASSERT_EQ(hud_->menus.size(), 1u);
  EXPECT_EQ(hud_->menus.front(), &kitchen);
  EXPECT_EQ(control_->selectedWork(), &kitchen);
  ASSERT_EQ(hud_->ringsOn.size(), 1u) << "the long-press ring starts at the press";

  // A workplace that needs a cat and has none hires one instead of opening its menu.
  const std::size_t cats = stage_->GetUnits().size();
  kitchen.unit = nullptr;
  Tap(KitchenOnScreen());
  EXPECT_EQ(stage_->GetUnits().size(), cats + 1);
  EXPECT_NE(kitchen.unit, nullptr);
  EXPECT_EQ(hud_->menus.size(), 1u);
  // The hire shows its own window; the next release would only close it.
  UIManager::Instance().CloseAll();

  // A tappable object runs its action on the press; its release selects nothing.
  const engine::Vec3 spot = FieldGrid::CellToWorld({1, -1}, 0.5f);
  engine::Node& balloon = engine::Node::Create("balloon");
  balloon.SetLayer(Layers::kObject);
  balloon.transform().SetPosition(spot);
  balloon.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(1.0f));
  int tapped = 0;
  balloon.AddComponent<EventObject>().SetEvent([&tapped] { ++tapped; });
  Frame();
  Tap(OnScreen(spot));
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(control_->selectedWork(), nullptr);

  // Over a widget of the interface the town hears nothing.
  engine::Node& canvas = engine::Node::Create("UIRoot");
  canvas.SetLayer(Layers::kGui);
  canvas.AddComponent<engine::UiRoot>();
  engine::Node& panel = engine::Node::Create("panel", &canvas);
  engine::Widget& widget = panel.AddComponent<engine::Widget>();
  widget.SetSize({8000.0f, 8000.0f});
  widget.SetReceivesPointer(true);
  Frame();
  Tap(KitchenOnScreen());
  Tap(OnScreen(spot));
  EXPECT_EQ(hud_->menus.size(), 1u);
  EXPECT_EQ(tapped, 1);
}

TEST_F(ControlTest, HoldingStillLongerThanTheLongPressTakesAPhotoInsteadOfATap) {
  Build();
  // 40 frames (0.67 s) is a tap; 45 frames (0.75 s) is a photo.
  Tap(KitchenOnScreen(), 40);
  EXPECT_EQ(hud_->menus.size(), 1u);
  ASSERT_FALSE(hud_->fills.empty());
  EXPECT_LT(hud_->fills.back(), 1.0f);
  EXPECT_EQ(ScreenShooter::Instance().LastShot().width, 0);

  UIManager::Instance().CloseAll();
  Tap(KitchenOnScreen(), 45);
  Frame();
  EXPECT_EQ(hud_->menus.size(), 1u);
  EXPECT_GE(hud_->fills.back(), 1.0f);
  EXPECT_GT(ScreenShooter::Instance().LastShot().width, 0);
}

TEST_F(ControlTest, TheBackKeyClosesTheLastWindowElseAsksToQuitAndNeverTaps) {
  Build();
  // The pointer rests over the kitchen: a back press must not tap it.
  const engine::Vec2 kitchen = KitchenOnScreen();
  input_.Push({engine::InputEvent::Kind::PointerMove, 0, kitchen});
  Frame();
  inject_.Back();
  Frame(2);
  EXPECT_TRUE(UIManager::Instance().IsOpen(UIId::Quit));
  EXPECT_TRUE(hud_->menus.empty());
  EXPECT_TRUE(hud_->ringsOn.empty()) << "no ray and no ring for a key";
  EXPECT_EQ(control_->selectedWork(), nullptr);

  inject_.Back();
  Frame(2);
  EXPECT_EQ(UIManager::Instance().OpenCount(), 0) << "the second press closes the question";
  EXPECT_TRUE(hud_->menus.empty());
}

TEST_F(ControlTest, TheDecorIsLaidOutAgainOnlyAfterTheCameraMovedMoreThanRootThree) {
  Control& control = Build();
  engine::Node* decor = stage_->Field().decorRoot();
  ASSERT_NE(decor, nullptr);
  ASSERT_GT(decor->ChildCount(), 0u);
  // The band's nearest edge moves with the cell it is laid around.
  const auto decorEdge = [&] {
    float edge = 1e9f;
    for (std::size_t i = 0; i < decor->ChildCount(); ++i) {
      const engine::Node& copy = *decor->GetChild(i);
      if (copy.activeSelf()) edge = std::min(edge, copy.transform().position().x);
    }
    return edge;
  };
  const float start = decorEdge();
  const engine::Vec3 from = control.GetCamLocalPos();
  const engine::Transform& rig = *engine::Camera::main()->node().transform().parent();
  // 1.7 units across the screen: under the root of 3, so the decor stays.
  control.SetTargetCamPos(rig.TransformDirection(from + engine::Vec3(1.7f, 0.0f, 0.0f)));
  Frame(240);
  EXPECT_NEAR(control.GetCamLocalPos().x - from.x, 1.7f, 1e-3f);
  EXPECT_EQ(decorEdge(), start);
  control.SetTargetCamPos(rig.TransformDirection(from + engine::Vec3(3.0f, 0.0f, 0.0f)));
  Frame(240);
  EXPECT_NE(decorEdge(), start);
}

TEST_F(ControlTest, AWorldPointAsOffsetAndAFollowedObjectEndUpInTheMiddleOfTheScreen) {
  Control& control = Build();
  const engine::Vec2 middle(540.0f, 960.0f);
  const engine::Vec3 point = FieldGrid::CellToWorld({2, -1});
  control.SetTargetCamPos(point);
  Frame(240);
  EXPECT_LT(glm::distance(OnScreen(point), middle), 1.0f);

  engine::Node& cat = engine::Node::Create("cat");
  cat.transform().SetPosition(FieldGrid::CellToWorld({-1, 1}));
  int done = 0;
  control.LookAtModeOn(cat, [&done] { ++done; });
  Frame(120);
  cat.transform().SetPosition(FieldGrid::CellToWorld({0, 2}));
  Frame(240);
  EXPECT_LT(glm::distance(OnScreen(cat.transform().position()), middle), 1.0f);
  EXPECT_EQ(done, 0);
  // A drag ends the follow; its end runs once.
  inject_.TouchDown(0, 500, 900);
  Frame();
  inject_.TouchMove(0, 700, 900);
  Frame(3);
  EXPECT_FALSE(control.IsLookAtMode());
  EXPECT_EQ(done, 1);
  inject_.TouchUp(0);
  Frame(2);
  EXPECT_EQ(done, 1);
}

TEST_F(ControlTest, InMoveModeATapSelectsAWorkplaceAndTheNextEmptyCellTakesItAndItsCat) {
  Control& control = Build();
  int grids = 0;
  control.buildHooks().showGridOn = [&grids] { ++grids; };
  WorkPlace& kitchen = Kitchen();
  GridCell empty = kitchen.data->tile;
  for (const GridCell cell : DataManager::Instance().Work().GetBuildCells()) {
    if (!stage_->FindWork(cell)) empty = cell;
  }
  ASSERT_FALSE(empty == kitchen.data->tile);
  control.MoveModeOn();
  EXPECT_EQ(grids, 1);
  Tap(KitchenOnScreen());
  EXPECT_EQ(control.selectedWork(), &kitchen);
  EXPECT_TRUE(hud_->menus.empty()) << "no menu in move mode";

  Tap(OnScreen(FieldGrid::CellToWorld(empty)));
  EXPECT_EQ(kitchen.data->tile, empty);
  EXPECT_EQ(kitchen.root->transform().position(), FieldGrid::CellToWorld(empty));
  EXPECT_EQ(stage_->FindWork(empty), &kitchen);
  EXPECT_EQ(grids, 2) << "the free cells are shown again";
  ASSERT_NE(kitchen.unit, nullptr);
  const engine::Vec3 cat = kitchen.unit->root->transform().position();
  EXPECT_LT(glm::distance(engine::Vec2(cat.x, cat.z), engine::Vec2(empty.x * 1.5f, empty.y * 1.5f)),
            1.5f);
  control.Deselect();
  EXPECT_EQ(control.selectedWork(), &kitchen) << "move mode keeps the selection";
  control.MoveModeOff();
  control.Deselect();
  EXPECT_EQ(control.selectedWork(), nullptr);
}

}  // namespace
}  // namespace game::testing
