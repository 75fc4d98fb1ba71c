/*
 * SetUp starts the server, then Restart builds the player data, client and chain on top of it.
 * Tests call RunChain, which starts the chain, pumps queue_ until nothing is in flight, and tells
 * from the end counter whether the chain got through. What the chain asks of the game lands in
 * host_, which outlives restarts, so its counts add up over a test.
 */
#pragma once
// The account-server tests: the player data of the player-data tests, the real development
// server on a loopback port of the test's own, and the game's client talking to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "game/online/ServerChainHost.h"
#include "game/online/ServerCheckChain.h"
#include "game/online/ServerManager.h"
#include "services/http/HttplibClient.h"
#include "tests/game/data/PlayerDataFixture.h"
#include "tests/support/CannedHttpServer.h"
#include "tools/account-server/AccountDatabase.h"
#include "tools/account-server/AccountServer.h"

namespace game::testing {

class RecordingChainHost : public ServerChainHost {
 public:
  std::string version = "1.0.0";
  int forcedUpdates = 0;
  int updatePopups = 0;
  int noticeBadges = 0;
  int blockScenes = 0;
  int storeVisits = 0;
  // Holds the popup's yes action without running it, so a test can press the button itself.
  std::function<void()> popupYes;

  std::string AppVersion() override { return version; }
  int LanguageIndex() override { return 0; }
  bool IsStageScene() override { return true; }
  void ShowForcedUpdate() override { ++forcedUpdates; }
  void ShowUpdatePopup(std::function<void()> yes) override {
    ++updatePopups;
    popupYes = std::move(yes);
  }
  void NoticeOn() override { ++noticeBadges; }
  void MoveToBlockScene() override { ++blockScenes; }
  void GotoStore() override { ++storeVisits; }
};

// The notice is valid until the end of 2099, so it shows whatever day the tests run. The gift of
// value 0 and the second event of kind 3 are entries the client has to pass over: the tests expect
// two mails, and 20 for kind 3.
inline nlohmann::json DefaultSeed() {
  return nlohmann::json::parse(R"({
    "min_version": "1.0.0", "latest_version": "1.0.0",
    "notices": [{"text": "Fish & chips = 100%+ caf\u00e9 \ud83d\udc31", "lang": 0,
                 "start": "2024-01-01 00:00:00", "end": "2099-12-31 23:59:59"}],
    "events": [{"kind": 1, "value": 1}, {"kind": 3, "value": 20}, {"kind": 3, "value": 50}],
    "gifts": [{"mail": 2, "type": 3, "value": 5}, {"mail": 2, "type": 3, "value": 0},
              {"mail": 5, "type": 1, "value": 2}]
  })");
}

class ServerTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    db_ = std::make_unique<accountserver::AccountDatabase>(dir_ / "server.db", Seed());
    httpServer_ = std::make_unique<accountserver::AccountServer>(*db_);
    // Port 0 lets the system pick a free port, so test runs side by side don't collide. The chosen
    // port is returned, and Url() is built from it.
    port_ = httpServer_->Start("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    http_ = std::make_unique<services::HttplibClient>(queue_,
                                                      services::HttplibClient::Options{1, {}, {}});
    data_ = LoadedManager();
    Restart();
  }

  void TearDown() override {
    // Taken down from the top: the chain uses the server client and the player data, the client
    // uses http_, and the HTTP server uses the database.
    chain_.reset();
    server_.reset();
    http_.reset();
    data_.reset();
    httpServer_.reset();
    db_.reset();
    PlayerDataTest::TearDown();
  }

  // Called from SetUp, so a derived fixture can override it to start with other data.
  virtual nlohmann::json Seed() { return DefaultSeed(); }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  // A new run of the game on the same data folder: new player data read from the save file, a
  // new client, a new chain.
  void Restart(std::string url = {}) {
    chain_.reset();
    server_.reset();
    // Released before the next load, since a plain assignment would build the new manager while
    // the old one still existed. The database and HTTP server are left running, so the server
    // remembers earlier runs.
    data_.reset();
    data_ = LoadedManager();
    server_ = std::make_unique<ServerManager>(*http_, url.empty() ? Url() : url);
    chain_ = std::make_unique<ServerCheckChain>(*server_, *data_, host_);
    chain_->SetOnChainEnd([this] { ++chainEnds_; });
  }

  // Runs the chain until it ends or stops; true when it ran to its end.
  bool RunChain() {
    // The counter adds up over the whole test, so only a rise during this call means that this run
    // reached its end.
    const int before = chainEnds_;
    chain_->CheckNotice();
    EXPECT_TRUE(testsupport::PumpUntil(queue_, [&] { return server_->InFlight() == 0; }));
    return chainEnds_ > before;
  }

  std::size_t MailCount() const { return data_->Data().mails.size(); }

  engine::MainThreadQueue queue_;
  std::unique_ptr<accountserver::AccountDatabase> db_;
  std::unique_ptr<accountserver::AccountServer> httpServer_;
  int port_ = 0;
  std::unique_ptr<services::HttplibClient> http_;
  std::unique_ptr<DataManager> data_;
  std::unique_ptr<ServerManager> server_;
  std::unique_ptr<ServerCheckChain> chain_;
  RecordingChainHost host_;
  int chainEnds_ = 0;
};

}  // namespace game::testing
