// A new player's first quarter of an hour, played by taps on the whole game as the program runs
// it: the guide leads from the first kitchen on towards the order stand, dishes are sold, workplaces built and upgraded,
// recipes learned; after a restart the town is the one that was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "game/data/DataManager.h"
#include "game/data/QuestType.h"
#include "game/hud/HudTutorial.h"
#include "game/hud/UI_Stage.h"
#include "game/shell/UIManager.h"
#include "game/stage/Control.h"
#include "game/stage/Spawn.h"
#include "tests/app/ScriptedPlayer.h"
#include "tests/app/WholeGameFixture.h"
#include "tests/support/Must.h"

namespace app::testing {
namespace {

class FirstSessionTest : public WholeGameTest {
 protected:
  static game::DataManager& Data() { return game::DataManager::Instance(); }
  static std::int64_t Progress(game::QuestType quest) {
    return Data().Quest().GetQuestProgress(quest)[1];
  }
  // The workplaces of the saved town by their sheet index, with their levels.
  static std::multimap<int, int> Town() {
    std::multimap<int, int> town;
    for (const auto& work : Data().Data().works)
      town.emplace(work->workIndex.Get(), work->level.Get());
    return town;
  }
};

TEST_F(FirstSessionTest,
       TheGuideLeadsANewPlayerThroughTheFirstQuarterHourAndTheTownSurvivesARestart) {
  ASSERT_TRUE(PlayUntilTown(60 * 60)) << "the stage never started";
  ScriptedPlayer player([this] { Play(1); });
  constexpr int kMinutes = 15;
  constexpr int kLookEvery = 15;  // frames: four looks a second, as a busy player taps
  for (int frame = 0; frame < kMinutes * 60 * 60; frame += kLookEvery) {
    Play(kLookEvery);
    player.Act();
  }
  game::UI_Stage& hud = game::testing::Must(game::UI_Stage::Instance());
  const std::vector<int>& finished = hud.tutorial().finishedTutorials();
  const auto done = [&finished](int step) {
    return std::find(finished.begin(), finished.end(), step) != finished.end();
  };
  std::string seen = "town:";
  for (const auto& [index, level] : Town())
    seen += " " + std::to_string(index) + "@" + std::to_string(level);
  seen += "; taps " + std::to_string(player.taps()) + "; sold " +
          std::to_string(Progress(game::QuestType::CollectFood)) + "; upgrades " +
          std::to_string(Progress(game::QuestType::UpgradeWork)) + "; cats " +
          std::to_string(Data().Data().units.size()) + "; steps";
  for (int step : finished) seen += " " + std::to_string(step);
  SCOPED_TRACE(seen);
  EXPECT_TRUE(done(0)) << "the first dish was sold";
  EXPECT_TRUE(done(5)) << "a second recipe was learned";
  EXPECT_GE(player.guidedTaps(), 2) << "the paw led some of the taps";
  EXPECT_GE(Progress(game::QuestType::CollectFood), 100);
  EXPECT_GE(Progress(game::QuestType::UpgradeWork), 6);
  const std::multimap<int, int> town = Town();
  EXPECT_GE(town.size(), 6u);
  EXPECT_GE(Data().Data().recipes.size(), 3u);
  // Past the second workplace the goal panel leads on towards the order stand.
  EXPECT_TRUE(town.count(2));
  EXPECT_EQ(hud.tutorial().newbieGuideOn(), !town.count(8));
  // Back on the town, with whatever window the player was in closed.
  game::UIManager::Instance().CloseAll();
  Play(5);
  const engine::Node* goal = hud.tutorial().goalPanel();
  EXPECT_TRUE(town.count(8) || (goal && goal->activeInHierarchy()));

  // Quit and start again at the same moment: nothing was earned offline, so nothing changed.
  const game::BigNumber gold = Data().Data().gold;
  const game::BigNumber energy = Data().Data().energy;
  const std::size_t recipes = Data().Data().recipes.size();
  const std::vector<int> tutorials = finished;
  Restart();
  ASSERT_TRUE(PlayUntilTown(60 * 60)) << "the stage never started again";
  EXPECT_EQ(Town(), town);
  EXPECT_EQ(Data().Data().gold, gold);
  EXPECT_EQ(Data().Data().energy, energy);
  EXPECT_EQ(Data().Data().recipes.size(), recipes);
  EXPECT_EQ(game::testing::Must(game::UI_Stage::Instance()).tutorial().finishedTutorials(),
            tutorials);

  // Away for two hours: the town earned meanwhile, and one tap on the announcement and one on
  // its collect button pay it.
  Restart();
  clock_->Advance(2 * 3600.0);
  ASSERT_TRUE(PlayUntilTown(60 * 60)) << "the stage never started after the absence";
  Play(10 * 60);  // past the opening zoom, which hides the interface
  game::UI_Stage& back = game::testing::Must(game::UI_Stage::Instance());
  engine::Node& announcement = game::testing::Must(back.offlineGoldWidget());
  ASSERT_TRUE(announcement.activeInHierarchy()) << "the offline earnings are announced";
  const game::BigNumber before = Data().Data().gold;
  ASSERT_TRUE(player.TapWidget(announcement, "the offline earnings"));
  Play(30);
  ASSERT_TRUE(game::UIManager::Instance().IsOpen(game::UIId::OfflineGold));
  const game::UIData& popup =
      game::testing::Must(game::UIManager::Instance().Find(game::UIId::OfflineGold));
  engine::Node* collect = game::testing::Must(popup.root.Get()).FindInTree("Collect");
  ASSERT_NE(collect, nullptr);
  ASSERT_TRUE(player.TapWidget(*collect, "collect"));
  Play(30);
  EXPECT_GT(Data().Data().gold, before) << "the offline gold is paid";
  EXPECT_FALSE(game::UIManager::Instance().IsOpen(game::UIId::OfflineGold));
  EXPECT_FALSE(announcement.activeInHierarchy());
}

}  // namespace
}  // namespace app::testing
