#include "game/stage/Spawn.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "game/shell/VolumeSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/shell/GameManager.h"

namespace game {

Spawn::~Spawn() {
  // The player data outlives the stage: it must not keep pointers to the workplaces going now.
  if (DataManager::HasInstance()) DataManager::Instance().Derived().restWorks.clear();
}

void Spawn::Awake() {
  GameManager& shell = GameManager::Instance();
  shell.InitScene();
  // After a cloud import the timers carry the other device's clock.
  shell.CheckResetTimeData();
  ApplyVolumes();
}

void Spawn::SetMusicSource(engine::AudioSource* source) {
  musicSource_ = source;
  ApplyVolumes();
}

void Spawn::ApplyVolumes() {
  if (engine::AudioSource* music = musicSource_.Get()) {
    music->SetIgnoreListenerVolume(true);
    music->SetVolume(VolumeSettings::Get(VolumeSettings::kMusicKey));
  }
  engine::AudioListener::SetVolume(VolumeSettings::Get(VolumeSettings::kEffectsKey));
}

void Spawn::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) GameManager::Instance().CloudSave();
}

void Spawn::OnApplicationQuit() { GameManager::Instance().CloudSave(); }

Spawn* Spawn::Instance() {
  if (!engine::World::HasCurrent()) return nullptr;
  static engine::Handle<Spawn> cached;
  if (Spawn* spawn = cached.Get()) return spawn;
  cached = engine::World::Current().FindObjectOfType<Spawn>(true);
  return cached.Get();
}

WorkPlace* Spawn::GetWork(int workIndex) const {
  for (const auto& work : works_) {
    if (work->data && work->data->workIndex == workIndex) return work.get();
  }
  return nullptr;
}

WorkPlace* Spawn::FindWork(const GridCell& tile) const {
  for (const auto& work : works_) {
    if (work->data && work->data->tile == tile) return work.get();
  }
  return nullptr;
}

int Spawn::GetCookWorkCount() const {
  int count = 0;
  for (const auto& work : works_)
    count += work->asset && work->asset->type == WorkType::Cooking ? 1 : 0;
  return count;
}

WorkPlace* Spawn::LoadWork(int index, bool /*isNew*/) {
  const game::WorkList& records = DataManager::Instance().Data().works;
  if (index < 0 || index >= static_cast<int>(records.size())) {
    engine::LogError("No saved workplace at position ", index);
    return nullptr;
  }
  auto work = std::make_unique<WorkPlace>();
  work->data = records[static_cast<std::size_t>(index)];
  work->asset = AssetManager::Instance().Find<Entity_Work>(work->data->workIndex);
  if (!work->asset) {
    engine::LogError("Workplace ", work->data->workIndex, " has no sheet row; not placed");
    return nullptr;
  }
  works_.push_back(std::move(work));
  return works_.back().get();
}

}  // namespace game
