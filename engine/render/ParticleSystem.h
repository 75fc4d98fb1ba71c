#pragma once
// Sparks, puffs and hearts: particles emitted at a steady rate and in bursts from the node, along
// a cone around a direction, pulled by gravity, growing or shrinking and changing colour over
// their lives, and drawn as quads that face the camera.
//
// The simulation steps with the game clock in Update (or by Simulate), and its random numbers come
// from a seeded generator, so a given seed and steps give the same particles every run. Particles
// live in the node's space (they move with it) or in world space (they stay where they were
// emitted).
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/FloatCurve.h"
#include "engine/render/Renderable.h"

namespace engine {

// A value picked evenly between min and max for each particle (the same value when they match).
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 0;
};

enum class SimulationSpace { Local, World };

struct Particle {
  Vec3 position{0.0f};  // in the simulation space
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  float rotation = 0.0f;       // degrees, about the line of sight
  float rotationSpeed = 0.0f;  // degrees per second
  Color startColor;

  // 0 when born, 1 when it dies.
  float life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
  float remainingLifetime() const { return lifetime - age; }
  void SetRemainingLifetime(float seconds) { age = lifetime - seconds; }
};

struct ParticleSettings {
  // Seconds of one cycle of emission; bursts are timed within it.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;

  FloatRange startLifetime{5.0f, 5.0f};  // seconds
  FloatRange startSpeed{5.0f, 5.0f};     // units per second
  FloatRange startSize{1.0f, 1.0f};      // units
  FloatRange startRotation{0.0f, 0.0f};  // degrees
  FloatRange rotationSpeed{0.0f, 0.0f};  // degrees per second
  Color startColor{255, 255, 255, 255};

  // Particles leave along a cone around direction (in the node's space) of this half angle.
  Vec3 direction{0.0f, 1.0f, 0.0f};
  float coneAngle = 25.0f;  // degrees
  Vec3 gravity{0.0f};       // world units per second squared

  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;

  FloatCurve sizeOverLifetime;      // times startSize, over life() 0..1; none: 1
  ColorGradient colorOverLifetime;  // times startColor, over life() 0..1; none: white

  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  // 0: each system takes a seed of its own.
  std::uint32_t seed = 0;
};

class ParticleSystem : public Renderable {
 public:
  ParticleSystem();
  // Copies the settings, with no particles and a mesh of its own.
  ParticleSystem(const ParticleSystem& other);

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Starts a cycle from its beginning (and the random numbers from the seed), unless playing.
  void Play();
  // Stops emitting; the particles in flight live out their lives.
  void Stop();
  // Removes every particle.
  void Clear();
  // Emits count particles now, playing or not (up to maxParticles).
  void Emit(int count);

  // Emitting: from Play until Stop, or the end of a cycle that does not loop.
  bool isPlaying() const { return playing_; }
  // Playing, or still has particles to show.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  std::size_t particleCount() const { return particles_.size(); }
  std::span<const Particle> particles() const { return particles_; }
  // Replaces the live particles (read, changed and written back by an effect that steers them);
  // those past their lifetime are dropped, and at most maxParticles are kept.
  void SetParticles(std::span<const Particle> particles);
  // The seed of the random numbers from now on (0: the system's own); the numbers start over
  // from it at the next draw.
  void SetRandomSeed(std::uint32_t seed);
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(cycleTime_); }

  // Advances by dt seconds: ages, moves and removes particles, then emits.
  void Simulate(float dt);

  void PrepareForDraw(const Camera& camera) override;
  bool verticesInWorldSpace() const override {
    return settings_.simulationSpace == SimulationSpace::World;
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Reseed();
  float Random01();
  float Pick(const FloatRange& range);
  void EmitOne();
  void FireBursts(double from, double to);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::minstd_rand random_;
  std::uint32_t ownSeed_;
  bool seeded_ = false;
  bool playing_ = false;
  double cycleTime_ = 0.0;
  double pendingEmission_ = 0.0;  // a share of a particle carried to the next step
};

}  // namespace engine
