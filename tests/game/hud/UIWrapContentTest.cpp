#include "game/hud/UIWrapContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/hud/HudFixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::ScrollView;

// A list of rows of 100 in a clipped view 600 x 800 at the canvas's centre. Every fill is
// recorded per row; a row holding a data index outside the list hides itself, as the screens'
// callbacks do.
class UIWrapContentTest : public HudTest {
 protected:
  void Build(int rows, ScrollView::Movement movement = ScrollView::Movement::Vertical,
             float viewWidth = 600, float viewHeight = 800) {
    auto& view = Make<engine::Panel>(nullptr, 540, 960, viewWidth, viewHeight, "list");
    view.SetClipping(true);
    view.SetReceivesPointer(true);
    scroll_ = &view.node().AddComponent<ScrollView>();
    scroll_->SetMovement(movement);
    content_ = &Node::Create("content", &view.node());
    for (int i = 0; i < rows; ++i) {
      Make(content_, 0, 0, 600, 100, "row" + std::to_string(i)).SetReceivesPointer(true);
    }
    wrap_ = &content_->AddComponent<UIWrapContent>();
    data_.assign(static_cast<std::size_t>(rows), -99);
    wrap_->onInitItem = [this](Node& row, int wrapIndex, int dataIndex) {
      data_[static_cast<std::size_t>(wrapIndex)] = dataIndex;
      fills_.push_back(dataIndex);
      row.SetActive(dataIndex >= 0 && dataIndex <= wrap_->maxIndex);
    };
    wrap_->InitScroll();
  }

  void Show(int count, int index, bool keep = false) {
    wrap_->SetMaxIndex(count);
    wrap_->StartScroll(keep, index);
  }

  float ContentAt() const {
    const auto& at = content_->transform().localPosition();
    return wrap_->horizontal() ? at.x : at.y;
  }
  float RowAt(int k) const {
    const auto& at = Must(wrap_->Row(static_cast<std::size_t>(k))).transform().localPosition();
    return wrap_->horizontal() ? at.x : at.y;
  }
  bool RowShown(int k) const { return Must(wrap_->Row(static_cast<std::size_t>(k))).activeSelf(); }
  int Data(int k) const { return data_[static_cast<std::size_t>(k)]; }

  // Every item the view shows, even partly, has a shown row at the item's place, filled with it;
  // every shown row holds the item of its place.
  void ExpectViewCovered() {
    const int size = 100;
    const bool across = wrap_->horizontal();
    const engine::Vec2 view = Must(wrap_->GetPanel()).size();
    const float viewHalf = (across ? view.x : view.y) * 0.5f;
    const float centre = -ContentAt();
    for (int k = 0; k < static_cast<int>(wrap_->RowCount()); ++k) {
      if (!RowShown(k)) continue;
      const int u = static_cast<int>(std::nearbyint(RowAt(k) / size));
      ASSERT_EQ(Data(k), across ? u : wrap_->maxIndex - u) << "row " << k;
      ASSERT_EQ(wrap_->RowShowing(Data(k)), wrap_->Row(static_cast<std::size_t>(k)))
          << "row " << k << " is the one found showing its item";
    }
    const int first = static_cast<int>(std::ceil((centre - viewHalf - size * 0.5f) / size));
    const int last = static_cast<int>(std::floor((centre + viewHalf + size * 0.5f) / size));
    for (int u = std::max(first, 0); u <= std::min(last, wrap_->maxIndex); ++u) {
      if (u * size + size * 0.5f <= centre - viewHalf ||
          u * size - size * 0.5f >= centre + viewHalf)
        continue;
      bool found = false;
      for (int k = 0; k < static_cast<int>(wrap_->RowCount()); ++k) {
        found = found || (RowShown(k) && std::nearbyint(RowAt(k) / size) == u);
      }
      ASSERT_TRUE(found) << "no row at place " << u << " with the view's centre at " << centre;
    }
  }

  // Presses in the view and moves by step along the axis each frame.
  void Drag(float step, int frames, bool release = true) {
    const bool across = wrap_->horizontal();
    float along = across ? 540.0f : 960.0f;
    auto at = [&] { return across ? engine::Vec2(along, 960) : engine::Vec2(540, along); };
    inject_.TouchDown(0, at().x, at().y);
    Frame();
    for (int i = 0; i < frames; ++i) {
      along += step;
      inject_.TouchMove(0, at().x, at().y);
      Frame();
      ExpectViewCovered();
    }
    if (release) {
      inject_.TouchUp(0);
      Frame();
    }
  }

