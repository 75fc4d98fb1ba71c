#pragma once
// The director of the stage scene: it owns the stage's cats and workplaces.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/data/records/GridCell.h"
#include "game/stage/CatUnit.h"
#include "game/stage/WorkPlace.h"

namespace engine {
class AudioSource;
}

namespace game {

class Spawn : public engine::Component {
 public:
  using CatUnitList = std::vector<std::unique_ptr<CatUnit>>;
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;

  Spawn() = default;
  ~Spawn() override;
  // The director owns its cats and workplaces; a copied stage makes its own.
  Spawn(const Spawn&) = delete;
  Spawn& operator=(const Spawn&) = delete;

  // The stage's director, or none outside the stage scene (or with no engine world at all).
  static Spawn* Instance();

  CatUnitList& GetUnits() { return units_; }
  WorkPlaceList& GetWorkAll() { return works_; }
  // The first workplace of that work index, or none.
  WorkPlace* GetWork(int workIndex) const;
  WorkPlace* FindWork(int workIndex) const { return GetWork(workIndex); }
  WorkPlace* FindWork(const GridCell& tile) const;
  int GetCookWorkCount() const;
  int GetCookCount() const { return GetCookWorkCount(); }

  // Makes the run-time workplace of saved record i.
  WorkPlace* LoadWork(int index, bool isNew);

  // The stage music, which ignores the listener volume; none until the music plays.
  engine::AudioSource* musicSource() const { return musicSource_.Get(); }
  void SetMusicSource(engine::AudioSource* source);
  // The music volume setting on the music, the effects volume setting on the listener.
  void ApplyVolumes();

  // Ambience the rules ask for; drawn once the stage's visuals exist.
  void SpawnBird() {}
  void ShowUmbrella(bool /*show*/) {}
  void ShowBalloon() {}
  void CriticalFood(WorkPlace& /*work*/) {}
  // Poses the showcase cat in a window (local position, Euler degrees, animated, turn).
  void SetSampleBodyTransform(const engine::Vec3& /*position*/, const engine::Vec3& /*euler*/,
                              bool /*animate*/, int /*turn*/, bool /*worldSpace*/) {}

 protected:
  // Enters the scene through GameManager (its scene-loaded action runs here).
  void Awake() override;
  // Leaving the game (a pause or quitting) writes the save and copies it to the cloud.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  CatUnitList units_;
  WorkPlaceList works_;
  engine::Handle<engine::AudioSource> musicSource_;
};

}  // namespace game
