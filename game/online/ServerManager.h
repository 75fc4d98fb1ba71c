#pragma once
// The game's client of its account server: one form post per request, the reply read strictly
// and handed to the callback its request left. Callbacks run on the game thread. A transfer
// failure or a malformed reply runs no callback and changes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/ServerRecords.h"
#include "services/http/HttpClient.h"

namespace game {

class ServerReply;

class ServerManager {
 public:
  using InfoCallback = std::function<void(
      int result, const std::string& minimumVersion, const std::string& latestVersion,
      const std::vector<ServerNotice>&, const std::vector<ServerEvent>&)>;
  using RewardCallback = std::function<void(int result, const std::vector<ServerGiftWithId>&,
                                            const std::vector<ServerGift>&)>;
  using BlockCallback = std::function<void(int result, int blockType)>;
  using ResultCallback = std::function<void(int result)>;
  using BottleGetCallback =
      std::function<void(int result, std::int64_t messageId, int number, const std::string&)>;
  using BottleArriveCallback = std::function<void(int result, const std::vector<BottleReply>&)>;

  // serverUrl is the base address; a missing final '/' is added. Empty: every request is dropped.
  ServerManager(services::HttpClient& http, std::string serverUrl);

  void RequestInfo(InfoCallback callback, int languageIndex);
  void RequestAccessReward(RewardCallback callback, const std::string& userId);
  void RequestUserInfo(BlockCallback callback, int storedValue);
  void RequestBottleWrite(ResultCallback callback, const std::string& text);
  void RequestBottleGet(BottleGetCallback callback);
  void RequestBottleEval(ResultCallback callback, std::int64_t messageId, int number,
                         const std::string& text, const std::string& answer, std::uint8_t mark);
  void RequestBottleArrive(BottleArriveCallback callback);

  const std::string& ServerUrl() const { return serverUrl_; }
  int UserNo() const { return userNo_; }
  const std::vector<ServerNotice>& Notices() const { return notices_; }
  const std::vector<ServerEvent>& ServerEvents() const { return serverEvents_; }
  // Requests sent and not yet answered.
  int InFlight() const { return inFlight_; }

 private:
  void SendRequest(std::string_view path, std::string_view command, services::FormFields fields);
  // True when the reply was read and handed on.
  bool HandleResponse(const std::string& path, std::string_view command,
                      const services::HttpResult& result);
  void Dispatch(std::string_view command, const ServerReply& reply);

  void OnInfoReply(const ServerReply& reply);
  void OnAccessRewardReply(const ServerReply& reply);
  void OnUserInfoReply(const ServerReply& reply);
  void OnBottleWriteReply(const ServerReply& reply);
  void OnBottleGetReply(const ServerReply& reply);
  void OnBottleEvalReply(const ServerReply& reply);
  void OnBottleArriveReply(const ServerReply& reply);

  services::HttpClient& http_;
  // Replies that arrive after the client is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string serverUrl_;
  int userNo_ = 0;
  int inFlight_ = 0;
  std::vector<ServerNotice> notices_;
  std::vector<ServerEvent> serverEvents_;

  InfoCallback infoCallback_;
  RewardCallback rewardCallback_;
  BlockCallback blockCallback_;
  ResultCallback bottleWriteCallback_;
  BottleGetCallback bottleGetCallback_;
  ResultCallback bottleEvalCallback_;
  BottleArriveCallback bottleArriveCallback_;
};

}  // namespace game
