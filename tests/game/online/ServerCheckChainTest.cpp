/*
 * Drives ServerCheckChain from CheckNotice to its end callback against the development server,
 * then checks the player data, the database and the recording host. Replies arrive through queue_,
 * so the tests pump it until no request is in flight before they look at results. ChainFaultTest
 * puts a fake client in between that spoils the reply to one command and passes the others on to
 * the server, which shows where the chain stops and what it leaves untouched.
 */
#include <gtest/gtest.h>

#include "game/data/GameCodes.h"
#include "game/online/ServerFields.h"
#include "services/http/FakeHttpClient.h"
#include "tests/game/online/ServerFixture.h"

namespace game::testing {
namespace {

using ChainTest = ServerTest;

TEST_F(ChainTest, NormalChainMailsGiftsOnceAndKeepsTheNotice) {
  data_->File()->SaveInt(ServerCheckChain::kSaveGenerationKey, 7);
  ASSERT_TRUE(RunChain());
  EXPECT_EQ(host_.noticeBadges, 1);
  EXPECT_EQ(host_.forcedUpdates + host_.updatePopups + host_.blockScenes, 0);
  // The notice text travelled percent-encoded and came back whole.
  EXPECT_EQ(chain_->GetNotice(), "Fish & chips = 100%+ caf\xC3\xA9 \xF0\x9F\x90\xB1");
  // Two events of kind 3 are seeded, 20 and then 50, and the first one counts. Kind 4 isn't seeded
  // and reads as 0.
  EXPECT_EQ(chain_->GetShopEvent(3), 20);
  EXPECT_EQ(chain_->GetShopEvent(4), 0);
  EXPECT_EQ(chain_->GetShopEvent(1), 1);
  EXPECT_EQ(chain_->GetSeasonEvent(), 1);
  EXPECT_GT(server_->UserNo(), 0);
  // Values 5, 0 and 2: two mails, in list order.
  ASSERT_EQ(MailCount(), 2u);
  EXPECT_EQ(data_->Data().mails[0]->rewardType, RewardType::Gem);
  EXPECT_EQ(data_->Data().mails[0]->rewardValue, 5);
  EXPECT_EQ(data_->Data().mails[1]->kind, 5);
  EXPECT_EQ(db_->StatusOf(data_->GetUserId()), 7);  // the save generation was sent

  // The same gifts at the next stage start, and in a new run, mail nothing more.
  ASSERT_TRUE(RunChain());
  EXPECT_EQ(MailCount(), 2u);
  // Restart loads the player data from the save file again, so this also shows that the mails and
  // the record of gifts already received are saved, not just held in memory.
  Restart();
  ASSERT_TRUE(RunChain());
  EXPECT_EQ(MailCount(), 2u);
  // A new gift does arrive.
  db_->AddGift("*", 2, RewardType::Gold, 9);
  ASSERT_TRUE(RunChain());
  EXPECT_EQ(MailCount(), 3u);
}

TEST_F(ChainTest, VersionGateComparesPartByPart) {
  struct Case {
    const char* app;
    const char* minimum;
    const char* latest;
    bool forced;
    bool popup;
  };
  // The parts are compared as numbers: 1.2.9 is below 1.2.10 because 9 is less than 10, while a
  // comparison as text would put it above and miss the popup. An app newer than the latest
  // version, 1.3.0 against 1.2.5, gets no message.
  const Case cases[] = {
      {"1.1.11", "1.2.0", "1.2.0", true, false},  // 1.1.11 is below 1.2.0
      {"1.2.0", "1.2.0", "1.2.0", false, false}, {"1.3.0", "1.2.0", "1.2.5", false, false},
      {"1.2.9", "1.2.0", "1.2.10", false, true}, {"1.0.5", "", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.app);
    db_->SetSetting("min_version", c.minimum);
    db_->SetSetting("latest_version", c.latest);
    // Reset by assignment, because chain_ was built with this very object and goes on reporting to
    // it.
    host_ = RecordingChainHost{};
    host_.version = c.app;
    const std::size_t mailsBefore = MailCount();
    const bool ended = RunChain();
    EXPECT_EQ(host_.forcedUpdates, c.forced ? 1 : 0);
    EXPECT_EQ(host_.updatePopups, c.popup ? 1 : 0);
    // A forced update also runs the end callback, so RunChain returns true for it as well.
    EXPECT_TRUE(ended);
    // The forced update ends the chain: no gift request.
    if (c.forced) {
      // The forced row has to stay first. Seeded gifts are mailed only once, so after any other
      // row the count would stay the same even if the gifts were requested.
      EXPECT_EQ(MailCount(), mailsBefore);
    }
  }
  // Cleared first, so the handler found below must come from this run. The app version is still
  // 1.0.5 from the last row, far below 9.0.0.
  host_.popupYes = nullptr;
  db_->SetSetting("latest_version", "9.0.0");
  RunChain();
  ASSERT_TRUE(host_.popupYes);
  host_.popupYes();
  EXPECT_EQ(host_.storeVisits, 1);
}

TEST_F(ChainTest, BlockedPlayerAcrossARestartAndUnblockedAgain) {
  db_->SetBlocked(data_->GetUserId(), true);
  ASSERT_TRUE(RunChain());
  EXPECT_TRUE(data_->IsBlocked());
  EXPECT_EQ(host_.blockScenes, 1);

  // A new run on the same data: moved to the block scene before any reply.
  Restart("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/");
  EXPECT_TRUE(data_->IsBlocked());
  chain_->CheckNotice();
  // Checked before the queue is pumped: the move happens inside CheckNotice itself, without
  // waiting for the server.
  EXPECT_EQ(host_.blockScenes, 2);
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return server_->InFlight() == 0; }));
  EXPECT_TRUE(data_->IsBlocked());  // a server that is down lifts nothing

  Restart();
  // The player data loaded by Restart is still blocked. The server's good reply lifts the block,
  // and the restart after it shows that the change was saved.
  db_->SetBlocked(data_->GetUserId(), false);
  ASSERT_TRUE(RunChain());
  EXPECT_FALSE(data_->IsBlocked());
  Restart();
  EXPECT_FALSE(data_->IsBlocked());
}

