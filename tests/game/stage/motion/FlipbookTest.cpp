// The sprite-sheet flipbook: which tile shows when, and what happens at the end of the sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/motion/Ef_ani_loop_simple.h"
#include "tests/game/stage/motion/MotionFixture.h"

namespace game::testing {
namespace {

using engine::Node;
using engine::Vec2;

constexpr double kStep = 0.025;  // half a tile at 20 tiles a second

class FlipbookTest : public MotionTest {
 protected:
  Ef_ani_loop_simple& MakeFlipbook(bool loop, bool hideAtEnd, bool instance = false) {
    // A sheet of its own, so flipbooks of earlier cases that still run draw elsewhere.
    shared = std::make_shared<engine::Material>();
    node = &Dormant("puff");
    auto& renderer = node->AddComponent<engine::MeshRenderer>();
    renderer.SetMaterial(shared);
    auto& book = node->AddComponent<Ef_ani_loop_simple>();
    book.loop = loop;
    book.hideAtEnd = hideAtEnd;
    book.instanceMaterial = instance;
    node->SetActive(true);
    return book;
  }
  Vec2 Offset(const Ef_ani_loop_simple& book) const { return book.material()->mainTextureOffset; }

  std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();
  Node* node = nullptr;
};

// Tile n of a 4 x 4 sheet, counted left to right and top to bottom.
Vec2 Tile(int n) { return {0.25f * static_cast<float>(n % 4), 0.75f - 0.25f * (n / 4)}; }

TEST_F(FlipbookTest, FourByFourAtTwentyFramesASecondEndsAsItsFlagsSay) {
  struct Case {
    std::string what;
    bool loop, hideAtEnd;
    bool activeAfter;  // at 0.8 s and later
    int tileAfter;     // at 0.8 s, when still shown
  };
  for (const Case& c : std::vector<Case>{
           {"hides at the end", false, true, false, 15},
           {"starts over", true, false, true, 0},
           {"holds its last tile", false, false, true, 15},
       }) {
    SCOPED_TRACE(c.what);
    Ef_ani_loop_simple& book = MakeFlipbook(c.loop, c.hideAtEnd);
    Steps(1, kStep);
    EXPECT_EQ(book.frame(), 0);
    EXPECT_EQ(Offset(book), Tile(0)) << "the top left tile";
    EXPECT_EQ(book.material()->mainTextureScale, Vec2(0.25f, 0.25f));
    Steps(1, kStep);
    EXPECT_EQ(Offset(book), Tile(1));
    Steps(28, kStep);  // 0.75 s
    EXPECT_EQ(book.frame(), 15);
    EXPECT_EQ(Offset(book), Tile(15));
    EXPECT_TRUE(node->activeSelf());
    Steps(2, kStep);  // 0.8 s
    EXPECT_EQ(node->activeSelf(), c.activeAfter);
    EXPECT_EQ(Offset(book), Tile(c.tileAfter)) << "never a tile off the sheet";
    Steps(3, kStep);
    if (c.activeAfter) {
      EXPECT_EQ(Offset(book), Tile(c.loop ? 1 : 15));
    }
    EXPECT_GE(Offset(book).y, 0.0f);
  }
}

TEST_F(FlipbookTest, ShownAgainAfterHidingItPlaysFromTheFirstTile) {
  Ef_ani_loop_simple& book = MakeFlipbook(false, true);
  Steps(40, kStep);
  ASSERT_FALSE(node->activeSelf());
  node->SetActive(true);
  Steps(1, kStep);
  EXPECT_EQ(Offset(book), Tile(0));
}

TEST_F(FlipbookTest, PausedOrWithItsRendererOffItStandsAndItsOwnMaterialLeavesTheSharedOne) {
  Ef_ani_loop_simple& book = MakeFlipbook(true, false, /*instance=*/true);
  Steps(6, kStep);
  ASSERT_EQ(book.frame(), 3);
  EXPECT_NE(book.material(), shared);
  EXPECT_EQ(shared->mainTextureOffset, Vec2(0, 0)) << "the sheet's other users keep theirs";
  book.Pause();
  Steps(10, kStep);
  EXPECT_EQ(book.frame(), 3);
  book.Resume();
  node->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  Steps(10, kStep);
  EXPECT_EQ(book.frame(), 3);
  node->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
  Steps(2, kStep);
  EXPECT_EQ(book.frame(), 4);

  // On unscaled time it runs at real speed while the game is slowed, and stands at 0.
  Ef_ani_loop_simple& slowed = MakeFlipbook(true, false);
  slowed.unscaledTime = true;
  engine::Time::SetTimeScale(0.5f);
  Steps(4, kStep);
  EXPECT_EQ(slowed.frame(), 2);
  engine::Time::SetTimeScale(0.0f);
  Steps(4, kStep);
  EXPECT_EQ(slowed.frame(), 2);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(Offset(slowed), Tile(2));
  EXPECT_EQ(shared->mainTextureOffset, Tile(2)) << "without its own copy it draws on the shared";
}

}  // namespace
}  // namespace game::testing
