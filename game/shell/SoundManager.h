#pragma once
// The interface and event sounds: one audio source on the component's own node and a fixed set
// of clips, each played by an operation of its own, at once or after a delay. The source follows
// the interface volume alone (not the listener, which the effects volume drives).
//
// The clips come from the program's sound bank, handed over once with SetBank; every
// SoundManager, in whichever scene it is made, plays from the clips set last.
#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class SoundBank;
}  // namespace engine

namespace game {

class SoundManager : public engine::Component {
 public:
  // Button is set with the others but never played by code; each other clip has its operation.
  enum class Clip {
    Button,
    OpenUI,
    GetMoney,
    Purchase,
    ShootingStar,
    Show,
    Alarm,
    Build,
    Meteo,
    Impact,
    Eat,
    Upgrade,
  };
  static constexpr std::size_t kClipCount = 12;
  using Clips = std::array<std::shared_ptr<const engine::AudioClip>, kClipCount>;

  // The persisted interface volume, 0..1 (1 when never stored).
  static constexpr std::string_view kVolumeKey = "volume_ui";

  // The sound of the bank each clip is taken from.
  static std::string_view ClipName(Clip clip);
  // Takes the twelve clips from the bank (a missing one is logged and stays silent); live
  // SoundManagers play them from their next sound on. The bank itself is not kept.
  static void SetBank(const engine::SoundBank& bank);
  // No clips: every operation is silent (tests, a run without sound).
  static void ClearBank();

  // The one in the loaded scenes, else a new one on a node of its own.
  static SoundManager& Instance();

  // The interface volume, on the source; the settings window calls it as its slider moves.
  void SetVolume(float volume);
  float Volume() const;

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

  // No delay: the clip becomes the source's and plays, stopping what the source played. A delay:
  // after that many seconds of game time, the clip plays as a one-shot over whatever plays. A
  // delayed sound goes with its scene.
  void PlayClip(Clip clip, float delay);

  engine::AudioSource* source() const { return source_.Get(); }

 protected:
  void Awake() override;

 private:
  engine::AudioSource& Source();

  engine::Handle<engine::AudioSource> source_;
};

}  // namespace game
