// The cloud half of GameManager: one copy of the save file in a saved-game slot, uploaded at
// pauses and important moments, compared after each sign-in by game-clock ticks and save
// generation.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/SavedValues.h"
#include "game/data/text/NumberText.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/UIManager.h"
#include "game/shell/UI_SelectSave.h"
#include "services/clock/DeviceClock.h"
#include "services/save/SaveFile.h"

namespace game {
namespace {

// Every field but the year is padded to two digits and seconds are dropped, so 5 March 2024,
// 7:09:41 reads "2024-03-05 07:09". That is 16 characters, well within the buffer.
std::string SaveTimeText(const services::DateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", when.Year(), when.Month(),
                when.Day(), when.Hour(), when.Minute());
  return text;
}

// A file's stamp (seconds since 1970, UTC) in the device's local time.
std::string SaveTimeText(const std::optional<std::int64_t>& stamp) {
  // A file without a stamp shows a dash, the same text a CopyValues starts with.
  if (!stamp) return "-";
  const auto seconds = static_cast<std::time_t>(*stamp);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return "-";
  // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 2 becomes year
  // 2024, month 3.
  return SaveTimeText(services::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                         local.tm_hour, local.tm_min, local.tm_sec));
}

// What the comparison reads from one copy.
struct CopyValues {
  // The defaults also stand for a device with no save file: zero ticks and generation zero, so a
  // cloud copy with either value above zero counts as ahead.
  int ticks = 0;
  int generation = 0;
  int works = 0;
  std::string savedAt = "-";
};

std::string_view TickKey() { return EntryOf(SavedValue::TickCount).key; }
std::string_view WorksKey() { return EntryOf(SavedValue::Works).key; }

// Used for both copies, so they are measured alike. A missing number reads as 0, and a works entry
// that is not an array counts as no workplaces.
CopyValues ReadValues(const services::SaveFile& file) {
  CopyValues values;
  values.ticks = file.LoadInt(TickKey(), 0);
  values.generation = file.LoadInt(GameManager::kSaveIndexKey, 0);
  const nlohmann::json works = file.LoadJson(WorksKey(), nlohmann::json::array());
  values.works = works.is_array() ? static_cast<int>(works.size()) : 0;
  values.savedAt = SaveTimeText(file.TimeStamp());
  return values;
}

// A copy from the slot counts only when it opens as one of our save files and holds both values
// the comparison needs, each with its own type; anything else must never replace the device's
// file.
bool IsOurSave(const services::SaveFile& copy, std::string& why) {
  // Presence is tested before type so that the log can tell a missing key from one holding the
  // wrong kind of value. The reason is written only on failure; the caller's text stands
  // otherwise.
  for (std::string_view key : {TickKey(), std::string_view(GameManager::kSaveIndexKey)}) {
    if (!copy.HasKey(key)) {
      why = "it has no '" + std::string(key) + "'";
      return false;
    }
    if (!copy.LoadInt(key).has_value()) {
      why = "its '" + std::string(key) + "' is not a whole number";
      return false;
    }
  }
  return true;
}

bool WriteCopyFile(const std::filesystem::path& path, const GameManager::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing before the test matters: buffered bytes may only reach the disk here, and a failure
  // then still shows in the stream state.
  out.close();
  if (!out) engine::LogWarning("Cloud: could not keep the downloaded copy at ", path.string());
  return static_cast<bool>(out);
}

// Asked for anew at each use rather than kept, because ImportNow resets the DataManager and a
// stored pointer would not survive that. It can be null, and callers check for it.
services::SaveFile* LocalFile() { return DataManager::Instance().File(); }

}  // namespace

