#include "game/stage/motion/ParticleTracking.h"

#include <utility>

#include "engine/core/Time.h"

namespace game {
namespace {

// What is left of a particle that reached its target: gone at the system's next step.
constexpr float kArrivedLifetime = 0.00001f;

}  // namespace

void ParticleTracking::SetTarget(engine::Node* target, Action finishAction) {
  target_ = target;
  finishAction_ = std::move(finishAction);
}

void ParticleTracking::LateUpdate() {
  const engine::Node* target = target_.Get();
  if (!target) return;
  auto* system = GetComponent<engine::ParticleSystem>();
  if (!system) return;
  const std::span<const engine::Particle> live = system->particles();
  buffer_.assign(live.begin(), live.end());
  engine::Vec3 goal = target->transform().position();
  // Particles kept in the effect's own space chase the target in that space.
  if (system->settings().simulationSpace == engine::SimulationSpace::Local) {
    goal = transform().InverseTransformPoint(goal);
  }
  const float dt = engine::Time::deltaTime();
  int moving = 0;
  for (engine::Particle& p : buffer_) {
    const float left = p.remainingLifetime();
    if (left == 0.0f) continue;
    const float k = left * left * left;
    if (dt > k) {
      p.SetRemainingLifetime(kArrivedLifetime);
    } else {
      p.position += dt * (goal - p.position) / k;
      ++moving;
    }
  }
  if (moving == 0) {
    if (Action finish = std::exchange(finishAction_, {})) finish();
    node().SetActive(false);
  }
  system->SetParticles(buffer_);
}

}  // namespace game
