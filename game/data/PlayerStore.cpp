#include "game/data/PlayerStore.h"

#include <algorithm>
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

std::string_view PlayerStore::KeyOf(SavedValue value) { return SpecOf(value).key; }

const std::filesystem::path& PlayerStore::SaveFilePath() {
  // The program may set the data folder after the first access to the shared instance.
  if (saveFilePath_.empty()) saveFilePath_ = DefaultSaveFilePath();
  return saveFilePath_;
}

services::SaveFile* PlayerStore::File() {
  if (file_) return &*file_;
  if (fileOpenTried_) return nullptr;
  fileOpenTried_ = true;
  file_ = services::SaveFile::Open(SaveFilePath());
  if (!file_) {
    engine::LogError("Player data: no save file could be opened at ", saveFilePath_.string(),
                     "; this session's progress will not be saved");
    return nullptr;
  }
  if (file_->WasRecovered()) {
    engine::LogWarning("Player data: the save file was unreadable; it was kept as ",
                       file_->MovedAsideTo()->string(), " and the game starts fresh");
  }
  return &*file_;
}

// ---- writing ----------------------------------------------------------------------------------

bool PlayerStore::Write(services::SaveFile& file, SavedValue value) {
  const SavedValueSpec& spec = SpecOf(value);
  if (!spec.write) {
    engine::LogError("Player data: '", spec.key, "' is not a field of the record; nothing written");
    return false;
  }
  return spec.write(file, spec.key, data_);
}

bool PlayerStore::HasStored(SavedValue value) {
  const services::SaveFile* file = File();
  return file && file->HasKey(KeyOf(value));
}

bool PlayerStore::Load(SavedValue value) {
  const services::SaveFile* file = File();
  const SavedValueSpec& spec = SpecOf(value);
  return file && spec.read && spec.read(*file, spec.key, data_);
}

template <typename WriteFn> bool PlayerStore::CommitNow(SavedValue value, WriteFn&& write) {
  services::SaveFile* file = File();
  if (!file) return false;
  // Before loading has finished the queued savers would write nothing; they wait for later.
  if (!loaded_ || pending_.empty()) return write(*file);

  std::vector<SavedValue> pending = std::exchange(pending_, {});
  services::SaveFile::Batch batch(*file);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (pending[i] != value) Write(*file, pending[i]);
  }
  write(*file);
  if (batch.Commit()) return true;
  // Nothing of the batch was kept: the queue stays for the next attempt.
  for (SavedValue queued : pending) QueueSave(queued);
  return false;
}

bool PlayerStore::SaveNow(SavedValue value) {
  return CommitNow(value, [&](services::SaveFile& file) { return Write(file, value); });
}

bool PlayerStore::Save(SavedValue value) {
  switch (SpecOf(value).timing) {
    case SaveTiming::AtOnce:
      return SaveNow(value);
    case SaveTiming::WhenLoaded:
      return loaded_ && SaveNow(value);
  }
  return false;
}

void PlayerStore::QueueSave(SavedValue value) {
  if (std::find(pending_.begin(), pending_.end(), value) == pending_.end()) {
    pending_.push_back(value);
  }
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
  services::SaveFile* file = File();
  if (!file || pending_.empty()) {
    pending_.clear();
    return;
  }
  services::SaveFile::Batch batch(*file);
  // An entry may queue another; the length is read again after each one.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (loaded_) Write(*file, pending_[i]);
  }
  if (batch.Commit()) {
    pending_.clear();
    flushFailing_ = false;
    return;
  }
  // Nothing was written: keep the queue for the next flush rather than lose those values. The
  // retry comes every frame, so only the first failure in a row is logged.
  if (!flushFailing_) {
    engine::LogWarning("Deferred saves could not be written; ", pending_.size(),
                       " values stay queued for the next try");
  }
  flushFailing_ = true;
  if (!loaded_) pending_.clear();
}

void PlayerStore::WriteTogether(const std::function<void()>& change) {
  services::SaveFile* file = File();
  if (!file) {
    change();
    return;
  }
  services::SaveFile::Batch batch(*file);
  change();
  if (!batch.Commit()) engine::LogError("A change could not be written together; it was not saved");
}

void PlayerStore::FlushIfQueued() {
  if (loaded_ && !pending_.empty()) FlushPendingSaves();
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
  for (auto& list : derived_.recipesByCategory) list.clear();
  for (auto& list : derived_.equipsByKind) list.clear();
  for (auto& list : derived_.furnitureBySlot) list.clear();
  data_ = GameData();
}

void PlayerStore::SaveSeason(int season) {
  CommitNow(SavedValue::Season, [&](services::SaveFile& file) {
    return file.SaveInt(KeyOf(SavedValue::Season), season);
  });
}

}  // namespace game
