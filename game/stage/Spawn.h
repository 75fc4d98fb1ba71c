#pragma once
// The director of the stage scene. It owns the town as it is shown: the field, the navigation
// mesh, every cat and workplace, the stage's pools, the workplace runtime and the game clock. On
// creation it loads the player record, builds the town and brings the absence up to date; on
// focus changes and at quit it saves and schedules the reminders.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/GridCell.h"
#include "game/data/sheets/Entity_Equip.h"
#include "game/data/sheets/Entity_Work.h"
#include "game/stage/BuildPlacement.h"
#include "game/stage/CatUnit.h"
#include "game/stage/TransformPool.h"
#include "game/stage/WorkPlace.h"

namespace engine {
class AudioSource;
class Node;
class Resources;
class UiTexture;
}  // namespace engine

namespace game {

class CatAppearance;
class CatDelivery;
class Bird;
class CatWorkCycle;
class Showcase;
class GameClock;
class LocalNavMeshBuilder;
class TileField;
class Visitors;
class Weather;
class WorkActions;
class WorkplaceRuntime;

class Spawn : public engine::Component {
 public:
  using CatUnitList = std::vector<std::unique_ptr<CatUnit>>;
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;

  Spawn();
  ~Spawn() override;
  // The director owns its cats and workplaces; a copied stage makes its own.
  Spawn(const Spawn&) = delete;
  Spawn& operator=(const Spawn&) = delete;

  // The stage's director, or none outside the stage scene (or with no engine world at all).
  static Spawn* Instance();

  // ---- cats and workplaces, in the order they were made ----
  CatUnitList& GetUnits() { return units_; }
  WorkPlaceList& GetWorkAll() { return works_; }
  // The first workplace of that work index, or none.
  WorkPlace* GetWork(int workIndex) const;
  WorkPlace* FindWork(int workIndex) const { return GetWork(workIndex); }
  WorkPlace* FindWork(const GridCell& tile) const;
  int GetCookWorkCount() const;
  int GetCookCount() const { return GetCookWorkCount(); }

  // ---- workplaces ----
  // Makes the run-time workplace of saved record i, with its saved cat.
  WorkPlace* LoadWork(int index, bool isNew);
  engine::Node* LoadWorkPrefab(int workIndex, engine::Node* parent);
  // Every ingredient workplace delivers to the nearest manned kitchen.
  void RefreshTargetWork();
  void SetFlagRender(WorkPlace& work);
  void ShowUpgradeWorkEf(WorkPlace& work);
  // A model of the workplace for a window, under parent on the interface layer.
  engine::Node* CreatUIPlace(engine::Node& parent, const WorkPlace& work);

  // ---- cats ----
  // Hires a cat for a workplace that needs one and has none.
  void AddUnit(WorkPlace& work);
  // Makes the cat of a saved cat and sets it to work at the workplace.
  CatUnit* PlaceUnitAtWork(const std::shared_ptr<UnitData>& unitData, WorkPlace& work, bool isNew);
  CatUnit* SpawnCat(const std::shared_ptr<UnitData>& unitData);
  void RefreshUnitHeartLevel(CatUnit& cat);
  // Takes a cat off the stage (a breed change, a reset): its routines end at their next step and
  // its workplace is free for a new cat.
  void RemoveUnit(CatUnit& cat);

  // ---- the cats' work: walking, batches, cooking and the animation events' handlers ----
  CatWorkCycle& WorkCycle() { return *cycle_; }
  WorkActions& Actions() { return *actions_; }
  static int GetDeliverBatchCount(const WorkPlace& work);
  // Carries the made batches to the kitchen, pours, rests when a rest workplace waits, and goes
  // back to work.
  void Deliver(CatUnit& cat);
  void FootStep(CatUnit& cat);

  // ---- how cats look: body shape, worn things and bones ----
  CatAppearance& Appearance() { return *appearance_; }
  void LoadEquipAll(CatUnit& cat);
  // Puts the item on, or takes it off when the cat wears it; takeFromOthers takes it off the
  // cat that wears it now.
  void ChangeEquip(CatUnit& cat, const Entity_Equip::Param& row, bool takeFromOthers);
  void UnEquipAndRefreshBody(CatUnit& cat, bool clearSlots);

  // ---- the field and the navigation mesh ----
  TileField& Field() { return *field_; }
  void LoadColorMap();
  void SetFieldAll();
  void DeleteAllField();
  void RefreshBgObj(const engine::Vec3& point);
  void SetSeaonGround(int season);
  // Ends once a mesh that includes the ground as it is now is in use.
  engine::Routine RefreshNavMesh();
  LocalNavMeshBuilder* NavMesh() const;

