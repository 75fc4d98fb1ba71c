/*
 * Runs the quest window over hand-set progress: the mission tab, the quest tab and the daily
 * scratch card. Progress is written straight into the saved data before the window opens, and the
 * rows, buttons, dots and currency are read back after each claim. Claims go through GetReward,
 * which pays, moves the progress on and refreshes the rows that are showing. The three parts are
 * linked: the card unlocks when the listed missions have been claimed, and the tab dots reflect
 * what is left to collect.
 */
#include "game/screens/economy/UI_Quest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/ProgressBar.h"
#include "game/data/GameCodes.h"
#include "game/hud/UIWrapContent.h"
#include "game/hud/UI_DotMark.h"
#include "game/hud/UI_Tabs.h"
#include "game/screens/economy/ScratchCard.h"
#include "game/shell/GameManager.h"
#include "services/clock/DeviceClock.h"
#include "services/clock/ManualDeviceClock.h"
#include "tests/game/screens/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class QuestTest : public EconomyTest {
 protected:
  // A manual clock stands at noon, well away from a change of day, and both progress maps start
  // empty, so a mission or quest without an entry counts as untouched.
  void SetUp() override {
    EconomyTest::SetUp();
    clock_ = std::make_shared<services::ManualDeviceClock>(services::DateTime(2024, 3, 1, 12));
    services::DeviceClock::SetCurrent(clock_);
    Data().Data().missionProgress.clear();
    Data().Data().questProgress.clear();
  }
  void TearDown() override {
    // The test's clock is taken out first, so the base fixture does not tear down while it is
    // still installed.
    services::DeviceClock::SetCurrent(nullptr);
    EconomyTest::TearDown();
  }

  // The step after opening gives the window a frame to run before its rows are read.
  UI_Quest& Open() {
    Windows().OpenQuest();
    UI_Quest& window = Window<UI_Quest>(UIId::Quest);
    Step();
    return window;
  }
  // OnTab takes no argument, so the strip's index has to be set before the call.
  static void PickTab(UI_Quest& window, int tab) {
    Must(window.tabs()).selectIndex = tab;
    window.OnTab();
  }
  // A mission entry holds the claimed mark in slot 0 and the count reached in slot 1.
  static void SetMission(int id, int claimed, int count) {
    auto& entry = Data().Data().missionProgress[id];
    entry[0] = claimed;
    entry[1] = count;
  }
  // Same two slots as a mission, but slot 0 is the quest's level, which raises the target it is
  // measured against.
  static void SetQuest(int id, std::int64_t level, std::int64_t count) {
    auto& entry = Data().Data().questProgress[id];
    entry[0] = level;
    entry[1] = count;
  }
  // dataIndex is a position in the list, not a child index: the window is asked which row node
  // shows that entry now, and the test fails if none does.
  static engine::Node& Part(UI_Quest& window, int dataIndex, UI_Quest::RowChild child) {
    return Must(Must(window.RowShowing(dataIndex)).GetChild(child));
  }
  // A dot counts when it is visible with its parents, at whatever depth under the tab. The cast is
  // there because the walk hands out mutable nodes; the callback only reads them.
  static bool HasDot(const engine::Node& tab) {
    bool found = false;
    const_cast<engine::Node&>(tab).ForEachInTree([&found](engine::Node& node) {
      if (node.activeInHierarchy() && node.GetComponent<UI_DotMark>()) found = true;
    });
    return found;
  }
  // Rubs the whole card, as a finger sweeping it row by row.
  static void ScratchAll(ScratchCard& card) {
    // Steps of 30 give 6 lines from -75 to 75 with 21 points each from -310 to 290, so 126 touches
    // cover the card.
    for (float y = -75.0f; y <= 75.0f; y += 30.0f)
      for (float x = -310.0f; x <= 310.0f; x += 30.0f) card.ScratchAt({x, y});
  }

  std::shared_ptr<services::ManualDeviceClock> clock_;
};

TEST_F(QuestTest, MissionsOfWorkplacesNotBuiltAreLeftOut) {
  UI_Quest& window = Open();
  // Only the kitchen stands: fishing (2, 5), the treasure (3), the jar (4), the balloon (6) and
  // the claw machine (7) are missing; the card's row is never listed.
  EXPECT_EQ(window.missionIds(), (std::vector<int>{0, 1}));
  // The list is made when the window opens, so the workplaces are built between closing and
  // opening. The first reference stays good because the same window object is shown again.
  Windows().CloseUI(UIId::Quest);
  BuildWork(FixedWork::Fishing);
  BuildWork(FixedWork::FreeTreasure);
  Open();
  EXPECT_EQ(window.missionIds(), (std::vector<int>{0, 1, 2, 3, 5}));
}

