/*
 * Takes a new seed from the GameManager at each enabling, so an effect that is reused is seeded
 * again.
 */
#include "game/stage/motion/SetParticleSeed.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleSystem.h"
#include "game/shell/GameManager.h"

namespace game {

void SetParticleSeed::OnEnable() {
  auto* particles = GetComponent<engine::ParticleSystem>();
  if (!particles) {
    engine::LogWarning(DebugName(), ": no particle system to seed");
    return;
  }
  const int seed = GameManager::Instance().GetRandomSeed();
  // A negative seed wraps to a large one (-1 becomes 4294967295), while the log shows it signed.
  particles->SetRandomSeed(static_cast<std::uint32_t>(seed));
  engine::LogInfo(DebugName(), ": particle seed ", seed);
}

}  // namespace game
