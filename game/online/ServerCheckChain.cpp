/*
 * Runs the stage-start exchange with the account server as a chain of callbacks: the notice reply
 * leads to the gift request, and the gift reply to the block check. A reply with a failure code
 * still moves the chain on, while a forced update stops it. The order matters, since the gift
 * reply gives ServerManager the user number that the block request sends. Notices and events are
 * not kept here but read from ServerManager's lists.
 */
#include "game/online/ServerCheckChain.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/VersionNumber.h"
#include "game/online/ServerChainHost.h"
#include "game/online/ServerFields.h"
#include "game/online/ServerReply.h"

namespace game {

namespace {

// Empty: no version named, no gate. A text that does not read as a version makes the reply
// malformed, so the chain stops before the gate.
std::optional<VersionNumber> ServerVersion(const std::string& text) {
  if (text.empty()) return std::nullopt;
  auto version = VersionNumber::Parse(text);
  // The throw passes out through the reply callback and is caught in
  // ServerManager::HandleResponse, which logs it as a malformed reply.
  if (!version) throw ReplyError("version \"" + text + "\" is not a version");
  return version;
}

}  // namespace

ServerCheckChain::ServerCheckChain(ServerManager& server, DataManager& data, ServerChainHost& host)
    : server_(server), data_(data), host_(host) {}

void ServerCheckChain::CheckNotice() {
  if (!startChecked_) {
    startChecked_ = true;
    if (data_.IsBlocked()) host_.MoveToBlockScene();
  }
  server_.RequestInfo(
      [this](int result, const std::string& minimum, const std::string& latest,
             const std::vector<ServerNotice>& notices, const std::vector<ServerEvent>&) {
        OnNoticeChecked(result, minimum, latest, notices);
      },
      host_.LanguageIndex());
}

void ServerCheckChain::OnNoticeChecked(int result, const std::string& minimum,
                                       const std::string& latest,
                                       const std::vector<ServerNotice>& notices) {
  // Both texts are parsed before anything is shown, so an unreadable latest version also holds
  // back the forced update. A failure reply brings empty texts, and so no gate.
  const auto minimumVersion = ServerVersion(minimum);
  const auto latestVersion = ServerVersion(latest);
  const auto app = VersionNumber::Parse(host_.AppVersion());
  if (!app)
    engine::LogWarning("account server: the app version \"", host_.AppVersion(),
                       "\" is not a version; no update check");
  // With a minimum of 1.0.0 and a latest of 1.2.0, an app at 0.9.0 gets the forced window and the
  // chain ends; one at 1.1.0 gets the popup and goes on; 1.2.0 gets neither.
  if (app && minimumVersion && *app < *minimumVersion) {
    host_.ShowForcedUpdate();
    if (onEnd_) onEnd_();
    return;
  }
  if (app && latestVersion && *app < *latestVersion)
    host_.ShowUpdatePopup([this] { host_.GotoStore(); });
  if (result == server::kSuccess && host_.IsStageScene() && !notices.empty()) host_.NoticeOn();
  CheckReward(data_.GetUserId());
}

void ServerCheckChain::CheckReward(const std::string& userId) {
  server_.RequestAccessReward(
      [this](int result, const std::vector<ServerGiftWithId>& withId,
             const std::vector<ServerGift>& gifts) { OnRewardChecked(result, withId, gifts); },
      userId);
}

std::set<int> ServerCheckChain::LoadMailedGiftIds() const {
  std::set<int> ids;
  services::SaveFile* file = const_cast<DataManager&>(data_).File();
  if (file == nullptr) return ids;
  const auto saved = file->LoadJson(kMailedGiftIdsKey);
  if (saved && saved->is_array()) {
    for (const auto& id : *saved)
      if (id.is_number_integer()) ids.insert(id.get<int>());
  }
  return ids;
}

void ServerCheckChain::OnRewardChecked(int result, const std::vector<ServerGiftWithId>& withId,
                                       const std::vector<ServerGift>& gifts) {
  if (result != server::kSuccess) {
    engine::LogDebug("account server: no gifts (result ", result, ")");
  } else {
    std::set<int> mailed = LoadMailedGiftIds();
    // The mails and the ids they came from are written in one transaction: a crash between them
    // can neither lose a gift nor mail it twice.
    data_.Store().WriteTogether([&] {
      bool added = false;
      bool newIds = false;
      auto mail = [&](int kind, int type, int value) {
        // A gift without a positive value yields no mail, but its id, noted by the loop before
        // this call, still counts as handled.
        if (value <= 0) return;
        const std::string title = data_.Reward().GetRewardTitle(type, value).title;
        data_.Mail().AddMail(kind, type, value, title, false);
        added = true;
      };
      // A gift whose id was mailed before is not mailed again, so a repeated reply cannot
      // double it.
      for (const ServerGiftWithId& gift : withId) {
        // insert reports false for an id already in the set, from the save or from earlier in this
        // reply: with 4 saved, ids 4, 7, 7 mail only 7, once.
        if (!mailed.insert(gift.id).second) continue;
        newIds = true;
        mail(gift.mailKind, gift.rewardType, gift.rewardValue);
      }
      for (const ServerGift& gift : gifts) mail(gift.mailKind, gift.rewardType, gift.rewardValue);
      if (added) data_.Store().Save(SavedValue::Mails);
      services::SaveFile* file = data_.File();
      if (newIds && file != nullptr)
        file->SaveJson(kMailedGiftIdsKey,
                       nlohmann::json(std::vector<int>(mailed.begin(), mailed.end())));
    });
  }
  CheckBlock();
}

void ServerCheckChain::CheckBlock() {
  services::SaveFile* file = data_.File();
  // The generation is 0 both when none was ever written and when there is no save file.
  const int generation = file != nullptr ? file->LoadInt(kSaveGenerationKey, 0) : 0;
  server_.RequestUserInfo([this](int result, int blockType) { OnBlockChecked(result, blockType); },
                          generation);
}

void ServerCheckChain::OnBlockChecked(int result, int blockType) {
  // Only a success says anything about the player; a failure never lifts a stored block.
  if (result == server::kSuccess) {
    // A value above 0 blocks; 0 or less lifts a stored block, and the flag is then written only if
    // it was set.
    if (blockType > 0) {
      data_.SetBlocked(true);
      host_.MoveToBlockScene();
    } else if (data_.IsBlocked()) {
      data_.SetBlocked(false);
    }
  }
  if (onEnd_) onEnd_();
}

std::string ServerCheckChain::GetNotice() const {
  const auto& notices = server_.Notices();
  return notices.empty() ? std::string() : notices.front().text;
}

int ServerCheckChain::GetShopEvent(int shopRowIndex) const {
  for (const ServerEvent& event : server_.ServerEvents())
    if (event.kind == shopRowIndex) return event.value;
  // The first event of the kind wins. With kind 3, value 20 listed, row 3 gives 20 and row 4 gives
  // 0.
  return 0;
}

// The result is a flag, not an amount: 1 when an event of kind 1 is listed, whatever its value,
// and 0 otherwise.
int ServerCheckChain::GetSeasonEvent() const {
  for (const ServerEvent& event : server_.ServerEvents())
    if (event.kind == 1) return event.kind;
  return 0;
}

}  // namespace game
