#pragma once
// Installs the online layer as the core's online port, for the game program:
//   game::InstallOnline(serverUrl);   // after the World exists; "" plays offline
// It builds the HTTP client (completions on the World's main-thread queue), the three simulated
// ad networks, the simulated store (its ledger in the data folder) and the chain's game hooks,
// and ticks them once per frame from a component kept across scenes.
#include <string>

namespace game {

class OnlineLayer;

// serverUrl: the account server's base address ("http://127.0.0.1:8080/"), empty for none.
// A second call replaces the first. Returns the installed layer (also reachable as the port).
OnlineLayer& InstallOnline(const std::string& serverUrl);
// The installed layer, or none before InstallOnline.
OnlineLayer* InstalledOnline();
// Removes it again (the port goes back to its Null one).
void UninstallOnline();

// The server address the program should use: the --server value when given, else
// $CATTOWN_SERVER, else none.
std::string ServerUrlSetting(const std::string& commandLineValue);

}  // namespace game
