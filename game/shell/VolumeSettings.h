#pragma once
// The three volumes the player sets, kept in the persisted settings (1 when never set): the
// stage music, the effects (the listener volume every other source follows) and the interface
// sounds of SoundManager.
#include <string_view>

#include "engine/app/PlayerPrefs.h"
#include "game/shell/SoundManager.h"

namespace game {

class VolumeSettings {
 public:
  static constexpr std::string_view kMusicKey = "volume_bgm";
  static constexpr std::string_view kEffectsKey = "volume_sfx";
  static constexpr std::string_view kInterfaceKey = SoundManager::kVolumeKey;

  static float Get(std::string_view key) {
    return engine::PlayerPrefs::Instance().GetFloat(key, 1.0f);
  }
  static void Set(std::string_view key, float volume) {
    engine::PlayerPrefs::Instance().SetFloat(key, volume);
  }
};

}  // namespace game
