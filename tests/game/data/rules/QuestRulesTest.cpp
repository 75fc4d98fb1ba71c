/*
 * Checks how quests and daily missions are counted, claimed and saved, by driving the Quest()
 * rules of a DataManager and then reading the player data, the save file and the board light.
 * Progress is a pair: a quest holds its level and its count, a mission its claimed flag and its
 * count. Tests that need special rows swap the sheet first, then count, and claim last, since a
 * claim depends on both the row and the count. Counting leaves a pending save, while a claim
 * reaches the file at once.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/rules/QuestRules.h"
#include "tests/game/data/PlayerDataFixture.h"

namespace game::testing {
namespace {

// Counts the lightings only: CheckBoard(false) leaves boardLit as it is, so the number tells how
// often the rules asked for the light, not whether it is on now.
struct RecordingHud : NullStageHud {
  int boardLit = 0;
  void CheckBoard(bool on) override { boardLit += on ? 1 : 0; }
};

class QuestRulesTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    Ports::SetHud(hud);
  }
  std::shared_ptr<RecordingHud> hud = std::make_shared<RecordingHud>();
};

TEST_F(QuestRulesTest, GoalGrowsWithTheWholePartOfThePower) {
  Entity_Quest::Param row;
  row.maxValue = 10;
  row.addFactor = 5;
  row.subFactor = 2;
  // These goals fit maxValue + addFactor * level^subFactor: level 3 gives 10 + 5 * 3^2 = 55, and
  // level 0 adds nothing.
  const std::int64_t expected[] = {10, 15, 30, 55};
  for (int level = 0; level < 4; ++level) {
    EXPECT_EQ(QuestRules::GetQuestGoal(row, level), expected[level]) << level;
  }
}

TEST_F(QuestRulesTest, CountingLightsTheBoardAtTheGoalAndStopsAtTheLastLevel) {
  auto manager = NewManager();
  // Quest 1 of the fixtures: goal 2 at level 0, 50 levels.
  EXPECT_TRUE(manager->Quest().AddQuestValue(QuestType::BuildWork));
  EXPECT_EQ(hud->boardLit, 0);
  EXPECT_TRUE(manager->Quest().AddQuestValue(1));
  EXPECT_EQ(hud->boardLit, 1);
  EXPECT_EQ(manager->Data().questProgress[1][1], 2);
  EXPECT_EQ(manager->PendingSaveCount(), 1u);

  manager->Data().questProgress[1][0] = 50;
  EXPECT_FALSE(manager->Quest().AddQuestValue(1));
  EXPECT_EQ(manager->Data().questProgress[1][1], 2);
}

TEST_F(QuestRulesTest, LearnRecipeCountsTheRecipesLearned) {
  auto manager = NewManager();
  // The old count of 40 shows that this quest is set from the recipe list and not raised by one:
  // five recipes must give 5, not 41.
  manager->Data().questProgress[3] = {0, 40};
  for (int i = 1; i <= 5; ++i) {
    manager->Data().recipes.push_back(std::make_shared<RecipeData>());
  }
  EXPECT_TRUE(manager->Quest().AddQuestValue(QuestType::LearnRecipe));
  EXPECT_EQ(manager->Data().questProgress[3][1], 5);
}

TEST_F(QuestRulesTest, QuestWithoutARowCountsNothing) {
  auto manager = NewManager();
  engine::LogCapture capture;
  EXPECT_FALSE(manager->Quest().AddQuestValue(17));
  EXPECT_FALSE(manager->Quest().AddQuestValue(-1));
  EXPECT_TRUE(capture.Contains("Quest 17 has no Entity_Quest row"));
  // A refused quest must leave no entry behind; indexing the map with the unknown number would
  // create one.
  EXPECT_TRUE(manager->Data().questProgress.empty());
}

Entity_Quest::Param Quest(int maxValue, int addFactor, int subFactor, int maxLv) {
  Entity_Quest::Param row;
  row.maxValue = maxValue;
  row.addFactor = addFactor;
  row.subFactor = subFactor;
  row.maxLv = maxLv;
  return row;
}

// The new sheet holds just the given rows, and the tests number a quest by its position in this
// list.
void SetQuests(std::vector<Entity_Quest::Param> rows) {
  Entity_Quest sheet;
  sheet.list = std::move(rows);
  AssetManager::Instance().Set(sheet);
}

// Works on a copy of the sheet and hands it back, which keeps the other missions as they were.
void SetMissionTarget(int mission, int maxValue) {
  Entity_Mission sheet = AssetManager::Instance().Get<Entity_Mission>();
  for (auto& row : sheet.list) {
    if (row.index == mission) row.maxValue = maxValue;
  }
  AssetManager::Instance().Set(sheet);
}

TEST_F(QuestRulesTest, ClaimingRaisesOneLevelAtATimeWhileTheCountIsAhead) {
  auto manager = LoadedManager();
  Entity_Quest::Param row = Quest(10, 5, 2, 50);
  row.rewardType = 3;  // gems
  row.rewardValue = 5;
  SetQuests({row});
  // A claim raises the level but does not spend the count, so the same 40 serves for one goal
  // after the other.
  manager->Data().questProgress = {{0, {0, 40}}};
  const int gems = manager->Data().gem;

  // Goals 10, 15 and 30 are behind the count of 40; 55 is not.
  for (const bool expected : {true, true, true, false}) {
    EXPECT_EQ(manager->Quest().ClaimQuest(QuestType::CollectFood), expected);
  }
  EXPECT_EQ(manager->Quest().GetQuestProgress(0), (QuestRules::QuestProgress{3, 40}));
  EXPECT_EQ(manager->Data().gem, gems + 15);
  // Saved at once, the pending first-run saves with it.
  EXPECT_EQ(manager->File()->LoadJson("questProgress"), nlohmann::json::parse("[[0,[3,40]]]"));
  EXPECT_EQ(manager->PendingSaveCount(), 0u);
}

TEST_F(QuestRulesTest, OnlyACountedQuestBelowItsLastLevelAndPastItsGoalIsClaimable) {
  auto manager = NewManager();
  SetQuests({
      Quest(0, 0, 1, 50),   // 0: switched off
      Quest(2, 1, 1, 3),    // 1: at its last level
      Quest(10, 5, 1, 50),  // 2: short of its goal
      Quest(1, -1, 0, 50),  // 3: goal 0, never counted
      Quest(2, 1, 1, 50),   // 4: claimable
      Quest(2, 1, 1, 50),   // 5: claimable
  });
  // Quest 3 has no entry: its goal is 1 - 1 * 0^0 = 0, and a count of 0 must not pass for a
  // reached goal. Quest 4 stands at level 1 with a goal of 2 + 1 * 1 = 3, which its count just
  // meets.
  manager->Data().questProgress = {
      {0, {0, 99}}, {1, {3, 99}}, {2, {0, 9}}, {4, {1, 3}}, {5, {0, 2}}};

  // Quest 5 is ready too; the search returns the lowest number.
  EXPECT_EQ(manager->Quest().FindClaimableQuest(), 4);
  const bool expected[] = {false, false, false, false, true, true};
  for (int quest = 0; quest < 6; ++quest) {
    EXPECT_EQ(manager->Quest().ClaimQuest(quest), expected[quest]) << quest;
  }
  // One claim each has used up both: quest 4 now needs 2 + 2 = 4 and holds 3, quest 5 needs 3 and
  // holds 2.
  EXPECT_EQ(manager->Quest().FindClaimableQuest(), -1);
  EXPECT_FALSE(manager->Quest().ClaimQuest(6));
  EXPECT_EQ(manager->Quest().GetQuestProgress(3), (QuestRules::QuestProgress{0, 0}));
  EXPECT_FALSE(manager->Data().questProgress.contains(3));

  // A switched-off quest is counted but never lights the board.
  EXPECT_TRUE(manager->Quest().AddQuestValue(0));
  EXPECT_EQ(hud->boardLit, 0);
}

TEST_F(QuestRulesTest, MissionCountStopsAtItsTargetAndLightsTheBoardOnReachingIt) {
  auto manager = NewManager();
  // CatchFish: target 3.
  for (const bool expected : {true, true, true, false, false}) {
    EXPECT_EQ(manager->Quest().AddMissionValue(MissionType::CatchFish), expected);
  }
  EXPECT_EQ(manager->Quest().GetMissionProgress(MissionType::CatchFish),
            (QuestRules::MissionProgress{0, 3}));
  // Only the call that brings the count from 2 to 3 lights the board; the earlier counts and the
  // two refused ones do not.
  EXPECT_EQ(hud->boardLit, 1);
  EXPECT_EQ(manager->PendingSaveCount(), 1u);

  // The daily card is the row of index 100, the last of the sheet: it counts once a day.
  EXPECT_TRUE(manager->Quest().AddMissionValue(MissionType::DailyCard));
  EXPECT_FALSE(manager->Quest().AddMissionValue(100));

  engine::LogCapture capture;
  EXPECT_FALSE(manager->Quest().AddMissionValue(8));
  EXPECT_TRUE(capture.Contains("Mission 8 has no Entity_Mission row"));
  EXPECT_FALSE(manager->Data().missionProgress.contains(8));
  EXPECT_EQ(manager->Quest().GetMissionProgress(8), (QuestRules::MissionProgress{0, 0}));
}

TEST_F(QuestRulesTest, MissionIsClaimedOnceItsTargetIsReached) {
  auto manager = LoadedManager();
  EXPECT_FALSE(manager->Quest().ClaimMission(MissionType::TakePhoto));  // never counted
  manager->Quest().AddMissionValue(MissionType::FeedCat);               // 1 of 2
  EXPECT_FALSE(manager->Quest().ClaimMission(MissionType::FeedCat));

  manager->Quest().AddMissionValue(MissionType::TakePhoto);
  const int gems = manager->Data().gem;
  EXPECT_TRUE(manager->Quest().ClaimMission(MissionType::TakePhoto));
  EXPECT_EQ(manager->Data().gem, gems + 5);
  // Mission 1 is TakePhoto again: the claimed flag blocks a second payment and, in the next check,
  // further counting.
  EXPECT_FALSE(manager->Quest().ClaimMission(1));
  EXPECT_FALSE(manager->Quest().AddMissionValue(MissionType::TakePhoto));
  // The claim wrote the file without a flush, and the unfinished count of FeedCat went with it. An
  // entry is the mission number, then the claimed flag and the count.
  EXPECT_EQ(manager->File()->LoadJson("missionProgress"),
            nlohmann::json::parse("[[1,[1,1]],[2,[0,1]]]"));

  // The card's count is its state; it is never paid as a mission.
  manager->Quest().AddMissionValue(MissionType::DailyCard);
  EXPECT_FALSE(manager->Quest().ClaimMission(MissionType::DailyCard));
  EXPECT_EQ(manager->Quest().GetMissionProgress(100)[0], 0);

  // A mission without a target is switched off: its empty count is no claim.
  SetMissionTarget(0, 0);
  EXPECT_FALSE(manager->Quest().AddMissionValue(MissionType::CollectFood));
  EXPECT_FALSE(manager->Quest().ClaimMission(MissionType::CollectFood));
}

TEST_F(QuestRulesTest, MissionBoardCountsOnlyTheMissionsOfBuiltWorkplaces) {
  auto manager = NewManager();
  // Workplaces 3, 5 and 12 stand; 10 and 14 do not, so missions 2, 5 and 7 are not asked for.
  for (int workIndex : {0, 3, 5, 12}) {
    auto work = std::make_shared<WorkData>();
    work->workIndex = workIndex;
    manager->Data().works.push_back(work);
  }
  using Progress = std::map<int, std::array<int, 2>>;
  // The five missions asked for, all with the claimed flag set; 2, 5 and 7 are absent and must not
  // hold the card back.
  const Progress allClaimed = {{0, {1, 30}}, {1, {1, 1}}, {3, {1, 1}}, {4, {1, 1}}, {6, {1, 2}}};
  Progress cardTaken = allClaimed;
  cardTaken[100] = {0, 1};
  Progress oneLeft = allClaimed;
  // Mission 6 has a target of 2, so a count of 1 is not enough for a claim and 2 is.
  oneLeft[6] = {0, 1};
  Progress oneReady = oneLeft;
  oneReady[6] = {0, 2};
  struct Case {
    const char* name;
    Progress progress;
    bool claimable;
  };
  const Case cases[] = {
      {"nothing counted", {}, false},
      {"one target reached", {{0, {0, 30}}}, true},
      {"a mission of a missing workplace", {{2, {0, 2}}, {5, {0, 3}}, {7, {0, 2}}}, false},
      {"all claimed, card to scratch", allClaimed, true},
      {"all claimed, card taken", cardTaken, false},
      {"one mission short of its target", oneLeft, false},
      {"the last mission ready", oneReady, true},
  };
  for (const Case& c : cases) {
    manager->Data().missionProgress.clear();
    for (const auto& [mission, pair] : c.progress) {
      manager->Data().missionProgress[mission] = {pair[0], pair[1]};
    }
    EXPECT_EQ(manager->Quest().IsMissionBoardClaimable(), c.claimable) << c.name;
  }

  // A switched-off mission neither holds the card back nor is ever ready itself.
  SetMissionTarget(6, 0);
  // The last case left the other four missions claimed, so without mission 6 the card alone
  // decides whether the board is claimable.
  manager->Data().missionProgress.erase(6);
  EXPECT_TRUE(manager->Quest().IsMissionBoardClaimable());
  manager->Data().missionProgress[100] = {0, 1};
  EXPECT_FALSE(manager->Quest().IsMissionBoardClaimable());
}

TEST_F(QuestRulesTest, ResetMissionsStartsTheDayOver) {
  auto manager = LoadedManager();
  for (int mission : {0, 1, 100}) manager->Data().missionProgress[mission] = {1, 1};
  // Empties the queue first, so the one pending save counted below can only come from the reset.
  manager->FlushPendingSaves();

  manager->Quest().ResetMissions();
  EXPECT_EQ(manager->Quest().GetMissionProgress(MissionType::TakePhoto),
            (QuestRules::MissionProgress{0, 0}));
  EXPECT_EQ(manager->PendingSaveCount(), 1u);
  manager->FlushPendingSaves();
  // A map with number keys is stored as a list of pairs, so an emptied one is saved as an empty
  // array and not as an object.
  EXPECT_EQ(manager->File()->LoadJson("missionProgress"), nlohmann::json::array());

  // The card can be scratched again once the day's missions are claimed.
  EXPECT_TRUE(manager->Quest().AddMissionValue(MissionType::DailyCard));
}

}  // namespace
}  // namespace game::testing
