#pragma once
// The three requests made at each stage start, each sent from the reply of the one before:
// notices and the version gate, the server gifts into the mailbox, then the blocked-player check.
// A transfer failure or a malformed reply ends the chain at that step and changes nothing.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "game/online/ServerManager.h"

namespace game {

class DataManager;
class ServerChainHost;

class ServerCheckChain {
 public:
  // The save key of the ids of server gifts already mailed, and the one the cloud save writes
  // its generation under (sent with the block check).
  static constexpr std::string_view kMailedGiftIdsKey = "ServerGiftIds";
  static constexpr std::string_view kSaveGenerationKey = "CloudDataIndex";

  ServerCheckChain(ServerManager& server, DataManager& data, ServerChainHost& host);

  // Once per run, before the first request: a player whose block is stored goes to the block
  // scene at once while the chain runs on.
  void CheckNotice();
  void CheckReward(const std::string& userId);
  void CheckBlock();

  std::string GetNotice() const;
  int GetShopEvent(int shopRowIndex) const;
  int GetSeasonEvent() const;

  // Runs after the last step of each chain (tests and the benchmark wait on it).
  void SetOnChainEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

 private:
  void OnNoticeChecked(int result, const std::string& minimum, const std::string& latest,
                       const std::vector<ServerNotice>& notices);
  void OnRewardChecked(int result, const std::vector<ServerGiftWithId>& withId,
                       const std::vector<ServerGift>& gifts);
  void OnBlockChecked(int result, int blockType);
  std::set<int> LoadMailedGiftIds() const;

  ServerManager& server_;
  DataManager& data_;
  ServerChainHost& host_;
  bool startChecked_ = false;
  std::function<void()> onEnd_;
};

}  // namespace game
