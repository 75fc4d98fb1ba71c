#pragma once
// The player record with its savers: the live record, the loaded flag, the save file, the
// deferred-save queue, and the derived values the rules keep beside the record. DataManager owns
// one; every rule area is handed it.
//
// Saving. Each value's key, type and timing are declared once, in the table of SavedValues.h.
// Save writes a value as its timing says: at once, or at once but only when the record is loaded.
// QueueSave puts the value in the pending queue (each value at most once) for the end of the
// frame, or for FlushPendingSaves. An at-once save made while something is pending writes the
// queue with it in one transaction, so a claim that pays gold (queued) and clears its source (at
// once) lands whole or not at all.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DerivedValues.h"
#include "game/data/GameData.h"
#include "game/data/SavedValues.h"
#include "services/save/SaveFile.h"

namespace engine {
class World;
}

namespace game {

class PlayerStore {
 public:
  // The save file at that path; an empty path is "save.db" in the application's data folder,
  // found when the file is first used.
  explicit PlayerStore(std::filesystem::path saveFile);
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // The value's key in the save file.
  static std::string_view KeyOf(SavedValue value);
  // "save.db" in the application's data folder.
  static std::filesystem::path DefaultSaveFilePath();

  GameData& Data() { return data_; }
  const GameData& Data() const { return data_; }
  DerivedValues& Derived() { return derived_; }
  const DerivedValues& Derived() const { return derived_; }
  bool IsLoaded() const { return loaded_; }
  // LoadGameData has read every value.
  void MarkLoaded() { loaded_ = true; }

  // Opened on first use. An unreadable file is moved aside by SaveFile and a fresh one is used;
  // none only when no file can be opened at all (then nothing is saved, and that is logged).
  services::SaveFile* File();
  // Why progress cannot be saved now (a folder in the file's place, a read-only folder...), in
  // words a notice can show; empty while it can. Every save tries the file again.
  std::string SaveUnavailableReason();
  const std::filesystem::path& SaveFilePath();

  // ---- reading, for the loader ----
  // The file holds the value's key.
  bool HasStored(SavedValue value);
  // Reads the stored value into the record; false, with the record unchanged, when there is
  // none or it is unreadable. An unreadable one has the whole file copied aside
  // ("save.db.damaged-<n>") before the first write after it.
  bool Load(SavedValue value);

  // ---- saving ----
  // Writes the value as its timing in the table says. False when nothing was written; then the
  // value stays queued with the rest, and the next commit that succeeds writes all of it.
  bool Save(SavedValue value);
  // Puts the value in the pending queue unless it is already there. While an engine World
  // exists, queuing arranges FlushIfQueued at the end of the frame by itself; a program without
  // a World calls it once per frame.
  void QueueSave(SavedValue value);
  // The ground's season, which is not a field of the record; written at once.
  void SaveSeason(int season);
  // Runs change; every value it saves at once lands in one transaction, so a payment and what it
  // bought are written together or not at all. When that transaction fails, everything it held
  // and everything pending before stays queued, so the next commit writes the change whole.
  void WriteTogether(const std::function<void()>& change);
  // Writes every pending value in one transaction and empties the queue (the cloud upload
  // calls it before reading the file's bytes).
  void FlushPendingSaves();
  // After a change the player must not lose (a new cat, a new workplace, a draw of equipment):
  // the handler set by the shell (which also copies the file to the cloud), else a flush.
  void SaveMajorChange();
  static void SetMajorChangeHandler(std::function<void()> handler);
  // The end-of-frame flush: writes the queue when something is pending and the record is loaded.
  void FlushIfQueued();
  std::size_t PendingSaveCount() const { return pending_.size(); }

  // Starts over with a new record: the loaded flag off, the queue dropped unwritten, every
  // derived value back to its first state, and a new generation.
  void Reset();
  // Expires at the next Reset and with the store: a callback that outlives the record it was
  // made for (a pickup on screen during a cloud import) checks it before touching anything.
  std::weak_ptr<void> Generation() const { return generation_; }

 private:
  // Writes the value at once (with the pending queue once the record is loaded).
  bool CommitNow(SavedValue value);
  // Writes one value of the record under its key.
  bool Write(services::SaveFile& file, SavedValue value);
  // The values a commit has written leave the queue.
  void Written(const std::vector<SavedValue>& values);
  // The file when it can be written, tried again when it could not.
  services::SaveFile* WritableFile();
  // Copies the whole file to "<name>.damaged-<n>" (the first n free) and says so.
  void KeepDamagedCopy(const services::SaveFile& file);
  // Logs when saving stops or starts working again.
  void ReportSaveProblem();
  void ArmEndOfFrameFlush();

  GameData data_;
  DerivedValues derived_;
  bool loaded_ = false;

  std::filesystem::path saveFilePath_;  // empty: the default, not yet looked up
  std::optional<services::SaveFile> file_;
  std::string reportedProblem_;
  std::vector<SavedValue> pending_;
  std::optional<int> season_;  // the last ground season saved
  int togetherDepth_ = 0;
  int holdWrites_ = 0;                // inside a WriteTogether that found no writable file
  std::vector<SavedValue> together_;  // written inside WriteTogether, not yet committed
  bool queuedSinceFailure_ = false;
  std::vector<std::string> damagedKeys_;  // present in the file but unreadable at the load
  std::size_t keysCopied_ = 0;            // damaged keys a copy of the file was made for

  // The end-of-frame hook holds a weak reference to this token, so a hook left in a World
  // after the store is gone does nothing; hookMarker_ expires when the World drops the hook.
  std::shared_ptr<PlayerStore*> selfToken_;
  std::shared_ptr<char> generation_ = std::make_shared<char>();
  std::weak_ptr<void> hookMarker_;
  engine::World* hookWorld_ = nullptr;
  int hookId_ = 0;
  bool flushFailing_ = false;
};

}  // namespace game
