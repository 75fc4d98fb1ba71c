/*
 * Runs the event pass from opening to season end. IsEnableMainEvent opens the season,
 * AdvanceEventPassDay raises the progress by one per call while it is open, and the claim methods
 * compare a step with that progress and with the lists of steps already claimed. Claims record the
 * step first and pay afterwards, sending a prize without room to the mailbox. When the season is
 * finished, the day change mails unclaimed premium prizes, removes the premium purchase and resets
 * the pass for the next season. The season number in the player's record selects which sheet rows
 * count throughout.
 */
#include "game/data/rules/EventPassRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/data/AssetManager.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/MailRules.h"
#include "game/data/rules/RewardRules.h"
#include "game/data/rules/ShopRules.h"
#include "game/ports/Ports.h"
#include "game/shell/SharedIntConfig.h"

namespace game {
namespace {

constexpr std::string_view kPassMailKey = "event_pass_mail";

const std::vector<Entity_EventBeginner::Param>& Steps() {
  return AssetManager::Instance().Get<Entity_EventBeginner>().list;
}

bool Contains(const std::vector<services::MaskedInt>& claimed, int step) {
  return std::any_of(claimed.begin(), claimed.end(),
                     [step](const services::MaskedInt& entry) { return entry == step; });
}

// Box slots are the only prizes whose grant refuses for lack of room and that the grant does not
// mail by itself (fish and energy boxes go to the mailbox when asked).
bool IsRefusedWhenFull(int rewardType) {
  return (rewardType >= RewardType::FirstGoldBox &&
          rewardType < RewardType::FirstGoldBox + RewardType::TimeBoxSlots) ||
         (rewardType >= RewardType::FirstExtraBox &&
          rewardType < RewardType::FirstExtraBox + RewardType::ExtraBoxSlots);
}

}  // namespace

EventPassRules::EventPassRules(PlayerStore& store, MailRules& mail, RewardRules& reward,
                               ShopRules& shop)
    : store_(store),
      data_(store.Data()),
      derived_(store.Derived()),
      mail_(mail),
      reward_(reward),
      shop_(shop) {}

const EventPassData& EventPassRules::GetEventPassData() const { return data_.eventPass; }

// Despite reading like a query, this opens the pass on the first call that finds the conditions
// met: it sets the flag, saves and shows the window. Later calls stop at the flag, so the window
// is not opened again until a new season has cleared it.
bool EventPassRules::IsEnableMainEvent() {
  EventPassData& pass = data_.eventPass;
  if (pass.season > SharedIntConfig::maxMainEventIndex) return false;
  const auto& steps = Steps();
  const auto first = std::find_if(steps.begin(), steps.end(),
                                  [&](const auto& row) { return row.season == pass.season; });
  if (first == steps.end()) return false;
  // The first row found for the season supplies the cat requirement. It is tested before the
  // active flag, so even an opened pass reports false while the player has fewer cats.
  if (static_cast<std::int64_t>(data_.units.size()) < first->needUnitCount) return false;
  if (pass.isActive) return true;
  pass.isActive = true;
  SaveEventPass();
  Ports::Hud().UIOn_EventBeginner();
  return true;
}

// Progress of 5 allows steps 1 to 5, in any order, provided they are not in the given list. The
// free and premium lists are checked separately, so claiming one prize does not block the other.
bool EventPassRules::CanBook(const std::vector<services::MaskedInt>& claimed, int step) const {
  return data_.eventPass.progress >= step && !Contains(claimed, step);
}

bool EventPassRules::Book(std::vector<services::MaskedInt>& claimed, int step) {
  if (!CanBook(claimed, step)) return false;
  claimed.emplace_back(step);
  SaveEventPass();
  return true;
}

bool EventPassRules::ClaimEventStep(int step) { return Book(data_.eventPass.claimedFree, step); }

bool EventPassRules::ClaimEventPremiumStep(int step) {
  return Book(data_.eventPass.claimedPremium, step);
}

const Entity_EventBeginner::Param* EventPassRules::FindStepRow(int step) const {
  // The step's id (its day) names the prize row by its index, among the pass's season only: a
  // row of another season with that index would pay a prize the season never showed.
  const auto& steps = Steps();
  const auto found = std::find_if(steps.begin(), steps.end(), [this, step](const auto& row) {
    return row.index == step && IsCurrentSeasonRow(row);
  });
  // The pointer refers into the sheet list itself; null means the current season has no such step.
  return found == steps.end() ? nullptr : &*found;
}

// The step is booked before its prizes are paid, and the booking is written in the same
// transaction as the prizes' own saves: a crash can neither pay a step twice nor lose it.
bool EventPassRules::ClaimEventStepReward(int step) {
  const Entity_EventBeginner::Param* row = FindStepRow(step);
  // Both tests come before the first change, so a refused claim leaves the record as it was and
  // pays nothing.
  if (!row || !CanBook(data_.eventPass.claimedFree, step)) return false;
  data_.eventPass.claimedFree.emplace_back(step);
  // This has to be queued before the payment. A grant may save at once, and the booking then goes
  // out with it instead of after it.
  store_.QueueSave(SavedValue::EventPass);
  PayOrMail(row->rewardType, row->rewardValue, MailKind::Overflow);
  // Saves the booking even when the grant itself wrote nothing, for example for a prize type of 0.
  SaveEventPass();
  return true;
}

bool EventPassRules::ClaimEventPremiumStepReward(int step) {
  // Ownership is tested at the time of the claim. AdvanceEventPassDay removes the purchase at the
  // season's end, after which this returns false until the pass is owned again.
  if (!shop_.IsAlreadyPurchase(ShopRow::PremiumPass)) return false;
  const Entity_EventBeginner::Param* row = FindStepRow(step);
  if (!row || !CanBook(data_.eventPass.claimedPremium, step)) return false;
  data_.eventPass.claimedPremium.emplace_back(step);
  store_.QueueSave(SavedValue::EventPass);
  PayOrMail(row->rewardTypeP1, row->rewardValueP1, MailKind::ShopGoods);
  PayOrMail(row->rewardTypeP2, row->rewardValueP2, MailKind::ShopGoods);
  SaveEventPass();
  return true;
}

void EventPassRules::PayOrMail(int rewardType, int rewardValue, int mailKind) {
  // A type of 0 marks an empty prize place in the row.
  if (rewardType == 0) return;
  // A refusal for any other prize type ends here without a mail; only the box slots listed in
  // IsRefusedWhenFull fall through to the mailbox.
  if (reward_.GetReward(rewardType, rewardValue, true) != RewardResult::Refused ||
      !IsRefusedWhenFull(rewardType)) {
    return;
  }
  engine::LogInfo("Event pass: prize ", rewardType, " x ", rewardValue,
                  " does not fit and goes to the mailbox");
  const std::string title = reward_.GetRewardTitle(rewardType, rewardValue).title;
  mail_.AddMail(mailKind, rewardType, rewardValue,
                engine::Localization::Instance().Format(kPassMailKey, title), true);
}

void EventPassRules::AdvanceEventPassDay() {
  EventPassData& pass = data_.eventPass;
  if (!pass.isActive) return;
  bool passRemoved = false;
  const auto steps = std::count_if(Steps().begin(), Steps().end(),
                                   [&](const auto& row) { return IsCurrentSeasonRow(row); });
  // Both conditions are needed. In a season of 7 rows, the pass stays open at progress 7 while
  // only 6 free steps are claimed, and ends at the first day change that finds all 7 claimed.
  if (static_cast<std::int64_t>(pass.claimedFree.size()) >= steps && pass.progress >= steps) {
    // The season ends. What changes with it is written in the pass's own save below, in one
    // transaction: the premium prizes are never both mailed and still claimable.
    if (const auto premium = shop_.IsAlreadyPurchase(ShopRow::PremiumPass)) {
      // This has to run before the season number and the claimed lists are reset below, because it
      // uses them to find the prizes still owed.
      MailUnclaimedPremium();
      std::erase(data_.purchases, premium);
      store_.QueueSave(SavedValue::Purchases);
      passRemoved = true;
    }
    engine::LogInfo("Event pass: season ", int{pass.season}, " ends");
    pass.season = pass.season + 1;
    pass.progress = 0;
    pass.claimedFree.clear();
    pass.claimedPremium.clear();
    pass.isActive = false;
  }
  // Runs on both paths, so a season that has just ended leaves the next one at progress 1. Being
  // inactive, that season then stays at 1 across day changes until IsEnableMainEvent opens it.
  pass.progress = pass.progress + 1;
  SaveEventPass();
  // The interface is told only after the pass and the purchase list are updated, so what it reads
  // is already the new state.
  if (passRemoved) Ports::Economy().EventPassShowUI();
  Ports::Hud().CheckEvent();
}

void EventPassRules::MailUnclaimedPremium() {
  const engine::Localization& texts = engine::Localization::Instance();
  std::set<int> seen;
  bool mailed = false;
  for (const auto& row : Steps()) {
    const int step = row.requireValue;
    // The set lets a step through once, so several rows with the same required value cannot mail
    // their prizes repeatedly.
    if (!IsCurrentSeasonRow(row) || !seen.insert(step).second ||
        Contains(data_.eventPass.claimedPremium, step)) {
      continue;
    }
    for (const auto& [type, value] : {std::pair<int, int>{row.rewardTypeP1, row.rewardValueP1},
                                      std::pair<int, int>{row.rewardTypeP2, row.rewardValueP2}}) {
      if (type == 0) continue;
      mail_.AddMail(MailKind::ShopGoods, type, value,
                    texts.Format(kPassMailKey, reward_.GetRewardTitle(type, value).title), false);
      mailed = true;
    }
  }
  // The mails are added without a save of their own and share this one queued save, which the
  // caller's SaveEventPass then follows.
  if (mailed) store_.QueueSave(SavedValue::Mails);
}

bool EventPassRules::IsCurrentSeasonRow(const Entity_EventBeginner::Param& row) const {
  return row.season == data_.eventPass.season;
}

void EventPassRules::SaveEventPass() { store_.Save(SavedValue::EventPass); }

}  // namespace game
