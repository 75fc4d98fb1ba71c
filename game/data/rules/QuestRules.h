#pragma once
// Quests: long-running goals with levels, each counting one kind of player action.
#include <cstdint>

#include "game/data/PlayerStore.h"
#include "game/data/rules/QuestType.h"
#include "game/data/sheets/Entity_Quest.h"

namespace game {

class QuestRules : public virtual PlayerStore {
 public:
  // Counts one action of the quest; false when the quest is finished (or has no row). Lights
  // the quest board's badge once the goal of the current level is reached; the save is queued.
  bool AddQuestValue(QuestType quest);
  bool AddQuestValue(int quest);

  // maxValue + addFactor x trunc(level ^ subFactor), the power taken in float.
  static std::int64_t GetQuestGoal(const Entity_Quest::Param& row, std::int64_t level);

 protected:
  QuestRules() = default;  // a part of DataManager only
};

}  // namespace game
