/*
 * Ages, moves and spawns particles on the CPU and turns them into camera-facing quads in one mesh.
 * Update passes the frame's delta time to Simulate, which moves the existing particles first and
 * then, while playing, walks the emission cycle and spawns through Emit and EmitOne.
 * PrepareForDraw rebuilds the mesh from particles_ for the given camera. Random draws come from
 * one lazily seeded generator, so their order decides the result for a given seed.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Vertex colours with alpha, drawn after the opaque scene; shared so systems can be drawn together.
std::shared_ptr<Material> DefaultParticleMaterial() {
  // Weak, so the material lives only while something else holds it; a call after the last holder
  // lets go builds a new one.
  static std::weak_ptr<Material> shared;
  if (auto existing = shared.lock()) return existing;
  auto material = std::make_shared<Material>(ShaderKind::Unlit);
  material->name = "Particles";
  material->transparent = true;
  shared = material;
  return material;
}

// Systems without a seed of their own still differ from one another, and from run to run stay
// the same.
std::uint32_t NextOwnSeed() {
  // Starts at 1 because Reseed reads a settings seed of 0 as "use ownSeed_".
  static std::uint32_t next = 1;
  return next++;
}

// Rounded product on the 0..255 scale: 255 leaves the other channel unchanged, and 128 with 128
// gives (16384 + 127) / 255 = 64.
Color Multiply(Color a, Color b) {
  const auto channel = [](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((x * y + 127) / 255);
  };
  return Color(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a));
}

// Bursts and emission per step are capped so a huge dt (a hitch, a resumed app) cannot stall.
constexpr int kMaxCyclesPerStep = 64;
// Keeps a zero or negative duration from producing steps that use up no time. At this length one
// Simulate call covers at most 64 * 0.001 = 0.064 s of emission.
constexpr float kMinDuration = 1e-3f;

}  // namespace

ParticleSystem::ParticleSystem() : ownSeed_(NextOwnSeed()) {
  SetMesh(std::make_shared<Mesh>());
  SetMaterial(DefaultParticleMaterial());
}

// Copies the settings but not the live particles, and takes a new own seed. The mesh must be
// separate because PrepareForDraw rewrites it in place.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderable(other), settings_(other.settings_), ownSeed_(NextOwnSeed()) {
  SetMesh(std::make_shared<Mesh>());
}

void ParticleSystem::Awake() {
  if (settings_.playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Reseed() {
  random_.seed(settings_.seed != 0 ? settings_.seed : ownSeed_);
  seeded_ = true;
}

float ParticleSystem::Random01() {
  if (!seeded_) Reseed();
  // Mapped by hand rather than through a distribution, whose results differ between libraries.
  const auto span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
  return static_cast<float>(static_cast<double>(random_() - std::minstd_rand::min()) / span);
}

// Equal ends draw no random number, so turning a fixed setting into a range shifts the sequence
// for later picks.
float ParticleSystem::Pick(const FloatRange& range) {
  if (range.min == range.max) return range.min;
  return range.min + (range.max - range.min) * Random01();
}

// Does nothing while already playing, so it cannot restart a running cycle; particles still alive
// are kept.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0;
  pendingEmission_ = 0.0;
  // Seeded at the first particle, so a seed set just after Play still counts.
  seeded_ = false;
}

// Ends emission only: Simulate goes on moving and ageing the particles already alive.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  const auto room = static_cast<std::size_t>(std::max(0, settings_.maxParticles));
  particles_.clear();
  for (const Particle& p : particles) {
    if (particles_.size() >= room) break;
    if (p.age < p.lifetime) particles_.push_back(p);
  }
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
  settings_.seed = seed;
  seeded_ = false;
}

// Works whether or not the system is playing. Particles beyond maxParticles are dropped, not
// queued.
void ParticleSystem::Emit(int count) {
  const auto room = static_cast<std::size_t>(std::max(0, settings_.maxParticles));
  for (int i = 0; i < count && particles_.size() < room; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const Vec3 axis =
      glm::length(settings_.direction) > 0.0f ? glm::normalize(settings_.direction) : Vec3(0, 1, 0);
  // Even over the cone's cap of the unit sphere.
  const float halfAngle = glm::radians(std::clamp(settings_.coneAngle, 0.0f, 180.0f));
  // Equal steps of the cosine cover equal areas of the sphere. A coneAngle of 90 gives 0..1, a
  // half sphere; 180 gives -1..1, the whole sphere.
  const float cosTilt = 1.0f - (1.0f - std::cos(halfAngle)) * Random01();
  const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
  const float turn = 2.0f * glm::pi<float>() * Random01();
  // The helper axis switches to y when axis is close to x, where the cross product would shrink
  // towards zero and could not be normalized.
  const Vec3 across =
      glm::normalize(glm::cross(axis, std::fabs(axis.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0)));
  const Vec3 across2 = glm::cross(axis, across);
  const Vec3 dir = axis * cosTilt + (across * std::cos(turn) + across2 * std::sin(turn)) * sinTilt;

  Particle p;
  p.velocity = dir * Pick(settings_.startSpeed);
  p.lifetime = std::max(0.0f, Pick(settings_.startLifetime));
  p.startSize = Pick(settings_.startSize);
  p.rotation = Pick(settings_.startRotation);
  p.rotationSpeed = Pick(settings_.rotationSpeed);
  p.startColor = settings_.startColor;
  // World particles take the node's pose once, at birth, and do not follow it later; local ones
  // stay relative to the node.
  if (settings_.simulationSpace == SimulationSpace::World) {
    p.position = transform().position();
    p.velocity = transform().rotation() * p.velocity;
  }
  particles_.push_back(p);
}

// Half-open range: a burst on the border of two steps fires once, and one at exactly the cycle's
// duration does not fire.
void ParticleSystem::FireBursts(double from, double to) {
  for (const ParticleBurst& burst : settings_.bursts) {
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Negated so that a NaN dt returns too.
  if (!(dt > 0.0f)) return;
  const Vec3 gravity = settings_.simulationSpace == SimulationSpace::World
                           ? settings_.gravity
                           : glm::inverse(transform().rotation()) * settings_.gravity;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
  }
  // Erased before emission, so the freed room can be used in this same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  const double duration = std::max(settings_.duration, kMinDuration);
  double left = dt;
  for (int cycle = 0; cycle < kMaxCyclesPerStep && left > 0.0 && playing_; ++cycle) {
    // Runs to the end of dt or of the cycle, whichever comes first. With duration 1, cycleTime_
    // 0.9 and dt 0.3, the steps are 0.1 and then 0.2 in the next cycle.
    const double step = std::clamp(duration - cycleTime_, 0.0, left);
    const double end = cycleTime_ + step;
    FireBursts(cycleTime_, end);
    // The fraction carries over: at rate 10 and steps of 0.25 s, 2.5 emits 2 and leaves 0.5, then
    // 3.0 emits 3.
    pendingEmission_ += std::max(0.0f, settings_.rateOverTime) * step;
    // A hair of slack so rate times a step count that should be whole is not a hair short.
    const double whole = std::floor(pendingEmission_ + 1e-6);
    if (whole > 0.0) {
      Emit(static_cast<int>(std::min(whole, 1e6)));
      // The slack can make whole slightly larger than the pending amount, hence the floor at zero.
      // Particles refused for lack of room are subtracted too, so no backlog builds up.
      pendingEmission_ = std::max(0.0, pendingEmission_ - whole);
    }
    cycleTime_ = end;
    left -= step;
    if (cycleTime_ >= duration) {
      if (settings_.looping) {
        cycleTime_ = 0.0;
      } else {
        cycleTime_ = duration;
        playing_ = false;
      }
    }
  }
}

void ParticleSystem::PrepareForDraw(const Camera& camera) {
  if (!mesh()) SetMesh(std::make_shared<Mesh>());
  Mesh& quads = *mesh();
  quads.name = "Particles";
  quads.positions.clear();
  quads.normals.clear();
  quads.uvs.clear();
  quads.colors.clear();
  quads.indices.clear();
  const Transform& eye = camera.transform();
  const bool world = settings_.simulationSpace == SimulationSpace::World;
  // Local particles are stored in node space, so the camera's axes are brought there as well.
  const Vec3 right = world ? eye.right() : transform().InverseTransformDirection(eye.right());
  const Vec3 up = world ? eye.up() : transform().InverseTransformDirection(eye.up());
  const Vec3 toEye =
      -(world ? eye.forward() : transform().InverseTransformDirection(eye.forward()));
  for (const Particle& p : particles_) {
    const float life = p.life();
    const float half = 0.5f * p.startSize * settings_.sizeOverLifetime.Evaluate(life);
    const float angle = glm::radians(p.rotation);
    // Half-extents of the quad, turned by the particle's rotation: at 90 degrees r points along up
    // and u along -right.
    const Vec3 r = (right * std::cos(angle) + up * std::sin(angle)) * half;
    const Vec3 u = (up * std::cos(angle) - right * std::sin(angle)) * half;
    const auto base = static_cast<std::uint32_t>(quads.positions.size());
    // Lower left, lower right, upper right, upper left: counter-clockwise as the camera sees them.
    quads.positions.insert(quads.positions.end(), {p.position - r - u, p.position + r - u,
                                                   p.position + r + u, p.position - r + u});
    quads.normals.insert(quads.normals.end(), 4, toEye);
    quads.uvs.insert(quads.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    quads.colors.insert(quads.colors.end(), 4,
                        Multiply(p.startColor, settings_.colorOverLifetime.Evaluate(life)));
    quads.indices.insert(quads.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  quads.RecalculateBounds();
  quads.MarkChanged();
}

}  // namespace engine
