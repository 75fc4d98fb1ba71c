#pragma once
// The development account server: the game's seven request paths as form posts, answered with
// the reply envelope the game reads, from an AccountDatabase.
#include <httplib.h>

#include <string>
#include <thread>

#include "tools/account-server/AccountDatabase.h"

namespace accountserver {

class AccountServer {
 public:
  explicit AccountServer(AccountDatabase& db);
  ~AccountServer();
  AccountServer(const AccountServer&) = delete;
  AccountServer& operator=(const AccountServer&) = delete;

  // Binds to the address (port 0: any free port) and returns the port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; blocks.
  bool Serve();
  // Binds and serves on a thread of its own; returns the port, or -1.
  int Start(const std::string& host, int port);
  void Stop();

 private:
  void Route();

  AccountDatabase& db_;
  httplib::Server http_;
  std::thread thread_;
};

}  // namespace accountserver
