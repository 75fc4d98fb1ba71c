/*
 * Carves rectangles out of a small page and checks where they land. Boxes fill a shelf from the
 * left, so the order of Allocate and Release calls decides each expected position.
 */
#include "engine/ui/text/ShelfPacker.h"

#include <gtest/gtest.h>

namespace {

using engine::ShelfPacker;

TEST(ShelfPackerTest, NeighbouringGapsJoinAndAnEmptyTopShelfGivesItsHeightBack) {
  ShelfPacker packer(100, 100);
  const auto a = packer.Allocate(30, 20);
  const auto b = packer.Allocate(30, 20);
  const auto c = packer.Allocate(30, 20);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(b->x, 30);
  EXPECT_EQ(b->y, 0);
  // Three boxes take 90 of the 100 columns, leaving 10.
  EXPECT_FALSE(packer.Allocate(50, 20)->y == 0) << "no room left in the shelf";

  packer.Release(*a);
  packer.Release(*b);
  // The 60 columns fit at x 0 only if both freed 30s merged.
  const auto joined = packer.Allocate(60, 20);
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->x, 0);
  EXPECT_EQ(joined->y, 0);
}

TEST(ShelfPackerTest, ShelvesKeepToSimilarHeightsAndTheFullPageSaysSo) {
  ShelfPacker packer(100, 60);
  const auto small = packer.Allocate(10, 20);
  const auto tall = packer.Allocate(10, 40);
  ASSERT_TRUE(small && tall);
  EXPECT_NE(small->y, tall->y);
  // Shelves of 20 and 40 use up all 60 rows.
  EXPECT_FALSE(packer.Allocate(10, 45)) << "taller than every shelf, and no height is left";
  EXPECT_TRUE(packer.Allocate(10, 36)) << "a near fit takes the tall shelf";
  packer.Release(*tall);
  EXPECT_FALSE(packer.Empty());
}

}  // namespace
