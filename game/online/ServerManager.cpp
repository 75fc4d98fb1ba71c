/*
 * Sends the game's requests to the account server as form posts and turns each JSON reply into
 * plain values for a callback. A request stores its callback in the slot for its kind and goes out
 * through SendRequest; the completion passes through HandleResponse, which checks the envelope,
 * and Dispatch, which picks the handler by command. Handlers run the callback for success and
 * failure codes alike, while a transfer error or a malformed envelope is only logged. The user
 * number arrives with the access-reward reply and goes out with later requests, so that request
 * belongs first.
 */
#include "game/online/ServerManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/online/ServerFields.h"
#include "game/online/ServerReply.h"

namespace game {

namespace {

using nlohmann::json;
namespace key = server;

std::string Decimal(long long value) { return std::to_string(value); }

}  // namespace

ServerManager::ServerManager(services::HttpClient& http, std::string serverUrl)
    : http_(http), serverUrl_(std::move(serverUrl)) {
  // Paths are appended directly, so "base" becomes "base/" and then "base/source/user_info". An
  // empty address is left empty because SendRequest takes that to mean offline.
  if (!serverUrl_.empty() && serverUrl_.back() != '/') serverUrl_ += '/';
}

void ServerManager::RequestInfo(InfoCallback callback, int languageIndex) {
  // There is one slot per kind of request: asking again before the reply replaces the callback,
  // and a reply that comes later runs the newer one.
  infoCallback_ = std::move(callback);
  SendRequest(key::kPathRequestInfo, key::kCmdRequestInfo,
              {{std::string(key::kFormLanguage), Decimal(languageIndex)}});
}

void ServerManager::RequestAccessReward(RewardCallback callback, const std::string& userId) {
  rewardCallback_ = std::move(callback);
  SendRequest(key::kPathAccessReward, key::kCmdAccessReward,
              {{std::string(key::kFormUserId), userId}});
}

// storedValue goes out as the status field; ServerCheckChain passes the save generation. userNo_
// is what the last successful access-reward reply set.
void ServerManager::RequestUserInfo(BlockCallback callback, int storedValue) {
  blockCallback_ = std::move(callback);
  SendRequest(key::kPathUserInfo, key::kCmdUserInfo,
              {{std::string(key::kFormUserNo), Decimal(userNo_)},
               {std::string(key::kFormStatus), Decimal(storedValue)}});
}

void ServerManager::RequestBottleWrite(ResultCallback callback, const std::string& text) {
  bottleWriteCallback_ = std::move(callback);
  SendRequest(
      key::kPathBottleWrite, key::kCmdBottleWrite,
      {{std::string(key::kFormUserNo), Decimal(userNo_)}, {std::string(key::kFormText), text}});
}

void ServerManager::RequestBottleGet(BottleGetCallback callback) {
  bottleGetCallback_ = std::move(callback);
  SendRequest(key::kPathBottleGet, key::kCmdBottleGet,
              {{std::string(key::kFormUserNo), Decimal(userNo_)}});
}

void ServerManager::RequestBottleEval(ResultCallback callback, std::int64_t messageId, int number,
                                      const std::string& text, const std::string& answer,
                                      std::uint8_t mark) {
  // Decimal widens mark to a number, so 7 is sent as the text "7" and not as the character with
  // code 7.
  bottleEvalCallback_ = std::move(callback);
  SendRequest(key::kPathBottleEval, key::kCmdBottleEval,
              {{std::string(key::kFormUserNo), Decimal(userNo_)},
               {std::string(key::kFormBottleId), Decimal(messageId)},
               {std::string(key::kFormBottleNumber), Decimal(number)},
               {std::string(key::kFormText), text},
               {std::string(key::kFormAnswer), answer},
               {std::string(key::kFormMark), Decimal(mark)}});
}

void ServerManager::RequestBottleArrive(BottleArriveCallback callback) {
  bottleArriveCallback_ = std::move(callback);
  SendRequest(key::kPathBottleArrive, key::kCmdBottleArrive,
              {{std::string(key::kFormUserNo), Decimal(userNo_)}});
}

// command is captured as a view that outlives this call, so callers must pass text that lives
// until the reply, as the kCmd constants do.
void ServerManager::SendRequest(std::string_view path, std::string_view command,
                                services::FormFields fields) {
  if (serverUrl_.empty()) return;  // offline: nothing is sent, no callback runs
  // Every value travels as its own form field, percent-encoded by the client, so text a player
  // typed cannot add or override a field.
  ++inFlight_;
  http_.PostForm(serverUrl_ + std::string(path), fields,
                 [this, alive = std::weak_ptr<bool>(alive_), p = std::string(path),
                  command](const services::HttpResult& result) {
                   // This is tested before any member is touched: once the manager is gone, this
                   // dangles, so even the counter must be left alone.
                   if (alive.expired()) return;
                   // The count drops before the reply is handled, so in a lone chain of requests a
                   // callback that sends the next one raises it from 0 to 1, not from 1 to 2.
                   --inFlight_;
                   HandleResponse(p, command, result);
                 });
}

// Returns true only when the reply parsed, named the right command and was handled without an
// exception. After a failed transfer or envelope check no callback has run; after an exception one
// may have run in part.
bool ServerManager::HandleResponse(const std::string& path, std::string_view command,
                                   const services::HttpResult& result) {
  if (!result.ok) {
    engine::LogDebug("account server: ", path, " failed, status ", result.status, ": ",
                     result.error);
    return false;
  }
  std::string error;
  const auto reply = ServerReply::Parse(result.body, error);
  if (reply && reply->Command() != command)
    error = "command \"" + reply->Command() + "\" answers a " + std::string(command) + " request";
  if (!reply || !error.empty()) {
    engine::LogDebug("account server: ", path, " malformed reply: ", error);
    return false;
  }
  try {
    // The callback runs inside this try, so an exception from game code, such as the ReplyError
    // for an unreadable version in ServerCheckChain, ends here instead of going up into the HTTP
    // client.
    Dispatch(command, *reply);
  } catch (const ReplyError& e) {
    engine::LogDebug("account server: ", path, " malformed reply: ", e.what());
    return false;
  } catch (const std::exception& e) {
    engine::LogDebug("account server: ", path, " reply handling failed: ", e.what());
    return false;
  }
  return true;
}

void ServerManager::Dispatch(std::string_view command, const ServerReply& reply) {
  // This only logs; the reply still goes to its handler, which passes the code on to the callback.
  if (reply.Result() == key::kFailure)
    engine::LogDebug("account server: ", command, " failed: ", reply.Message(), " (",
                     reply.Result(), ")");
  if (command == key::kCmdRequestInfo) return OnInfoReply(reply);
  if (command == key::kCmdAccessReward) return OnAccessRewardReply(reply);
  if (command == key::kCmdUserInfo) return OnUserInfoReply(reply);
  if (command == key::kCmdBottleWrite) return OnBottleWriteReply(reply);
  if (command == key::kCmdBottleGet) return OnBottleGetReply(reply);
  if (command == key::kCmdBottleEval) return OnBottleEvalReply(reply);
  if (command == key::kCmdBottleArrive) return OnBottleArriveReply(reply);
}

// Each handler reads the whole payload into temporaries first and applies it only when every
// field read, so a bad element leaves the lists and the user number as they were.

void ServerManager::OnInfoReply(const ServerReply& reply) {
  if (reply.Result() != key::kSuccess) {
    // notices_ and serverEvents_ are left alone here and keep what the last successful reply
    // brought.
    if (infoCallback_) infoCallback_(reply.Result(), {}, {}, {}, {});
    return;
  }
  const json& root = reply.Root();
  std::string minimum;
  std::string latest;
  // Without a version object both texts stay empty, which the check chain takes as no version
  // gate.
  if (const json* versions = reply::Object(root, key::kKeyVersion)) {
    minimum = reply::String(*versions, key::kKeyVersionMin);
    latest = reply::String(*versions, key::kKeyVersionLatest);
  }
  std::vector<ServerNotice> notices;
  if (const json* list = reply::Array(root, key::kKeyNotices)) {
    for (const json& item : *list) {
      ServerNotice notice;
      notice.text = reply::EncodedText(item, key::kKeyNoticeText);
      notice.language = reply::DecimalText(item, key::kKeyNoticeLanguage);
      notice.startTime = reply::Date(item, key::kKeyNoticeStart);
      notice.endTime = reply::Date(item, key::kKeyNoticeEnd);
      notices.push_back(std::move(notice));
    }
  }
  std::vector<ServerEvent> events;
  if (const json* list = reply::Array(root, key::kKeyEvents)) {
    for (const json& item : *list)
      events.push_back({reply::DecimalText(item, key::kKeyEventKind),
                        reply::DecimalText(item, key::kKeyEventValue)});
  }
  // Every field has been read by now, so both lists change together. They are replaced before the
  // callback, so code it calls already sees the new ones.
  notices_ = std::move(notices);
  serverEvents_ = std::move(events);
  engine::LogDebug("account server: versions ", minimum, " / ", latest, ", ", notices_.size(),
                   " notices, ", serverEvents_.size(), " events");
  if (infoCallback_) infoCallback_(key::kSuccess, minimum, latest, notices_, serverEvents_);
}

void ServerManager::OnAccessRewardReply(const ServerReply& reply) {
  if (reply.Result() != key::kSuccess) {
    if (rewardCallback_) rewardCallback_(reply.Result(), {}, {});
    return;
  }
  const json& root = reply.Root();
  std::vector<ServerGiftWithId> withId;
  if (const json* list = reply::Array(root, key::kKeyGiftsWithId)) {
    for (const json& item : *list)
      withId.push_back({reply::DecimalText(item, key::kKeyGiftId),
                        reply::DecimalText(item, key::kKeyGiftMailKind),
                        reply::DecimalText(item, key::kKeyGiftRewardType),
                        reply::DecimalText(item, key::kKeyGiftRewardValue)});
  }
  std::vector<ServerGift> gifts;
  if (const json* list = reply::Array(root, key::kKeyGifts)) {
    for (const json& item : *list)
      gifts.push_back({reply::DecimalText(item, key::kKeyGiftMailKind),
                       reply::DecimalText(item, key::kKeyGiftRewardType),
                       reply::DecimalText(item, key::kKeyGiftRewardValue)});
  }
  // The number is read last and assigned only if Int returns, so a bad gift or user number leaves
  // the old one in place. It must be set before the callback, from which the check chain sends the
  // block request that carries it.
  userNo_ = reply::Int(root, key::kKeyUserNo);
  if (rewardCallback_) rewardCallback_(key::kSuccess, withId, gifts);
}

void ServerManager::OnUserInfoReply(const ServerReply& reply) {
  if (reply.Result() != key::kSuccess) {
    // The 0 is only a filler: callers must look at the result code first, since 0 with kSuccess
    // means not blocked.
    if (blockCallback_) blockCallback_(reply.Result(), 0);
    return;
  }
  const int blockType = reply::Int(reply.Root(), key::kKeyBlockType);
  if (blockCallback_) blockCallback_(key::kSuccess, blockType);
}

void ServerManager::OnBottleWriteReply(const ServerReply& reply) {
  if (bottleWriteCallback_) bottleWriteCallback_(reply.Result());
}

void ServerManager::OnBottleGetReply(const ServerReply& reply) {
  if (reply.Result() != key::kSuccess) {
    if (bottleGetCallback_) bottleGetCallback_(reply.Result(), 0, 0, {});
    return;
  }
  const json& root = reply.Root();
  // All three fields are read before the callback, so it gets a whole message or does not run. The
  // id needs the 64-bit reader, while the number is held in an int.
  const std::int64_t id = reply::DecimalText64(root, key::kKeyBottleId);
  const int number = reply::DecimalText(root, key::kKeyBottleNumber);
  const std::string text = reply::EncodedText(root, key::kKeyBottleText);
  if (bottleGetCallback_) bottleGetCallback_(key::kSuccess, id, number, text);
}

void ServerManager::OnBottleEvalReply(const ServerReply& reply) {
  if (bottleEvalCallback_) bottleEvalCallback_(reply.Result());
}

void ServerManager::OnBottleArriveReply(const ServerReply& reply) {
  if (reply.Result() != key::kSuccess) {
    if (bottleArriveCallback_) bottleArriveCallback_(reply.Result(), {});
    return;
  }
  std::vector<BottleReply> replies;
  if (const json* list = reply::Array(reply.Root(), key::kKeyBottleReplies)) {
    for (const json& item : *list) {
      const int mark = reply::DecimalText(item, key::kKeyBottleMark);
      // The range is checked before the cast to 8 bits, which would turn 256 into 0 and -1 into
      // 255. One bad mark drops the whole reply, earlier entries included, and the callback does
      // not run.
      if (mark < 0 || mark > 255) throw ReplyError("\"mark\" is outside 0 to 255");
      replies.push_back({reply::EncodedText(item, key::kKeyBottleText),
                         reply::EncodedText(item, key::kKeyBottleAnswer),
                         static_cast<std::uint8_t>(mark)});
    }
  }
  if (bottleArriveCallback_) bottleArriveCallback_(key::kSuccess, replies);
}

}  // namespace game
