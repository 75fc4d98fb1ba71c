/*
 * Runs the stage as one object that owns the lists of workplaces and cats and the helpers that act
 * on them. Awake loads the saved game, builds the helpers and links them through callbacks, then
 * loads the town and applies the time that passed while away. Start wires the camera controller
 * and launches a routine that finishes the field, the navigation mesh and the bird over later
 * frames. Most of the remaining methods forward to one helper, so they need Awake to have run.
 * Cats enter the shared list through SpawnCat and leave it through RemoveUnit, and other objects
 * hold plain pointers into it.
 */
#include "game/stage/Spawn.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/AssetManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/ports/Ports.h"
#include "game/shell/GameLoader.h"
#include "game/shell/GameManager.h"
#include "game/shell/GameSounds.h"
#include "game/shell/Layers.h"
#include "game/shell/UIManager.h"
#include "game/shell/VolumeSettings.h"
#include "game/stage/AnimHash.h"
#include "game/stage/AnimationListener.h"
#include "game/stage/Bird.h"
#include "game/stage/CatAppearance.h"
#include "game/stage/CatDelivery.h"
#include "game/stage/CatWorkCycle.h"
#include "game/stage/Control.h"
#include "game/stage/FieldGrid.h"
#include "game/stage/GameClock.h"
#include "game/stage/LocalNavMeshBuilder.h"
#include "game/stage/Pet.h"
#include "game/stage/ShadowFollow.h"
#include "game/stage/Showcase.h"
#include "game/stage/StageArtNames.h"
#include "game/stage/TileField.h"
#include "game/stage/Visitors.h"
#include "game/stage/Weather.h"
#include "game/stage/WorkActions.h"
#include "game/stage/WorkplaceRuntime.h"
#include "services/clock/DeviceClock.h"