TEST_F(ChainTest, OfflineSendsNothingAndChangesNothing) {
  Restart("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/");
  EXPECT_FALSE(RunChain());
  ServerManager offline(*http_, "");
  ServerCheckChain chain(offline, *data_, host_);
  chain.CheckNotice();
  // Read straight after the call, with no pumping, so a request that had been sent would still be
  // counted.
  EXPECT_EQ(offline.InFlight(), 0);
  EXPECT_EQ(MailCount(), 0u);
  EXPECT_EQ(host_.noticeBadges, 0);
  EXPECT_EQ(chain.GetNotice(), "");
}

// Typed text travels as one field: it can neither add a field nor override the user number.
TEST_F(ChainTest, TypedTextRoundTripsThroughTheServer) {
  // The text is made of what form encoding treats specially: & and = separate fields, + can stand
  // for a space, %zz is not a valid escape, and the last letter is two bytes of UTF-8. Sent
  // unescaped, it would add a user_no field of 99.
  const std::string typed = "a&user_no=99&x=1+2 %zz \xC3\xA9=";
  int writes = 0;
  // Only successes are counted, so a failure reply makes the wait below fail.
  server_->RequestBottleWrite([&](int result) { writes += result == server::kSuccess; }, typed);
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return writes == 1; }));
  std::optional<std::string> got;
  // Starts at -1, so the 0 expected below must have come from the reply.
  std::int64_t number = -1;
  std::int64_t messageId = 0;
  ServerManager other(*http_, Url());
  // This client asks for access_reward first, which gives it a user number of its own. The writer
  // hasn't done so and is still number 0.
  other.RequestAccessReward([](int, const auto&, const auto&) {}, "someone-else");
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return other.InFlight() == 0; }));
  other.RequestBottleGet([&](int, std::int64_t id, int n, const std::string& text) {
    messageId = id;
    number = n;
    got = text;
  });
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return got.has_value(); }));
  EXPECT_EQ(*got, typed);
  EXPECT_EQ(number, 0);  // written by user number 0 (no access_reward yet), not 99

  // The answer comes back to the writer with its mark.
  int evaluated = 0;
  // The id, writer number and text just received go back with the answer and a mark of 200, and
  // the writer then collects all of it with RequestBottleArrive.
  other.RequestBottleEval([&](int result) { evaluated += result == server::kSuccess; }, messageId,
                          number, *got, "yes & no = %", 200);
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return evaluated == 1; }));
  std::optional<std::vector<BottleReply>> arrived;
  server_->RequestBottleArrive([&](int, const std::vector<BottleReply>& r) { arrived = r; });
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return arrived.has_value(); }));
  ASSERT_EQ(arrived->size(), 1u);
  EXPECT_EQ(arrived->front().text, typed);
  EXPECT_EQ(arrived->front().answer, "yes & no = %");
  EXPECT_EQ(arrived->front().mark, 200);
}