void GameManager::CloudLoad() {
  // While this is false CloudSave uploads nothing, so the slot is not overwritten during the
  // comparison. Each way the load can end has to raise it again, or uploads stay blocked.
  cloudReadComplete_ = false;
  if (savedGame_ && savedGame_->open) {
    engine::LogInfo("Cloud load: the slot is open already");
    OnSavedGameOpenedForRead(savedGame_, {});
    return;
  }
  engine::LogInfo("Cloud load: opening the slot");
  // The answer may come after this manager is gone, so the callback holds a weak handle and does
  // nothing when it no longer resolves.
  services::GameServices::Current().OpenSavedGame(
      kCloudSlotName, [handle = engine::Handle<GameManager>(this)](services::SavedGameHandle slot,
                                                                   const std::string& error) {
        if (GameManager* self = handle.Get()) self->OnSavedGameOpenedForRead(slot, error);
      });
}

void GameManager::OnSavedGameOpenedForRead(services::SavedGameHandle handle,
                                           const std::string& error) {
  if (!error.empty()) {
    engine::LogWarning("Cloud load: the slot did not open: ", error);
    cloudReadComplete_ = true;
    return;
  }
  engine::LogInfo("Cloud load: slot open");
  // Kept so that later loads and saves can skip the opening step while the slot stays open.
  savedGame_ = handle;
  if (handle && handle->open) {
    services::GameServices::Current().ReadSavedGame(
        handle,
        [self = engine::Handle<GameManager>(this)](
            services::SavedGameHandle slot, const Bytes& bytes, const std::string& readError) {
          if (GameManager* manager = self.Get()) manager->ReadSavedGame(slot, bytes, readError);
        });
    return;
  }
  engine::LogWarning("Cloud load: the slot is not open");
  cloudReadComplete_ = true;
}

void GameManager::ReadSavedGame(services::SavedGameHandle /*handle*/, const Bytes& bytes,
                                const std::string& error) {
  if (!error.empty()) {
    cloudReadComplete_ = true;
    engine::LogWarning("Cloud load: reading the slot failed: ", error);
    return;
  }
  if (bytes.empty()) {
    cloudReadComplete_ = true;
    engine::LogInfo("Cloud load: the slot is empty; this device's save will fill it");
    return;
  }
  std::optional<services::SaveFile> copy = services::SaveFile::OpenFromBytes(bytes);
  std::string why = "it is not a save file";
  // The order of the two tests matters: when the bytes do not open at all, IsOurSave is not called
  // and the preset reason is the one logged.
  if (!copy || !IsOurSave(*copy, why)) {
    // The device's file stays exactly as it is; the next upload replaces the odd slot.
    engine::LogWarning("Cloud load: the slot's ", bytes.size(), " bytes are ignored: ", why);
    cloudReadComplete_ = true;
    return;
  }
  const std::filesystem::path copyPath = engine::Application::DataFolder() / kCloudCopyFile;
  // The file is only a kept copy. The comparison and any import work from the bytes in memory, so
  // a failed write does not stop the load.
  WriteCopyFile(copyPath, bytes);

  CopyValues cloud = ReadValues(*copy);
  // The downloaded copy was written just now.
  cloud.savedAt = SaveTimeText(services::DeviceClock::Current().Now());
  const services::SaveFile* local = LocalFile();
  const CopyValues device = local ? ReadValues(*local) : CopyValues{};

  // The device wins only if the cloud is ahead in neither value; ties keep the device. With the
  // device at 12 ticks, generation 2, a cloud copy at 10 ticks, generation 2 is passed over, but
  // one at 10 ticks, generation 3 goes on to the choice window.
  if (cloud.ticks <= device.ticks && cloud.generation <= device.generation) {
    engine::LogInfo("Cloud load: keeping this device's save (cloud ", cloud.ticks,
                    " ticks, device ", device.ticks, ")");
    cloudReadComplete_ = true;
    return;
  }
  // A barely started game is replaced without asking. Cloud 4 against device 2 imports at once,
  // while cloud 3 against device 2 still asks. The flag stays down until ImportNow finishes.
  if (cloud.ticks >= 4 && device.ticks <= 2) {
    engine::LogInfo("Cloud load: this device has a new game; taking the cloud save");
    ImportCloudData(bytes, cloud.generation);
    return;
  }

  engine::Node* window = selectSaveUI_.Get();
  if (window) {
    // One question at a time: the window already showing now offers the newest download.
    engine::LogInfo("Cloud load: the save choice is showing already; it now offers this download");
  } else {
    window = MakeSelectSaveWindow();
    if (!window) {
      cloudReadComplete_ = true;
      return;
    }
  }
  auto* choice = window->GetComponent<UI_SelectSave>();
  choice->SetSide(UI_SelectSave::kCloudSide, cloud.works,
                  NumberText::GetTimeStringMinute(cloud.ticks), cloud.savedAt);
  choice->SetSide(UI_SelectSave::kDeviceSide, device.works,
                  NumberText::GetTimeStringMinute(device.ticks), device.savedAt);
  const int generation = cloud.generation;
  engine::Handle<engine::Node> windowHandle(window);
  // The player answers later, so the actions own a copy of the bytes and hold the window weakly.
  // Until one of them runs cloudReadComplete_ stays false and nothing is uploaded.
  choice->SetAction(
      [this, bytes, generation, windowHandle] {
        if (engine::Node* w = windowHandle.Get()) w->SetActive(false);
        ImportCloudData(bytes, generation);
      },
      [this, generation, windowHandle] {
        cloudReadComplete_ = true;
        engine::Node* w = windowHandle.Get();
        if (w) w->SetActive(false);
        // One above the cloud's generation, so a cloud copy at 3 leaves this device at 4. The flag
        // must be up and this number stored before CloudSave runs, or the upload would be refused
        // or would carry the old generation.
        SaveCloudDataIndex(generation + 1);
        if (!IsReadyScene()) CloudSave();
        if (w) engine::World::Current().Destroy(*w);
        selectSaveUI_ = nullptr;
      });
}

