/*
 * Answers the game's form posts with JSON built from an AccountDatabase. Route registers a handler
 * for each path in the constructor; a handler reads its form fields, calls the database and fills
 * an Envelope, which the shared wrapper sends. A caller either uses Bind and then the blocking
 * Serve, or Start, which does both with a thread for the serving. Handlers can run on several
 * threads at once and keep no state here, relying on the database's own lock.
 */
#include "tools/account-server/AccountServer.h"

#include <charconv>

#include "game/online/ServerFields.h"
#include "services/http/HttpClient.h"

namespace accountserver {

namespace {

namespace key = game::server;
using nlohmann::json;

// The field names are string views, which need not end in a NUL, while httplib and the JSON keys
// want real strings.
std::string K(std::string_view name) { return std::string(name); }

std::string Field(const httplib::Request& req, std::string_view name) {
  return req.get_param_value(K(name).c_str());
}

// A missing or non-numeric field reads as 0.
std::int64_t Number(const httplib::Request& req, std::string_view name) {
  const std::string text = Field(req, name);
  std::int64_t value = 0;
  // from_chars leaves the value at 0 when there are no leading digits or the number does not fit,
  // and stops at the first character that is not a digit: "12ab" reads as 12, and "-3" as -3.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The fields every reply shares. Handlers add their own to it, or return it as it is with kFailure
// and a reason.
json Envelope(std::string_view command, int result = key::kSuccess, std::string message = "ok") {
  json reply = json::object();
  reply[K(key::kKeyCommand)] = command;
  reply[K(key::kKeyResult)] = result;
  reply[K(key::kKeyMessage)] = std::move(message);
  return reply;
}

void Send(httplib::Response& res, const json& reply) {
  res.set_content(reply.dump(), "application/json; charset=utf-8");
}

// Applied to free text such as notices and bottle messages; dates and numbers go out unencoded.
std::string Encoded(const std::string& text) { return services::PercentEncode(text); }

}  // namespace

AccountServer::AccountServer(AccountDatabase& db) : db_(db) {
  // Small replies on kept-alive connections would otherwise wait on delayed acknowledgements.
  http_.set_tcp_nodelay(true);
  // The routes are in place before a caller can bind, so no request arrives ahead of its handler.
  Route();
}

// Destroying a std::thread that is still joinable ends the program, so the thread is joined first.
AccountServer::~AccountServer() { Stop(); }

int AccountServer::Bind(const std::string& host, int port) {
  // The port picked by the system is returned, so the caller can learn where to connect.
  if (port == 0) return http_.bind_to_any_port(host.c_str());
  return http_.bind_to_port(host.c_str(), port) ? port : -1;
}

bool AccountServer::Serve() { return http_.listen_after_bind(); }

int AccountServer::Start(const std::string& host, int port) {
  const int bound = Bind(host, port);
  // No thread is started after a failed bind, which leaves Stop with nothing to wait for.
  if (bound < 0) return -1;
  // The socket listens from the bind on, so requests queue until the thread accepts them.
  thread_ = std::thread([this] { Serve(); });
  return bound;
}

void AccountServer::Stop() {
  // True when Start never made a thread or an earlier Stop has joined it, so calling Stop twice,
  // or before the destructor, does no harm.
  if (!thread_.joinable()) return;
  // stop() only acts once the thread is listening; ask until it does.
  while (!http_.is_running()) std::this_thread::yield();
  http_.stop();
  thread_.join();
}

void AccountServer::Route() {
  auto post = [this](std::string_view path, auto handler) {
    // The handler is captured by value because it runs long after Route has returned and its
    // locals are gone.
    http_.Post("/" + K(path), [this, handler](const httplib::Request& req, httplib::Response& res) {
      try {
        // Building the reply and turning it into text both happen inside the try, so a database
        // error or text that is not valid UTF-8 becomes a 500 with the message as its body.
        Send(res, handler(req));
      } catch (const std::exception& e) {
        res.status = 500;
        res.set_content(e.what(), "text/plain");
      }
    });
  };

  post(key::kPathRequestInfo, [this](const httplib::Request&) {
    json reply = Envelope(key::kCmdRequestInfo);
    json versions = json::object();
    // A version that was never set goes out as an empty string.
    versions[K(key::kKeyVersionMin)] = db_.Setting("min_version");
    versions[K(key::kKeyVersionLatest)] = db_.Setting("latest_version");
    reply[K(key::kKeyVersion)] = versions;
    json notices = json::array();
    for (const Notice& n : db_.Notices()) {
      json item = json::object();
      item[K(key::kKeyNoticeText)] = Encoded(n.text);
      item[K(key::kKeyNoticeLanguage)] = std::to_string(n.language);
      item[K(key::kKeyNoticeStart)] = n.start;
      item[K(key::kKeyNoticeEnd)] = n.end;
      notices.push_back(item);
    }
    reply[K(key::kKeyNotices)] = notices;
    json events = json::array();
    for (const auto& [kind, value] : db_.Events()) {
      json item = json::object();
      item[K(key::kKeyEventKind)] = std::to_string(kind);
      item[K(key::kKeyEventValue)] = std::to_string(value);
      events.push_back(item);
    }
    reply[K(key::kKeyEvents)] = events;
    return reply;
  });

  post(key::kPathAccessReward, [this](const httplib::Request& req) {
    const std::string userId = Field(req, key::kFormUserId);
    // Turned away before UserNumber is reached, which would otherwise create a player with an
    // empty id.
    if (userId.empty()) return Envelope(key::kCmdAccessReward, key::kFailure, "no user id");
    json reply = Envelope(key::kCmdAccessReward);
    json gifts = json::array();
    // Every gift goes with its id each time: the game mails an id once, so a reply lost on the
    // way loses nothing.
    for (const Gift& g : db_.GiftsFor(userId)) {
      json item = json::object();
      item[K(key::kKeyGiftId)] = std::to_string(g.id);
      item[K(key::kKeyGiftMailKind)] = std::to_string(g.mailKind);
      item[K(key::kKeyGiftRewardType)] = std::to_string(g.rewardType);
      item[K(key::kKeyGiftRewardValue)] = std::to_string(g.rewardValue);
      gifts.push_back(item);
    }
    reply[K(key::kKeyGiftsWithId)] = gifts;
    reply[K(key::kKeyGifts)] = json::array();
    // Creates the player on the first request. The number goes out as a JSON number, unlike the
    // gift fields, which are decimal strings.
    reply[K(key::kKeyUserNo)] = db_.UserNumber(userId);
    return reply;
  });

  post(key::kPathUserInfo, [this](const httplib::Request& req) {
    const int userNo = static_cast<int>(Number(req, key::kFormUserNo));
    // The status is stored before the block is looked up. A missing or unreadable user number
    // becomes 0, which matches no player, so nothing is stored and the reply says not blocked.
    db_.RecordStatus(userNo, static_cast<int>(Number(req, key::kFormStatus)));
    json reply = Envelope(key::kCmdUserInfo);
    reply[K(key::kKeyBlockType)] = db_.IsBlocked(userNo) ? 1 : 0;
    return reply;
  });

  post(key::kPathBottleWrite, [this](const httplib::Request& req) {
    // The text is stored as received and encoded when it is sent out again.
    db_.WriteBottle(static_cast<int>(Number(req, key::kFormUserNo)), Field(req, key::kFormText));
    return Envelope(key::kCmdBottleWrite);
  });

  post(key::kPathBottleGet, [this](const httplib::Request& req) {
    const auto bottle = db_.BottleFor(static_cast<int>(Number(req, key::kFormUserNo)));
    // Having no bottle to offer is reported as a failure, whereas the list of answers below
    // succeeds even when empty.
    if (!bottle) return Envelope(key::kCmdBottleGet, key::kFailure, "no bottle");
    json reply = Envelope(key::kCmdBottleGet);
    reply[K(key::kKeyBottleId)] = std::to_string(bottle->id);
    reply[K(key::kKeyBottleNumber)] = std::to_string(bottle->number);
    reply[K(key::kKeyBottleText)] = Encoded(bottle->text);
    return reply;
  });

  post(key::kPathBottleEval, [this](const httplib::Request& req) {
    // The bottle id keeps its full 64 bits, as the database declares it; the user number and mark
    // are narrowed to int.
    db_.AnswerBottle(static_cast<int>(Number(req, key::kFormUserNo)),
                     Number(req, key::kFormBottleId), Field(req, key::kFormText),
                     Field(req, key::kFormAnswer), static_cast<int>(Number(req, key::kFormMark)));
    return Envelope(key::kCmdBottleEval);
  });

  post(key::kPathBottleArrive, [this](const httplib::Request& req) {
    json reply = Envelope(key::kCmdBottleArrive);
    json list = json::array();
    // The user number here is the bottle's writer, who gets back the answers other players gave.
    for (const BottleAnswer& a : db_.AnswersFor(static_cast<int>(Number(req, key::kFormUserNo)))) {
      json item = json::object();
      item[K(key::kKeyBottleText)] = Encoded(a.text);
      item[K(key::kKeyBottleAnswer)] = Encoded(a.answer);
      item[K(key::kKeyBottleMark)] = std::to_string(a.mark);
      list.push_back(item);
    }
    reply[K(key::kKeyBottleReplies)] = list;
    return reply;
  });
}

}  // namespace accountserver
