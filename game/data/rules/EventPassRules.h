#pragma once
// The beginner event pass: once the player has enough cats it opens and counts its days; each
// step's free prize can be claimed when enough days have passed, and owners of the premium
// pass claim its two premium prizes too. The season ends at the day change after every free
// step is claimed and the days have run through the ladder.
#include "game/data/PlayerStore.h"
#include "game/data/sheets/Entity_EventBeginner.h"

namespace game {

class EventPassRules : public virtual PlayerStore {
 public:
  // The player's pass.
  const EventPassData& GetEventPassData() const;
  // Whether the pass is open; opens it (and its window, once) when the player has the cats.
  bool IsEnableMainEvent();
  // Books the step's free (premium) prize once the days have reached it; false when claimed
  // already or too early. The event window grants the prizes.
  bool ClaimEventStep(int step);
  bool ClaimEventPremiumStep(int step);
  // The day change: counts a day of the open pass, or ends its finished season.
  void AdvanceEventPassDay();
  // The row belongs to the pass's season.
  bool IsCurrentSeasonRow(const Entity_EventBeginner::Param& row) const;
  void SaveEventPass();

 protected:
  EventPassRules() = default;  // a part of DataManager only
};

}  // namespace game