namespace game {
namespace {

// The breeds of the first three cats a town hires; later ones are drawn.
constexpr std::array<int, 3> kFirstCatTypes = {23, 26, 14};

// Reported once each when the town's cat count passes them.
struct CatCountAchievement {
  // The test is strictly greater, so a row of 15 is first met by the sixteenth cat.
  std::size_t moreThan;
  const char* id;
};
// AddUnit tests every row without stopping at the first match, so the order does not change the
// outcome. A hire that brings the town to 8 cats passes the rows for 7, 5 and 3.
constexpr std::array<CatCountAchievement, 5> kCatCountAchievements = {{
    {15, "cats_more_than_15"},
    {10, "cats_more_than_10"},
    {7, "cats_more_than_7"},
    {5, "cats_more_than_5"},
    {3, "cats_more_than_3"},
}};

constexpr const char* kMusicSound = "music_loop";
constexpr float kUiPlaceScale = 600.0f;
const engine::Vec3 kUiPlacePosition{10.0f, -200.0f, 0.0f};
const engine::Vec3 kUiPlaceRotation{10.0f, -150.0f, 3.0f};

// Sets the layer node by node, so nodes attached afterwards keep their own. That is why
// CreatUIPlace calls it after the model is loaded.
void SetLayerInTree(engine::Node& root, int layer) {
  root.ForEachInTree([layer](engine::Node& node) { node.SetLayer(layer); });
}

}  // namespace

// The helpers stay unset here and are created in Awake, once the game data has been loaded.
Spawn::Spawn() = default;

Spawn::~Spawn() {
  // The player data outlives the stage: it must not keep pointers to the workplaces going now.
  if (DataManager::HasInstance()) DataManager::Instance().Derived().restWorks.clear();
}

// The handle is static and outlives a stage. When it no longer resolves, the current world is
// searched again, so a later stage finds its own director. The result is null without a world or
// when the world has no director.
Spawn* Spawn::Instance() {
  if (!engine::World::HasCurrent()) return nullptr;
  static engine::Handle<Spawn> cached;
  if (Spawn* spawn = cached.Get()) return spawn;
  cached = engine::World::Current().FindObjectOfType<Spawn>(true);
  return cached.Get();
}

// ---- creation and start ----

void Spawn::Awake() {
  GameManager& shell = GameManager::Instance();
  shell.InitScene();
  DataManager& data = DataManager::Instance();
  // Must come before the rest of Awake: LoadStage walks the loaded work list, and the cats, timers
  // and purchases are read from the same records.
  data.LoadGameData();

  engine::Resources& resources = engine::World::Current().resources();
  engine::Node& decorRoot = engine::Node::Create("DecorRoot");
  field_ = std::make_unique<TileField>(
      TileFieldArt::LoadShipped(resources, GameLoader::AssetsFolder()), decorRoot, works_);
  navMesh_ = &engine::Node::Create("NavMesh").AddComponent<LocalNavMeshBuilder>();
  // Cats are made by this class, so the runtime gets placement as a callback. It passes false
  // because these cats are not fresh hires; AddUnit passes true.
  runtime_ = std::make_unique<WorkplaceRuntime>(
      *this, works_, [this](const std::shared_ptr<UnitData>& cat, WorkPlace& work) {
        PlaceUnitAtWork(cat, work, false);
      });
  visitors_ = std::make_unique<Visitors>(*this, works_, *field_);
  // Each hook captures this and looks up its target when it is called, not now. That lets the
  // weather be built before the work cycle, created further down, and before the bird, which
  // StartStage makes. The footstep hook must therefore not fire until the cycle exists.
  Weather::Hooks weatherHooks;
  weatherHooks.updateGhostHouse = [this](bool night, bool charge) {
    visitors_->UpdateGhostHouse(night, charge);
  };
  weatherHooks.spawnFrog = [this] { visitors_->SpawnFrog(); };
  weatherHooks.spawnFrogOff = [this] { visitors_->SpawnFrogOff(); };
  weatherHooks.birdWeatherChanged = [this] {
    if (Bird* bird = bird_.Get()) bird->ItsRainy(weather_->IsRainy());
  };
  weatherHooks.setFootStepEffect = [this](engine::Node* effect) {
    cycle_->SetFootStepEffect(effect);
  };
  weather_ = std::make_unique<Weather>(*this, works_, std::move(weatherHooks));
  GameClock::Ambience ambience;
  ambience.rollWeather = [this](bool roll, bool instant) { weather_->RollWeather(roll, instant); };
  ambience.checkNight = [this](bool instant, bool fromClock) {
    weather_->CheckNight(instant, fromClock);
  };
  ambience.isRainy = [this] { return weather_->IsRainy(); };
  ambience.startGust = [this] { weather_->StartGust(); };
  clock_ = std::make_unique<GameClock>(*this, works_, std::move(ambience));
  build_ = std::make_unique<BuildPlacement>(*this);
  appearance_ = std::make_unique<CatAppearance>(units_);
  // The showcase keeps a reference to the cat list, so cats hired later are visible to it without
  // another call. The list must outlive it.
  showcase_ = std::make_unique<Showcase>(units_);
  appearance_->refreshSampleCat = [this](CatUnit& cat) { showcase_->RefreshSampleCat(cat); };
  appearance_->removePortrait = [this](CatUnit& cat) { showcase_->RemovePortrait(cat); };
  appearance_->setPetTarget = [](engine::Node& pet, engine::Node& owner, int code) {
    Pet::Attach(pet, owner, code, false);
  };
  WorkActions::Hooks hooks;
  // A cat without an animator is skipped, and the look angle hook below likewise skips one without
  // a listener.
  hooks.setNext = [](CatUnit& cat) {
    if (engine::Animator* animator = CatWorkCycle::AnimatorOf(cat))
      animator->SetTrigger(AnimHash::Get().Next);
  };
  hooks.setLookAngle = [](CatUnit& cat, const engine::Vec3& degrees) {
    if (AnimationListener* listener = CatWorkCycle::ListenerOf(cat)) listener->SetAngle(degrees);
  };
  hooks.moveLocalTo = [this](engine::Node& object, const engine::Vec3& position,
                             const engine::Quat& rotation, float speed) {
    cycle_->MoveLocalTo(object, position, rotation, speed);
  };
  hooks.deliver = [this](CatUnit& cat) { Deliver(cat); };
  // The next three are built in dependency order: the cycle takes the actions, and the delivery
  // takes both.
  actions_ = std::make_unique<WorkActions>(*this, std::move(hooks));
  cycle_ = std::make_unique<CatWorkCycle>(*this, units_, works_, *field_, *actions_);
  // The goods pool is still empty at this point. MakePools later assigns into the same member, so
  // the object passed here stays the one in use.
  delivery_ = std::make_unique<CatDelivery>(*this, *cycle_, *actions_, goodsPool_);
  cycle_->SetIsRainy([this] { return weather_->IsRainy(); });
  LoadAmbience(resources);

  LoadColorMap();
  LoadStage();
  data.Production().UpdateAbilityAll();
  MakePools();
  PlayMusic();
  // After a cloud import the timers carry the other device's clock.
  shell.CheckResetTimeData();
  // Comes last because it needs the workplaces loaded and the timers already checked against this
  // device's clock. It runs again each time the application regains focus.
  ApplyOfflineProgress();
}

void Spawn::LoadStage() {
  DataManager& data = DataManager::Instance();
  const int count = static_cast<int>(data.Work().GetWorkDataList().size());
  // Loads by position in the saved list, with false marking a workplace that is restored and not
  // newly built.
  for (int i = 0; i < count; ++i) LoadWork(i, false);
  // A town without a cat gets its first one at its first workplace.
  if (data.Data().units.empty() && !works_.empty()) AddUnit(*works_.front());
  data.Work().CheckHighestWorkIndex();
  // Built after the saved and first cats are placed, then dressed as the first one. The check
  // below is still needed: the list can stay empty when there are no workplaces, or when AddUnit
  // turns the first one down.
  CreateShowcaseCat();
  if (!units_.empty()) RefreshSampleCat(*units_.front());
}

void Spawn::MakePools() {
  engine::Resources& resources = engine::World::Current().resources();
  // Tests for the template before loading, so a missing one is logged and gives its pool a null
  // template while the stage goes on loading.
  const auto templateAt = [&resources](std::string_view path) -> engine::Node* {
    if (resources.Has(path)) return resources.Load(path);
    engine::LogError("Stage: no template ", path);
    return nullptr;
  };
  goodsPool_ = TransformPool(templateAt(stage_art::kGoodsTemplate));
  gridPool_ = TransformPool(templateAt(stage_art::kGridMarkerTemplate));
}

void Spawn::PlayMusic() {
  std::shared_ptr<const engine::AudioClip> clip = GameSounds::Bank().Get(kMusicSound);
  // The source is created even without a clip, so the volume settings have something to act on
  // either way.
  engine::AudioSource& music =
      engine::Node::Create("StageMusic").AddComponent<engine::AudioSource>();
  music.SetLoop(true);
  if (clip) {
    music.SetClip(std::move(clip));
  } else {
    engine::LogWarning("Stage: no ", kMusicSound, " sound; the stage plays without music");
  }
  // Volumes are applied before playback starts, so the music does not begin at a default level.
  // The check that follows asks the source for its clip because the local pointer has been moved
  // from.
  SetMusicSource(&music);
  if (music.clip()) music.Play();
}

void Spawn::Start() {
  WireControl();
  // The routine runs on across frames, so the stage is not finished when Start returns. The
  // controller's hooks are already in place by then.
  StartRoutine(StartStage());
}

void Spawn::WireControl() {
  Control* control = Control::Find();
  if (!control) {
    engine::LogWarning("Stage: no camera controller; build and move mode have no taps");
    return;
  }
  // These are references into the controller, so the assignments below take effect on it directly.
  BuildModeHooks& hooks = control->buildHooks();
  // The controller lives in this scene, so it never calls these after the director is gone.
  hooks.showGridOn = [this] { ShowGridOn(); };
  hooks.showGridOff = [this] { ShowGridOff(); };
  hooks.refreshTempWork = [this](GridCell cell) { RefreshTempWork(cell); };
  VisitorHooks& visitors = control->visitorHooks();
  visitors.isSpawnFrogArea = [this](GridCell cell) { return IsSpawnFrogArea(cell); };
  visitors.spawnFrogOff = [this] { SpawnFrogOff(); };
  visitors.birdMoveTargetPos = [this](WorkPlace& work) { BirdMoveTargetPos(work); };
}

void Spawn::LoadAmbience(engine::Resources& resources) {
  // Uses the weather, the cycle and the visitors, so Awake calls this once all three exist.
  weather_->LoadEffects(resources);
  // The dry puff is the one the cats start with; the weather swaps in the rain's.
  if (resources.Has(stage_art::kFootStepTemplate)) {
    engine::Node* dust = resources.Instantiate(stage_art::kFootStepTemplate);
    cycle_->SetFootStepEffect(dust);
    weather_->SetDryFootStepEffect(dust);
  } else {
    engine::LogWarning("Stage: no template ", stage_art::kFootStepTemplate,
                       "; cats walk without dust");
  }
  visitors_->LoadTemplates(resources);
}

// ---- day, night and weather ----

void Spawn::CheckNight(bool instant, bool charge) { weather_->CheckNight(instant, charge); }
void Spawn::RollWeather(bool roll, bool instant) { weather_->RollWeather(roll, instant); }
bool Spawn::IsRainy() const { return weather_->IsRainy(); }
bool Spawn::IsNight() const { return weather_->isNight(); }
void Spawn::ChangeNight() { weather_->ChangeNight(); }
void Spawn::ShowUmbrella(bool show) { weather_->ShowUmbrella(show); }

// ---- visitors ----

void Spawn::SpawnFrog() { visitors_->SpawnFrog(); }
void Spawn::SpawnFrogOff() { visitors_->SpawnFrogOff(); }
bool Spawn::IsSpawnFrogArea(GridCell cell) const { return visitors_->IsSpawnFrogArea(cell); }
engine::Node* Spawn::GetFrogTrans() const { return visitors_->GetFrogTrans(); }
GridCell Spawn::GetFrogArea() const { return visitors_->GetFrogArea(); }
bool Spawn::IsPossibleGhostIncome() const {
  // The visitors are not given the weather when they are built, so the night state is passed in
  // with each question, here and in CollectGhost.
  return visitors_->IsPossibleGhostIncome(weather_->isNight());
}
void Spawn::ShowOffGhost(WorkPlace& work) { visitors_->ShowOffGhost(work); }
bool Spawn::CollectGhost() { return visitors_->CollectGhost(weather_->isNight()); }
void Spawn::ShowBalloon() { visitors_->ShowBalloon(); }
void Spawn::MouseRun(engine::Node& mouse) { visitors_->MouseRun(mouse); }

void Spawn::SpawnBird() {
  // Does nothing when a bird is already there or the purchase is missing, so repeated calls never
  // add a second bird.
  if (bird_ || !DataManager::Instance().Shop().IsAlreadyPurchase(ShopRow::BirdAndDiscount)) return;
  Bird::Hooks hooks;
  hooks.isRainy = [this] { return weather_->IsRainy(); };
  // Evaluated at each call, so it follows the current list and gives null while the town has no
  // workplace.
  hooks.firstWork = [this]() -> WorkPlace* {
    return works_.empty() ? nullptr : works_.front().get();
  };
  bird_ = Bird::Make(engine::World::Current().resources(), std::move(hooks));
}

void Spawn::BirdMoveTargetPos(WorkPlace& work) {
  if (Bird* bird = bird_.Get()) bird->SetTargetPos(&work, true);
}

engine::Routine Spawn::StartStage() {
  // The field is set first and the mesh update awaited before the target workplaces are refreshed
  // and the bird appears. The started flag is set last, so it cannot be true while the mesh update
  // is still running. Without a mesh builder the wait ends at once and the remaining steps still
  // run.
  SetFieldAll();
  co_await RefreshNavMesh();
  RefreshTargetWork();
  SpawnBird();
  started_ = true;
}

// ---- focus and quit ----

void Spawn::OnApplicationFocus(bool hasFocus) {
  GameManager& shell = GameManager::Instance();
  services::DeviceClock& clock = services::DeviceClock::Current();
  if (hasFocus) {
    engine::LogInfo("Stage: back in focus");
    // On return the play period opens, the time away is applied, and the reminders scheduled when
    // focus was lost are cancelled, since the player is back.
    clock.StartPlayPeriod();
    ApplyOfflineProgress();
    shell.CancelAllLocalPush();
    shell.RefreshResolutionDelay();
    return;
  }
  engine::LogInfo("Stage: focus lost");
  shell.CloudSave();
  // Cancelled first, so no reminder is doubled or left at a stale time.
  shell.CancelAllLocalPush();
  ScheduleLocalPushes();
  clock.EndPlayPeriod();
}

void Spawn::OnApplicationQuit() {
  // Saves and closes the play period as a loss of focus does, but leaves the reminders alone.
  GameManager::Instance().CloudSave();
  services::DeviceClock::Current().EndPlayPeriod();
}

// ---- volumes ----

void Spawn::SetMusicSource(engine::AudioSource* source) {
  // A null source is accepted: ApplyVolumes then sets the effects volume alone.
  musicSource_ = source;
  ApplyVolumes();
}

// The listener's volume serves as the effects volume, so the music must ignore it. Otherwise the
// two settings would multiply: music at 0.8 with effects at 0.5 would play at 0.4, and muting the
// effects would silence the music too.
void Spawn::ApplyVolumes() {
  if (engine::AudioSource* music = musicSource_.Get()) {
    music->SetIgnoreListenerVolume(true);
    music->SetVolume(VolumeSettings::Get(VolumeSettings::kMusicKey));
  }
  engine::AudioListener::SetVolume(VolumeSettings::Get(VolumeSettings::kEffectsKey));
}

// ---- lookups ----

WorkPlace* Spawn::GetWork(int workIndex) const {
  // Scans in list order and returns the first match, skipping workplaces without a record. The
  // pointer stays owned by the list, so callers must not delete it.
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
  // A workplace without an asset row counts as not cooking.
  for (const auto& work : works_)
    count += work->asset && work->asset->type == WorkType::Cooking ? 1 : 0;
  return count;
}

// ---- workplaces ----

WorkPlace* Spawn::LoadWork(int index, bool isNew) { return runtime_->LoadWork(index, isNew); }

engine::Node* Spawn::LoadWorkPrefab(int workIndex, engine::Node* parent) {
  return runtime_->LoadWorkPrefab(workIndex, parent);
}

void Spawn::RefreshTargetWork() { runtime_->RefreshTargetWork(); }

void Spawn::SetFlagRender(WorkPlace& work) { runtime_->SetFlagRender(work); }

void Spawn::ShowUpgradeWorkEf(WorkPlace& work) { runtime_->ShowUpgradeWorkEf(work); }

// Returns null for a workplace without a record. When the record exists but no model loads, the
// caller still gets the placed, empty holder.
engine::Node* Spawn::CreatUIPlace(engine::Node& parent, const WorkPlace& work) {
  if (!work.data) return nullptr;
  engine::Node& place = engine::Node::Create("UIPlace", &parent);
  place.transform().SetLocalScale(engine::Vec3(kUiPlaceScale));
  place.transform().SetLocalPosition(kUiPlacePosition);
  place.transform().SetLocalEulerAngles(kUiPlaceRotation);
  if (engine::Node* model = LoadWorkPrefab(work.data->workIndex, &place)) {
    // Clears the model's own offset, scale and rotation, so the holder alone decides how it sits
    // in the window.
    model->transform().SetLocalPosition(engine::Vec3(0.0f));
    model->transform().SetLocalScale(engine::Vec3(1.0f));
    model->transform().SetLocalRotation(engine::QuatIdentity());
  }
  SetLayerInTree(place, Layers::kGui);
  return &place;
}

// ---- cats ----

void Spawn::AddUnit(WorkPlace& work) {
  // A second cat would break the one-worker link of the workplace.
  if (!work.asset || work.asset->needUnit != 1 || !work.data || work.unit) return;
  Ports::Hud().RemoveAddUnitIcon(work);
  DataManager& data = DataManager::Instance();
  // Taken before the new cat joins the list, because it picks the breed and tells whether this is
  // the first hire. With 0 cats the breed is 23, with 2 it is 14, and with 3 or more the drawn one
  // is used.
  const std::size_t catsBefore = units_.size();
  const int drawn = data.Unit().GetRandomCatType(-1);
  const int catType = catsBefore < kFirstCatTypes.size() ? kFirstCatTypes[catsBefore] : drawn;
  // The cycle timer starts at the hire.
  work.data->lastTime = services::DeviceClock::Current().Now();
  // The changed timer belongs to the workplace record, so the workplaces are queued for saving.
  data.Store().QueueSave(SavedValue::Works);
  const bool isFirstCat = catsBefore == 0;
  CatUnit* cat =
      PlaceUnitAtWork(data.Unit().AddUnitData(catType, work.data->id, isFirstCat), work, true);
  // PlaceUnitAtWork works out the skill before the worn things are loaded; this repeats it after
  // they are on.
  data.Unit().CalculateUnitSkill(*cat);
  Ports::Hud().RefreshUnitCountUI();
  RefreshTargetWork();
  // The first cat gets no presentation window, achievement check or cloud save. In a new town
  // LoadStage hires it while the stage is still loading, before the showcase cat is built.
  if (isFirstCat) return;
  GameManager& shell = GameManager::Instance();
  UIManager::Instance().OpenShowCat(*cat);
  for (const CatCountAchievement& achievement : kCatCountAchievements) {
    if (units_.size() > achievement.moreThan) shell.SetSocialArchivement(achievement.id);
  }
  shell.CloudSave();
}

// Builds the cat and adds it to the list, but gives it no workplace; PlaceUnitAtWork does that.
// The returned pointer is owned by the list. A null record is tolerated and leaves the cat without
// a breed row.
CatUnit* Spawn::SpawnCat(const std::shared_ptr<UnitData>& unitData) {
  auto cat = std::make_unique<CatUnit>();
  cat->data = unitData;
  RefreshUnitHeartLevel(*cat);
  engine::Resources& resources = engine::World::Current().resources();
  if (resources.Has(stage_art::kCatTemplate)) {
    cat->root = resources.Instantiate(stage_art::kCatTemplate);
  } else {
    engine::LogError("Stage: no template ", stage_art::kCatTemplate, "; the cat is not drawn");
    // A bare node stands in for the model, so the steps below and RemoveUnit still have a root to
    // work on.
    cat->root = &engine::Node::Create("Cat");
  }
  engine::Node& root = *cat->root.Get();
  SetLayerInTree(root, Layers::kUnit);
  cat->asset =
      unitData ? AssetManager::Instance().Find<Entity_CatType>(unitData->catType) : nullptr;
  // Shape, coat and face from the breed; the worn things come once the cat has its workplace.
  appearance_->MakeBody(*cat);
  cycle_->Prepare(*cat);
  // The shadow follows the root's first child, so the child count is checked first: a bare root
  // may have none. This has to come after the body is made.
  if (resources.Has(stage_art::kShadowTemplate) && root.ChildCount() > 0) {
    engine::Node* shadow = resources.Instantiate(stage_art::kShadowTemplate);
    shadow->AddComponent<ShadowFollow>().SetTarget(root.GetChild(0));
  }
  // The list holds owning pointers, so its growth moves the pointers and not the cats, and links
  // such as a workplace's unit stay valid. The local pointer is empty after the move, hence the
  // return through the list's last entry.
  units_.push_back(std::move(cat));
  return units_.back().get();
}

CatUnit* Spawn::PlaceUnitAtWork(const std::shared_ptr<UnitData>& unitData, WorkPlace& work,
                                bool isNew) {
  // A cat without a record or with a negative work id is still spawned, dressed and set blinking,
  // but is not linked to the workplace or placed by the cycle.
  CatUnit* cat = SpawnCat(unitData);
  if (unitData && unitData->workId >= 0) {
    // Both directions of the link are set before the skill is calculated and the cat placed, so
    // those calls already see the cat at its workplace.
    cat->work = &work;
    work.unit = cat;
    DataManager::Instance().Unit().CalculateUnitSkill(*cat);
    cycle_->Place(*cat, work, isNew);
  }
  // After the link: a ridden vehicle stands beside the cat's workplace.
  appearance_->LoadEquipAll(*cat);
  cycle_->StartBlinking(*cat);
  return cat;
}

void Spawn::RemoveUnit(CatUnit& cat) {
  // Matches by address, so a cat that is not in this list is ignored.
  auto found =
      std::find_if(units_.begin(), units_.end(),
                   [&cat](const std::unique_ptr<CatUnit>& unit) { return unit.get() == &cat; });
  if (found == units_.end()) return;
  // The order matters: the cycle lets go of the cat while it and its nodes still exist, then the
  // nodes are destroyed, and erasing the entry frees the cat. The caller's reference is dangling
  // afterwards.
  cycle_->Forget(cat);
  if (engine::Node* root = cat.root.Get()) engine::Destroy(*root);
  units_.erase(found);
}

int Spawn::GetDeliverBatchCount(const WorkPlace& work) {
  return WorkActions::GetDeliverBatchCount(work);
}

void Spawn::Deliver(CatUnit& cat) { delivery_->Start(cat); }

void Spawn::FootStep(CatUnit& cat) { cycle_->FootStep(cat); }

void Spawn::LoadEquipAll(CatUnit& cat) { appearance_->LoadEquipAll(cat); }

void Spawn::ChangeEquip(CatUnit& cat, const Entity_Equip::Param& row, bool takeFromOthers) {
  appearance_->ChangeEquip(cat, row, takeFromOthers);
}

void Spawn::UnEquipAndRefreshBody(CatUnit& cat, bool clearSlots) {
  appearance_->UnEquipAndRefreshBody(cat, clearSlots);
}

void Spawn::CreateShowcaseCat() {
  // The body record is empty until the showcase is built, so the display receives it after this
  // call.
  showcase_->CreateShowcaseCat();
  Ports::Hud().SetSampleCat(showcase_->Body());
}

void Spawn::RefreshSampleCat(CatUnit& cat) { showcase_->RefreshSampleCat(cat); }

engine::Node* Spawn::SetSampleBodyTransform(const engine::Vec3& position, const engine::Vec3& euler,
                                            bool animate, int turn, bool worldSpace) {
  return showcase_->SetSampleBodyTransform(position, euler, animate, turn, worldSpace);
}

void Spawn::SetSampleBodyMotion(const std::string& state) { showcase_->SetSampleBodyMotion(state); }

void Spawn::SetSampleBodyEyeControl(int state) { showcase_->SetSampleBodyEyeControl(state); }

void Spawn::GetPortrait(int catPosition, engine::UiTexture& texture) {
  showcase_->GetPortrait(catPosition, texture);
}

void Spawn::RemovePortrait(CatUnit& cat) { showcase_->RemovePortrait(cat); }

void Spawn::RefreshUnitHeartLevel(CatUnit& cat) {
  // Without a record the previous level is kept.
  if (!cat.data) return;
  cat.heartLevel = DataManager::Instance().Unit().GetUnitHeartLevel(*cat.data).level;
}

// ---- the field and the navigation mesh ----

void Spawn::LoadColorMap() {
  field_->LoadColorMap();
  // The baked volume follows the field's middle.
  const std::vector<GridCell>& cells = DataManager::Instance().Work().GetBuildCells();
  if (LocalNavMeshBuilder* builder = navMesh_.Get(); builder && !cells.empty()) {
    // The middle is the average of the cells' world positions, not the centre of their bounds:
    // cells at x 0, 2 and 10 give 4, not 5. The check for an empty list also prevents a division
    // by zero.
    engine::Vec3 sum(0.0f);
    for (const GridCell& cell : cells) sum += FieldGrid::CellToWorld(cell);
    builder->node().transform().SetPosition(sum / static_cast<float>(cells.size()));
  }
}

void Spawn::SetFieldAll() { field_->SetFieldAll(); }

void Spawn::DeleteAllField() { field_->DeleteAllField(); }

void Spawn::RefreshBgObj(const engine::Vec3& point) { field_->RefreshBgObj(point); }

void Spawn::SetSeaonGround(int season) { field_->SetSeaonGround(season); }

// Finishes when the builder's own update routine does, so awaiting this means waiting for that
// update. With no builder it ends immediately.
engine::Routine Spawn::RefreshNavMesh() {
  LocalNavMeshBuilder* builder = navMesh_.Get();
  if (!builder) co_return;
  co_await StartRoutine(builder->UpdateNavMesh(true));
}

// Null once the builder is gone, so callers need to check the result.
LocalNavMeshBuilder* Spawn::NavMesh() const { return navMesh_.Get(); }

// ---- building and moving workplaces ----

std::vector<GridCell> Spawn::ShowGridOn() { return build_->ShowGridOn(); }

void Spawn::ShowGridOff() { build_->ShowGridOff(); }

void Spawn::ReadyAddWork(const Entity_Work::Param& row) { build_->ReadyAddWork(row); }

void Spawn::RefreshTempWork(GridCell cell) { build_->RefreshTempWork(cell); }

WorkPlace* Spawn::AddWork(const Entity_Work::Param& row, GridCell cell) {
  return build_->AddWork(row, cell);
}

BuildPlacement::Suggestion Spawn::CheckBuildWork() const { return build_->CheckBuildWork(); }

void Spawn::ConfirmBuild() { build_->ConfirmBuild(); }

void Spawn::CancelBuild() { build_->CancelBuild(); }

engine::Node* Spawn::buildPreview() const { return build_->buildPreview(); }

GridCell Spawn::pendingBuildCell() const { return build_->pendingBuildCell(); }

engine::Node* Spawn::buildEffectHolder() const { return build_->buildEffectHolder(); }

// ---- the game clock ----

void Spawn::ApplyOfflineProgress() { clock_->ApplyOfflineProgress(); }

void Spawn::StopTimeFlow() { clock_->StopTimeFlow(); }

void Spawn::RefreshDayWorkCount() { clock_->RefreshDayWorkCount(); }

void Spawn::ScheduleLocalPushes() { clock_->ScheduleLocalPushes(); }

}  // namespace game
