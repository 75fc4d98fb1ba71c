#pragma once
// A bank holding only the window-open sound, handed to SoundManager, for tests that listen for it.
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundRecipe.h"
#include "game/shell/SoundManager.h"

namespace game::testing {

// The clip name SoundManager plays when a window opens.
inline std::string UseOpenSoundBank() {
  engine::SoundBank bank;
  engine::SoundRecipe chime;
  chime.name = std::string(SoundManager::ClipName(SoundManager::Clip::OpenUI));
  chime.layers.emplace_back().freq = {660};
  chime.layers.back().duration = 0.2f;
  bank.Add(chime);
  SoundManager::SetBank(bank);
  return chime.name;
}

}  // namespace game::testing
