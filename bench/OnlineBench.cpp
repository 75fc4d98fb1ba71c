// The account server as the player meets it: the check chain of a stage start against the
// development server on a loopback port, start to last callback, beside three bare HTTP posts
// (the floor: the chain is three round trips); and the server's requests per second for the
// blocked-player check, beside a bare handler answering "{}" with no database.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/online/ServerChainHost.h"
#include "game/online/ServerCheckChain.h"
#include "game/online/ServerFields.h"
#include "game/online/ServerManager.h"
#include "services/http/HttplibClient.h"
#include "tools/account-server/AccountDatabase.h"
#include "tools/account-server/AccountServer.h"

namespace {

namespace fs = std::filesystem;

class QuietHost : public game::ServerChainHost {
 public:
  std::string AppVersion() override { return "1.0.0"; }
  int LanguageIndex() override { return 0; }
  bool IsStageScene() override { return true; }
  void ShowForcedUpdate() override {}
  void ShowUpdatePopup(std::function<void()>) override {}
  void NoticeOn() override {}
  void MoveToBlockScene() override {}
  void GotoStore() override {}
};

// The seeded server on a free loopback port, in a folder of its own.
struct LoopbackServer {
  fs::path dir = fs::temp_directory_path() / ("cattown-bench-online-" + std::to_string(::getpid()));
  std::unique_ptr<accountserver::AccountDatabase> db;
  std::unique_ptr<accountserver::AccountServer> server;
  int port = 0;

  LoopbackServer() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    db = std::make_unique<accountserver::AccountDatabase>(
        dir / "server.db", accountserver::AccountDatabase::ReadSeed(
                               std::string(CATTOWN_ASSETS) + "/../tools/account-server/seed.json"));
    server = std::make_unique<accountserver::AccountServer>(*db);
    port = server->Start("127.0.0.1", 0);
  }
  ~LoopbackServer() {
    server.reset();
    db.reset();
    fs::remove_all(dir);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
};

void BM_CheckChain(benchmark::State& state) {
  LoopbackServer loopback;
  engine::Application::SetDataFolder(loopback.dir);
  game::AssetManager::Instance().LoadAll(std::string(CATTOWN_ASSETS) + "/sheets");
  game::DataManager data(loopback.dir / "save.db");
  data.LoadGameData();
  engine::MainThreadQueue queue;
  services::HttplibClient http(queue);
  game::ServerManager server(http, loopback.Url());
  QuietHost host;
  game::ServerCheckChain chain(server, data, host);
  bool ended = false;
  chain.SetOnChainEnd([&] { ended = true; });
  for (auto _ : state) {
    ended = false;
    chain.CheckNotice();
    while (!ended) {
      if (server.InFlight() == 0 && queue.Pending() == 0) {
        state.SkipWithError("the chain stopped");
        return;
      }
      queue.WaitForWork(std::chrono::seconds(5));
      queue.Drain();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckChain)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the chain's three posts, one connection each, with nothing read from the replies.
void BM_ThreeBarePosts(benchmark::State& state) {
  LoopbackServer loopback;
  const std::string paths[] = {std::string(game::server::kPathRequestInfo),
                               std::string(game::server::kPathAccessReward),
                               std::string(game::server::kPathUserInfo)};
  for (auto _ : state) {
    for (const std::string& path : paths) {
      httplib::Client client("127.0.0.1", loopback.port);
      auto reply = client.Post(("/" + path).c_str(), "user_id=bench&user_no=1&status=0&lang=0",
                               "application/x-www-form-urlencoded");
      benchmark::DoNotOptimize(reply);
    }
  }
}
BENCHMARK(BM_ThreeBarePosts)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Requests per second the development server answers, on one kept-alive connection per thread.
void BM_ServerUserInfo(benchmark::State& state) {
  static LoopbackServer* loopback = nullptr;
  if (state.thread_index() == 0) loopback = new LoopbackServer();
  httplib::Client* client = nullptr;
  for (auto _ : state) {
    if (client == nullptr) {
      client = new httplib::Client("127.0.0.1", loopback->port);
      client->set_keep_alive(true);
      client->set_tcp_nodelay(true);
    }
    auto reply = client->Post(("/" + std::string(game::server::kPathUserInfo)).c_str(),
                              "user_no=1&status=0", "application/x-www-form-urlencoded");
    if (!reply || reply->status != 200) state.SkipWithError("no reply");
  }
  delete client;
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    delete loopback;
    loopback = nullptr;
  }
}
BENCHMARK(BM_ServerUserInfo)->Threads(1)->Threads(4)->UseRealTime();

// The same, answered by a bare handler: what cpp-httplib alone manages here.
void BM_BareServer(benchmark::State& state) {
  static httplib::Server* bare = nullptr;
  static std::thread* serving = nullptr;
  static int port = 0;
  if (state.thread_index() == 0) {
    bare = new httplib::Server();
    bare->set_tcp_nodelay(true);
    bare->Post("/x", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{}", "application/json");
    });
    port = bare->bind_to_any_port("127.0.0.1");
    serving = new std::thread([] { bare->listen_after_bind(); });
  }
  httplib::Client* client = nullptr;
  for (auto _ : state) {
    if (client == nullptr) {
      client = new httplib::Client("127.0.0.1", port);
      client->set_keep_alive(true);
      client->set_tcp_nodelay(true);
    }
    auto reply = client->Post("/x", "user_no=1&status=0", "application/x-www-form-urlencoded");
    if (!reply) state.SkipWithError("no reply");
  }
  delete client;
  state.SetItemsProcessed(state.iterations());
  if (state.thread_index() == 0) {
    while (!bare->is_running()) std::this_thread::yield();
    bare->stop();
    serving->join();
    delete serving;
    delete bare;
  }
}
BENCHMARK(BM_BareServer)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
