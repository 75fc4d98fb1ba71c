#pragma once
// The beginner event pass: once the player has enough cats it opens and counts its days; each
// step's free prize can be claimed when enough days have passed, and owners of the premium
// pass claim its two premium prizes too. The season ends at the day change after every free
// step is claimed and the days have run through the ladder.
#include <vector>

#include "game/data/PlayerStore.h"
#include "game/data/sheets/Entity_EventBeginner.h"

namespace game {

class MailRules;
class RewardRules;
class ShopRules;

class EventPassRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  EventPassRules(PlayerStore& store, MailRules& mail, RewardRules& reward, ShopRules& shop);
  EventPassRules(const EventPassRules&) = delete;
  EventPassRules& operator=(const EventPassRules&) = delete;

  // The player's pass.
  const EventPassData& GetEventPassData() const;
  // Whether the pass is open; opens it (and its window, once) when the player has the cats.
  bool IsEnableMainEvent();
  // Books the step's free (premium) prize once the days have reached it; false when claimed
  // already or too early. Nothing is paid: see ClaimEventStepReward.
  bool ClaimEventStep(int step);
  bool ClaimEventPremiumStep(int step);
  // What the event window calls to claim: pays the step's free prize (or, with the premium
  // pass, its two premium prizes) and books it, so a booked step is never left unpaid. A prize
  // that does not fit (a full box slot) goes to the mailbox. False, with nothing paid, when the
  // booking is refused, the season has no such step or the premium pass is not owned.
  bool ClaimEventStepReward(int step);
  bool ClaimEventPremiumStepReward(int step);
  // The day change: counts a day of the open pass, or ends its finished season. Premium prizes
  // that were paid for and not claimed are mailed when the season ends.
  void AdvanceEventPassDay();
  // The row belongs to the pass's season.
  bool IsCurrentSeasonRow(const Entity_EventBeginner::Param& row) const;
  void SaveEventPass();

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  MailRules& mail_;
  RewardRules& reward_;
  ShopRules& shop_;

  // The prize row of the step: the season's row whose index is the step, or none.
  const Entity_EventBeginner::Param* FindStepRow(int step) const;
  bool CanBook(const std::vector<services::MaskedInt>& claimed, int step) const;
  bool Book(std::vector<services::MaskedInt>& claimed, int step);
  // Grants the prize; a prize refused for lack of room becomes a mail of that kind.
  void PayOrMail(int rewardType, int rewardValue, int mailKind);
  // Mails the premium prizes of the season's steps not claimed yet (unsaved).
  void MailUnclaimedPremium();
};

}  // namespace game
