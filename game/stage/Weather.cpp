/*
 * Turns the stored tick and weather into what the stage shows: tints, night lights, rain,
 * umbrellas and gusts. CheckNight caches the night flag and applies tint, lights and sparkle,
 * while RollWeather picks or re-applies the rain with its sound, foot-step puff and umbrellas.
 * RollWeather leaves the tint alone, so a change of weather reaches it at the next CheckNight.
 * Gradual changes are routines on the host, whose handles are kept so that a newer change or the
 * destructor can stop them. LoadEffects fills the effect handles; while one is empty, its part is
 * skipped.
 */
#include "game/stage/Weather.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/DataManager.h"
#include "game/data/GameCodes.h"
#include "game/data/InitConstants.h"
#include "game/ports/Ports.h"
#include "game/shell/GameManager.h"
#include "game/stage/FieldGrid.h"

namespace game {
namespace {

using engine::Vec3;
using engine::Vec4;

const Vec4 kWhite{1.0f};
constexpr float kGroundRange = 300.0f;
constexpr int kGroundMask = 1 | GameManager::layer_ground();
// Where the view-wide effects hang below the camera rig: the rain well above the framed ground,
// the night sparkle on it. The rig looks down 35 degrees from about 11.5 units up.
const Vec3 kRainOffset{0.0f, 1.0f, 16.0f};
const Vec3 kNightOffset{0.0f, -11.0f, 16.0f};
const Vec3 kUmbrellaPosition{0.0f, 0.6f, 0.0f};

// Ticks of the day on which a roll may bring rain; on the others RollWeather stores weather 0.
bool AnyRainTick(int r) { return r == 1 || r == 3 || r == 5 || r == 8; }

// With ten ticks to a day, tick 23 gives 3. A day length of zero returns the tick unchanged, since
// the remainder would divide by zero.
int TickOfDay(int tick, int ticksPerDay) { return ticksPerDay == 0 ? tick : tick % ticksPerDay; }

engine::Color ToColor(const Vec4& rgba) { return engine::Color::FromFloat(rgba); }

// Stops exactly on the target instead of passing it: 0.9 towards 1 by 0.3 gives 1. The fade loops
// rely on that to end; the step must not be negative.
float MoveTowards(float value, float target, float step) {
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

engine::Node* Instantiate(engine::Resources& resources, std::string_view path,
                          engine::Node* parent) {
  // A missing template ends in a log line and a null, so the caller leaves that handle empty and
  // the rest of the weather still works.
  if (!resources.Has(path)) {
    engine::LogError("Weather: no template ", path, "; that effect is left out");
    return nullptr;
  }
  return resources.Instantiate(path, parent);
}

}  // namespace

const Vec4 Weather::kRainAmbient{0.9f, 0.95f, 1.0f, 1.0f};
const Vec4 Weather::kNightAmbient{0.7f, 0.7f, 1.0f, 1.0f};
const Vec4 Weather::kNightHudTint{208.0f / 255.0f, 194.0f / 255.0f, 1.0f, 1.0f};

// Host and workplace list are held by reference, so both must outlive this object. Later changes
// to the list are seen here without a further call.
Weather::Weather(engine::Component& host, const WorkPlaceList& works, Hooks hooks)
    : host_(host), works_(works), hooks_(std::move(hooks)) {}

Weather::~Weather() {
  // The routines read this object; none may outlive it.
  StopRoutine(ambientRoutine_);
  StopRoutine(rainRoutine_);
  StopRoutine(lightsRoutine_);
  for (engine::RoutineHandle& handle : otherRoutines_) StopRoutine(handle);
}

void Weather::LoadEffects(engine::Resources& resources) {
  // The rain and night effects hang on the camera's parent and so move with the view. With no
  // camera, or one without a parent, they are made unparented and keep the template's position.
  engine::Camera* camera = engine::Camera::main();
  engine::Node* rig = camera ? camera->node().parent() : nullptr;
  if (engine::Node* rain = Instantiate(resources, kRainTemplate, rig)) {
    if (rig) rain->transform().SetLocalPosition(kRainOffset);
    rainEffect_ = rain->GetComponent<engine::ParticleSystem>();
    rainSound_ = rain->GetComponent<engine::AudioSource>();
  }
  if (engine::Node* night = Instantiate(resources, kNightTemplate, rig)) {
    if (rig) night->transform().SetLocalPosition(kNightOffset);
    nightEffect_ = night->GetComponent<engine::ParticleSystem>();
  }
  // Wind and leaves get no parent because Gust and LeafStir place them in world coordinates.
  if (engine::Node* wind = Instantiate(resources, kWindTemplate, nullptr)) {
    windEffect_ = wind->GetComponent<engine::ParticleSystem>();
  }
  if (engine::Node* leaves = Instantiate(resources, kLeafTemplate, nullptr)) {
    leafEffect_ = leaves->GetComponent<engine::ParticleSystem>();
  }
  // Fills the rain entry alone; the dry one comes through SetDryFootStepEffect, and until then dry
  // weather has no puff to hand out.
  footstepEffects_[kRainFootStep] = Instantiate(resources, kRainFootStepTemplate, nullptr);
  if (resources.Has(kUmbrellaTemplate)) {
    umbrellaTemplate_ = resources.Load(kUmbrellaTemplate);
  } else {
    engine::LogError("Weather: no template ", kUmbrellaTemplate, "; kitchens get no umbrella");
  }
}

void Weather::SetDryFootStepEffect(engine::Node* effect) {
  footstepEffects_[kDryFootStep] = effect;
}

engine::Node* Weather::footStepEffectAt(int entry) const {
  // Null stands for an entry out of range as well as for an empty one; UseFootStep treats both
  // alike.
  if (entry < 0 || entry >= static_cast<int>(footstepEffects_.size())) return nullptr;
  return footstepEffects_[static_cast<std::size_t>(entry)].Get();
}

engine::Vec4 Weather::ambient() const { return engine::Lighting::Current().tint.ToFloat(); }

void Weather::StopRoutine(engine::RoutineHandle& handle) {
  // Without a current world nothing is stopped and the handle is just cleared. Clearing it either
  // way makes a second call harmless.
  if (handle && engine::World::HasCurrent()) host_.StopRoutine(handle);
  handle = {};
}

void Weather::StartOther(engine::Routine routine) {
  // Finished ones are dropped as new ones come, so the list stays short.
  if (engine::World::HasCurrent()) {
    const auto& routines = engine::World::Current().routines();
    std::erase_if(otherRoutines_, [&routines](engine::RoutineHandle handle) {
      return !routines.IsRunning(handle);
    });
  }
  // An empty handle is not stored; the others must be, or the destructor could not stop a gust
  // that still uses this object.
  if (engine::RoutineHandle handle = host_.StartRoutine(std::move(routine))) {
    otherRoutines_.push_back(handle);
  }
}

// ---- day and night ------------------------------------------------------------------------------

void Weather::CheckNight(bool instant, bool charge) {
  // The old flag is kept to detect the change, and the new one must be set before ApplyAmbient,
  // which picks its target from it. The flag starts as false, so a first call by day changes no
  // lights.
  const bool wasNight = isNight_;
  isNight_ = DataManager::Instance().IsNight();
  ApplyAmbient(instant);
  // Lights and ghost house follow only a change between day and night; tint and sparkle are
  // brought up to date on each call.
  if (isNight_ != wasNight) {
    // A walk still switching lights the other way would undo the new one place by place.
    StopRoutine(lightsRoutine_);
    lightsRoutine_ = host_.StartRoutine(NightLights(isNight_, instant));
    if (hooks_.updateGhostHouse) hooks_.updateGhostHouse(isNight_, charge);
  }
  if (engine::ParticleSystem* night = nightEffect_.Get()) {
    // Sparkle needs a dry night. As this runs without a change of night too, a call after rain has
    // begun also stops it.
    if (IsRainy() || !isNight_) {
      night->Stop();
    } else {
      night->Play();
    }
  }
}

void Weather::ApplyAmbient(bool instant) {
  // Night wins over rain: a rainy night gets the night tint, and the rain tint shows by day alone.
  const Vec4 target = isNight_ ? kNightAmbient : IsRainy() ? kRainAmbient : kWhite;
  // Compared as stored colours, since the tint went through the same conversion. A match leaves
  // everything as it is, so repeated calls start no new fade.
  if (engine::Lighting::Current().tint == ToColor(target)) return;
  const Vec4 hudTarget = isNight_ ? kNightHudTint : kWhite;
  if (instant) {
    // A fade left running would write its own tint over this one on its next frame.
    StopRoutine(ambientRoutine_);
    SetTints(target, hudTarget);
    return;
  }
  StopRoutine(ambientRoutine_);
  ambientRoutine_ = host_.StartRoutine(AmbientFade(target, hudTarget));
}

void Weather::SetTints(const Vec4& world, const Vec4& hud) {
  engine::Lighting::Current().tint = ToColor(world);
  if (engine::Camera* camera = engine::Camera::main()) {
    // The sky is tinted from its first colour each time. Multiplying the current one would darken
    // it step by step: two night tints would take red to 0.49 instead of 0.7.
    if (!skyBase_) skyBase_ = camera->backgroundColor().ToFloat();
    camera->SetBackgroundColor(ToColor(*skyBase_ * world));
  }
  // Remembered here because the next fade starts its interface tint from this value.
  hudTint_ = hud;
  Ports::Hud().SetTintColor(hud);
}

engine::Routine Weather::AmbientFade(Vec4 target, Vec4 hudTarget) {
  // Both ends are fixed at the start, so a fade that replaces an unfinished one continues from the
  // tint on screen. The rate of 0.5 makes it last two seconds; from day to night, red stands at
  // 0.85 after one.
  const Vec4 from = ambient();
  const Vec4 hudFrom = hudTint_;
  float t = 0.0f;
  for (;;) {
    t = MoveTowards(t, 1.0f, engine::Time::deltaTime() * kAmbientFadeRate);
    SetTints(glm::mix(from, target, t), glm::mix(hudFrom, hudTarget, t));
    // Tested after the tints are set, so the exact target is applied before the routine ends.
    if (t >= 1.0f) co_return;
    co_await engine::Wait::NextFrame();
  }
}

engine::Routine Weather::NightLights(bool on, bool direct) {
  const std::size_t count = works_.size();
  // The list can change during the waits, so its size is checked again on every pass; places added
  // after the start are not visited.
  for (std::size_t i = 0; i < count && i < works_.size(); ++i) {
    engine::Node* marker = works_[i] ? works_[i]->marker.Get() : nullptr;
    // Places without a marker are passed over without a wait, so they leave no gap in the sequence
    // of lights.
    if (!marker) continue;
    // The light is taken to be the marker's first child.
    if (engine::Node* light = marker->GetChild(0)) light->SetActive(on);
    if (!direct) co_await GameManager::wait0_1;
  }
}

// ---- rain ---------------------------------------------------------------------------------------

bool Weather::IsRainy() const { return DataManager::Instance().Data().weather == 2; }

// With roll the weather is drawn anew and stored; without it the stored weather is applied again.
// The instant flag matters for starting rain, not for ending it.
void Weather::RollWeather(bool roll, bool instant) {
  DataManager& data = DataManager::Instance();
  bool rain = IsRainy();
  if (roll) {
    const int r = TickOfDay(data.Data().tickCount, InitConstants::Instance().TicksPerDay());
    // Only a draw of 2 means rain; 0 and 1 both count as dry below.
    const int w = AnyRainTick(r) ? GameManager::Instance().GetRandom(3) : 0;
    // Must be stored before ShowUmbrella runs, because that compares its argument with the stored
    // weather and returns on a mismatch.
    data.SetWeather(w);
    rain = w == 2;
  }

  engine::ParticleSystem* effect = rainEffect_.Get();
  if (!rain) {
    if (effect && effect->isPlaying()) {
      // Both rain fades share this handle, so stopping the old one keeps two routines from pulling
      // the emission rate in opposite directions.
      StopRoutine(rainRoutine_);
      rainRoutine_ = host_.StartRoutine(RainFadeOut());
    } else {
      StopRoutine(rainRoutine_);
      StopRainNow();
    }
    UseFootStep(kDryFootStep);
    ShowUmbrella(false);
    if (hooks_.spawnFrogOff) hooks_.spawnFrogOff();
    return;
  }
  StopRoutine(rainRoutine_);
  if (instant) {
    if (effect) {
      effect->settings().rateOverTime = kRainRate;
      effect->Play();
    }
    if (engine::AudioSource* sound = rainSound_.Get()) {
      sound->SetVolume(1.0f);
      // A sound already running is not started again, so re-applying the rain does not cut it.
      if (!sound->isPlaying()) sound->Play();
    }
  } else {
    rainRoutine_ = host_.StartRoutine(RainFadeIn());
  }
  UseFootStep(kRainFootStep);
  ShowUmbrella(true);
  // Re-applied rain brings no frog; only a fresh roll does.
  if (roll && hooks_.spawnFrog) hooks_.spawnFrog();
}

void Weather::StopRainNow() {
  if (engine::ParticleSystem* effect = rainEffect_.Get()) effect->Stop();
  if (engine::AudioSource* sound = rainSound_.Get()) sound->Stop();
}

void Weather::UseFootStep(int entry) {
  engine::Node* effect = footStepEffectAt(entry);
  // Set even when null, so footStepEffect() can report none while the cats still raise their
  // earlier puff.
  footstepEffect_ = effect;
  // Without that entry the cats keep the puff they have.
  if (effect && hooks_.setFootStepEffect) hooks_.setFootStepEffect(effect);
}

engine::Routine Weather::RainFadeIn() {
  // The bird hook is called from the two fades, so rain applied at once does not reach it.
  if (hooks_.birdWeatherChanged) hooks_.birdWeatherChanged();
  engine::ParticleSystem* effect = rainEffect_.Get();
  if (!effect) co_return;
  // Climbs from 1 to 1500 at 500 per second, about three seconds, with the volume in proportion:
  // half at a rate of 750.
  float rate = 1.0f;
  effect->settings().rateOverTime = rate;
  effect->Play();
  if (engine::AudioSource* sound = rainSound_.Get()) {
    sound->SetVolume(0.0f);
    sound->Play();
  }
  while (rate < kRainRate) {
    co_await engine::Wait::NextFrame();
    // Looked up again after each wait, since the effect may have gone in the meantime.
    effect = rainEffect_.Get();
    if (!effect) co_return;
    rate = MoveTowards(rate, kRainRate, kRainRateChange * engine::Time::deltaTime());
    effect->settings().rateOverTime = rate;
    if (engine::AudioSource* sound = rainSound_.Get()) sound->SetVolume(rate / kRainRate);
  }
  if (engine::AudioSource* sound = rainSound_.Get()) sound->SetVolume(1.0f);
}

engine::Routine Weather::RainFadeOut() {
  if (hooks_.birdWeatherChanged) hooks_.birdWeatherChanged();
  engine::ParticleSystem* effect = rainEffect_.Get();
  if (!effect) co_return;
  // Starts from the current rate, so rain cut short at 600 takes 1.2 seconds to die away instead
  // of three.
  float rate = effect->settings().rateOverTime;
  // The volume is measured against this starting rate; the floor keeps a tiny divisor out of the
  // division.
  const float start = std::max(0.1f, rate);
  if (engine::AudioSource* sound = rainSound_.Get()) sound->SetVolume(1.0f);
  while (rate > 0.0f) {
    co_await engine::Wait::NextFrame();
    effect = rainEffect_.Get();
    if (!effect) co_return;
    rate = MoveTowards(rate, 0.0f, kRainRateChange * engine::Time::deltaTime());
    effect->settings().rateOverTime = rate;
    if (engine::AudioSource* sound = rainSound_.Get()) sound->SetVolume(rate / start);
  }
  StopRainNow();
}

// ---- umbrellas ----------------------------------------------------------------------------------

void Weather::ShowUmbrella(bool on) {
  if (!DataManager::Instance().Shop().IsAlreadyPurchase(ShopRow::Umbrella)) return;
  if (on != IsRainy()) return;
  for (const auto& work : works_) {
    if (!work || !work->asset || work->asset->type != WorkType::Cooking) continue;
    engine::Node* root = work->root.Get();
    if (!root) continue;
    engine::Node* umbrella = root->FindChild(kUmbrellaName);
    if (!on) {
      if (umbrella) umbrella->SetActive(false);
      continue;
    }
    if (!umbrella) {
      if (!umbrellaTemplate_) continue;
      umbrella = &engine::Node::Instantiate(*umbrellaTemplate_, root);
      umbrella->transform().SetLocalPosition(kUmbrellaPosition);
      // Kept to the world's bearing whichever way the kitchen is turned.
      umbrella->transform().SetLocalEulerAngles(
          Vec3(0.0f, -root->transform().eulerAngles().y, 0.0f));
      if (engine::Node* canopy = umbrella->GetChild(0)) {
        // The canopy leans two degrees less per workplace index: 20 at index 0, 6 at index 7.
        const float tilt = 20.0f - 2.0f * static_cast<float>(work->asset->index.Get());
        canopy->transform().SetLocalEulerAngles(Vec3(0.0f, 135.0f, tilt));
      }
      umbrella->transform().SetLocalScale(Vec3(0.0f));
      // The search above goes by this name; without it the next call would make a second umbrella.
      umbrella->SetName(std::string(kUmbrellaName));
    }
    const bool wasActive = umbrella->activeSelf();
    umbrella->SetActive(true);
    // A fully grown, visible umbrella is left alone. One that was hidden, is new or is only part
    // grown starts again from nothing.
    if (!wasActive || umbrella->transform().localScale().x < 1.0f) {
      umbrella->transform().SetLocalScale(Vec3(0.0f));
      StartOther(GrowUmbrella(umbrella));
    }
  }
}

engine::Routine Weather::GrowUmbrella(engine::Handle<engine::Node> umbrella) {
  float scale = 0.0f;
  while (scale < 1.0f) {
    // Full size takes 0.3 seconds, so half is reached after 0.15. If the umbrella is hidden or
    // gone after a wait, the growth ends and the next ShowUmbrella starts afresh.
    co_await engine::Wait::NextFrame();
    engine::Node* node = umbrella.Get();
    if (!node || !node->activeInHierarchy()) co_return;
    scale = MoveTowards(scale, 1.0f, engine::Time::deltaTime() / kUmbrellaGrowSeconds);
    node->transform().SetLocalScale(Vec3(scale));
  }
}

// ---- night jump ---------------------------------------------------------------------------------

void Weather::ChangeNight() {
  DataManager& data = DataManager::Instance();
  const int tick = data.Data().tickCount;
  // A day without a length takes ten ticks here, so the jump still lands on a night or a morning.
  const int perDay = InitConstants::Instance().TicksPerDay();
  const int day = perDay > 0 ? perDay : 10;
  // With ten ticks to a day, tick 23 gives 3 and jumps to 27, while tick 28 gives 8 and jumps to
  // 31, which is tick 1 of the next day.
  const int r = tick % day;
  // Night is the day's ticks above 6: tonight starts at 7, the morning at 1 of the next day.
  data.SetTimeTick(r < 7 ? tick - r + 7 : tick - r + day + 1);
  // Must follow the new time, since it asks DataManager whether it is night.
  CheckNight(false, true);
}

// ---- wind ---------------------------------------------------------------------------------------

void Weather::StartGust() { StartOther(Gust()); }

engine::Routine Weather::Gust() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) co_return;
  // Looks for the ground in the middle of the view. Without a hit the gust ends here, and the
  // cells of the previous one stay recorded.
  const auto hit = engine::BoxCollider::RaycastAll(
      camera->ViewportPointToRay(Vec3(0.5f, 0.5f, 0.0f)), kGroundRange, kGroundMask);
  if (!hit) co_return;
  // The centre is the cell of the ground piece that was hit, not of the exact point of impact.
  const GridCell c = FieldGrid::WorldToCell(hit->collider->node().transform().position());
  windCells_ = {c,
                GridCell{c.x + 1, c.y + 1},
                GridCell{c.x - 1, c.y - 1},
                GridCell{c.x, c.y + 1},
                GridCell{c.x, c.y - 1},
                GridCell{c.x + 1, c.y},
                GridCell{c.x - 1, c.y},
                GridCell{c.x + 1, c.y - 1},
                GridCell{c.x - 1, c.y + 1}};
  std::vector<GridCell> leafy;
  for (const GridCell& cell : windCells_) {
    for (const auto& work : works_) {
      if (!work || !work->data || !work->asset || work->data->tile != cell) continue;
      const int tile = work->asset->baseTile;
      if (tile == 3 || tile == 4) leafy.push_back(cell);
      // The first workplace found on a cell decides, so a cell enters the leaf list at most once.
      break;
    }
  }
  // Copied before the list is moved into the routine below, which leaves it unusable here.
  leafCells_ = leafy;
  StartOther(LeafStir(std::move(leafy)));
  GameManager::Instance().ShuffleArray(windOrder_);
  for (int i = 0; i < 4; ++i) {
    if (engine::ParticleSystem* wind = windEffect_.Get()) {
      // The shuffled numbers 0 to 3 become offsets of -1.5, -0.5, 0.5 and 1.5 cells from the
      // centre column, so the four puffs use each column once in random order.
      const float x = (static_cast<float>(windOrder_[static_cast<std::size_t>(i)]) - 2.0f + 0.5f +
                       static_cast<float>(c.x)) *
                      FieldGrid::kCellSize;
      wind->node().transform().SetPosition(
          Vec3(x, -0.02f, static_cast<float>(c.y) * FieldGrid::kCellSize - 2.0f));
      // One effect serves all four puffs: it is moved, stopped and started again after each wait.
      wind->Stop();
      wind->Play();
    }
    co_await GameManager::wait0_5;
  }
}

engine::Routine Weather::LeafStir(std::vector<GridCell> cells) {
  // Two waits pass before the first cell and one before each further cell, so the leaves follow
  // the wind. The routine owns its list because it can run on after the gust has ended.
  co_await GameManager::wait0_5;
  for (const GridCell& cell : cells) {
    co_await GameManager::wait0_5;
    if (engine::ParticleSystem* leaves = leafEffect_.Get()) {
      leaves->node().transform().SetPosition(
          Vec3(FieldGrid::kCellSize * static_cast<float>(cell.x), -0.05f,
               FieldGrid::kCellSize * static_cast<float>(cell.y)));
      leaves->Stop();
      leaves->Play();
    }
  }
}

}  // namespace game
