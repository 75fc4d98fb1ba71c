#pragma once
// The town's day, night and weather as the game clock drives them: the ambient tint of the lit
// world and of the stage interface, the workplaces' night lights, the night sparkle, rain with its
// sound, the umbrellas over the kitchens, which foot-step puff the cats raise, the wind gusts and
// the jump to night or morning. The stage director owns one and forwards to it; its routines run
// on the host.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/records/GridCell.h"
#include "game/stage/WorkPlace.h"

namespace engine {
class AudioSource;
class Node;
class ParticleSystem;
class Resources;
}  // namespace engine

namespace game {

class Weather {
 public:
  using WorkPlaceList = std::vector<std::unique_ptr<WorkPlace>>;
  // What the weather tells the visitors and the cats; a missing hook does nothing.
  struct Hooks {
    std::function<void(bool night, bool charge)> updateGhostHouse;
    std::function<void()> spawnFrog;
    std::function<void()> spawnFrogOff;
    std::function<void()> birdWeatherChanged;
    // The puff the cats' feet raise from now on.
    std::function<void(engine::Node*)> setFootStepEffect;
  };

  static constexpr std::string_view kRainTemplate = "stage/rain";
  static constexpr std::string_view kNightTemplate = "stage/night_sparkle";
  static constexpr std::string_view kWindTemplate = "stage/wind";
  static constexpr std::string_view kLeafTemplate = "stage/leaves";
  static constexpr std::string_view kRainFootStepTemplate = "stage/footstep_rain";
  static constexpr std::string_view kUmbrellaTemplate = "stage/umbrella";
  static constexpr std::string_view kUmbrellaName = "Umbrella";

  static constexpr float kRainRate = 1500.0f;
  static constexpr float kRainRateChange = 500.0f;  // per second
  static constexpr float kAmbientFadeRate = 0.5f;   // of the way per second
  static constexpr float kUmbrellaGrowSeconds = 0.3f;
  static constexpr int kDryFootStep = 0;
  static constexpr int kRainFootStep = 1;
  static const engine::Vec4 kRainAmbient;
  static const engine::Vec4 kNightAmbient;
  static const engine::Vec4 kNightHudTint;

  Weather(engine::Component& host, const WorkPlaceList& works, Hooks hooks = {});
  ~Weather();
  Weather(const Weather&) = delete;
  Weather& operator=(const Weather&) = delete;

  // Makes the rain, night, wind, leaf and rain foot-step effects and takes the umbrella; a
  // missing template is logged and its part left out.
  void LoadEffects(engine::Resources& resources);
  // Entry 0 of the foot-step effects, the dry one the cats' cycle brings.
  void SetDryFootStepEffect(engine::Node* effect);

  // ---- what the game clock calls ----
  void CheckNight(bool instant, bool charge);
  void RollWeather(bool roll, bool instant);
  bool IsRainy() const;
  // A gust over the cells around the middle of the view.
  void StartGust();

  // Shows or hides the kitchens' umbrellas; only with the umbrella bought, and only when on
  // matches the weather.
  void ShowUmbrella(bool on);
  // Jumps to the start of tonight, or from the night to the next morning.
  void ChangeNight();

  bool isNight() const { return isNight_; }
  // The lit world's tint and the interface tint as last set.
  engine::Vec4 ambient() const;
  const engine::Vec4& hudTint() const { return hudTint_; }
  engine::ParticleSystem* rainEffect() const { return rainEffect_.Get(); }
  engine::AudioSource* rainSound() const { return rainSound_.Get(); }
  engine::ParticleSystem* nightEffect() const { return nightEffect_.Get(); }
  engine::ParticleSystem* windEffect() const { return windEffect_.Get(); }
  engine::ParticleSystem* leafEffect() const { return leafEffect_.Get(); }
  engine::Node* footStepEffect() const { return footstepEffect_.Get(); }
  engine::Node* footStepEffectAt(int entry) const;
  const std::array<GridCell, 9>& windCells() const { return windCells_; }
  // The cells the last gust stirred the leaves on.
  const std::vector<GridCell>& leafCells() const { return leafCells_; }

 private:
  void ApplyAmbient(bool instant);
  void SetTints(const engine::Vec4& world, const engine::Vec4& hud);
  void StopRoutine(engine::RoutineHandle& handle);
  void StartOther(engine::Routine routine);
  void UseFootStep(int entry);
  void StopRainNow();
  engine::Routine AmbientFade(engine::Vec4 target, engine::Vec4 hudTarget);
  engine::Routine NightLights(bool on, bool direct);
  engine::Routine RainFadeIn();
  engine::Routine RainFadeOut();
  engine::Routine Gust();
  engine::Routine LeafStir(std::vector<GridCell> cells);
  engine::Routine GrowUmbrella(engine::Handle<engine::Node> umbrella);

  engine::Component& host_;
  const WorkPlaceList& works_;
  Hooks hooks_;

  bool isNight_ = false;
  engine::Vec4 hudTint_{1.0f};
  // The main camera's own sky colour, taken before the first tint; the tint darkens it too.
  std::optional<engine::Vec4> skyBase_;
  engine::RoutineHandle ambientRoutine_;
  engine::RoutineHandle rainRoutine_;
  engine::RoutineHandle lightsRoutine_;
  // The gusts, leaf stirs and umbrella growths; stopped with the weather.
  std::vector<engine::RoutineHandle> otherRoutines_;
  engine::Handle<engine::ParticleSystem> rainEffect_;
  engine::Handle<engine::AudioSource> rainSound_;
  engine::Handle<engine::ParticleSystem> nightEffect_;
  engine::Handle<engine::ParticleSystem> windEffect_;
  engine::Handle<engine::ParticleSystem> leafEffect_;
  std::array<engine::Handle<engine::Node>, 3> footstepEffects_;
  engine::Handle<engine::Node> footstepEffect_;
  std::array<GridCell, 9> windCells_{};
  std::vector<int> windOrder_{0, 1, 2, 3};
  std::vector<GridCell> leafCells_;
  engine::Node* umbrellaTemplate_ = nullptr;
};

}  // namespace game
