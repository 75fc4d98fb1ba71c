#pragma once
// What the interface components' tests stand on: the shell's test ground (settable clock,
// scripted draws, a 1080 x 1920 screen, frames of a fixed 1/60 s) with a canvas of its own input,
// and the common atlas as the build made it.
#include <string>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/Must.h"

namespace game::testing {

class HudTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::AtlasLibrary::Instance().Load(CATTOWN_ATLAS_DIR, {"common"});
    canvas_ = &engine::Node::Create("canvas");
    root_ = &canvas_->AddComponent<engine::UiRoot>();
    root_->SetInput(&input_);
  }
  void TearDown() override {
    ShellTest::TearDown();
    engine::AtlasLibrary::ResetInstance();
  }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      input_.BeginFrame();
      world().Step(kDt);
    }
  }

  // A widget of type T centred at (x, y) of its parent (the canvas's lower left at the top).
  template <typename T = engine::Widget> T& Make(engine::Node* parent, float x, float y,
                                                 float width, float height,
                                                 const std::string& name = "widget") {
    engine::Node& node = engine::Node::Create(name, parent ? parent : canvas_);
    node.transform().SetLocalPosition({x, y, 0.0f});
    T& widget = node.template AddComponent<T>();
    widget.SetSize({width, height});
    return widget;
  }

  engine::Input input_;
  engine::InputInjector inject_{input_};
  engine::Node* canvas_ = nullptr;
  engine::UiRoot* root_ = nullptr;
};

}  // namespace game::testing
