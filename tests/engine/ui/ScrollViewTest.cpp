#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Node;
using engine::ScrollView;

// A vertical list of ten rows of 200 in a clipped view 800 high, its first row at the top; each row
// is a button counting its clicks.
class ScrollViewTest : public UiFixture {
 protected:
  ScrollViewTest() {
    auto& view = Make<engine::Panel>(nullptr, 540, 960, 600, 800, 0, "list");
    view.SetClipping(true);
    view.SetReceivesPointer(true);
    scroll_ = &view.node().AddComponent<ScrollView>();
    content_ = &Node::Create("content", &view.node());
    content_->transform().SetLocalPosition({0, kTop, 0});
    auto& grid = content_->AddComponent<engine::Grid>();
    grid.cellSize = {600, 200};
    grid.maxPerLine = 1;
    for (int i = 0; i < 10; ++i) {
      auto& row = Make(content_, 0, 0, 600, 200, 1, "row");
      row.SetReceivesPointer(true);
      row.node().AddComponent<engine::Button>().onClick.Add([this] { ++clicks_; });
    }
    grid.Reposition();
    scroll_->onContentMoved.Add([this] { ++moves_; });
  }

  float ContentY() const { return content_->transform().localPosition().y; }

  // Presses at the middle of the view and moves by step each frame for the given frames.
  void Drag(float step, int frames, bool release = true) {
    float y = 960;
    inject_.TouchDown(0, 540, y);
    Frame();
    for (int i = 0; i < frames; ++i) {
      y += step;
      inject_.TouchMove(0, 540, y);
      Frame();
    }
    if (release) {
      inject_.TouchUp(0);
      Frame();
    }
  }

  static constexpr float kTop = 300.0f;      // the first row's top on the view's top
  static constexpr float kBottom = 1500.0f;  // the last row's bottom on the view's bottom
  ScrollView* scroll_ = nullptr;
  Node* content_ = nullptr;
  int clicks_ = 0;
  int moves_ = 0;
};

TEST_F(ScrollViewTest, ADragOverAButtonScrollsWithNoClickAndThenCoastsToAStop) {
  Drag(25, 8, false);
  EXPECT_FLOAT_EQ(ContentY(), kTop + 200) << "the content follows the finger, threshold included";
  EXPECT_TRUE(scroll_->isDragging());
  inject_.TouchUp(0);
  Frame();
  EXPECT_EQ(clicks_, 0);
  EXPECT_GT(scroll_->velocity().y, 1000.0f);

  // Coasting: it keeps going the same way, ever slower, and stops within the list.
  std::vector<float> steps;
  float before = ContentY();
  for (int frame = 0; frame < 600 && scroll_->isMoving(); ++frame) {
    Frame();
    steps.push_back(ContentY() - before);
    before = ContentY();
  }
  EXPECT_FALSE(scroll_->isMoving());
  ASSERT_GT(steps.size(), 10u);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]);
  EXPECT_GT(ContentY(), kTop + 700);  // 1500 units/s kept 13.5% a second: about 750 more
  EXPECT_LT(ContentY(), kBottom);
  EXPECT_GT(moves_, 10);
}

TEST_F(ScrollViewTest, PulledPastTheStartItSpringsBackAndStopsThere) {
  Drag(-20, 10);  // pulls the list down, 200 past its start
  const float pulled = ContentY();
  EXPECT_LT(pulled, kTop - 50);
  EXPECT_GT(pulled, kTop - 200) << "past the end the content follows only part of the way";
  std::vector<float> path;
  for (int frame = 0; frame < 120; ++frame) {
    Frame();
    path.push_back(ContentY());
  }
  for (float y : path) EXPECT_LE(y, kTop);  // never overshoots the start
  EXPECT_FLOAT_EQ(path.back(), kTop);
  EXPECT_FLOAT_EQ(path[30], kTop) << "back within half a second";
  EXPECT_FALSE(scroll_->isMoving());
}

TEST_F(ScrollViewTest, AFlingPastTheEndComesBackToTheEnd) {
  scroll_->SetDragAmount(0, 1);
  EXPECT_FLOAT_EQ(ContentY(), kBottom);
  Drag(60, 5);
  Frame(180);
  EXPECT_FLOAT_EQ(ContentY(), kBottom);
}

TEST_F(ScrollViewTest, DragAmountsAndScrollToPlaceTheContent) {
  scroll_->SetDragAmount(0, 0.5f);
  EXPECT_FLOAT_EQ(ContentY(), (kTop + kBottom) / 2);
  scroll_->ScrollTo({0, 700}, false);
  EXPECT_FLOAT_EQ(ContentY(), 700);
  moves_ = 0;
  scroll_->ScrollTo({0, 1100});
  Frame(60);
  EXPECT_FLOAT_EQ(ContentY(), 1100);
  EXPECT_GT(moves_, 1);
  // A row scrolled out of the view (the fourth, above its top at 1360) takes no touches.
  EXPECT_EQ(root_.WidgetAt({540, 1410}), nullptr);
  EXPECT_EQ(root_.WidgetAt({540, 1340}), content_->GetChild(4)->GetComponent<engine::Widget>());
}

TEST_F(ScrollViewTest, ATapOnARowIsStillAClick) {
  inject_.TouchDown(0, 540, 960);
  Frame();
  inject_.TouchUp(0);
  Frame();
  EXPECT_EQ(clicks_, 1);
  EXPECT_FLOAT_EQ(ContentY(), kTop);
}

TEST_F(ScrollViewTest, AHorizontalViewUsesTheContentWidgetAsItsExtent) {
  auto& view = Make<engine::Panel>(nullptr, 540, 1700, 400, 100, 0, "strip");
  view.SetReceivesPointer(true);
  auto& strip = view.node().AddComponent<ScrollView>();
  strip.SetMovement(ScrollView::Movement::Horizontal);
  auto& extent = Make(&view.node(), -200, 0, 1000, 100, 0, "cards");
  extent.SetPivot({0.0f, 0.5f});
  auto x = [&] { return extent.node().transform().localPosition().x; };

  strip.SetDragAmount(1, 0);
  EXPECT_FLOAT_EQ(x(), -800);
  strip.SetDragAmount(0, 0);
  inject_.TouchDown(0, 540, 1700);
  Frame();
  inject_.TouchMove(0, 240, 1700);
  Frame(20);  // held still: no throw
  inject_.TouchUp(0);
  Frame();
  EXPECT_FLOAT_EQ(x(), -500);
  EXPECT_EQ(strip.velocity(), engine::Vec2(0.0f));
  EXPECT_FLOAT_EQ(ContentY(), kTop) << "the list below did not move";

  // Shorter than the view, it rests at the left edge.
  extent.SetSize({300, 100});
  Frame(60);
  EXPECT_FLOAT_EQ(x(), -200);
}

}  // namespace
