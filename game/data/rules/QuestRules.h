#pragma once
// Quests: long-running goals with levels, each counting one kind of player action; missions:
// the day's goals, each counted up to its target and claimed once, all cleared at the day
// change.
#include <array>
#include <cstdint>

#include "game/data/MissionType.h"
#include "game/data/PlayerStore.h"
#include "game/data/QuestType.h"
#include "game/data/sheets/Entity_Quest.h"

namespace game {

class RewardRules;

class QuestRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  QuestRules(PlayerStore& store, RewardRules& reward);
  QuestRules(const QuestRules&) = delete;
  QuestRules& operator=(const QuestRules&) = delete;

  // [0] the level (prizes claimed), [1] the running count.
  using QuestProgress = std::array<std::int64_t, 2>;
  // [0] the claimed flag (0 or 1), [1] the count.
  using MissionProgress = std::array<int, 2>;

  // Counts one action of the quest; false when the quest is finished (or has no row). Lights
  // the quest board's badge once the goal of the current level is reached; the save is queued.
  // A quest whose row has maxValue 0 is switched off: counted, never claimable.
  bool AddQuestValue(QuestType quest);
  bool AddQuestValue(int quest);
  // Pays the prize of the quest's current level and raises the level, saved at once with the
  // prize; false while the goal is not reached or the quest is finished.
  bool ClaimQuest(QuestType quest);
  bool ClaimQuest(int quest);
  // The quest's progress; [0, 0] for a quest not counted yet.
  QuestProgress GetQuestProgress(QuestType quest) const;
  QuestProgress GetQuestProgress(int quest) const;

  // maxValue + addFactor x trunc(level ^ subFactor), the power taken in float.
  static std::int64_t GetQuestGoal(const Entity_Quest::Param& row, std::int64_t level);
  // The first quest whose prize can be claimed now, or -1.
  int FindClaimableQuest() const;

  // Counts one action of the mission up to its target; lights the badge when it is reached.
  // The mission's row is the one whose index is the id; maxValue 0 switches a mission off.
  bool AddMissionValue(MissionType mission);
  bool AddMissionValue(int mission);
  // Pays the mission's prize once its target is reached, saved at once with the prize; false
  // when claimed already. The daily card (mission 100) is never claimed here.
  bool ClaimMission(MissionType mission);
  bool ClaimMission(int mission);
  // The mission's progress; [0, 0] for a mission not counted today.
  MissionProgress GetMissionProgress(MissionType mission) const;
  MissionProgress GetMissionProgress(int mission) const;
  // Clears every mission for the new day; the save is queued.
  void ResetMissions();
  // A mission of the built workplaces can be claimed, or every one is claimed and the daily
  // card is still to scratch. Switched-off missions count for neither.
  bool IsMissionBoardClaimable();

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  RewardRules& reward_;

  bool HasWorkplace(int workIndex) const;
};

}  // namespace game
