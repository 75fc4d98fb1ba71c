#pragma once
// Small persisted settings (volumes, language, flags) in one JSON file, written atomically: a
// crash mid-write keeps the previous file. Values keep their type: reading a key as another type
// gives the default. A value of a type these calls do not read (a bool, an object, a 64-bit
// integer) is kept as it was and written back unchanged. Main thread only.
//
// Nothing here throws: a settings file that cannot be read or written leaves the game on its
// default settings, with a log line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace engine {

class PlayerPrefs {
 public:
  // The last step of a write: move the finished temp file over the settings file.
  using RenameStep = std::function<std::error_code(const std::filesystem::path& from,
                                                   const std::filesystem::path& to)>;

  // Loads `file` if it exists. A file that cannot be used (not JSON, unreadable, a folder) is
  // moved aside to the first free "<file>.bad-<n>"; if even that fails it is left in place and
  // this run does not write over it.
  explicit PlayerPrefs(std::filesystem::path file);

  // The settings of this process, kept as "prefs.json" in the application's data folder.
  static PlayerPrefs& Instance();
  static void ResetInstance();

  void SetInt(std::string_view key, std::int32_t value);
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  // A value that is not finite is refused: the file could not hold it.
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetString(std::string_view key, std::string value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every setting now; false (with a log line) when the file could not be replaced.
  bool Save();
  // Called by the main loop at the end of each frame: saves when something changed since the
  // last save. A failed write is tried again after the next change or an explicit Save.
  bool FlushIfDirty();

  const std::filesystem::path& FilePath() const { return file_; }
  std::filesystem::path TempPath() const;
  // Tests make the final step fail to check that the old file survives.
  void SetRenameStep(RenameStep step);

 private:
  // A value of another type, kept as its JSON text.
  struct Kept {
    std::string json;
    bool operator==(const Kept&) const = default;
  };
  using Value = std::variant<std::int32_t, float, std::string, Kept>;

  void Load();
  void Put(std::string_view key, Value value);
  bool WriteTemp(const std::string& text) const;
  template <typename T> const T* Find(std::string_view key) const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  RenameStep rename_;
  bool dirty_ = false;
  bool lastWriteFailed_ = false;
  bool keepOffFile_ = false;  // an unusable file that could not be moved aside

  inline static std::unique_ptr<PlayerPrefs> instance_;
};

}  // namespace engine
