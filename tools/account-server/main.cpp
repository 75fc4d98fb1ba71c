// cattown-server --port 8080 --db FILE [--seed FILE.json]: the development account server.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "tools/account-server/AccountDatabase.h"
#include "tools/account-server/AccountServer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: cattown-server --port PORT --db FILE [--seed FILE.json] [--host ADDRESS]\n"
               "  serves the game's account-server paths; the seed fills a new data file only\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // -1 stands for a missing --port and fails the range check after the loop, while 0 passes it.
  int port = -1;
  std::string db;
  std::string seed;
  std::string host = "127.0.0.1";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option needs a value, so one in last place ends in the usage text whatever its name is.
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--port") {
      port = std::atoi(value.c_str());
    } else if (arg == "--db") {
      db = value;
    } else if (arg == "--seed") {
      seed = value;
    } else if (arg == "--host") {
      host = value;
    } else {
      return Usage();
    }
  }
  if (port < 0 || port > 65535 || db.empty()) return Usage();
  try {
    std::optional<nlohmann::json> seedJson;
    // The seed is read before the database is constructed, so an exception here ends the run
    // without the data file being opened. With no --seed the optional stays empty.
    if (!seed.empty()) seedJson = accountserver::AccountDatabase::ReadSeed(seed);
    accountserver::AccountDatabase database(db, seedJson);
    accountserver::AccountServer server(database);
    // Bind's result is the port printed below; a negative one means failure.
    const int bound = server.Bind(host, port);
    if (bound < 0) {
      std::fprintf(stderr, "cattown-server: cannot listen on %s:%d (in use?)\n", host.c_str(),
                   port);
      return 1;
    }
    std::printf("cattown-server: serving http://%s:%d/ from %s\n", host.c_str(), bound, db.c_str());
    // Piped output is block-buffered, so without the flush a waiting parent process might not see
    // the line while Serve runs.
    std::fflush(stdout);
    return server.Serve() ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cattown-server: %s\n", e.what());
    return 1;
  }
}
