#pragma once
// The account server's paths, commands and field names, fixed once here and read by both the
// game's client and tools/account-server, so the two cannot drift apart. Header only: the server
// includes it without linking the game.
#include <cstddef>
#include <string_view>

namespace game::server {

// Request paths, joined to the base address (which ends in '/').
inline constexpr std::string_view kPathRequestInfo = "source/request_info";
inline constexpr std::string_view kPathAccessReward = "source/access_reward";
inline constexpr std::string_view kPathUserInfo = "source/user_info";
inline constexpr std::string_view kPathBottleWrite = "source/bottle_write_msg";
inline constexpr std::string_view kPathBottleGet = "source/bottle_get_msg";
inline constexpr std::string_view kPathBottleEval = "source/bottle_eval";
inline constexpr std::string_view kPathBottleArrive = "source/bottle_arrive";

// The command each reply names; a reply must name the command of its request.
inline constexpr std::string_view kCmdRequestInfo = "request_info";
inline constexpr std::string_view kCmdAccessReward = "access_reward";
inline constexpr std::string_view kCmdUserInfo = "user_info";
inline constexpr std::string_view kCmdBottleWrite = "bottle_write_msg";
inline constexpr std::string_view kCmdBottleGet = "bottle_get_msg";
inline constexpr std::string_view kCmdBottleEval = "bottle_eval";
inline constexpr std::string_view kCmdBottleArrive = "bottle_arrive";

// Result codes of the envelope.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;

// Envelope keys, beside the payload in the reply's root object.
inline constexpr std::string_view kKeyCommand = "cmd";
inline constexpr std::string_view kKeyResult = "result";
inline constexpr std::string_view kKeyMessage = "msg";

// request_info reply: {"version": {"min": "1.0.0", "latest": "1.2.0"}, "notice": [...],
// "event": [...]}. Notice text is percent-encoded UTF-8; dates are "YYYY-MM-DD HH:MM:SS".
inline constexpr std::string_view kKeyVersion = "version";
inline constexpr std::string_view kKeyVersionMin = "min";
inline constexpr std::string_view kKeyVersionLatest = "latest";
inline constexpr std::string_view kKeyNotices = "notice";
inline constexpr std::string_view kKeyNoticeText = "text";
inline constexpr std::string_view kKeyNoticeLanguage = "lang";  // decimal text
inline constexpr std::string_view kKeyNoticeStart = "start";
inline constexpr std::string_view kKeyNoticeEnd = "end";
inline constexpr std::string_view kKeyEvents = "event";
inline constexpr std::string_view kKeyEventKind = "kind";    // decimal text
inline constexpr std::string_view kKeyEventValue = "value";  // decimal text

// access_reward reply: {"gift_id": [{"id","mail","type","value"}...], "gift": [{"mail","type",
// "value"}...], "user_no": 7}; gift fields are decimal texts, the user number an integer.
inline constexpr std::string_view kKeyGiftsWithId = "gift_id";
inline constexpr std::string_view kKeyGifts = "gift";
inline constexpr std::string_view kKeyGiftId = "id";
inline constexpr std::string_view kKeyGiftMailKind = "mail";
inline constexpr std::string_view kKeyGiftRewardType = "type";
inline constexpr std::string_view kKeyGiftRewardValue = "value";
inline constexpr std::string_view kKeyUserNo = "user_no";

// user_info reply: {"block_type": 0}, an integer.
inline constexpr std::string_view kKeyBlockType = "block_type";

// bottle replies.
inline constexpr std::string_view kKeyBottleId = "msg_id";   // decimal text, 64 bits
inline constexpr std::string_view kKeyBottleNumber = "num";  // decimal text
inline constexpr std::string_view kKeyBottleText = "text";   // percent-encoded
inline constexpr std::string_view kKeyBottleReplies = "reply";
inline constexpr std::string_view kKeyBottleAnswer = "answer";  // percent-encoded
inline constexpr std::string_view kKeyBottleMark = "mark";      // decimal text, 0 to 255

// Form fields of the requests (sent percent-encoded by the HTTP client).
inline constexpr std::string_view kFormLanguage = "lang";
inline constexpr std::string_view kFormUserId = "user_id";
inline constexpr std::string_view kFormUserNo = "user_no";
inline constexpr std::string_view kFormStatus = "status";  // the save generation
inline constexpr std::string_view kFormText = "text";
inline constexpr std::string_view kFormBottleId = "msg_id";
inline constexpr std::string_view kFormBottleNumber = "num";
inline constexpr std::string_view kFormAnswer = "answer";
inline constexpr std::string_view kFormMark = "mark";

// The one request header every post carries.
inline constexpr std::string_view kHeaderName = "X-Cattown-Client";
inline constexpr std::string_view kHeaderValue = "1";

// Limits a reply must keep.
inline constexpr std::size_t kMaxReplyBytes = 1 << 20;
inline constexpr int kMaxReplyDepth = 64;

}  // namespace game::server
