/*
 * Drives particle systems through World::Step at a fixed 60 frames per second and checks how many
 * particles live, where they are and what quads they turn into. The fixture supplies a world, a
 * camera and systems that emit nothing by themselves, so each test switches on just the setting it
 * studies. Settings may be changed after the component is added, because the tests do so through a
 * reference before they step or emit. Drawn geometry is read from mesh() after PrepareForDraw has
 * built it for the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Particle;
using engine::ParticleSystem;
using engine::SimulationSpace;
using engine::Vec3;

constexpr double kDt = 1.0 / 60.0;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Systems are stepped through the world's frames at 60 per second.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() : camera(Node::Create("Eye").AddComponent<engine::Camera>()) {
    camera.transform().SetPosition({0, 0, -10});
  }

  // A quiet system: no steady emission, particles that stand still and outlive the test.
  ParticleSystem& MakeSystem(Node& node) {
    ParticleSystem& system = node.AddComponent<ParticleSystem>();
    auto& s = system.settings();
    s.rateOverTime = 0;
    // Far longer than any Run here, so a count changes by ageing only in tests that set a shorter
    // lifetime.
    s.startLifetime = {100, 100};
    s.startSpeed = {0, 0};
    s.seed = 7;
    return system;
  }
  ParticleSystem& MakeSystem() { return MakeSystem(Node::Create("Sparks")); }

  void Run(double seconds) {
    // Rounded, not truncated: 0.9 s is 54 frames, and a quotient a hair below 54 would otherwise
    // lose one.
    const long frames = std::lround(seconds / kDt);
    for (long i = 0; i < frames; ++i) world.Step(kDt);
  }

  // Has to stay above camera: members are built in the order they are declared, so the world
  // already exists when the constructor's initializer creates the camera's node.
  engine::World world;
  engine::Camera& camera;
};

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirTimes) {
  for (const bool looping : {true, false}) {
    SCOPED_TRACE(looping ? "looping" : "once");
    ParticleSystem& system = MakeSystem();
    system.settings().duration = 1.0f;
    system.settings().looping = looping;
    // The checks fall at 0.25, 0.75 and 1.25 s, clear of the burst times. That gives 5, then 5 + 3
    // = 8, and in the second cycle 8 + 5 = 13 if looping. Without looping the system has ended by
    // then, yet it counts as alive while its particles last.
    system.settings().bursts = {{0.0f, 5}, {0.5f, 3}};
    EXPECT_TRUE(system.isPlaying());  // played on awake
    Run(0.25);
    EXPECT_EQ(system.particleCount(), 5u);
    Run(0.5);
    EXPECT_EQ(system.particleCount(), 8u);
    Run(0.5);
    EXPECT_EQ(system.particleCount(), looping ? 13u : 8u);
    EXPECT_EQ(system.isPlaying(), looping);
    EXPECT_TRUE(system.IsAlive());
  }
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsItsCountEachSecond) {
  ParticleSystem& system = MakeSystem();
  // At 60 frames a second this is about 0.117 particles a frame, so fractions have to be carried
  // from frame to frame for 7 to appear after one second.
  system.settings().rateOverTime = 7;
  Run(1.0);
  EXPECT_EQ(system.particleCount(), 7u);
  Run(2.0);
  EXPECT_EQ(system.particleCount(), 21u);
  // Stopped, it emits no more and its particles live on; cleared, they are gone.
  system.Stop();
  Run(1.0);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 21u);
  system.Clear();
  // Being stopped was not enough for this; the remaining particles had to go as well.
  EXPECT_FALSE(system.IsAlive());
  system.Play();
  Run(1.0);
  EXPECT_EQ(system.particleCount(), 7u);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& fixed = MakeSystem();
  fixed.settings().startLifetime = {1, 1};
  fixed.Emit(4);
  ParticleSystem& ranged = MakeSystem();
  ranged.settings().startLifetime = {0.5f, 1.5f};
  ranged.Emit(200);

  Run(0.9);
  EXPECT_EQ(fixed.particleCount(), 4u);
  Run(0.2);
  EXPECT_EQ(fixed.particleCount(), 0u);
  // About half of the lifetimes spread over 0.5 to 1.5 s are over after 1.1 s.
  EXPECT_GT(ranged.particleCount(), 50u);
  // With lifetimes spread evenly, those above 1.1 s take up 0.4 of the range, about 80 of 200. The
  // wide limits leave room for the random draw.
  EXPECT_LT(ranged.particleCount(), 130u);
  for (const Particle& p : ranged.particles()) {
    // Whatever still lives must have been given more than the 1.1 s that have passed; the small
    // slack absorbs rounding in the summed frame times.
    EXPECT_GT(p.lifetime, 1.1f - 1e-3f);
    EXPECT_LE(p.lifetime, 1.5f);
  }
  Run(0.5);
  EXPECT_EQ(ranged.particleCount(), 0u);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystem& system = MakeSystem();
  auto& s = system.settings();
  s.startLifetime = {2, 2};
  s.startSize = {2, 2};
  s.startColor = Color(255, 255, 255, 255);
  s.sizeOverLifetime = {{0, 1}, {1, 3}};
  s.colorOverLifetime = {{0, Color(255, 0, 0, 255)}, {1, Color(0, 0, 255, 0)}};
  system.Emit(1);
  // At half life the size factor is midway between 1 and 3, so a start size of 2 gives quads with
  // sides of 4. Red, blue and alpha are each halfway between 0 and 255, hence 128 give or take 1.
  Run(1.0);  // half its life

  system.PrepareForDraw(camera);
  const engine::Mesh& quads = *system.mesh();
  ASSERT_EQ(quads.positions.size(), 4u);
  ASSERT_EQ(quads.triangleCount(), 2u);
  for (Color c : quads.colors) {
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.b, 128, 1);
    EXPECT_NEAR(c.a, 128, 1);
  }
  EXPECT_NEAR(glm::distance(quads.positions[0], quads.positions[1]), 4.0f, 1e-2f);
  EXPECT_NEAR(glm::distance(quads.positions[1], quads.positions[2]), 4.0f, 1e-2f);
}

TEST_F(ParticleSystemTest, BillboardsFaceTheCameraFromAnyAngle) {
  camera.transform().SetPosition({3, 4, -6});
  camera.transform().LookAt({0, 0, 0});
  ParticleSystem& system = MakeSystem();
  // Random spin turns a quad within its own plane, so it must not affect which way the quad faces.
  system.settings().startRotation = {0, 360};
  system.settings().startSpeed = {0.5f, 1};
  system.Emit(10);
  Run(0.5);
  system.PrepareForDraw(camera);
  const engine::Mesh& quads = *system.mesh();
  EXPECT_EQ(quads.triangleCount(), 20u);
  const Vec3 forward = camera.transform().forward();
  for (std::size_t i = 0; i < quads.indices.size(); i += 3) {
    const Vec3& a = quads.positions[quads.indices[i]];
    const Vec3& b = quads.positions[quads.indices[i + 1]];
    const Vec3& c = quads.positions[quads.indices[i + 2]];
    // Counter-clockwise seen from the camera, and square to its line of sight.
    const Vec3 face = glm::normalize(glm::cross(c - a, b - a));
    // Compared with the camera's forward axis, not with the line from each particle to the eye, so
    // all the quads are parallel to one another.
    EXPECT_NEAR(glm::dot(face, -forward), 1.0f, 1e-4f) << "triangle " << i / 3;
  }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheNodeAndWorldOnesStayBehind) {
  for (const SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    const bool worldSpace = space == SimulationSpace::World;
    SCOPED_TRACE(worldSpace ? "world" : "local");
    Node& node = Node::Create("Trail");
    node.transform().SetPosition({1, 0, 0});
    ParticleSystem& system = MakeSystem(node);
    system.settings().simulationSpace = space;
    system.Emit(1);
    // The node moves after emission. A local particle is carried along to x = 6, while one in
    // world space stays at x = 1, where it was born.
    node.transform().SetPosition({6, 0, 0});
    Run(0.1);

    system.PrepareForDraw(camera);
    EXPECT_EQ(system.verticesInWorldSpace(), worldSpace);
    const Vec3 centre = system.mesh()->bounds().center();
    // Local vertices are in the node's space and have to be transformed before the two cases can
    // be compared.
    const Vec3 seen = worldSpace ? centre : node.transform().TransformPoint(centre);
    ExpectNear(seen, worldSpace ? Vec3(1, 0, 0) : Vec3(6, 0, 0));
  }
}

TEST_F(ParticleSystemTest, EmissionFollowsTheConeAndGravityPullsInWorldSpace) {
  Node& node = Node::Create("Fountain");
  node.transform().SetEulerAngles({0, 0, 90});  // +y of the node points along world -x
  ParticleSystem& system = MakeSystem(node);
  auto& s = system.settings();
  s.simulationSpace = SimulationSpace::World;
  s.startSpeed = {2, 3};
  s.coneAngle = 30;
  system.Emit(50);
  for (const Particle& p : system.particles()) {
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
    // An angle of at most 30 degrees means a cosine of at least cos(30), about 0.866. Dividing by
    // the speed is sound because it is at least 2 here.
    EXPECT_GE(glm::dot(p.velocity / speed, Vec3(-1, 0, 0)), std::cos(glm::radians(30.0f)) - 1e-4f);
  }

  system.Clear();
  s.startSpeed = {0, 0};
  s.gravity = {0, -10, 0};
  system.Emit(1);
  Run(1.0);
  ASSERT_EQ(system.particleCount(), 1u);
  EXPECT_NEAR(system.particles()[0].velocity.y, -10.0f, 1e-3f);
  // Exact motion gives -10 / 2 = -5. Stepping by frames can be off by half a frame's worth of
  // speed, 10 / 120 or about 0.083, which the tolerance of 0.1 covers.
  EXPECT_NEAR(system.particles()[0].position.y, -5.0f, 0.1f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryKindOfEmission) {
  ParticleSystem& system = MakeSystem();
  system.settings().maxParticles = 10;
  system.Emit(25);
  // Asking for 25 fills the system to its limit. Nothing dies in the next second, so neither the
  // steady rate nor the burst finds room.
  EXPECT_EQ(system.particleCount(), 10u);
  system.settings().rateOverTime = 100;
  system.settings().bursts = {{0.0f, 50}};
  Run(1.0);
  EXPECT_EQ(system.particleCount(), 10u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  const auto positionsAfterASecond = [&](std::uint32_t seed) {
    ParticleSystem& system = MakeSystem();
    auto& s = system.settings();
    s.seed = seed;
    s.rateOverTime = 20;
    s.startSpeed = {1, 4};
    // Even the shortest life outlasts the one second run, so all 20 emitted particles are still
    // there to compare.
    s.startLifetime = {1.5f, 2};
    Run(1.0);
    std::vector<Vec3> positions;
    for (const Particle& p : system.particles()) positions.push_back(p.position);
    system.Stop();
    return positions;
  };
  const auto first = positionsAfterASecond(42);
  EXPECT_EQ(first.size(), 20u);
  // Positions are compared exactly. Each call makes a new system, so the match also shows that the
  // earlier system's draws in the same world do not disturb the sequence.
  EXPECT_EQ(positionsAfterASecond(42), first);
  EXPECT_NE(positionsAfterASecond(43), first);
}

TEST_F(ParticleSystemTest, ACopyStartsEmptyWithItsOwnMesh) {
  Node& original = Node::Create("Sparks");
  ParticleSystem& system = MakeSystem(original);
  system.settings().rateOverTime = 5;
  system.Emit(3);
  ParticleSystem* copy = Node::Instantiate(original).GetComponent<ParticleSystem>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->particleCount(), 0u);
  EXPECT_EQ(copy->settings().rateOverTime, 5.0f);
  // If the two shared a mesh, preparing one would overwrite the quads of the other; the triangle
  // counts of 0 and 3 * 2 = 6 below depend on this.
  EXPECT_NE(copy->mesh(), system.mesh());
  copy->PrepareForDraw(camera);
  system.PrepareForDraw(camera);
  EXPECT_EQ(copy->mesh()->triangleCount(), 0u);
  EXPECT_EQ(system.mesh()->triangleCount(), 6u);
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadChangedAndWrittenBack) {
  ParticleSystem& system = MakeSystem();
  system.Emit(3);
  std::vector<Particle> live(system.particles().begin(), system.particles().end());
  live[0].position = {1, 2, 3};
  live[1].SetRemainingLifetime(0.0f);  // spent: dropped on writing
  live[2].SetRemainingLifetime(0.25f);
  system.SetParticles(live);
  ASSERT_EQ(system.particleCount(), 2u);
  EXPECT_EQ(system.particles()[0].position, Vec3(1, 2, 3));
  // The spent particle in the middle is dropped and the rest keep their order, so the third one
  // written is now at index 1.
  EXPECT_FLOAT_EQ(system.particles()[1].remainingLifetime(), 0.25f);
  Run(0.3);
  EXPECT_EQ(system.particleCount(), 1u) << "it lives out the life it was given";

  system.settings().maxParticles = 1;
  // The list still holds two particles with life left, so the limit of 1 is what cuts it down.
  system.SetParticles(live);
  EXPECT_EQ(system.particleCount(), 1u);
}

TEST_F(ParticleSystemTest, ASeedSetWhilePlayingStartsTheNumbersOverFromIt) {
  const auto burstFrom = [&](std::uint32_t seed, bool setWhilePlaying) {
    ParticleSystem& system = MakeSystem();
    auto& s = system.settings();
    s.startSpeed = {1, 4};
    if (setWhilePlaying) {
      s.seed = 5;
      system.Emit(4);  // draws from seed 5 first
      system.Clear();
      // The four particles emitted before have used up numbers from seed 5, and Clear removes just
      // the particles. Seeding again has to restart the sequence for the next five to match a
      // system that began with this seed.
      system.SetRandomSeed(seed);
    } else {
      s.seed = seed;
    }
    system.Emit(5);
    std::vector<Vec3> velocities;
    for (const Particle& p : system.particles()) velocities.push_back(p.velocity);
    return velocities;
  };
  EXPECT_EQ(burstFrom(77, true), burstFrom(77, false));
  EXPECT_NE(burstFrom(78, true), burstFrom(77, false));
}

}  // namespace
