#pragma once
// The player's save file: one typed value per key in a SQLite database (WAL journal).
//
// Every value keeps the type it was saved with; reading it as another type is refused with a log
// line (an int32 may be read as int64 and a float as double, which lose nothing). Records, lists
// and maps of records are stored whole as JSON under one key. Without a batch every save is its own
// transaction; a Batch writes many keys all together or not at all.
//
// A file that is not a save file is never deleted: Open moves it aside and starts a fresh one.
// Nothing here throws; failures are logged with the key and SQLite's message and reported as
// false or none. Not thread-safe: the game uses it from the main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class SaveFile {
  struct Impl;

 public:
  using Bytes = std::vector<std::uint8_t>;

  // Opens the file at `path`, creating it (and its folder) when absent. A file that is not a SQLite
  // database, fails its integrity check or lacks the save table is moved to "<name>.corrupt-<n>"
  // (with its -wal and -shm) and a fresh file takes its place; see WasRecovered(). None only when
  // the file cannot be opened or created at all (permissions, disk), with a log line.
  static std::optional<SaveFile> Open(const std::filesystem::path& path);

  // Like Open, but always gives a SaveFile, so a game can go on and keep trying. When the file
  // cannot be opened (a folder in its place, a read-only folder, a damaged file that cannot be
  // moved aside) the SaveFile is closed: IsOpen() and CanSave() are false, Problem() says why in
  // words a notice can show, and every read and write fails with a log line. A read-only file
  // opens for reading, with CanSave() false and Problem() set. TryReopen() tries again.
  static SaveFile OpenOrRetryLater(const std::filesystem::path& path);

  // Opens again a file that could not be opened or was read-only (before each save, say); true
  // when it can now be written, at once when it already could. Refused inside a batch.
  bool TryReopen();
  bool CanSave() const;                // open and writable
  const std::string& Problem() const;  // empty while CanSave()

  // For tests: from now on every write and sync of every save file fails as a full disk
  // (SQLITE_FULL) or a failing one (an SQLITE_IOERR code) would, until None. Reads still work.
  // SQLite rolls back what failed, so a file keeps what its last good commit wrote, and the
  // commits after None succeed again.
  enum class DiskFault { None, Full, IoError };
  static void SimulateDiskFault(DiskFault fault);

  // A read-only in-memory copy made from the bytes of a save file (RawBytes of another device).
  // None, with a log line, when the bytes are not a save file.
  static std::optional<SaveFile> OpenFromBytes(std::span<const std::uint8_t> bytes);

  SaveFile(SaveFile&&) noexcept;
  SaveFile& operator=(SaveFile&&) noexcept;
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;
  ~SaveFile();  // an uncommitted batch is rolled back

  bool IsOpen() const;      // false after a move, or while OpenOrRetryLater could not open it
  bool IsReadOnly() const;  // true for a copy made from bytes
  const std::filesystem::path& Path() const;  // empty for a copy made from bytes

  // Set when Open found an unreadable file and moved it aside; holds where it went.
  bool WasRecovered() const { return MovedAsideTo().has_value(); }
  const std::optional<std::filesystem::path>& MovedAsideTo() const;

  // Each returns false, with a log line, when the value could not be written.
  bool SaveInt(std::string_view key, std::int32_t value);
  bool SaveLong(std::string_view key, std::int64_t value);
  bool SaveFloat(std::string_view key, float value);
  bool SaveDouble(std::string_view key, double value);
  bool SaveBool(std::string_view key, bool value);
  bool SaveText(std::string_view key, std::string_view value);
  bool SaveBytes(std::string_view key, std::span<const std::uint8_t> value);
  bool SaveJson(std::string_view key, const nlohmann::json& value);
  // Stores text that already is JSON (a record list written straight to text) as SaveJson
  // stores its tree; LoadJson reads it back. The caller vouches that it is valid JSON.
  bool SaveJsonText(std::string_view key, std::string_view json);

  // None when the key is absent (silently) or holds another type (with a log line naming both).
  std::optional<std::int32_t> LoadInt(std::string_view key) const;
  std::optional<std::int64_t> LoadLong(std::string_view key) const;  // also reads an int32
  std::optional<float> LoadFloat(std::string_view key) const;
  std::optional<double> LoadDouble(std::string_view key) const;  // also reads a float
  std::optional<bool> LoadBool(std::string_view key) const;
  std::optional<std::string> LoadText(std::string_view key) const;
  std::optional<Bytes> LoadBytes(std::string_view key) const;
  std::optional<nlohmann::json> LoadJson(std::string_view key) const;

  // The stored value, or `fallback` when there is none to read.
  std::int32_t LoadInt(std::string_view key, std::int32_t fallback) const;
  std::int64_t LoadLong(std::string_view key, std::int64_t fallback) const;
  float LoadFloat(std::string_view key, float fallback) const;
  double LoadDouble(std::string_view key, double fallback) const;
  bool LoadBool(std::string_view key, bool fallback) const;
  std::string LoadText(std::string_view key, std::string fallback) const;
  nlohmann::json LoadJson(std::string_view key, nlohmann::json fallback) const;

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);   // true also when the key was absent; false on an error
  std::vector<std::string> Keys() const;  // sorted

  // Batches nest: only the outermost commit writes. A failed write or an abandoned batch at any
  // depth drops the whole outermost batch, so a group of keys is never half-written.
  bool BeginBatch();
  bool CommitBatch();   // false when nothing was written
  void AbandonBatch();  // drops the batch's writes (all of them, see above)
  bool InBatch() const;

  // Begins a batch; abandons it when destroyed without Commit. It follows its file through moves.
  class Batch {
   public:
    explicit Batch(SaveFile& file);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    bool Commit();
    bool IsActive() const { return active_; }

   private:
    std::weak_ptr<Impl> impl_;  // a batch outliving its file does nothing
    bool active_;
  };

  // The whole database as one consistent snapshot, in a form that opens without its -wal file.
  // Empty, with a log line, inside a batch (its writes are not yet part of the file) or on an
  // error.
  Bytes RawBytes() const;

  // The file's last write, in whole seconds since 1970-01-01 UTC, counting writes that still sit
  // in the -wal file. None for a copy made from bytes or when the file cannot be read.
  std::optional<std::int64_t> TimeStamp() const;

  // For a cloud import: when `bytes` open as a save file, copies the current file to
  // "<name>.backup", replaces the content with `bytes` in one transaction and reopens the file.
  // Refuses, changing nothing, when the bytes are not a save file, inside a batch or on a copy.
  bool ReplaceWithBytes(std::span<const std::uint8_t> bytes);

 private:
  explicit SaveFile(std::shared_ptr<Impl> impl);
  // Null, with `problem` set and logged, when the file cannot be opened.
  static std::shared_ptr<Impl> OpenImpl(const std::filesystem::path& path, std::string& problem);

  std::shared_ptr<Impl> impl_;  // shared only with the weak handles of batches
};

}  // namespace services
