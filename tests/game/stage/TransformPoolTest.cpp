/*
 * Checks a pool that clones a template node and recycles the clones, and a set that keeps one such
 * pool per template. The tests draw copies, hand them back and draw again, so pointer comparisons
 * reveal the order of the free queue. Count covers free and used copies together. Destroying a
 * copy only marks it, and a world step completes the removal.
 */
#include "game/stage/TransformPool.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/stage/TransformPoolSet.h"

namespace {

using game::TransformPool;
using game::TransformPoolSet;

using engine::Node;

class TransformPoolTest : public ::testing::Test {
 protected:
  // Must stay declared before original: members are initialised in declaration order, and
  // Node::Create is given no world, so one has to exist by then.
  engine::World world;
  Node& original = Node::Create("marker");
};

TEST_F(TransformPoolTest, ReusesTheOldestReturnedCopyAndMakesNewOnesOnlyWhenNoneIsFree) {
  TransformPool pool(&original);
  Node* a = pool.GetFromPool();
  Node* b = pool.GetFromPool();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeSelf());

  pool.ReturnToPool(a);
  pool.ReturnToPool(b);
  EXPECT_FALSE(a->activeSelf());
  pool.ReturnToPool(a);  // a second return does nothing
  EXPECT_EQ(pool.FreeCount(), 2u);

  // First in, first out: a went back before b. Had the second return queued a again, the third
  // draw below would yield a instead of a new copy.
  EXPECT_EQ(pool.GetFromPool(), a);
  EXPECT_EQ(pool.GetFromPool(), b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pool.Count(), 2u);
  EXPECT_NE(pool.GetFromPool(), nullptr);
  EXPECT_EQ(pool.Count(), 3u);
}

TEST_F(TransformPoolTest, ReturnAllGivesBackInReverseOrderAfterTheCopiesFreeBefore) {
  TransformPool pool(&original);
  Node* a = pool.GetFromPool();
  Node* b = pool.GetFromPool();
  Node* c = pool.GetFromPool();
  pool.ReturnToPool(b);
  pool.ReturnAllToPool();
  EXPECT_EQ(pool.InUseCount(), 0u);
  // b was free already and heads the queue; the two still in use follow newest first, c and then
  // a.
  EXPECT_EQ(pool.GetFromPool(), b);
  EXPECT_EQ(pool.GetFromPool(), c);
  EXPECT_EQ(pool.GetFromPool(), a);
}

TEST_F(TransformPoolTest, CopiesOfOtherPoolsAndStrangersAreIgnored) {
  TransformPool first(&original);
  TransformPool second(&original);
  Node* mine = first.GetFromPool();
  second.ReturnToPool(mine);
  second.ReturnToPool(nullptr);
  EXPECT_TRUE(mine->activeSelf());
  EXPECT_EQ(second.Count(), 0u);
  EXPECT_EQ(first.InUseCount(), 1u);
}

TEST_F(TransformPoolTest, NeverHandsOutADestroyedCopy) {
  TransformPool pool(&original);
  Node* a = pool.GetFromPool();
  Node* b = pool.GetFromPool();
  pool.ReturnToPool(a);
  world.Destroy(*a);
  // Still marked, not yet gone: it must not come back.
  Node* next = pool.GetFromPool();
  EXPECT_NE(next, a);
  world.Destroy(*b);
  world.Step(1.0 / 60.0);
  pool.ReturnToPool(b);  // gone: ignored
  // a and b have both been dropped, so only next is counted.
  EXPECT_EQ(pool.Count(), 1u);
  Node* again = pool.GetFromPool();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsDestroying());
}

TEST_F(TransformPoolTest, CopiesKeepTheTemplatesLocalPoseUnderTheParentWhichShowsAndHidesThem) {
  Node& root = Node::Create("root");
  root.transform().SetPosition({10, 0, 0});
  original.transform().SetLocalPosition({1, 2, 3});
  TransformPool pool(&original, &root);
  Node* copy = pool.GetFromPool();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &root);
  EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 1.0f);
  // Root x 10 plus the template's local x 1 gives 11.
  EXPECT_FLOAT_EQ(copy->transform().position().x, 11.0f);
  pool.SetRootActive(false);
  EXPECT_FALSE(copy->activeInHierarchy());
  pool.SetRootActive(true);
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(TransformPoolTest, TheSetReturnsEachCopyToThePoolOfItsTemplate) {
  Node& other = Node::Create("other");
  TransformPoolSet set({&original, &other});
  Node* a = set.Get(0);
  Node* b = set.Get(1);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->Name(), "marker");
  EXPECT_EQ(b->Name(), "other");
  EXPECT_EQ(set.Get(2), nullptr);
  EXPECT_EQ(set.Get(-1), nullptr);

  set.Return(b);
  set.Return(&original);  // not from the set
  EXPECT_TRUE(original.activeSelf());
  EXPECT_EQ(set.Get(1), b);
  // a is still in use, so a second marker copy is made: two markers and one other make 3.
  EXPECT_NE(set.Get(0), a);
  EXPECT_EQ(set.Count(), 3u);

  set.ReturnAll();
  world.Destroy(*a);
  EXPECT_NE(set.Get(0), a);
}

}  // namespace
