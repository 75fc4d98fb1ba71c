// What synthesising the game's sounds costs at start-up, beside the floor of writing and copying
// the same number of samples.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundRecipeReader.h"
#include "engine/audio/Synth.h"

namespace {

const std::string kRecipes = std::string(CATTOWN_ASSETS) + "/sounds/recipes.json";

// Counts the samples of every sound the bank names; Get must find each of those names, as its
// result is used unchecked.
std::size_t TotalSamples(const engine::SoundBank& bank) {
  std::size_t total = 0;
  for (const std::string& name : bank.Names()) total += bank.Get(name)->samples().size();
  return total;
}

// A new bank in every iteration makes each one pay for reading the recipes and rendering all
// sounds. The samples are counted inside the loop because the bank is gone after it, so that small
// walk is timed too.
void BM_Startup_LoadAndSynthesiseAllSounds(benchmark::State& state) {
  std::size_t samples = 0;
  std::size_t sounds = 0;
  for (auto _ : state) {
    engine::SoundBank bank;
    sounds = bank.LoadFile(kRecipes);
    samples = TotalSamples(bank);
    benchmark::DoNotOptimize(bank);
  }
  state.counters["sounds"] = static_cast<double>(sounds);
  state.counters["samples"] = static_cast<double>(samples);
}
// Wall time as start-up feels it; the CPU column is every thread's.
BENCHMARK(BM_Startup_LoadAndSynthesiseAllSounds)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The recipe file is read before timing starts, so this measures rendering alone, one recipe after
// another.
void BM_Startup_SynthesiseAllSoundsOnOneThread(benchmark::State& state) {
  const engine::SoundRecipeFile file = engine::SoundRecipeReader::ReadFile(kRecipes);
  for (auto _ : state) {
    for (const engine::SoundRecipe& recipe : file.recipes) {
      auto clip = engine::Synth::Render(recipe);
      benchmark::DoNotOptimize(clip);
    }
  }
}
BENCHMARK(BM_Startup_SynthesiseAllSoundsOnOneThread)->Unit(benchmark::kMillisecond);

// Reads the recipe file without rendering, to show its share of the full load.
void BM_Startup_ReadRecipesOnly(benchmark::State& state) {
  for (auto _ : state) {
    engine::SoundRecipeFile file = engine::SoundRecipeReader::ReadFile(kRecipes);
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_Startup_ReadRecipesOnly)->Unit(benchmark::kMillisecond);

void BM_Startup_SynthesiseMusicLoop(benchmark::State& state) {
  const engine::SoundRecipeFile file = engine::SoundRecipeReader::ReadFile(kRecipes);
  const engine::SoundRecipe* music = nullptr;
  for (const engine::SoundRecipe& recipe : file.recipes) {
    // Points into file.recipes, so file has to outlive the timed loop. If the name occurs twice,
    // the last one is used.
    if (recipe.name == "music_loop") music = &recipe;
  }
  if (!music) {
    state.SkipWithError("no music_loop in the recipe file");
    return;
  }
  for (auto _ : state) {
    std::vector<float> samples = engine::Synth::RenderSamples(*music);
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(BM_Startup_SynthesiseMusicLoop)->Unit(benchmark::kMillisecond);

// The floor: clearing a buffer of every sound's samples and copying it once.
void BM_Yardstick_ClearAndCopySameSamples(benchmark::State& state) {
  // The bank is loaded only to learn how many samples the game's sounds have; its contents are not
  // copied.
  engine::SoundBank bank;
  bank.LoadFile(kRecipes);
  const std::size_t samples = TotalSamples(bank);
  for (auto _ : state) {
    std::vector<float> from(samples);
    // The vector constructors already zero both buffers, so an iteration writes each buffer twice.
    // The value 1 is a byte pattern, not a sample level.
    std::memset(from.data(), 1, samples * sizeof(float));
    std::vector<float> to(samples);
    std::memcpy(to.data(), from.data(), samples * sizeof(float));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_Yardstick_ClearAndCopySameSamples)->Unit(benchmark::kMillisecond);

}  // namespace