// Each step of the chain fails in every way a transfer or a reply can, through a client that
// answers the other steps from the real server.
class ChainFaultTest : public ServerTest {
 protected:
  struct Fault {
    const char* name;
    services::HttpResult result;
  };

  // CMD stands for the command being tested and is filled in by the responder, so these bodies get
  // past the command check and fail for the reason in their name. The mismatch entry carries a
  // fixed command instead.
  static std::vector<Fault> Faults() {
    using services::FakeHttpClient;
    auto ok = [](std::string body) { return FakeHttpClient::Ok(std::move(body)); };
    // 70 arrays inside the root object make 71 levels, more than the 64 that ServerReply accepts.
    std::string deep = "{\"cmd\":\"CMD\",\"x\":";
    for (int i = 0; i < 70; ++i) deep += "[";
    for (int i = 0; i < 70; ++i) deep += "]";
    deep += "}";
    // A cut body has status 200 and is still a failure, so the status alone doesn't decide. In the
    // last entry the numbers lie just outside 32 bits: cut down to 32 bits, 4294967297 would
    // become 1 and 4294967296 would become 0, both of which look like valid values.
    return {
        {"refused", FakeHttpClient::Failed(0, "Connection refused")},
        {"time-out", FakeHttpClient::Failed(0, "Read timeout")},
        {"500", FakeHttpClient::Failed(500, "HTTP status 500")},
        {"cut body", FakeHttpClient::Failed(200, "Failed to read connection")},
        {"huge", ok("{\"cmd\":\"CMD\",\"x\":\"" + std::string(1 << 20, 'a') + "\"}")},
        {"deep", ok(deep)},
        {"duplicate keys",
         ok(R"({"cmd":"CMD","block_type":0,"block_type":1,"user_no":1,"user_no":2})")},
        {"wrong kinds",
         ok(R"({"cmd":"CMD","notice":{},"gift_id":[{"id":1,"mail":2,"type":3,"value":4}],"block_type":"1"})")},
        {"trailing text", ok(R"({"cmd":"CMD"} x)")},
        {"command mismatch", ok(R"({"cmd":"bottle_get_msg","block_type":1})")},
        {"out of 32 bits",
         ok(R"({"cmd":"CMD","event":[{"kind":"4294967296","value":"1"}],"user_no":2147483648,"block_type":4294967297})")},
    };
  }
};

