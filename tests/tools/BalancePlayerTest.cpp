// A short play of the shipped sheets: the town keeps growing, nothing overflows or goes
// negative, and nothing stops changing.
#include "tools/balance/BalancePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/AssetManager.h"
#include "game/data/InitConstants.h"
#include "game/data/LevelFactorTable.h"

namespace balance {
namespace {

class BalancePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    ASSERT_EQ(game::AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets"),
              std::vector<std::string>{});
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    game::InitConstants::ResetInstance();
    game::LevelFactorTable::ResetInstance();
    game::AssetManager::ResetInstance();
  }

  // The income keeps rising from checkpoint to checkpoint and the town keeps building.
  static void ExpectGrowth(const PlayResult& result, const std::string& who) {
    EXPECT_EQ(result.problem, "") << who;
    ASSERT_GE(result.checkpoints.size(), 2u) << who;
    for (std::size_t i = 1; i < result.checkpoints.size(); ++i) {
      const Checkpoint& before = result.checkpoints[i - 1];
      const Checkpoint& after = result.checkpoints[i];
      EXPECT_GT(after.goldPerSecond, before.goldPerSecond) << who << " at " << after.at;
      EXPECT_GE(after.highestWork, before.highestWork) << who << " at " << after.at;
    }
    EXPECT_GT(result.checkpoints.back().highestWork, result.checkpoints.front().highestWork) << who;
    EXPECT_GT(result.recipeLevels, 0) << who << " never spent its energy";
  }
};

TEST_F(BalancePlayerTest, ATownPlayedForAnHourAndForTwoDaysOfSessionsKeepsGrowing) {
  const BalancePlayer player;

  PlayOptions nonstop;
  nonstop.playSeconds = 3600;
  nonstop.checkpoints = {60, 600, 1800, 3600};
  const PlayResult hour = player.Play(nonstop);
  ExpectGrowth(hour, "nonstop");
  // Something worth buying comes along well within a session.
  EXPECT_LT(hour.longestWait, 20 * 60);
  EXPECT_GT(hour.goldFromBolu, 0);
  EXPECT_GT(hour.goldFromOrders, 0);

  PlayOptions sessions;
  sessions.sessions = true;
  sessions.days = 2;
  sessions.checkpoints = {1200, 3600, 7200};
  const PlayResult days = player.Play(sessions);
  ExpectGrowth(days, "sessions");
  EXPECT_GT(days.goldFromOffline, 0);
  EXPECT_DOUBLE_EQ(days.playedSeconds, 2 * 3 * 1200.0);
  // Every workplace built produces or is one the menu must pass through; none is built twice
  // beyond the copies the kitchens allow.
  for (const BuiltWork& b : days.builds) EXPECT_LT(b.copy, 3) << b.workIndex;
}

TEST_F(BalancePlayerTest, TheOfflineEarningsGrowWithTheAbsenceUpToTheCap) {
  // The first day's three sessions, once with the day's absences and once with half as long
  // ones: a longer absence pays more, so the cap does not bind between a day's sessions.
  const BalancePlayer player;
  PlayOptions three;
  three.sessions = true;
  three.days = 1;
  PlayOptions six = three;
  six.sessionsPerDay = 6;
  six.days = 0.5;  // the same three sessions, closer together
  const PlayResult far = player.Play(three);
  const PlayResult near = player.Play(six);
  ASSERT_EQ(far.problem, "");
  ASSERT_EQ(near.problem, "");
  EXPECT_GT(near.goldFromOffline, 0);
  EXPECT_GT(far.goldFromOffline, near.goldFromOffline);
}

}  // namespace
}  // namespace balance
