/*
 * Sends log messages to a replaceable sink and, from Warning up, to a size-limited file. Emit
 * feeds both, and one mutex guards the sink, the minimum level and the file, so messages from
 * several threads take turns. The file trims itself once it grows past its limit. When a file
 * operation fails, the file is closed and logging goes on through the sink alone.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>

#include "engine/core/FileText.h"

namespace engine {
namespace {

// Created on first use, like the other statics here, so logging works even from the constructors
// of other static objects.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

void WriteToStderr(LogLevel level, std::string_view text) {
  // The view need not end in a null, so its length is passed along.
  std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
}

LogSink& Sink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

LogLevel& MinLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}

// The log file: appended to, and cut back to its newest half whenever it passes the limit.
class LogFile {
 public:
  ~LogFile() { Close(); }

  void Open(const std::filesystem::path& file, std::size_t limit) {
    Close();
    path_ = file;
    // At least 2, so that the half kept by a trim is never zero bytes.
    limit_ = limit < 2 ? 2 : limit;
    failed_ = false;
    if (path_.empty()) return;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return Fail("cannot open it");
    struct stat info {};
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (size_ > limit_) Trim();
  }

  void Write(LogLevel level, std::string_view text) {
    if (fd_ < 0) return;
    std::string line = Stamp() + " [" + ToString(level) + "] ";
    line.append(text);
    line += '\n';
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
      const ssize_t written = ::write(fd_, data, left);
      // A signal can interrupt the write before any byte is out; that is a retry, not a failure. A
      // partial write continues from where it stopped.
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return Fail("cannot write to it");
      data += written;
      left -= static_cast<std::size_t>(written);
    }
    size_ += line.size();
    if (size_ > limit_) Trim();
  }

 private:
  static std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    char text[32] = "";
    if (gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
  }

  // Keeps the newest half of the limit, from the first whole line on, written whole to a temp
  // file first so a crash mid-trim leaves the old log.
  void Trim() {
    const std::optional<std::string> old = ReadFileText(path_);
    if (!old) return Fail("cannot read it back to trim it");
    // With a limit of 10 and 12 bytes in the file, the cut falls at 12 - 5 = 7. The search starts
    // one byte earlier, at 6, so a line that begins exactly at 7 is kept whole. With no line break
    // from there on, nothing is kept.
    std::size_t from = old->size() > limit_ / 2 ? old->size() - limit_ / 2 : 0;
    if (from > 0) {
      const std::size_t lineEnd = old->find('\n', from - 1);
      from = lineEnd == std::string::npos ? old->size() : lineEnd + 1;
    }
    std::filesystem::path temp = path_;
    temp += ".tmp";
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return Fail("cannot write its trimmed copy");
    const std::size_t size = old->size() - from;
    // A short write counts as a failure, so an incomplete copy never replaces the log.
    const bool whole = ::write(out, old->data() + from, size) == static_cast<ssize_t>(size);
    ::close(out);
    std::error_code error;
    if (whole) std::filesystem::rename(temp, path_, error);
    if (!whole || error) {
      std::filesystem::remove(temp, error);
      return Fail("cannot replace it with its trimmed copy");
    }
    ::close(fd_);
    // The old descriptor still refers to the replaced file, so the path must be opened again for
    // new lines to reach the trimmed one.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return Fail("cannot open it again after trimming it");
    size_ = size;
  }

  // Said on stderr: the log cannot report on its own file.
  void Fail(const char* what) {
    // Saved first, because closing the file may change errno.
    const int code = errno;
    Close();
    // Only Open clears this flag, so a file that fails is reported once, not for every message.
    if (failed_) return;
    failed_ = true;
    std::fprintf(stderr, "[error] Log file %s: %s (%s); log lines go to the console only\n",
                 path_.c_str(), what, std::strerror(code));
  }

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::filesystem::path path_;
  std::size_t limit_ = kLogFileLimit;
  std::size_t size_ = 0;
  int fd_ = -1;
  bool failed_ = false;
};

LogFile& TheLogFile() {
  static LogFile file;
  return file;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(Sink());
  // An empty sink brings back stderr output, so there is always something to call.
  Sink() = sink ? std::move(sink) : LogSink(WriteToStderr);
  return previous;
}

void SetLogFile(const std::filesystem::path& file, std::size_t limit) {
  std::lock_guard lock(SinkMutex());
  TheLogFile().Open(file, limit);
}

void SetMinLogLevel(LogLevel level) {
  std::lock_guard lock(SinkMutex());
  MinLevel() = level;
}

namespace log_detail {
void Emit(LogLevel level, const std::string& text) {
  // The mutex is held while the sink runs and is not recursive, so a sink must not log or change
  // the log settings itself.
  std::lock_guard lock(SinkMutex());
  // Comes before the level check, so a minimum of Error still lets warnings into the file.
  if (level >= LogLevel::Warning) TheLogFile().Write(level, text);
  if (level < MinLevel()) return;
  Sink()(level, text);
}
}  // namespace log_detail

LogCapture::LogCapture() {
  // The sink holds a pointer to this object, so the capture must stay in place until its
  // destructor puts the previous sink back. It sees only messages that pass the minimum level.
  previous_ = SetLogSink([this](LogLevel level, std::string_view text) {
    lines_.push_back(std::string(ToString(level)) + ": " + std::string(text));
  });
}

// Nested captures must end in reverse order, or an outer one would be replaced by the wrong sink.
LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