  // Frames until the scroll view rests, checking the rows on the way.
  int Settle() {
    int frames = 0;
    while (scroll_->isMoving() && frames < 2000) {
      Frame();
      ExpectViewCovered();
      ++frames;
    }
    return frames;
  }

  ScrollView* scroll_ = nullptr;
  Node* content_ = nullptr;
  UIWrapContent* wrap_ = nullptr;
  std::vector<int> data_;
  std::vector<int> fills_;
};

TEST_F(UIWrapContentTest, AShortListRestsAtTheTopWithScrollingOffAndItsSpareRowsHidden) {
  Build(6);
  Show(3, 0);
  EXPECT_FALSE(scroll_->enabled());
  // Item 0 flush with the view's top: its centre half a row below 400.
  EXPECT_FLOAT_EQ(ContentAt(), 400 - 50 - 200);
  for (int k = 0; k < 6; ++k) {
    EXPECT_FLOAT_EQ(RowAt(k), 200 - 100 * k) << k;
    EXPECT_EQ(Data(k), k) << "the spare rows are told indexes past the end";
    EXPECT_EQ(RowShown(k), k < 3) << k;
  }

  // Grows past the view: scrolling on, and it stays on when the list shrinks again...
  Show(30, 0);
  EXPECT_TRUE(scroll_->enabled());
  Show(3, 0);
  EXPECT_TRUE(scroll_->enabled());
  // ...until the list is switched off and on, as when its window closes and opens.
  wrap_->SetEnabled(false);
  wrap_->SetEnabled(true);
  Show(3, 0);
  EXPECT_FALSE(scroll_->enabled());
  // An index asked for while all fits is the first.
  Show(3, 2);
  EXPECT_FLOAT_EQ(ContentAt(), 150);
}

TEST_F(UIWrapContentTest, EmptyAndSingleItemLists) {
  Build(6);
  Show(0, 0);
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(RowShown(k)) << k;
  EXPECT_FALSE(scroll_->enabled());
  Frame(3);

  Show(1, 0);
  EXPECT_TRUE(RowShown(0));
  EXPECT_EQ(Data(0), 0);
  EXPECT_FLOAT_EQ(RowAt(0), 0);
  EXPECT_FLOAT_EQ(ContentAt(), 350) << "its top on the view's top";
  for (int k = 1; k < 6; ++k) EXPECT_FALSE(RowShown(k)) << k;
}

TEST_F(UIWrapContentTest, StartingAtAnItemShowsHalfTheOneBeforeAndScrollingUpReachesTheFirst) {
  Build(10);
  Show(30, 7);
  // Item 7's top half a row under the view's top.
  EXPECT_FLOAT_EQ(ContentAt(), 400 - 50 - 2200 - 50);
  for (int k = 0; k < 9; ++k) {
    EXPECT_FLOAT_EQ(RowAt(k), 2200 - 100 * k) << k;
    EXPECT_EQ(Data(k), 7 + k) << k;
  }
  // The last row went round to hold item 6, half of which shows above.
  EXPECT_FLOAT_EQ(RowAt(9), 2300);
  EXPECT_EQ(Data(9), 6);
  ExpectViewCovered();

  Drag(-50, 20);  // far past the first item: it springs back to it
  Settle();
  EXPECT_NEAR(ContentAt(), 400 - 50 - 2900, 0.5f);
  ExpectViewCovered();
}

TEST_F(UIWrapContentTest, ADragMovesRowsFromTheTopToTheBottomAndMomentumKeepsThemFilled) {
  Build(10);
  Show(30, 0);
  fills_.clear();
  Drag(25, 12, false);  // 300 up
  EXPECT_FLOAT_EQ(ContentAt(), -2550 + 300);
  // The two rows that went past the top by more than half the rows' span now hold 10 and 11.
  EXPECT_FLOAT_EQ(RowAt(0), 1900);
  EXPECT_EQ(Data(0), 10);
  EXPECT_FLOAT_EQ(RowAt(1), 1800);
  EXPECT_EQ(Data(1), 11);
  for (int k = 2; k < 10; ++k) {
    EXPECT_FLOAT_EQ(RowAt(k), 2900 - 100 * k) << k;
    EXPECT_EQ(Data(k), k) << k;
  }
  EXPECT_EQ(fills_, (std::vector<int>{10, 11})) << "only the moved rows are filled again";

  inject_.TouchUp(0);
  Frame();
  ASSERT_GT(scroll_->velocity().y, 0.0f);
  const float released = ContentAt();
  EXPECT_GT(Settle(), 10) << "it coasts";
  EXPECT_GT(ContentAt(), released);
}

