#pragma once
// The mailbox: rewards waiting to be taken, each mail with one reward and a title. Kind 2 mails
// never expire, kind 5 after 7 days, every other kind after 3 days.
#include <string>

#include "game/data/BigNumber.h"
#include "game/data/PlayerStore.h"

namespace game {

class RewardRules;

class MailRules {
 public:
  // Works on the store's record; the areas given are the ones it calls.
  MailRules(PlayerStore& store, RewardRules& reward);
  MailRules(const MailRules&) = delete;
  MailRules& operator=(const MailRules&) = delete;

  // Adds a mail dated now; saves the mailbox when asked (several mails in a row save once).
  void AddMail(int kind, int rewardType, int rewardValue, const std::string& text, bool save);
  // Adds a mail whose reward is a big amount; always saved.
  void AddMail(int kind, int rewardType, BigNumber amount, const std::string& text);
  // Grants the mail's reward and removes the mail; the result is the grant's. A reward that
  // does not fit now (a full fish inventory or box slot) is not paid and its mail stays.
  bool TakeMail(MailData& mail);
  // Removes the mail and saves the mailbox.
  void RemoveMail(MailData& mail);
  // Removes every mail past its lifetime.
  void ExpireMail();

 private:
  PlayerStore& store_;
  GameData& data_;
  DerivedValues& derived_;
  RewardRules& reward_;
};

}  // namespace game
