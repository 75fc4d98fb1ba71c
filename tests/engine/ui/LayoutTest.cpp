// Grids and event lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventDelegate.h"
#include "engine/ui/Grid.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Grid;
using engine::Vec3;

class GridTest : public UiFixture {};

// Cells are counted over the active children only. With two per line and cells of 100 x 50, the
// fourth active child has index 3, so column 1 of row 1, at (100, -50): rows grow downwards.
// Vertical fills a column before it starts the next, and a limit of 0 keeps the children on one
// line.
TEST_F(GridTest, CellsFillLinesInOrderAndInactiveChildrenTakeNone) {
  struct Case {
    Grid::Arrangement arrangement;
    int maxPerLine;
    std::vector<Vec3> expected;  // of the active children, in order
  };
  const Case cases[] = {
      {Grid::Arrangement::Horizontal, 2, {{0, 0, 0}, {100, 0, 0}, {0, -50, 0}, {100, -50, 0}}},
      {Grid::Arrangement::Vertical, 3, {{0, 0, 0}, {0, -50, 0}, {0, -100, 0}, {100, 0, 0}}},
      {Grid::Arrangement::Horizontal, 0, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}}},
  };
  for (const Case& c : cases) {
    engine::Node& holder = engine::Node::Create("grid", &canvas_);
    // The start position (7, 7) matches no expected cell, so it shows that the inactive child was
    // left where it was.
    for (int i = 0; i < 5; ++i) Make(&holder, 7, 7, 10, 10);
    holder.GetChild(1)->SetActive(false);
    auto& grid = holder.AddComponent<Grid>();
    grid.arrangement = c.arrangement;
    grid.maxPerLine = c.maxPerLine;
    grid.cellSize = {100, 50};
    Frame();  // laid out on Start
    std::vector<Vec3> placed;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      if (holder.GetChild(i)->activeSelf()) {
        placed.push_back(holder.GetChild(i)->transform().localPosition());
      }
    }
    EXPECT_EQ(placed, c.expected);
    EXPECT_EQ(holder.GetChild(1)->transform().localPosition(), Vec3(7, 7, 0));
    holder.SetActive(false);
  }
}

TEST(EventDelegateTest, CallbacksFireInOrderAndMayAddOrRemoveDuringAFire) {
  engine::EventDelegate<int> event;
  std::vector<std::string> calls;
  int third = 0;
  event.Add([&](int value) { calls.push_back("first " + std::to_string(value)); });
  const int second = event.Add([&](int) {
    calls.push_back("second");
    // The id is captured by reference because it is only known once the later Add returns, which
    // is still before the fire.
    event.Remove(third);                                // not yet reached: skipped this time
    event.Add([&](int) { calls.push_back("added"); });  // waits for the next fire
  });
  third = event.Add([&](int) { calls.push_back("third"); });
  event.Add([&](int) { calls.push_back("last"); });

  event.Fire(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second", "last"}));
  calls.clear();
  event.Remove(second);
  event.Fire(8);
  // With the second callback gone nothing more is added, and the one added during the first fire
  // runs last.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 8", "last", "added"}));
  EXPECT_EQ(event.Count(), 3u);

  // A callback that clears the list while it fires.
  engine::EventDelegate<> once;
  int fired = 0;
  once.Add([&] {
    ++fired;
    once.Clear();
  });
  // This one never runs: the list is cleared before its turn, and the second fire finds it empty.
  once.Add([&] { ++fired; });
  once.Fire();
  once.Fire();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(once.Empty());
}

}  // namespace