  // ---- building and moving workplaces ----
  BuildPlacement& Builder() { return *build_; }
  // A marker on every field cell without a workplace; the free cells in field order.
  std::vector<GridCell> ShowGridOn();
  void ShowGridOff();
  // Starts placing a workplace of the row (the build window's build button).
  void ReadyAddWork(const Entity_Work::Param& row);
  void RefreshTempWork(GridCell cell);
  // Pays for and builds a workplace of the row on the cell; none when refused.
  WorkPlace* AddWork(const Entity_Work::Param& row, GridCell cell);
  // The build window's offer: (suggested row, cheapest row, its price).
  BuildPlacement::Suggestion CheckBuildWork() const;
  // The placement's confirm and cancel buttons; each acts once per placement.
  void ConfirmBuild();
  void CancelBuild();
  engine::Node* buildPreview() const;
  GridCell pendingBuildCell() const;
  engine::Node* buildEffectHolder() const;

  // ---- the game clock ----
  GameClock& Clock() { return *clock_; }
  void ApplyOfflineProgress();
  void StopTimeFlow();
  void RefreshDayWorkCount();
  void ScheduleLocalPushes();

  // ---- pools ----
  TransformPool& GoodsPool() { return goodsPool_; }
  TransformPool& GridPool() { return gridPool_; }

  // The stage music, which ignores the listener volume; none until the music plays.
  engine::AudioSource* musicSource() const { return musicSource_.Get(); }
  void SetMusicSource(engine::AudioSource* source);
  // The music volume setting on the music, the effects volume setting on the listener.
  void ApplyVolumes();
  // True once the start routine has set the field, the mesh and the delivery targets up.
  bool IsStarted() const { return started_; }

  // ---- day, night and weather ----
  Weather& GetWeather() { return *weather_; }
  void CheckNight(bool instant, bool charge);
  void RollWeather(bool roll, bool instant);
  bool IsRainy() const;
  bool IsNight() const;
  void ChangeNight();
  void ShowUmbrella(bool show);

  // ---- visitors: the frog, the ghost house, the balloon and the bird ----
  Visitors& GetVisitors() { return *visitors_; }
  void SpawnFrog();
  void SpawnFrogOff();
  bool IsSpawnFrogArea(GridCell cell) const;
  engine::Node* GetFrogTrans() const;
  GridCell GetFrogArea() const;
  bool IsPossibleGhostIncome() const;
  void ShowOffGhost(WorkPlace& work);
  // Pays the ghost's energy; false (nothing paid) when it cannot be collected.
  bool CollectGhost();
  void ShowBalloon();
  void MouseRun(engine::Node& mouse);
  // The bird once purchase 4 is owned; none before.
  void SpawnBird();
  Bird* GetBird() const { return bird_.Get(); }
  void BirdMoveTargetPos(WorkPlace& work);
  void CriticalFood(WorkPlace& /*work*/) {}

  // ---- the showcase cat the windows show, and the cats' portraits ----
  Showcase& GetShowcase() { return *showcase_; }
  void CreateShowcaseCat();
  void RefreshSampleCat(CatUnit& cat);
  // Poses the showcase cat in a window (local position, Euler degrees, animated, turn); none
  // before the showcase exists.
  engine::Node* SetSampleBodyTransform(const engine::Vec3& position, const engine::Vec3& euler,
                                       bool animate, int turn, bool worldSpace);
  void SetSampleBodyMotion(const std::string& state);
  void SetSampleBodyEyeControl(int state);
  void GetPortrait(int catPosition, engine::UiTexture& texture);
  void RemovePortrait(CatUnit& cat);

 protected:
  // Builds the town: the scene's creation.
  void Awake() override;
  // The field, the mesh and the delivery targets, before the first frame.
  void Start() override;
  // Leaving the game (a pause or quitting) writes the save and copies it to the cloud.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine StartStage();
  // Hands the camera controller's build and move taps to the build flow.
  void WireControl();
  void LoadStage();
  void MakePools();
  void PlayMusic();
  void LoadAmbience(engine::Resources& resources);

  CatUnitList units_;
  WorkPlaceList works_;
  // Declared after the cats it dresses, so it goes before them.
  std::unique_ptr<CatAppearance> appearance_;
  // Shows the cats above, so it goes before them too.
  std::unique_ptr<Showcase> showcase_;
  std::unique_ptr<TileField> field_;
  // After the field and the workplaces they look at, so they go first.
  std::unique_ptr<Visitors> visitors_;
  std::unique_ptr<Weather> weather_;
  engine::Handle<Bird> bird_;
  std::unique_ptr<WorkplaceRuntime> runtime_;
  std::unique_ptr<GameClock> clock_;
  std::unique_ptr<BuildPlacement> build_;
  std::unique_ptr<WorkActions> actions_;
  std::unique_ptr<CatWorkCycle> cycle_;
  std::unique_ptr<CatDelivery> delivery_;
  engine::Handle<LocalNavMeshBuilder> navMesh_;
  TransformPool goodsPool_{nullptr};
  TransformPool gridPool_{nullptr};
  engine::Handle<engine::AudioSource> musicSource_;
  bool started_ = false;
};

}  // namespace game