engine::Node* GameManager::MakeSelectSaveWindow() {
  // Registration comes before the load so that the template can be found at its path.
  ShellWindows::Register(engine::World::Current().resources());
  engine::Node* window = ResourcesLoadGUI(ShellWindows::kSelectSavePath);
  if (!window) {
    engine::LogError(
        "Cloud load: the save-choice window could not be made; keeping this device's save");
    return nullptr;
  }
  selectSaveUI_ = window;
  return window;
}

void GameManager::ImportCloudData(const Bytes& bytes, int generation) {
  // The start scene needs its own branch: MoveScene does nothing when the named scene is already
  // active, so the import handed to it would not run.
  if (IsReadyScene()) {
    ImportNow(bytes, generation);
    return;
  }
  MoveScene(kReadySceneName, [this, bytes, generation] { ImportNow(bytes, generation); });
}

void GameManager::ImportNow(const Bytes& bytes, int generation) {
  // A record already read from the old file would write the old game back over the import.
  if (DataManager::HasInstance()) {
    DataManager::Instance().ResetGameData();
    DataManager::ResetInstance();
  }
  // The interface manager is reset along with the player data, before the file underneath them
  // changes.
  UIManager::ResetInstance();
  services::SaveFile* file = LocalFile();
  if (!file || !file->ReplaceWithBytes(bytes)) {
    engine::LogError("Cloud import: the save file could not be replaced; this device's save stays");
    cloudReadComplete_ = true;
    return;
  }
  engine::LogInfo("Cloud import: the cloud save is now this device's save (the old one is kept as ",
                  file->Path().filename().string(), ".backup)");
  // Tells the next CheckResetTimeData that the workplace timers come from another device's save.
  needResetTimeData_ = true;
  cloudReadComplete_ = true;
  // This must follow the replacement, since the incoming bytes carry the cloud's own generation
  // and would overwrite it. An imported generation 3 becomes 4.
  SaveCloudDataIndex(generation + 1);
}

void GameManager::CloudSave() {
  // Deferred saves are written even when the upload is then held back, so each call at least
  // brings the local file up to date.
  DataManager::Instance().FlushPendingSaves();
  if (!cloudReadComplete_) return;
  if (savedGame_ && savedGame_->open) {
    engine::LogInfo("Cloud save: the slot is open already");
    WriteSavedGame(savedGame_, {});
    return;
  }
  engine::LogInfo("Cloud save: opening the slot");
  services::GameServices::Current().OpenSavedGame(
      kCloudSlotName, [handle = engine::Handle<GameManager>(this)](services::SavedGameHandle slot,
                                                                   const std::string& error) {
        if (GameManager* self = handle.Get()) self->WriteSavedGame(slot, error);
      });
}