TEST_F(ChainFaultTest, AFaultAtAnyStepChangesNothingAndStopsTheChain) {
  // Listed in the order the chain sends them, so the index is also the step number used in the
  // checks below.
  const std::string commands[] = {std::string(server::kCmdRequestInfo),
                                  std::string(server::kCmdAccessReward),
                                  std::string(server::kCmdUserInfo)};
  // One good run first, so there are notices, a user number and a stored block to keep.
  db_->SetBlocked(data_->GetUserId(), true);
  ASSERT_TRUE(RunChain());
  ASSERT_TRUE(data_->IsBlocked());
  const std::size_t mails = MailCount();
  // The server now has a new gift and no longer blocks the player, while the local data has no
  // such mail and is still blocked. A chain that ran on past a fault would therefore change
  // something the checks can see.
  db_->AddGift("*", 2, RewardType::Gem, 1);
  db_->SetBlocked(data_->GetUserId(), false);

  for (int step = 0; step < 3; ++step) {
    for (const Fault& fault : Faults()) {
      SCOPED_TRACE(commands[step] + ": " + fault.name);
      services::FakeHttpClient fake(queue_);
      httplib::Client real("127.0.0.1", port_);
      fake.SetResponder([&](const services::FakeHttpClient::Request& request)
                            -> std::optional<services::HttpResult> {
        const std::string path = request.url.substr(Url().size());
        // Takes what follows the first slash. With no slash, npos + 1 wraps to 0 and the whole
        // path is used.
        const std::string command = path.substr(path.find('/') + 1);
        if (command == commands[step]) {
          services::HttpResult r = fault.result;
          // The search restarts from the front after each replacement and ends because the
          // commands don't contain CMD themselves.
          for (auto at = r.body.find("CMD"); at != std::string::npos; at = r.body.find("CMD"))
            r.body.replace(at, 3, command);
          return r;
        }
        httplib::Params params(request.fields.begin(), request.fields.end());
        auto reply = real.Post(("/" + path).c_str(), params);
        if (!reply) return services::FakeHttpClient::Failed(0, "no reply");
        return services::FakeHttpClient::Ok(reply->body);
      });
      // Server and chain are new for each fault, so notices and user number start out empty. data_
      // and host_ are shared by all rounds, which is why the badge count is compared with its
      // value before the run.
      ServerManager server(fake, Url());
      ServerCheckChain chain(server, *data_, host_);
      bool ended = false;
      chain.SetOnChainEnd([&] { ended = true; });
      const int badges = host_.noticeBadges;
      chain.CheckNotice();
      ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return server.InFlight() == 0; }));
      EXPECT_FALSE(ended);
      EXPECT_TRUE(data_->IsBlocked());
      // When only the third step fails, the second has already been answered by the real server
      // and may have mailed the new gift. The mail count is fixed only for the first two steps.
      if (step < 2) {
        EXPECT_EQ(MailCount(), mails);
      }
      if (step == 0) {
        EXPECT_TRUE(server.Notices().empty());
      }
      if (step == 0) {
        EXPECT_EQ(host_.noticeBadges, badges);
      }
      // The user number comes with the access_reward reply, so it stays 0 when that reply is bad.
      if (step == 1) {
        EXPECT_EQ(server.UserNo(), 0);
      }
    }
  }
  // A failure result is not a block answer either.
  services::FakeHttpClient fake(queue_);
  fake.SetResponder([](const services::FakeHttpClient::Request&) {
    return std::optional(
        services::FakeHttpClient::Ok(R"({"cmd":"user_info","result":1,"msg":"busy"})"));
  });
  ServerManager failing(fake, Url());
  ServerCheckChain chain(failing, *data_, host_);
  // CheckBlock sends the block question without the steps before it. The reply has result 1 and no
  // block_type, and the missing field must not be read as unblocked.
  chain.CheckBlock();
  ASSERT_TRUE(testsupport::PumpUntil(queue_, [&] { return failing.InFlight() == 0; }));
  EXPECT_TRUE(data_->IsBlocked());
}

}  // namespace
}  // namespace game::testing
