#pragma once
// The player's balances: gold and energy (big numbers), gems and coins (0 to 99999) and the box
// items counted per slot (0 to 99). Every change goes through one of these operations: a
// negative amount spends, a change that would leave a balance below zero is refused, and the
// matching label of the stage interface is refreshed.
#include "game/data/BigNumber.h"
#include "game/data/PlayerStore.h"

namespace game {

class MailRules;

class CurrencyRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  CurrencyRules(PlayerStore& store, MailRules& mail);
  CurrencyRules(const CurrencyRules&) = delete;
  CurrencyRules& operator=(const CurrencyRules&) = delete;

  // Adds (or, negative, spends) gold; a shortage shows its message and changes nothing. The
  // save is queued for the end of the frame. A gain flies coins from the pressed button.
  bool AddGold(BigNumber amount);
  bool AddGold(int amount);
  // The same for energy, saved at once; a success remembers the amount in
  // DerivedValues::lastEnergyGain.
  bool AddEnergy(BigNumber amount);
  bool AddEnergy(int amount);
  // Gems and coins, kept within 0 to 99999 and saved at once.
  bool AddGem(int amount);
  bool AddCoin(int amount);
  // Pays a price in sheet form: a money or box code and a value of 0 or below.
  // Whether PayCost would take this price now; shows the shortage as PayCost would. Changes
  // nothing, so goods can be granted first and the price taken only once they were.
  bool CanPay(int costType, int costValue) const;
  bool PayCost(int costType, int costValue);

  // Box counts of slot 0 to 2 (extra boxes: 0 to 1); a slot holds at most 99. An energy box
  // that does not fit goes to the mailbox when toMail is set.
  bool AddGoldBox(int slot, int amount, bool toMail);
  bool AddEnergyBox(int slot, int amount, bool toMail);
  bool AddExtraBox(int slot, int amount, bool toMail);
  void SaveGoldBoxes();
  void SaveEnergyBoxes();
  void SaveExtraBoxes();

  BigNumber GetGold() const;
  BigNumber GetEnergy() const;
  int GetGem() const;
  int GetCoin() const;

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  MailRules& mail_;
};

}  // namespace game
