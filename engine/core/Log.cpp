#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

void WriteToStderr(LogLevel level, std::string_view text) {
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

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(Sink());
  Sink() = sink ? std::move(sink) : LogSink(WriteToStderr);
  return previous;
}

void SetMinLogLevel(LogLevel level) {
  std::lock_guard lock(SinkMutex());
  MinLevel() = level;
}

namespace log_detail {
void Emit(LogLevel level, const std::string& text) {
  std::lock_guard lock(SinkMutex());
  if (level < MinLevel()) return;
  Sink()(level, text);
}
}  // namespace log_detail

LogCapture::LogCapture() {
  previous_ = SetLogSink([this](LogLevel level, std::string_view text) {
    lines_.push_back(std::string(ToString(level)) + ": " + std::string(text));
  });
}

LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