TEST_F(UIWrapContentTest, AHorizontalListCountsFromTheLeftAndLandsEveryRowAfterAFarStart) {
  Build(5, ScrollView::Movement::Horizontal, 300);
  Show(7, 0);
  EXPECT_TRUE(scroll_->enabled());
  EXPECT_FLOAT_EQ(ContentAt(), 50 - 150) << "item 0 flush with the left edge";
  for (int k = 0; k < 5; ++k) {
    EXPECT_FLOAT_EQ(RowAt(k), 100 * k);
    EXPECT_EQ(Data(k), k);
  }
  Drag(-25, 12, false);  // 300 left: rows 0 and 1 go round to the right, row 2 has nowhere to go
  EXPECT_FLOAT_EQ(RowAt(0), 500);
  EXPECT_EQ(Data(0), 5);
  EXPECT_FLOAT_EQ(RowAt(1), 600);
  EXPECT_EQ(Data(1), 6);
  EXPECT_FLOAT_EQ(RowAt(2), 200);
  inject_.TouchUp(0);
  Frame();
  Settle();
  ExpectViewCovered();

  // A start far past the rows: item 6's centre on the left edge, every row still in its place;
  // the view then springs back to end on the last item.
  Show(7, 6);
  EXPECT_FLOAT_EQ(ContentAt(), 50 - 150 - 600 - 50);
  ExpectViewCovered();
  Settle();
  EXPECT_NEAR(ContentAt(), 150 - 650, 0.5f);
  ExpectViewCovered();
}

TEST_F(UIWrapContentTest, TenThousandItemsScrollWithTheSameRowsAndJumpAnywhere) {
  Build(10);
  Show(10000, 0);
  for (int round = 0; round < 3; ++round) {
    Drag(60, 10);
    Settle();
  }
  EXPECT_GT(ContentAt(), -999550 + 1500);
  ExpectViewCovered();

  // Item 9990 near the top, then up past the end: the last item comes to rest on the bottom.
  Show(10000, 9990);
  EXPECT_FLOAT_EQ(ContentAt(), 400 - 50 - 900 - 50);
  ExpectViewCovered();
  Drag(50, 10);
  Settle();
  EXPECT_NEAR(ContentAt(), -400 + 50, 0.5f);
  ExpectViewCovered();
  EXPECT_EQ(wrap_->RowCount(), 10u);
  EXPECT_EQ(content_->ChildCount(), 10u);

  Build(10, ScrollView::Movement::Horizontal, 300);
  Show(10000, 5000);
  EXPECT_FLOAT_EQ(ContentAt(), 50 - 150 - 500000 - 50);
  ExpectViewCovered();
}

TEST_F(UIWrapContentTest, KeepingThePlaceRefillsInPlaceAndAShrunkListComesBackIntoView) {
  Build(10);
  Show(30, 0);
  Drag(25, 8);
  Settle();
  const float at = ContentAt();
  fills_.clear();
  Show(30, 0, true);
  EXPECT_FLOAT_EQ(ContentAt(), at) << "the view does not move";
  EXPECT_EQ(fills_.size(), 10u) << "every row filled again";
  ExpectViewCovered();

  // Scrolled to the top, then cut to 3 items: the view comes back onto them, never all rows off.
  Show(30, 0);
  Show(3, 0, true);
  EXPECT_FLOAT_EQ(ContentAt(), 150);
  for (int k = 7; k < 10; ++k) {
    EXPECT_TRUE(RowShown(k)) << k;
    EXPECT_FLOAT_EQ(RowAt(k), 900 - 100 * k);
    EXPECT_EQ(Data(k), k - 7);
  }
  ExpectViewCovered();
}

TEST_F(UIWrapContentTest, TheDividerSetsTheFirstItemsApartAsRowsComeDownFromAbove) {
  Build(10);
  auto& divider = Node::Create("divider", content_);
  wrap_->SetDivideItem(&divider);
  Show(30, 0);
  wrap_->SetDivideIndex(2);
  EXPECT_EQ(wrap_->divideIndex, 2);
  // Down the list, then back up: rows wrapping to the top carry the gap above items 0 and 1.
  Drag(25, 20);
  Settle();
  Drag(-50, 40);
  Settle();
  EXPECT_NEAR(ContentAt(), 400 - 2990, 0.5f) << "the gap is part of the list";
  for (int k = 0; k < 10; ++k) {
    if (!RowShown(k) || Data(k) > 1) continue;
    EXPECT_FLOAT_EQ(RowAt(k), (29 - Data(k)) * 100 + 40) << "item " << Data(k);
  }
  wrap_->SetDivideIndex(0);
  EXPECT_EQ(wrap_->divideIndex, -1);
  EXPECT_FALSE(divider.activeSelf());
}

}  // namespace
}  // namespace game::testing
