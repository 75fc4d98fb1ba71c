#include <gtest/gtest.h>

#include "tests/app/WholeGameFixture.h"

namespace app::testing {
namespace {

using GameStartTest = WholeGameTest;

// A new player goes from the loading screen to a town with its interface, as in the program.
TEST_F(GameStartTest, NewPlayerReachesTheTownWithItsInterface) {
  ASSERT_TRUE(PlayUntilTown(60 * 60)) << "the stage never started";
  EXPECT_FALSE(loadFailed_);
  game::UI_Stage* hud = game::UI_Stage::Instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_NE(hud->goldLabel(), nullptr);
  EXPECT_EQ(game::Spawn::Instance()->GetWorkAll().size(), 1u);
}

}  // namespace
}  // namespace app::testing