void GameManager::WriteSavedGame(services::SavedGameHandle handle, const std::string& error) {
  if (!error.empty()) {
    engine::LogWarning("Cloud save: the slot did not open: ", error);
    return;
  }
  savedGame_ = handle;
  engine::LogInfo("Cloud save: slot open");
  if (!handle || !handle->open) {
    engine::LogWarning("Cloud save: the slot is not open");
    return;
  }
  services::SaveFile* file = LocalFile();
  if (!file) {
    engine::LogWarning("Cloud save: there is no save file to upload");
    return;
  }
  // Another device only takes a copy that carries both values it compares.
  if (!file->HasKey(kSaveIndexKey)) SaveCloudDataIndex(0);
  if (!file->HasKey(TickKey())) file->SaveInt(TickKey(), DataManager::Instance().Data().tickCount);
  // Read only after both keys are ensured, so that the uploaded bytes include them.
  Bytes bytes = file->RawBytes();
  if (bytes.empty()) {
    engine::LogWarning("Cloud save: the save file could not be read; nothing uploaded");
    return;
  }
  services::GameServices::Current().WriteSavedGame(
      handle, std::move(bytes), {}, std::chrono::seconds(0),
      [](services::SavedGameHandle, const std::string& writeError) {
        if (writeError.empty()) {
          engine::LogInfo("Cloud save: uploaded");
        } else {
          engine::LogWarning("Cloud save: the upload failed: ", writeError);
        }
      });
}

void GameManager::SaveCloudDataIndex(int generation) {
  if (services::SaveFile* file = LocalFile()) file->SaveInt(kSaveIndexKey, generation);
}

// A window that exists but is hidden, as after choosing the cloud copy, does not count as an open
// question.
bool GameManager::IsSelectSave_ing() const {
  const engine::Node* window = selectSaveUI_.Get();
  return window && window->activeInHierarchy();
}

void GameManager::CheckResetTimeData() {
  if (!needResetTimeData_) return;
  // Lowered first, so the timers are shifted once per import however often this is called.
  needResetTimeData_ = false;
  DataManager& data = DataManager::Instance();
  if (!data.IsLoaded()) data.LoadGameData();
  const services::DateTime now = services::DeviceClock::Current().Now();
  for (const auto& work : data.Data().works) {
    if (!work) continue;
    const Entity_Work::Param* row =
        AssetManager::Instance().Find<Entity_Work>(work->workIndex.Get());
    if (!row) continue;
    const int period = row->completeTime;
    // A workplace without a cycle has no timer to move.
    if (period <= 0) continue;
    // Truncation keeps the unfinished part of a cycle. With a period of 60 and 150 seconds passed,
    // 2.5 becomes 2 and lastTime moves by 120, leaving 30 seconds on the timer. A lastTime 90
    // seconds ahead of the clock gives -1 and moves back by 60.
    const double n = std::trunc((now - work->lastTime).TotalSeconds() / period);
    const float shift = static_cast<float>(period) * static_cast<float>(n);
    work->lastTime = work->lastTime.AddSeconds(static_cast<double>(shift));
  }
  // One save after the loop covers all the shifted workplaces.
  data.Store().Save(SavedValue::Works);
}

void GameManager::TestRoot() {
  engine::Node* window = selectSaveUI_.Get();
  // An existing window is reused, so the sample values replace whatever its two sides showed.
  if (!window) window = MakeSelectSaveWindow();
  if (!window) return;
  auto* choice = window->GetComponent<UI_SelectSave>();
  const std::string now = SaveTimeText(services::DeviceClock::Current().Now());
  choice->SetSide(UI_SelectSave::kCloudSide, 0, NumberText::GetTimeStringMinute(234), now);
  choice->SetSide(UI_SelectSave::kDeviceSide, 0, NumberText::GetTimeStringMinute(456234), now);
}

}  // namespace game
