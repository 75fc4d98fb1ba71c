#pragma once
// Options of the cattown program.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<long> frames;  // stop after this many frames
  std::optional<std::string> dataDir;
  std::optional<std::string> capture;  // headless: draw off screen, write the last frame here
  std::string cloudDir;                // the cloud save slot's folder; empty: the setting
  std::string server;                  // the account server's address; empty: the setting
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
