#include "game/data/rules/MailRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/RewardRules.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

constexpr double kWeekLongDays = 7.0;
constexpr double kDefaultLifeDays = 3.0;

// When the mail expires; none for a mail that never does.
std::optional<services::DateTime> EndOfLife(const MailData& mail) {
  if (mail.kind == MailKind::ShopGoods) return std::nullopt;
  return mail.time.AddDays(mail.kind == MailKind::PackageDay ? kWeekLongDays : kDefaultLifeDays);
}

// Refusals that may pass once there is room or money (a shortage, a full box slot, a full fish
// inventory): the mail waits for them. Any other refusal can never be paid, and the mail goes.
bool GrantReportsRefusal(int rewardType) {
  switch (rewardType) {
    case RewardType::Gold:
    case RewardType::Energy:
    case RewardType::Gem:
    case RewardType::Coin:
    case RewardType::Fish:
    case RewardType::GoldIncome:
    case RewardType::EnergyIncome:
      return true;
    default:
      return (rewardType >= RewardType::FirstGoldBox &&
              rewardType < RewardType::FirstGoldBox + RewardType::TimeBoxSlots) ||
             (rewardType >= RewardType::FirstEnergyBox &&
              rewardType < RewardType::FirstEnergyBox + RewardType::TimeBoxSlots) ||
             (rewardType >= RewardType::FirstExtraBox &&
              rewardType < RewardType::FirstExtraBox + RewardType::ExtraBoxSlots);
  }
}

// The amount as a whole reward value, cut to its whole part; an amount past the int range
// gives the nearest int instead of an undefined conversion.
int AmountAsValue(const BigNumber& amount) {
  const float value = amount.Mantissa() * std::pow(10.0f, static_cast<float>(amount.Exponent()));
  constexpr float kIntLimit = 2147483648.0f;  // 2^31
  if (std::isnan(value)) return 0;
  if (value >= kIntLimit) return std::numeric_limits<std::int32_t>::max();
  if (value <= -kIntLimit) return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(value);
}

}  // namespace

MailRules::MailRules(PlayerStore& store, RewardRules& reward)
    : store_(store), data_(store.Data()), derived_(store.Derived()), reward_(reward) {}

void MailRules::AddMail(int kind, int rewardType, int rewardValue, const std::string& text,
                        bool save) {
  auto mail = std::make_shared<MailData>();
  mail->kind = kind;
  mail->time = services::DeviceClock::Current().Now();
  mail->rewardType = rewardType;
  mail->rewardValue = rewardValue;
  mail->text = text;
  data_.mails.push_back(std::move(mail));
  if (save) store_.Save(SavedValue::Mails);
}

void MailRules::AddMail(int kind, int rewardType, BigNumber amount, const std::string& text) {
  AddMail(kind, rewardType, 0, text, false);
  data_.mails.back()->amount = amount;
  store_.Save(SavedValue::Mails);
}

bool MailRules::TakeMail(MailData& mail) {
  MailList& mails = data_.mails;
  const auto found = std::find_if(mails.begin(), mails.end(),
                                  [&mail](const auto& entry) { return entry.get() == &mail; });
  if (found == mails.end()) {
    // Paying it would pay a mail that was taken already, or one that never arrived.
    engine::LogWarning("Mailbox: the mail to take is not in the mailbox; nothing is granted");
    return false;
  }
  const std::shared_ptr<MailData> held = *found;  // the grant may add mails and move the list
  const auto position = static_cast<std::size_t>(found - mails.begin());
  // Out of the mailbox before the reward is paid, and written in the same transaction as the
  // reward's own save: a crash can neither pay the mail twice nor lose it unpaid.
  mails.erase(found);
  store_.QueueSave(SavedValue::Mails);

  bool granted = false;
  if (const int type = held->rewardType; type != 0) {
    const int value = held->amount.IsZero() ? held->rewardValue.Get() : AmountAsValue(held->amount);
    granted = reward_.GetReward(type, value, false) != RewardResult::Refused;
    if (!granted && GrantReportsRefusal(type) && !RewardRules::MissingRowSheet(type, value)) {
      engine::LogInfo("Mailbox: the reward of \"", held->text, "\" (type ", type, ", value ", value,
                      ") cannot be taken now; the mail stays");
      mails.insert(mails.begin() + static_cast<std::ptrdiff_t>(std::min(position, mails.size())),
                   held);
      return false;
    }
  }
  store_.Save(SavedValue::Mails);
  return granted;
}

void MailRules::RemoveMail(MailData& mail) {
  MailList& mails = data_.mails;
  const auto found = std::find_if(mails.begin(), mails.end(),
                                  [&mail](const auto& entry) { return entry.get() == &mail; });
  if (found == mails.end()) {
    engine::LogWarning("Mailbox: the mail to remove is not in the mailbox");
    return;
  }
  mails.erase(found);  // `mail` may be gone from here on
  store_.Save(SavedValue::Mails);
}

void MailRules::ExpireMail() {
  const services::DateTime now = services::DeviceClock::Current().Now();
  MailList& mails = data_.mails;
  for (std::size_t i = mails.size(); i-- > 0;) {
    if (!mails[i]) continue;
    const std::optional<services::DateTime> end = EndOfLife(*mails[i]);
    if (end && *end < now) RemoveMail(*mails[i]);
  }
}

}  // namespace game