TEST_F(QuestTest, AMissionRowShowsItsStateAndPaysOnceWhenReached) {
  // Mission 0 stands at 20 of 50, so its bar is at 0.4. For mission 1 a count of 1 already reaches
  // the target.
  SetMission(0, 0, 20);
  SetMission(1, 0, 1);
  UI_Quest& window = Open();
  engine::Node& waiting = Part(window, 0, UI_Quest::kRewardButton);
  EXPECT_EQ(SpriteOf(waiting.GetChild(UI_Quest::kButtonFace)), AtlasName(UI_Quest::kWaitingSprite));
  EXPECT_EQ(TextOf(Part(window, 0, UI_Quest::kBar).FindChild("Count")), "20 / 50");
  EXPECT_FLOAT_EQ(Must(Part(window, 0, UI_Quest::kBar).GetComponent<engine::ProgressBar>()).value(),
                  0.4f);
  engine::Node& ready = Part(window, 1, UI_Quest::kRewardButton);
  EXPECT_EQ(SpriteOf(ready.GetChild(UI_Quest::kButtonFace)), AtlasName(UI_Quest::kReadySprite));
  EXPECT_EQ(OutlineOf(ready.GetChild(UI_Quest::kStateLabel)), GameManager::activeFontEfColor);

  const int gems = Data().Currency().GetGem();
  window.GetReward(0);  // not reached: nothing
  window.GetReward(1);
  // The second claim must find the mission already marked as claimed: the total below rises by 5,
  // not by 10.
  window.GetReward(1);
  EXPECT_EQ(Data().Currency().GetGem(), gems + 5);
  EXPECT_TRUE(window.rewardTaken());
  EXPECT_FALSE(Part(window, 1, UI_Quest::kRewardButton).activeSelf());
  EXPECT_TRUE(Part(window, 1, UI_Quest::kDoneMark).activeSelf());
  // A mission claim leaves the quests' scroll target on a real row.
  EXPECT_GE(window.claimQuestIndex(), 0);
}

TEST_F(QuestTest, QuestsGrowTheirTargetWithTheLevelAndEndAtTheirLastLevel) {
  const auto& rows = AssetManager::Instance().Get<Entity_Quest>().list;
  SetQuest(1, 1, 4);              // build workplaces: target 2 + 2 x 1 = 4, reached
  // The level equals the sheet's last one, so the quest is finished even though its count is 0.
  SetQuest(3, rows[3].maxLv, 0);  // learn recipes, finished
  UI_Quest& window = Open();
  PickTab(window, 1);
  EXPECT_EQ(window.claimQuestIndex(), 1) << "the first claimable quest";
  EXPECT_TRUE(Part(window, 1, UI_Quest::kRewardButton).activeSelf());
  EXPECT_EQ(TextOf(Part(window, 1, UI_Quest::kBar).FindChild("Count")), "4 / 4");
  EXPECT_FALSE(Part(window, 3, UI_Quest::kRewardButton).activeSelf());
  EXPECT_TRUE(Part(window, 3, UI_Quest::kDoneMark).activeSelf());

  const int gems = Data().Currency().GetGem();
  window.GetReward(1);
  EXPECT_EQ(Data().Currency().GetGem(), gems + 10);
  // A claim raises the level by one and keeps the count: the 4 stays and is now measured against
  // the larger target.
  EXPECT_EQ(Data().Quest().GetQuestProgress(1)[0], 2);
  // Level 2 asks for 2 + 2 x 2 = 6.
  EXPECT_EQ(TextOf(Part(window, 1, UI_Quest::kBar).FindChild("Count")), "4 / 6");
  // With 4 of 6 the quest is no longer claimable, so the second tab loses its dot.
  EXPECT_FALSE(HasDot(Must(Must(window.tabs()).node().GetChild(1))));
}

TEST_F(QuestTest, TheDailyCardOpensOnlyOnceEveryMissionIsClaimedAndPaysOnce) {
  Data().Data().dailyRewards = {4, 3, 1};  // gems 20, coins 50, gold income
  // Mission 0 is reached but not claimed, which is not enough to unlock the card.
  SetMission(0, 0, 50);
  UI_Quest& window = Open();
  ScratchCard& card = Must(window.card());
  EXPECT_FALSE(card.inputEnabled());
  EXPECT_TRUE(Must(window.Part("Card/Cover")).activeSelf());
  // Rubbing a locked card (as if input came through) lays it back and pays nothing.
  card.SetInputEnabled(true);
  const int gems = Data().Currency().GetGem();
  ScratchAll(card);
  EXPECT_FLOAT_EQ(card.share(), 0.0f);
  EXPECT_EQ(Data().Currency().GetGem(), gems);

  // Mission 1 is written as already claimed, so the claim of mission 0 on the next line is the
  // last one missing.
  SetMission(1, 1, 1);
  window.GetReward(0);
  EXPECT_EQ(Data().Currency().GetGem(), gems + 5);
  // Every mission claimed, the card not taken: the tab's dot asks for the scratch.
  EXPECT_TRUE(window.tabDots()[0]);
  EXPECT_TRUE(card.inputEnabled());
  EXPECT_FALSE(Must(window.Part("Card/Cover")).activeSelf());
  EXPECT_TRUE(Must(window.Part("Card/Hint")).activeSelf());

  const int coins = Data().Currency().GetCoin();
  ScratchAll(card);
  // 5 from the mission and 20 from the card. The coins are compared with a value read just before
  // the scratch.
  EXPECT_EQ(Data().Currency().GetGem(), gems + 5 + 20);
  EXPECT_EQ(Data().Currency().GetCoin(), coins + 50);
  EXPECT_FALSE(Must(window.Part("Card/Hint")).activeSelf());
  engine::Node& icons = Must(window.Part("Card/Icons"));
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(Must(Must(icons.GetChild(i)).FindChild("Claimed")).activeSelf());

  // Scratching again the same day pays nothing.
  card.ResetCard();
  ScratchAll(card);
  EXPECT_EQ(Data().Currency().GetGem(), gems + 5 + 20);
  window.ShowUI(false);
  EXPECT_FALSE(Must(window.Part("Card/Surface")).activeSelf()) << "a taken card shows its prizes";
}

}  // namespace
}  // namespace game::testing
