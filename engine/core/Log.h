#pragma once
// The one debug log of the game. Shipping builds (CATTOWN_SHIPPING) compile every call away.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace log_detail {
void Emit(LogLevel level, const std::string& text);
}

// Replaces the sink (default: stderr); returns the previous one.
LogSink SetLogSink(LogSink sink);
void SetMinLogLevel(LogLevel level);
const char* ToString(LogLevel level);

template <typename... Args>
void Log(LogLevel level, const Args&... args) {
#ifndef CATTOWN_SHIPPING
  std::ostringstream out;
  (out << ... << args);
  log_detail::Emit(level, out.str());
#else
  ((void)args, ...);
  (void)level;
#endif
}
template <typename... Args> void LogDebug(const Args&... a) { Log(LogLevel::Debug, a...); }
template <typename... Args> void LogInfo(const Args&... a) { Log(LogLevel::Info, a...); }
template <typename... Args> void LogWarning(const Args&... a) { Log(LogLevel::Warning, a...); }
template <typename... Args> void LogError(const Args&... a) { Log(LogLevel::Error, a...); }

// Collects log lines while alive (tests use it to check that a fault was reported).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace engine
