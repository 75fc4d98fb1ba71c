/*
 * Applies signed amounts to the player's balances and to the box counts, and answers whether the
 * change was accepted. An operation computes the new total first, returns false before anything is
 * written if the total is not allowed, and then stores it and hands the save to the store. The
 * four moneys also refresh their label, while box slots only save. PayCost maps a price code to
 * one of these operations, and CanPay runs the same test without writing. Gold is the one balance
 * whose save is queued; the others are saved at once, and callers rely on that difference when
 * they group changes.
 */
#include "game/data/rules/CurrencyRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/data/GameCodes.h"
#include "game/data/rules/MailRules.h"
#include "game/ports/Ports.h"

namespace game {
namespace {

constexpr std::int64_t kWalletCap = 99999;   // gems and coins
// This limit is exclusive: a total of 100 already counts as overflow, so 99 is the highest count
// stored.
constexpr std::int64_t kBoxSlotLimit = 100;  // a box slot holds at most 99

enum class Money { Gold, Energy, Gem, Coin };

const char* NameOf(Money money) {
  switch (money) {
    case Money::Gold:
      return "gold";
    case Money::Energy:
      return "energy";
    case Money::Gem:
      return "gems";
    case Money::Coin:
      return "coins";
  }
  // The switch has no default, so this line only answers for a value outside the enumeration.
  return "money";
}

const char* ShortageKeyOf(Money money) {
  switch (money) {
    case Money::Gold:
      return "currency_short_gold";
    case Money::Energy:
      return "currency_short_energy";
    case Money::Gem:
      return "currency_short_gem";
    case Money::Coin:
      return "currency_short_coin";
  }
  return "currency_short_gold";
}

// Reached by refused payments and by CanPay. The log gets the plain name, while the popup gets the
// localized text found under the shortage key.
void ShowShortage(Money money) {
  engine::LogInfo("Not enough ", NameOf(money), "; the payment is refused");
  Ports::Popup().ShowMessage(engine::Localization::Instance().Get(ShortageKeyOf(money)));
}

// A gain made by a button press flies its particles from that button; anything else only
// refreshes the label.
void RefreshLabel(Money money, bool gain) {
  StageHud& hud = Ports::Hud();
  // The position stays empty for a spend, and also for a gain when the interface reports no
  // current button; both then take the plain refresh without particles.
  const std::optional<engine::Vec3> from =
      gain ? hud.CurrentButtonPosition() : std::optional<engine::Vec3>();
  constexpr bool kFromWorld = false;
  switch (money) {
    case Money::Gold:
      if (from)
        hud.RefreshGoldUI(*from, kFromWorld);
      else
        hud.RefreshGoldUI();
      break;
    case Money::Energy:
      if (from)
        hud.RefreshEnergyUI(*from, kFromWorld);
      else
        hud.RefreshEnergyUI();
      break;
    case Money::Gem:
      if (from)
        hud.RefreshGemUI(*from, kFromWorld);
      else
        hud.RefreshGemUI();
      break;
    case Money::Coin:
      if (from)
        hud.RefreshCoinUI(*from, kFromWorld);
      else
        hud.RefreshCoinUI();
      break;
  }
}

// Adds to gems or coins: 64-bit sum, refused below zero, clamped to the cap.
bool AddToWallet(services::MaskedInt& balance, int amount, Money money) {
  // The balance is widened to 64 bits before the addition, so two large int values cannot wrap
  // around and slip past the checks below.
  const std::int64_t sum = std::int64_t{balance.Get()} + amount;
  if (sum < 0) {
    ShowShortage(money);
    return false;
  }
  // A gain beyond the cap still succeeds and the excess is dropped: 99990 plus 20 gives 100010,
  // which is stored as 99999. After the check above and this clamp the value fits 32 bits.
  balance = static_cast<std::int32_t>(std::min(sum, kWalletCap));
  return true;
}

// Overflow is kept apart from Refused so that AddEnergyBox can mail a prize that lacks room, yet
// not one with a bad slot or a count that would fall below zero.
enum class BoxAdd { Done, Overflow, Refused };

// Changes one slot completely or not at all. A count of 98 plus 1 is stored as 99, but 98 plus 2
// reaches the limit, so the slot stays at 98 and the whole amount is reported as overflow.
template <std::size_t N> BoxAdd AddToBoxSlot(std::array<services::MaskedInt, N>& slots,
                                             const char* kind, int slot, int amount) {
  // The slot is tested while still signed; a negative number cast to size_t first would turn into
  // a huge index.
  if (slot < 0 || slot >= static_cast<int>(N)) {
    engine::LogWarning("There is no ", kind, " box slot ", slot, " (0 to ", N - 1,
                       "); nothing changed");
    return BoxAdd::Refused;
  }
  services::MaskedInt& count = slots[static_cast<std::size_t>(slot)];
  const std::int64_t sum = std::int64_t{count.Get()} + amount;
  if (sum >= kBoxSlotLimit) return BoxAdd::Overflow;
  if (sum < 0) return BoxAdd::Refused;
  count = static_cast<std::int32_t>(sum);
  return BoxAdd::Done;
}

}  // namespace

// data_ and derived_ refer into the store's own record, so the store has to outlive this object.
// The mail area is only bound here, not called.
CurrencyRules::CurrencyRules(PlayerStore& store, MailRules& mail)
    : store_(store), data_(store.Data()), derived_(store.Derived()), mail_(mail) {}

bool CurrencyRules::AddGold(BigNumber amount) {
  const BigNumber sum = data_.gold + amount;
  if (sum.IsNegative()) {
    ShowShortage(Money::Gold);
    return false;
  }
  data_.gold = sum;
  // The save is only queued, so a caller can queue a related change next to it, as
  // FoodRules::CollectFood does with the counter.
  store_.QueueSave(SavedValue::Gold);
  RefreshLabel(Money::Gold, amount.IsPositive());
  return true;
}

bool CurrencyRules::AddGold(int amount) {
  return AddGold(BigNumber(static_cast<float>(amount), 0));
}

// FoodRules::AddRecipeData queues its recipe save before calling this and counts on the immediate
// save below to carry it along. Turning that save into a queued one would change when a recipe
// purchase is written.
bool CurrencyRules::AddEnergy(BigNumber amount) {
  const BigNumber sum = data_.energy + amount;
  if (sum.IsNegative()) {
    ShowShortage(Money::Energy);
    return false;
  }
  // The energy pickup labels itself with this amount when the label refresh below reads it.
  derived_.lastEnergyGain = amount;
  data_.energy = sum;
  store_.Save(SavedValue::Energy);
  RefreshLabel(Money::Energy, amount.IsPositive());
  return true;
}

bool CurrencyRules::AddEnergy(int amount) {
  return AddEnergy(BigNumber(static_cast<float>(amount), 0));
}

bool CurrencyRules::AddGem(int amount) {
  if (!AddToWallet(data_.gem, amount, Money::Gem)) return false;
  store_.Save(SavedValue::Gem);
  // The label gets the requested amount's sign, not the stored difference, so a gain swallowed by
  // the cap still counts as a gain here.
  RefreshLabel(Money::Gem, amount > 0);
  return true;
}

bool CurrencyRules::AddCoin(int amount) {
  if (!AddToWallet(data_.coin, amount, Money::Coin)) return false;
  store_.Save(SavedValue::Coin);
  RefreshLabel(Money::Coin, amount > 0);
  return true;
}

// The codes accepted here have to match those in PayCost. A code known to only one of them would
// either pass the check and then fail to pay, or be refused although it can be paid.
bool CurrencyRules::CanPay(int costType, int costValue) const {
  if (costValue > 0) return false;
  const BigNumber price(static_cast<float>(costValue), 0);
  auto walletHolds = [&](const services::MaskedInt& balance, Money money) {
    // The price is negative, so it is added: a balance of 30 with a price of -50 gives -20 and is
    // refused, while -30 gives 0 and passes.
    if (std::int64_t{balance.Get()} + costValue >= 0) return true;
    ShowShortage(money);
    return false;
  };
  // A box shortage is silent, unlike a money shortage: no popup is shown for a missing slot or too
  // low a count.
  auto boxHolds = [&](const auto& slots, int slot) {
    return slot >= 0 && slot < static_cast<int>(slots.size()) &&
           std::int64_t{slots[static_cast<std::size_t>(slot)].Get()} + costValue >= 0;
  };
  switch (costType) {
    case CostType::Gold:
      if (!(data_.gold + price).IsNegative()) return true;
      ShowShortage(Money::Gold);
      return false;
    case CostType::Energy:
      if (!(data_.energy + price).IsNegative()) return true;
      ShowShortage(Money::Energy);
      return false;
    case CostType::Gem:
      return walletHolds(data_.gem, Money::Gem);
    case CostType::Coin:
      return walletHolds(data_.coin, Money::Coin);
    case RewardType::FirstGoldBox:
    case RewardType::FirstGoldBox + 1:
    case RewardType::FirstGoldBox + 2:
      // Box codes are consecutive, so subtracting the first one yields the slot: FirstGoldBox + 2
      // is slot 2.
      return boxHolds(data_.goldBoxes, costType - RewardType::FirstGoldBox);
    case RewardType::FirstEnergyBox:
    case RewardType::FirstEnergyBox + 1:
    case RewardType::FirstEnergyBox + 2:
      return boxHolds(data_.energyBoxes, costType - RewardType::FirstEnergyBox);
    default:
      return false;
  }
}

bool CurrencyRules::PayCost(int costType, int costValue) {
  // Prices come as amounts to add: zero or below.
  if (costValue > 0) return false;
  switch (costType) {
    case CostType::Gold:
      return AddGold(costValue);
    case CostType::Energy:
      return AddEnergy(costValue);
    case CostType::Gem:
      return AddGem(costValue);
    case CostType::Coin:
      return AddCoin(costValue);
    case RewardType::FirstGoldBox:
    case RewardType::FirstGoldBox + 1:
    case RewardType::FirstGoldBox + 2:
      return AddGoldBox(costType - RewardType::FirstGoldBox, costValue, false);
    case RewardType::FirstEnergyBox:
    case RewardType::FirstEnergyBox + 1:
    case RewardType::FirstEnergyBox + 2:
      // The mail flag has no effect on a price: the amount is zero or below, so a slot holding 99
      // or less cannot overflow.
      return AddEnergyBox(costType - RewardType::FirstEnergyBox, costValue, true);
    default:
      return false;
  }
}

// An overflow returns false whatever the flag says, so the caller has to place the boxes
// elsewhere.
bool CurrencyRules::AddGoldBox(int slot, int amount, bool /*toMail*/) {
  if (AddToBoxSlot(data_.goldBoxes, "gold", slot, amount) != BoxAdd::Done) return false;
  SaveGoldBoxes();
  return true;
}

bool CurrencyRules::AddEnergyBox(int slot, int amount, bool toMail) {
  switch (AddToBoxSlot(data_.energyBoxes, "energy", slot, amount)) {
    case BoxAdd::Done:
      SaveEnergyBoxes();
      return true;
    case BoxAdd::Overflow:
      if (!toMail) return false;
      // What does not fit waits in the mailbox instead of being lost.
      mail_.AddMail(MailKind::Overflow, RewardType::FirstEnergyBox + slot, amount, "", true);
      return true;
    case BoxAdd::Refused:
      return false;
  }
  return false;
}

bool CurrencyRules::AddExtraBox(int slot, int amount, bool /*toMail*/) {
  if (AddToBoxSlot(data_.specialBoxes, "extra", slot, amount) != BoxAdd::Done) return false;
  SaveExtraBoxes();
  return true;
}

void CurrencyRules::SaveGoldBoxes() { store_.Save(SavedValue::GoldBoxes); }

void CurrencyRules::SaveEnergyBoxes() { store_.Save(SavedValue::EnergyBoxes); }

void CurrencyRules::SaveExtraBoxes() { store_.Save(SavedValue::SpecialBoxes); }

BigNumber CurrencyRules::GetGold() const { return data_.gold; }

BigNumber CurrencyRules::GetEnergy() const { return data_.energy; }

int CurrencyRules::GetGem() const { return data_.gem; }

int CurrencyRules::GetCoin() const { return data_.coin; }

}  // namespace game
