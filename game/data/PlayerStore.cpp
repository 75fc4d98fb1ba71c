#include "game/data/PlayerStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

PlayerStore::PlayerStore(std::filesystem::path saveFile)
    : saveFilePath_(std::move(saveFile)), selfToken_(std::make_shared<PlayerStore*>(this)) {}

PlayerStore::~PlayerStore() {
  // The World that holds our hook is alive exactly while the hook's marker is.
  if (!hookMarker_.expired() && hookWorld_) hookWorld_->RemoveEndOfFrameHook(hookId_);
}

std::filesystem::path PlayerStore::DefaultSaveFilePath() {
  return engine::Application::DataFolder() / "save.db";
}

std::string_view PlayerStore::KeyOf(SavedValue value) { return EntryOf(value).key; }

const std::filesystem::path& PlayerStore::SaveFilePath() {
  // The program may set the data folder after the first access to the shared instance.
  if (saveFilePath_.empty()) saveFilePath_ = DefaultSaveFilePath();
  return saveFilePath_;
}

services::SaveFile* PlayerStore::File() {
  if (!file_) {
    file_ = services::SaveFile::OpenOrRetryLater(SaveFilePath());
    if (file_->WasRecovered()) {
      engine::LogWarning("Player data: the save file was unreadable; it was kept as ",
                         file_->MovedAsideTo()->string(), " and the game starts fresh");
    }
    ReportSaveProblem();
  }
  return file_->IsOpen() ? &*file_ : nullptr;
}

services::SaveFile* PlayerStore::WritableFile() {
  services::SaveFile* file = File();
  // A file that could not be opened or written is tried again at each save.
  if (!file_->CanSave() && !file_->InBatch()) {
    file_->TryReopen();
    ReportSaveProblem();
    file = file_->IsOpen() ? &*file_ : nullptr;
  }
  if (!file || !file->CanSave()) return nullptr;
  // A value found damaged after an earlier copy (the load writes as it goes) gets a copy too.
  if (damagedKeys_.size() > keysCopied_ && !file->InBatch()) KeepDamagedCopy(*file);
  return file;
}

std::string PlayerStore::SaveUnavailableReason() {
  File();
  return file_->CanSave() ? std::string() : file_->Problem();
}

void PlayerStore::ReportSaveProblem() {
  const std::string problem = file_->CanSave() ? std::string() : file_->Problem();
  if (problem == reportedProblem_) return;
  if (problem.empty()) {
    engine::LogInfo("Player data: the save file at ", saveFilePath_.string(),
                    " can be written again; progress is saved");
  } else {
    engine::LogError("Player data: progress cannot be saved to ", saveFilePath_.string(), ": ",
                     problem, "; it is tried again at each save");
  }
  reportedProblem_ = problem;
}

// ---- writing ----------------------------------------------------------------------------------

bool PlayerStore::Write(services::SaveFile& file, SavedValue value) {
  const SavedValueEntry& entry = EntryOf(value);
  if (value == SavedValue::Season) return season_ && file.SaveInt(entry.key, *season_);
  if (!entry.write) {
    engine::LogError("Player data: '", entry.key,
                     "' is not a field of the record; nothing written");
    return false;
  }
  return entry.write(file, entry.key, data_);
}

bool PlayerStore::HasStored(SavedValue value) {
  const services::SaveFile* file = File();
  return file && file->HasKey(KeyOf(value));
}

bool PlayerStore::Load(SavedValue value) {
  const services::SaveFile* file = File();
  const SavedValueEntry& entry = EntryOf(value);
  if (!file || !entry.read) return false;
  if (entry.read(*file, entry.key, data_)) return true;
  // Present but unreadable: it loads as absent, and the file is copied aside before the first
  // write replaces it.
  if (file->HasKey(entry.key)) damagedKeys_.emplace_back(entry.key);
  return false;
}

void PlayerStore::KeepDamagedCopy(const services::SaveFile& file) {
  std::string keys;
  for (std::size_t i = keysCopied_; i < damagedKeys_.size(); ++i) {
    keys += (keys.empty() ? "'" : ", '") + damagedKeys_[i] + "'";
  }
  keysCopied_ = damagedKeys_.size();
  const services::SaveFile::Bytes bytes = file.RawBytes();
  for (int n = 1; n < 1000 && !bytes.empty(); ++n) {
    std::filesystem::path copy = saveFilePath_;
    copy += ".damaged-" + std::to_string(n);
    // "x": never over an earlier copy, even one made since the check.
    std::FILE* out = std::fopen(copy.c_str(), "wbx");
    if (!out && errno == EEXIST) continue;
    if (!out) break;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) == 0 && written) {
      engine::LogWarning("Player data: saved value ", keys,
                         " could not be read and loads as absent; the whole file was copied to ",
                         copy.string(), " before anything is written over it");
      return;
    }
    engine::LogError("Player data: could not write the copy ", copy.string());
    return;
  }
  engine::LogError("Player data: saved value ", keys,
                   " could not be read and loads as absent; no copy of the file could be made");
}

