#pragma once
// The interface and event sounds. Each operation plays its own clip, at once or after a delay.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SoundManager : public engine::Component {
 public:
  enum class Clip { OpenUI, GetMoney, Purchase, ShootingStar, Show, Alarm, Build, Meteo, Impact, Eat, Upgrade };

  static SoundManager& Instance();

  void SetVolume(float volume) { volume_ = volume; }
  float Volume() const { return volume_; }

  void OpenUI(float delay = 0) { PlayClip(Clip::OpenUI, delay); }
  void GetMoney(float delay = 0) { PlayClip(Clip::GetMoney, delay); }
  void Purchase(float delay = 0) { PlayClip(Clip::Purchase, delay); }
  void ShootingStar(float delay = 0) { PlayClip(Clip::ShootingStar, delay); }
  void Show(float delay = 0) { PlayClip(Clip::Show, delay); }
  void Alarm(float delay = 0) { PlayClip(Clip::Alarm, delay); }
  void Build(float delay = 0) { PlayClip(Clip::Build, delay); }
  void Meteo(float delay = 0) { PlayClip(Clip::Meteo, delay); }
  void Impact(float delay = 0) { PlayClip(Clip::Impact, delay); }
  void Eat(float delay = 0) { PlayClip(Clip::Eat, delay); }
  void Upgrade(float delay = 0) { PlayClip(Clip::Upgrade, delay); }

  // Immediately (replacing what plays) or, after a delay, as a one-shot over it.
  void PlayClip(Clip clip, float delay);

  // The clips started so far, in order (the audio back end reads and drains it).
  std::vector<Clip> TakePlayed() { return std::exchange(played_, {}); }

 private:
  float volume_ = 1.0f;
  std::vector<Clip> played_;
};

}  // namespace game
