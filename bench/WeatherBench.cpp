// The rain at its full rate: one frame of it (the step and the quads built for the camera), beside
// the same frame of the night sparkle, the sky of a dry night.
#include <benchmark/benchmark.h>

#include "engine/core/Node.h"
#include "engine/core/TemplateReader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameTemplateReaders.h"
#include "game/stage/Weather.h"

namespace {

void SkyFrames(benchmark::State& state, std::string_view effectPath) {
  game::GameSounds::Load(CATTOWN_ASSETS "/sounds/recipes.json");
  game::RegisterGameTemplateReaders();
  engine::World world;
  engine::TemplateReader::RegisterFolder(world.resources(), CATTOWN_ASSETS "/templates");
  engine::Node& eye = engine::Node::Create("camera");
  eye.transform().SetPosition(engine::Vec3(-11.6f, 11.5f, 11.6f));
  eye.transform().SetEulerAngles(engine::Vec3(35.0f, 135.0f, 0.0f));
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  engine::Node* sky = world.resources().Instantiate(effectPath);
  auto* effect = sky ? sky->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!effect) {
    state.SkipWithError("no effect template");
    return;
  }
  sky->transform().SetPosition(engine::Vec3(0.0f, 12.5f, 0.0f));
  // The rain runs at the rate its fade-in reaches.
  if (effectPath == game::Weather::kRainTemplate) {
    effect->settings().rateOverTime = game::Weather::kRainRate;
  }
  effect->Play();
  for (int frame = 0; frame < 120; ++frame) world.Step(1.0 / 60.0);
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
    effect->PrepareForDraw(camera);
  }
  state.counters["particles"] = static_cast<double>(effect->particleCount());
  game::GameSounds::Reset();
}

void BM_RainFrame(benchmark::State& state) { SkyFrames(state, game::Weather::kRainTemplate); }
BENCHMARK(BM_RainFrame)->Unit(benchmark::kMicrosecond);

// Yardstick: the night sparkle, the sky effect of a dry night.
void BM_DrySkyFrame(benchmark::State& state) { SkyFrames(state, game::Weather::kNightTemplate); }
BENCHMARK(BM_DrySkyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
