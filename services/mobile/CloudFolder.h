#pragma once
// The desktop's stand-in for the platform's cloud: one folder that holds every saved-game slot as
// a file, with its description and play time beside it, and the local player's id. Two data
// folders pointed at one cloud folder act as two devices of one player.
//
// Writes are atomic (a temporary file, flushed to disk, renamed over the slot), so a reader sees
// the old content or the new, never half of one.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class CloudFolder {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The folder to use: the program's --cloud-dir value when given, else $CATTOWN_CLOUD_DIR,
  // else cloud/ inside the application's data folder.
  static std::filesystem::path Resolve(std::string_view commandLineValue = {});

  explicit CloudFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& Path() const { return folder_; }

  // The id kept in the folder, made and stored on first use; none, with error set, when the
  // folder cannot be written.
  std::optional<std::string> PlayerId(std::string& error) const;
  // A slot never written reads as empty; none, with error set, when it cannot be read.
  std::optional<Bytes> Read(std::string_view slot, std::string& error) const;
  bool Write(std::string_view slot, const Bytes& bytes, std::string_view description,
             std::chrono::seconds playTime, std::string& error) const;

  // A slot name may only hold letters, digits, '-', '_' and '.', so it stays inside the folder.
  static bool IsValidSlotName(std::string_view slot);

 private:
  std::filesystem::path folder_;
};

}  // namespace services
