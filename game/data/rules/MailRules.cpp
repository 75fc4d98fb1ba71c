#include "game/data/rules/MailRules.h"

#include "game/data/rules/NotBuilt.h"

namespace game {
namespace {

void NotBuilt(std::string_view operation) { WarnNotBuilt("MailRules", operation); }

}  // namespace

void MailRules::AddMail(int /*kind*/, int /*rewardType*/, int /*rewardValue*/,
                        const std::string& /*text*/, bool /*save*/) {
  NotBuilt("AddMail");
}

void MailRules::AddMail(int /*kind*/, int /*rewardType*/, BigNumber /*amount*/,
                        const std::string& /*text*/) {
  NotBuilt("AddMail");
}

bool MailRules::TakeMail(MailData& /*mail*/) {
  NotBuilt("TakeMail");
  return false;
}

void MailRules::RemoveMail(MailData& /*mail*/) { NotBuilt("RemoveMail"); }

void MailRules::ExpireMail() { NotBuilt("ExpireMail"); }

}  // namespace game
