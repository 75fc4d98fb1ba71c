#pragma once
// A canvas on a 1080 x 1920 screen (one pixel per canvas unit), its own input, and frames of a
// fixed 1/60 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/FakeTextCache.h"

class UiFixture : public testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  UiFixture() {
    engine::Screen::SetSize(1080, 1920);
    root_.SetInput(&input_);
  }
  ~UiFixture() override { engine::Screen::SetSize(540, 960); }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      input_.BeginFrame();
      world_.Step(kDt);
    }
  }

  // A widget of type T centred at (x, y) of its parent (the canvas's lower left at the top).
  template <typename T = engine::Widget> T& Make(engine::Node* parent, float x, float y,
                                                 float width, float height, int depth = 0,
                                                 const std::string& name = "widget") {
    engine::Node& node = engine::Node::Create(name, parent ? parent : &canvas_);
    node.transform().SetLocalPosition({x, y, 0.0f});
    T& widget = node.template AddComponent<T>();
    widget.SetSize({width, height});
    widget.SetDepth(depth);
    return widget;
  }

  engine::DrawList2D Draw() {
    engine::DrawList2D list;
    root_.BuildDrawList(list);
    return list;
  }

  engine::World world_;
  engine::Input input_;
  engine::InputInjector inject_{input_};
  engine::Node& canvas_ = engine::Node::Create("canvas");
  engine::UiRoot& root_ = canvas_.AddComponent<engine::UiRoot>();
};