bool PlayerStore::CommitNow(SavedValue value) {
  services::SaveFile* file = holdWrites_ > 0 ? nullptr : WritableFile();
  // Before loading has finished the queued savers would write nothing; they wait for later.
  if (file && !loaded_) {
    if (Write(*file, value)) return true;
  } else if (file) {
    const std::vector<SavedValue> pending = pending_;
    services::SaveFile::Batch batch(*file);
    for (SavedValue queued : pending) {
      if (queued != value) Write(*file, queued);
    }
    const bool wrote = Write(*file, value);
    if (wrote && batch.Commit()) {
      Written(pending);
      Written({value});
      return true;
    }
  }
  // Nothing of the batch was kept: the queue stays, and the value joins it, for the next commit.
  QueueSave(value);
  return false;
}

void PlayerStore::Written(const std::vector<SavedValue>& values) {
  for (SavedValue value : values) {
    // Inside WriteTogether the outer commit may still drop these: they are kept until it ends.
    if (togetherDepth_ > 0 &&
        std::find(together_.begin(), together_.end(), value) == together_.end()) {
      together_.push_back(value);
    }
    std::erase(pending_, value);
  }
}

bool PlayerStore::Save(SavedValue value) {
  switch (EntryOf(value).timing) {
    case SaveTiming::AtOnce:
      return CommitNow(value);
    case SaveTiming::WhenLoaded:
      return loaded_ && CommitNow(value);
  }
  return false;
}

void PlayerStore::QueueSave(SavedValue value) {
  if (std::find(pending_.begin(), pending_.end(), value) == pending_.end()) {
    pending_.push_back(value);
  }
  queuedSinceFailure_ = true;
  ArmEndOfFrameFlush();
}

namespace {
std::function<void()>& MajorChangeHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void PlayerStore::SetMajorChangeHandler(std::function<void()> handler) {
  MajorChangeHandler() = std::move(handler);
}

void PlayerStore::SaveMajorChange() {
  FlushPendingSaves();
  if (const auto& handler = MajorChangeHandler()) handler();
}

void PlayerStore::FlushPendingSaves() {
  engine::LogDebug("Player data: writing ", pending_.size(), " pending saves");
  if (pending_.empty()) return;
  if (!loaded_) {
    // Queued before the load: the load writes what it sets itself.
    pending_.clear();
    return;
  }
  queuedSinceFailure_ = false;
  services::SaveFile* file = WritableFile();
  if (file) {
    const std::vector<SavedValue> pending = pending_;
    services::SaveFile::Batch batch(*file);
    for (SavedValue queued : pending) Write(*file, queued);
    if (batch.Commit()) {
      Written(pending);
      flushFailing_ = false;
      return;
    }
  }
  // Nothing was written: keep the queue for the next commit rather than lose those values. Only
  // the first failure in a row is logged.
  if (!flushFailing_) {
    engine::LogWarning("Deferred saves could not be written; ", pending_.size(),
                       " values stay queued for the next try");
  }
  flushFailing_ = true;
}

void PlayerStore::WriteTogether(const std::function<void()>& change) {
  services::SaveFile* file = WritableFile();
  if (!file) {
    // Its saves wait in the queue, to be written together by the next commit, rather than each
    // trying the file again and landing apart.
    ++holdWrites_;
    change();
    --holdWrites_;
    return;
  }
  const std::vector<SavedValue> before = pending_;
  ++togetherDepth_;
  bool committed = false;
  {
    services::SaveFile::Batch batch(*file);
    change();
    committed = batch.Commit();
  }
  if (--togetherDepth_ > 0) return;  // the outermost change decides
  std::vector<SavedValue> written = std::exchange(together_, {});
  if (committed) return;
  // The outer commit dropped every write of the change: all of it, and what was pending before,
  // goes back in the queue, so the next commit writes the change whole.
  engine::LogError("A change could not be written together; it stays queued for the next save");
  for (SavedValue value : before) QueueSave(value);
  for (SavedValue value : written) QueueSave(value);
}

void PlayerStore::FlushIfQueued() {
  // After a failed commit the next try waits for the next save, not the next frame.
  if (loaded_ && !pending_.empty() && (queuedSinceFailure_ || !flushFailing_)) FlushPendingSaves();
}

void PlayerStore::ArmEndOfFrameFlush() {
  if (!hookMarker_.expired() || !engine::World::HasCurrent()) return;
  auto marker = std::make_shared<char>();
  hookMarker_ = marker;
  hookWorld_ = &engine::World::Current();
  hookId_ = hookWorld_->AddEndOfFrameHook(
      [store = std::weak_ptr<PlayerStore*>(selfToken_), marker = std::move(marker)] {
        if (auto self = store.lock()) (*self)->FlushIfQueued();
      });
}

void PlayerStore::Reset() {
  loaded_ = false;
  pending_.clear();
  together_.clear();
  season_.reset();
  damagedKeys_.clear();
  keysCopied_ = 0;
  derived_ = DerivedValues();
  data_ = GameData();
  generation_ = std::make_shared<char>();
}

void PlayerStore::SaveSeason(int season) {
  season_ = season;
  CommitNow(SavedValue::Season);
}

}  // namespace game
