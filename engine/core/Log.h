#pragma once
// The one log of the game. Shipping builds (CATTOWN_SHIPPING) compile debug and info lines away;
// warnings and errors stay, and also go to the log file once one is set (SetLogFile).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

#ifdef CATTOWN_SHIPPING
inline constexpr bool kShippingBuild = true;
#else
inline constexpr bool kShippingBuild = false;
#endif

// Whether lines of `level` are compiled into a build: a shipping build keeps what a player's
// report needs (warnings and errors) and nothing chattier.
constexpr bool KeptInBuild(LogLevel level, bool shipping) {
  return !shipping || level >= LogLevel::Warning;
}

namespace log_detail {
void Emit(LogLevel level, const std::string& text);

template <LogLevel kLevel, bool kShipping, typename... Args> void LogIn(const Args&... args) {
  if constexpr (KeptInBuild(kLevel, kShipping)) {
    std::ostringstream out;
    (out << ... << args);
    Emit(kLevel, out.str());
  } else {
    ((void)args, ...);
  }
}
}  // namespace log_detail

// Replaces the sink (default: stderr); returns the previous one.
LogSink SetLogSink(LogSink sink);
void SetMinLogLevel(LogLevel level);
const char* ToString(LogLevel level);

// Warnings and errors are also appended to `file`, whatever the sink; when it grows past `limit`
// bytes its oldest lines are dropped, keeping about the last half of the limit. An empty path
// stops writing. A file that cannot be written is reported once on stderr and left alone.
inline constexpr std::size_t kLogFileLimit = 1024 * 1024;
void SetLogFile(const std::filesystem::path& file, std::size_t limit = kLogFileLimit);

// The level is only known when the program runs: a shipping build drops debug and info lines
// here rather than at compile time.
template <typename... Args> void Log(LogLevel level, const Args&... args) {
  if (!KeptInBuild(level, kShippingBuild)) return;
  std::ostringstream out;
  (out << ... << args);
  log_detail::Emit(level, out.str());
}
template <typename... Args> void LogDebug(const Args&... a) {
  log_detail::LogIn<LogLevel::Debug, kShippingBuild>(a...);
}
template <typename... Args> void LogInfo(const Args&... a) {
  log_detail::LogIn<LogLevel::Info, kShippingBuild>(a...);
}
template <typename... Args> void LogWarning(const Args&... a) {
  log_detail::LogIn<LogLevel::Warning, kShippingBuild>(a...);
}
template <typename... Args> void LogError(const Args&... a) {
  log_detail::LogIn<LogLevel::Error, kShippingBuild>(a...);
}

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
