#include "game/data/rules/QuestRules.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/AssetManager.h"
#include "game/data/rules/NotBuilt.h"
#include "game/ports/Ports.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("QuestRules", operation); }

}  // namespace

bool QuestRules::AddQuestValue(QuestType quest) { return AddQuestValue(static_cast<int>(quest)); }

bool QuestRules::AddQuestValue(int quest) {
  const Entity_Quest::Param* row =
      quest < 0 ? nullptr
                : AssetManager::Instance().At<Entity_Quest>(static_cast<std::size_t>(quest));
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
  if (value >= GetQuestGoal(*row, level)) Ports::Hud().CheckBoard(true);
  QueueSaveQuests();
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

bool QuestRules::ClaimQuest(int /*quest*/) {
  NotBuilt("ClaimQuest");
  return false;
}

QuestRules::QuestProgress QuestRules::GetQuestProgress(QuestType quest) const {
  return GetQuestProgress(static_cast<int>(quest));
}

QuestRules::QuestProgress QuestRules::GetQuestProgress(int /*quest*/) const {
  NotBuilt("GetQuestProgress");
  return {0, 0};
}

int QuestRules::FindClaimableQuest() const {
  NotBuilt("FindClaimableQuest");
  return -1;
}

bool QuestRules::AddMissionValue(MissionType mission) {
  return AddMissionValue(static_cast<int>(mission));
}

bool QuestRules::AddMissionValue(int /*mission*/) {
  NotBuilt("AddMissionValue");
  return false;
}

bool QuestRules::ClaimMission(MissionType mission) {
  return ClaimMission(static_cast<int>(mission));
}

bool QuestRules::ClaimMission(int /*mission*/) {
  NotBuilt("ClaimMission");
  return false;
}

QuestRules::MissionProgress QuestRules::GetMissionProgress(MissionType mission) const {
  return GetMissionProgress(static_cast<int>(mission));
}

QuestRules::MissionProgress QuestRules::GetMissionProgress(int /*mission*/) const {
  NotBuilt("GetMissionProgress");
  return {0, 0};
}

void QuestRules::ResetMissions() { NotBuilt("ResetMissions"); }

bool QuestRules::IsMissionBoardClaimable() {
  NotBuilt("IsMissionBoardClaimable");
  return false;
}

}  // namespace game
