/*
 * Keeps one process-wide sound bank in a function-local static, made empty on first use and filled
 * by Load.
 */
#include "game/shell/GameSounds.h"

#include <memory>

#include "engine/core/Log.h"

namespace game {
namespace {

std::unique_ptr<engine::SoundBank>& TheBank() {
  static std::unique_ptr<engine::SoundBank> bank = std::make_unique<engine::SoundBank>();
  return bank;
}

}  // namespace

engine::SoundBank& GameSounds::Bank() { return *TheBank(); }

std::size_t GameSounds::Load(const std::filesystem::path& recipes) {
  const std::size_t made = Bank().LoadFile(recipes);
  engine::LogInfo("Synthesised ", made, " sounds from ", recipes.string());
  return made;
}

// The old bank is destroyed here, so a reference taken from Bank() earlier must not be used
// afterwards.
void GameSounds::Reset() { TheBank() = std::make_unique<engine::SoundBank>(); }

}  // namespace game
