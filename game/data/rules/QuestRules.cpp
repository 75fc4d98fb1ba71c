#include "game/data/rules/QuestRules.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/RewardRules.h"
#include "game/ports/Ports.h"

namespace game {
namespace {

const Entity_Quest::Param* QuestRow(int quest) {
  return quest < 0 ? nullptr
                   : AssetManager::Instance().At<Entity_Quest>(static_cast<std::size_t>(quest));
}

const Entity_Mission::Param* MissionRow(int mission) {
  return AssetManager::Instance().Find<Entity_Mission>(mission);
}

// A row without a goal is a switched-off quest or mission: it is counted but never paid, so a
// sheet can park one without handing out free prizes.
bool IsSwitchedOff(const Entity_Quest::Param& row) { return row.maxValue == 0; }
bool IsSwitchedOff(const Entity_Mission::Param& row) { return row.maxValue <= 0; }

bool IsQuestClaimable(const Entity_Quest::Param& row, std::int64_t level, std::int64_t value) {
  return !IsSwitchedOff(row) && level < row.maxLv && value >= QuestRules::GetQuestGoal(row, level);
}

// The workplace a mission's action happens at; -1 for missions any town can do.
int WorkplaceOfMission(int mission) {
  switch (static_cast<MissionType>(mission)) {
    case MissionType::FeedCat:
    case MissionType::CatchFish:
      return FixedWork::Fishing;
    case MissionType::DrawEquipment:
      return FixedWork::FreeTreasure;
    case MissionType::BoluIncome:
      return FixedWork::BoluJar;
    case MissionType::PopBalloon:
      return FixedWork::Balloon;
    case MissionType::PlayCrane:
      return FixedWork::ClawMachine;
    default:
      return -1;
  }
}

}  // namespace

QuestRules::QuestRules(PlayerStore& store, RewardRules& reward)
    : store_(store), data_(store.Data()), derived_(store.Derived()), reward_(reward) {}

bool QuestRules::AddQuestValue(QuestType quest) { return AddQuestValue(static_cast<int>(quest)); }

bool QuestRules::AddQuestValue(int quest) {
  const Entity_Quest::Param* row = QuestRow(quest);
  if (!row) {
    engine::LogWarning("Quest ", quest, " has no Entity_Quest row; nothing counted");
    return false;
  }
  auto& [level, value] = data_.questProgress[quest];
  if (quest == static_cast<int>(QuestType::LearnRecipe)) {
    // Counted as the number of recipes learned, not counted up.
    value = static_cast<std::int64_t>(data_.recipes.size()) - 1;
  }
  if (level >= row->maxLv) return false;
  value = value + 1;
  if (!IsSwitchedOff(*row) && value >= GetQuestGoal(*row, level)) Ports::Hud().CheckBoard(true);
  store_.QueueSave(SavedValue::QuestProgress);
  return true;
}

std::int64_t QuestRules::GetQuestGoal(const Entity_Quest::Param& row, std::int64_t level) {
  const float grown =
      std::trunc(std::pow(static_cast<float>(level), static_cast<float>(row.subFactor)));
  const double goal =
      static_cast<double>(row.maxValue) + static_cast<double>(row.addFactor) * grown;
  // A goal past the 64-bit range is never reached; clamp instead of overflowing.
  constexpr double kMax = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  if (!(goal < kMax)) return std::numeric_limits<std::int64_t>::max();
  if (goal <= -kMax) return -std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(goal);
}

bool QuestRules::ClaimQuest(QuestType quest) { return ClaimQuest(static_cast<int>(quest)); }

bool QuestRules::ClaimQuest(int quest) {
  const Entity_Quest::Param* row = QuestRow(quest);
  const auto found = data_.questProgress.find(quest);
  if (!row || found == data_.questProgress.end()) return false;
  auto& [level, value] = found->second;
  if (!IsQuestClaimable(*row, level, value)) return false;

  level = level + 1;
  // Queued first, so a prize saved at once carries the new level in its own transaction; the
  // save below does the same for a prize that is only queued. The claim lands whole or not at
  // all, and a crash can neither pay twice nor lose the prize.
  store_.QueueSave(SavedValue::QuestProgress);
  reward_.GetReward(row->rewardType, row->rewardValue, true);
  store_.Save(SavedValue::QuestProgress);
  return true;
}

QuestRules::QuestProgress QuestRules::GetQuestProgress(QuestType quest) const {
  return GetQuestProgress(static_cast<int>(quest));
}

QuestRules::QuestProgress QuestRules::GetQuestProgress(int quest) const {
  const auto found = data_.questProgress.find(quest);
  if (found == data_.questProgress.end()) return {0, 0};
  return {found->second[0].Get(), found->second[1].Get()};
}

int QuestRules::FindClaimableQuest() const {
  const auto& rows = AssetManager::Instance().Get<Entity_Quest>().list;
  for (std::size_t position = 0; position < rows.size(); ++position) {
    const int quest = static_cast<int>(position);
    // A quest never counted has nothing to claim (ClaimQuest refuses it too).
    if (!data_.questProgress.contains(quest)) continue;
    const auto [level, value] = GetQuestProgress(quest);
    if (IsQuestClaimable(rows[position], level, value)) return quest;
  }
  return -1;
}

bool QuestRules::AddMissionValue(MissionType mission) {
  return AddMissionValue(static_cast<int>(mission));
}

bool QuestRules::AddMissionValue(int mission) {
  const Entity_Mission::Param* row = MissionRow(mission);
  if (!row) {
    engine::LogWarning("Mission ", mission, " has no Entity_Mission row; nothing counted");
    return false;
  }
  auto& [claimed, count] = data_.missionProgress[mission];
  if (claimed != 0 || count >= row->maxValue) return false;
  count = count + 1;
  store_.QueueSave(SavedValue::MissionProgress);
  if (count == row->maxValue) Ports::Hud().CheckBoard(true);
  return true;
}

bool QuestRules::ClaimMission(MissionType mission) {
  return ClaimMission(static_cast<int>(mission));
}

bool QuestRules::ClaimMission(int mission) {
  if (mission == static_cast<int>(MissionType::DailyCard)) {
    // The card pays through GetDailyReward; its count is the card's state.
    engine::LogWarning("Mission ", mission, " is the daily card and is not claimed as a mission");
    return false;
  }
  const auto found = data_.missionProgress.find(mission);
  if (found == data_.missionProgress.end()) return false;
  auto& [claimed, count] = found->second;
  if (claimed != 0) return false;
  const Entity_Mission::Param* row = MissionRow(mission);
  if (!row || IsSwitchedOff(*row) || count < row->maxValue) return false;

  claimed = 1;
  // As for quests: the flag and the prize are written in one transaction.
  store_.QueueSave(SavedValue::MissionProgress);
  reward_.GetReward(row->rewardType, row->rewardValue, true);
  store_.Save(SavedValue::MissionProgress);
  return true;
}

QuestRules::MissionProgress QuestRules::GetMissionProgress(MissionType mission) const {
  return GetMissionProgress(static_cast<int>(mission));
}

QuestRules::MissionProgress QuestRules::GetMissionProgress(int mission) const {
  const auto found = data_.missionProgress.find(mission);
  if (found == data_.missionProgress.end()) return {0, 0};
  return {found->second[0].Get(), found->second[1].Get()};
}

void QuestRules::ResetMissions() {
  data_.missionProgress.clear();
  store_.QueueSave(SavedValue::MissionProgress);
}

bool QuestRules::IsMissionBoardClaimable() {
  int listed = 0;
  int claimedCount = 0;
  for (const auto& row : AssetManager::Instance().Get<Entity_Mission>().list) {
    const int mission = row.index;
    if (mission == static_cast<int>(MissionType::DailyCard)) continue;
    const int workplace = WorkplaceOfMission(mission);
    if (workplace >= 0 && !HasWorkplace(workplace)) continue;
    if (IsSwitchedOff(row)) continue;
    ++listed;
    const auto [claimed, count] = GetMissionProgress(mission);
    if (claimed != 0) {
      ++claimedCount;
    } else if (count >= row.maxValue) {
      return true;
    }
  }
  if (claimedCount < listed) return false;
  return GetMissionProgress(MissionType::DailyCard)[1] == 0;
}

bool QuestRules::HasWorkplace(int workIndex) const {
  for (const auto& work : data_.works) {
    if (work && work->workIndex == workIndex) return true;
  }
  return false;
}

}  // namespace game
