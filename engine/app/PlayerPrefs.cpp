/*
 * Keeps settings in a map in memory and mirrors them to one JSON file. Construction loads the
 * file, setters change only the map and mark it dirty, and Save or FlushIfDirty writes the whole
 * map. A save fills a temp file, flushes it to disk and renames it over the real one, so an
 * interruption leaves the old or the new settings whole. lastWriteFailed_ stops automatic retries
 * until something changes, and keepOffFile_ blocks saving when an unusable file could not be moved
 * aside.
 */
#include "engine/app/PlayerPrefs.h"

#include "engine/app/Application.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// The default rename step. On POSIX it replaces an existing target in one operation, and it
// reports failure as a code instead of throwing.
std::error_code RenameWithFilesystem(const std::filesystem::path& from,
                                     const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return error;
}

// Makes a finished rename survive a power cut; a failure here only weakens that promise.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file)
    : file_(std::move(file)), rename_(RenameWithFilesystem) {
  Load();
}

PlayerPrefs& PlayerPrefs::Instance() {
  if (!instance_) {
    // The path is taken once, so the data folder has to be set before the first call. A later
    // change counts only after ResetInstance.
    instance_ = std::make_unique<PlayerPrefs>(Application::DataFolder() / "prefs.json");
  }
  return *instance_;
}

void PlayerPrefs::ResetInstance() { instance_.reset(); }

std::filesystem::path PlayerPrefs::TempPath() const {
  std::filesystem::path temp = file_;
  // Kept beside the settings file, because a rename is atomic only within one file system.
  temp += ".tmp";
  return temp;
}

void PlayerPrefs::SetRenameStep(RenameStep step) {
  rename_ = step ? std::move(step) : RenameStep(RenameWithFilesystem);
}

template <typename T> const T* PlayerPrefs::Find(std::string_view key) const {
  const auto found = values_.find(key);
  // get_if gives null when the stored type differs, so a key set as an int and read as a float
  // yields the caller's default, with no conversion.
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

void PlayerPrefs::Put(std::string_view key, Value value) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    // An equal value needs no write. Int 1 and float 1.0 are different alternatives of the
    // variant, so going from one to the other counts as a change.
    if (found->second == value) return;
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  dirty_ = true;
  // A new change earns another automatic write after a failed one.
  lastWriteFailed_ = false;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = Find<std::int32_t>(key);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  // JSON has no number for NaN or infinity, so the value could not be read back.
  if (!std::isfinite(value)) {
    LogWarning("Setting \"", key, "\" not changed: ", value, " cannot be stored");
    return;
  }
  Put(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  // Deleting an absent key leaves dirty_ alone, so it causes no write.
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_ = true;
  lastWriteFailed_ = false;
}

void PlayerPrefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
  lastWriteFailed_ = false;
}

void PlayerPrefs::Load() {
  std::error_code error;
  // A temp file is only ever a write that did not finish: the settings file is still whole.
  if (std::filesystem::remove(TempPath(), error)) {
    LogInfo("Dropped an unfinished settings write ", TempPath());
  }
  if (!std::filesystem::exists(file_, error)) return;

  // A file that cannot be used is kept beside, so the next save does not write over settings
  // that a later run could still read; each one gets its own copy.
  auto moveAside = [&](const char* what) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
      aside = file_;
      aside += ".bad-" + std::to_string(n);
      std::error_code ignored;
      // symlink_status does not follow links, so a dangling link also counts as a taken name and
      // the rename does not replace it.
      if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ignored))) break;
    }
    std::filesystem::rename(file_, aside, error);
    if (error) {
      keepOffFile_ = true;
      LogError("The settings file ", file_, " is ", what, " and could not be moved aside (",
               error.message(), "); settings start empty and are not saved in this run");
    } else {
      LogWarning("The settings file ", file_, " is ", what, "; kept as ", aside,
                 ", settings start empty");
    }
  };

  if (std::filesystem::is_directory(file_, error)) {
    moveAside("a folder");
    return;
  }
  const std::optional<std::string> read = ReadFileText(file_);
  if (!read) {
    moveAside("unreadable");
    return;
  }
  const std::string& text = *read;

  const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) {
    moveAside("damaged");
    return;
  }

  for (const auto& [key, value] : json.items()) {
    // Non-negative integers parse as unsigned, and is_number_integer is true for them too, so this
    // test has to come first. 2147483647 is stored as an int; 2147483648 does not fit, skips the
    // continue and reaches the Kept line at the end of the loop.
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        values_.emplace(key, static_cast<std::int32_t>(number));
        continue;
      }
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) {
        values_.emplace(key, static_cast<std::int32_t>(number));
        continue;
      }
    } else if (value.is_number_float()) {
      const auto number = value.get<double>();
      // A double beyond the float range must not be cast, so 1e39 is left to the Kept line as
      // well.
      if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
        values_.emplace(key, static_cast<float>(number));
        continue;
      }
    } else if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
      continue;
    }
    // Not a type read here, but perhaps by a later version of the game: written back as it is.
    values_.emplace(key, Kept{value.dump()});
  }
}

bool PlayerPrefs::WriteTemp(const std::string& text) const {
  const auto temp = TempPath();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogError("Cannot write the settings to ", temp, ": ", ErrnoText());
    return false;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may take only part of the text; data and left then move on by that much. A result of
    // zero counts as failure, so the loop cannot spin without progress.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // The message reads errno before close, which could change it.
      LogError("Cannot write the settings to ", temp, ": ", ErrnoText());
      ::close(fd);
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // Has to succeed before Save renames the file. Otherwise the new name could reach the disk ahead
  // of the contents, and a power cut could leave an empty settings file.
  if (::fsync(fd) != 0) {
    LogError("Cannot flush the settings to disk (", temp, "): ", ErrnoText());
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    LogError("Cannot finish writing the settings to ", temp, ": ", ErrnoText());
    return false;
  }
  return true;
}

bool PlayerPrefs::Save() {
  if (keepOffFile_) {  // reported when it was loaded
    lastWriteFailed_ = true;
    return false;
  }
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* kept = std::get_if<Kept>(&value)) {
      // Parsed back into a value, since assigning the text itself would store a string that
      // contains JSON.
      json[key] = nlohmann::json::parse(kept->json, nullptr, /*allow_exceptions=*/false);
    } else {
      std::visit(
          [&json, &key = key](const auto& v) {
            // visit compiles this lambda for Kept too, although the branch above has dealt with
            // it, so the assignment is dropped for that type at compile time.
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, Kept>) json[key] = v;
          },
          value);
    }
  }
  // Text that is not UTF-8 is written with replacement characters rather than failing the save.
  const std::string text =
      json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  const auto temp = TempPath();
  bool saved = WriteTemp(text);
  if (saved) {
    // An error_code tests true when it holds an error, so a successful rename skips this block.
    if (const auto error = rename_(temp, file_)) {
      LogError("Cannot replace the settings file ", file_, ": ", error.message(),
               "; the previous settings are kept");
      saved = false;
    }
  }
  if (!saved) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    // dirty_ stays set: the changes are still unsaved, and a direct Save can try again.
    lastWriteFailed_ = true;
    return false;
  }
  SyncFolder(file_.parent_path());
  dirty_ = false;
  lastWriteFailed_ = false;
  return true;
}

bool PlayerPrefs::FlushIfDirty() {
  // False can mean that there was nothing to write as well as that writing failed. After a failure
  // with no new change, only a direct Save tries again.
  if (!dirty_ || lastWriteFailed_) return false;
  return Save();
}

}  // namespace engine
