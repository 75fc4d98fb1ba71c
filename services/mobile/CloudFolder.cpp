#include "services/mobile/CloudFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/app/Application.h"

namespace services {
namespace {

constexpr const char* kPlayerIdFile = "player-id";

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Writes the file next to its target, flushes it to disk and renames it over the target, then
// flushes the folder so the rename itself survives a crash.
bool WriteAtomically(const std::filesystem::path& target, const void* data, std::size_t size,
                     std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) {
    error = "cannot make the cloud folder " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  const std::filesystem::path temp =
      target.string() + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("cannot write " + temp.string());
    return false;
  }
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Errno("cannot write " + temp.string());
      ::close(fd);
      std::filesystem::remove(temp, ec);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = Errno("cannot flush " + temp.string());
    ::close(fd);
    std::filesystem::remove(temp, ec);
    return false;
  }
  ::close(fd);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = Errno("cannot replace " + target.string());
    std::filesystem::remove(temp, ec);
    return false;
  }
  const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream whole;
  whole << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::string text = std::move(whole).str();
  return text;
}

}  // namespace

std::filesystem::path CloudFolder::Resolve(std::string_view commandLineValue) {
  if (!commandLineValue.empty()) return std::filesystem::path(commandLineValue);
  const std::string fromEnvironment = engine::Application::Environment("CATTOWN_CLOUD_DIR");
  if (!fromEnvironment.empty()) return fromEnvironment;
  return engine::Application::DataFolder() / "cloud";
}

bool CloudFolder::IsValidSlotName(std::string_view slot) {
  if (slot.empty() || slot == "." || slot == "..") return false;
  for (const char c : slot) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> CloudFolder::PlayerId(std::string& error) const {
  const std::filesystem::path file = folder_ / kPlayerIdFile;
  std::optional<std::string> stored = ReadWhole(file, error);
  if (!stored) return std::nullopt;
  while (!stored->empty() && (stored->back() == '\n' || stored->back() == '\r')) stored->pop_back();
  if (!stored->empty()) return stored;
  std::random_device entropy;
  std::ostringstream id;
  id << "local-" << std::hex << entropy() << entropy();
  const std::string text = id.str() + "\n";
  if (!WriteAtomically(file, text.data(), text.size(), error)) return std::nullopt;
  return id.str();
}

std::optional<CloudFolder::Bytes> CloudFolder::Read(std::string_view slot,
                                                    std::string& error) const {
  if (!IsValidSlotName(slot)) {
    error = "'" + std::string(slot) + "' is not a slot name";
    return std::nullopt;
  }
  std::optional<std::string> text = ReadWhole(folder_ / (std::string(slot) + ".slot"), error);
  if (!text) return std::nullopt;
  return Bytes(text->begin(), text->end());
}

bool CloudFolder::Write(std::string_view slot, const Bytes& bytes, std::string_view description,
                        std::chrono::seconds playTime, std::string& error) const {
  if (!IsValidSlotName(slot)) {
    error = "'" + std::string(slot) + "' is not a slot name";
    return false;
  }
  const std::string name(slot);
  if (!WriteAtomically(folder_ / (name + ".slot"), bytes.data(), bytes.size(), error)) return false;
  // The description goes second: a slot whose content is written but whose description is not
  // is still a whole slot.
  const std::string about =
      nlohmann::json{{"description", description}, {"playTimeSeconds", playTime.count()}}.dump();
  return WriteAtomically(folder_ / (name + ".meta.json"), about.data(), about.size(), error);
}

}  // namespace services
