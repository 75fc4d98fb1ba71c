// Start-up cost of the three icon atlases: the PNGs decoded and their indexes read, beside the
// floor of copying the same decoded bytes once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace {

const std::vector<std::string> kAtlases = {"common", "furniture", "equipment"};

void BM_LoadThreeAtlases(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    engine::AtlasLibrary library;
    library.Load(CATTOWN_ATLAS_DIR, kAtlases);
    bytes = 0;
    for (const std::string& name : kAtlases) {
      const auto& texture = library.Find(name).texture();
      if (!texture) {
        state.SkipWithError("an atlas did not load; build the atlases target first");
        return;
      }
      bytes += texture->image().rgba.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
// The pictures decode on worker threads, so the wall clock is what start-up feels.
BENCHMARK(BM_LoadThreeAtlases)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work on one thread: what the three decodes cost together.
void BM_LoadThreeAtlasesOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : kAtlases) {
      const auto atlas = engine::SpriteAtlas::Load(CATTOWN_ATLAS_DIR, name);
      if (!atlas->texture()) {
        state.SkipWithError("an atlas did not load; build the atlases target first");
        return;
      }
      benchmark::DoNotOptimize(atlas->texture()->image().rgba.data());
    }
  }
}
BENCHMARK(BM_LoadThreeAtlasesOneByOne)->Unit(benchmark::kMillisecond);

// The yardstick: one copy of the decoded pixels of the three atlases.
void BM_CopyDecodedAtlasBytes(benchmark::State& state) {
  engine::AtlasLibrary library;
  library.Load(CATTOWN_ATLAS_DIR, kAtlases);
  std::vector<const std::vector<std::uint8_t>*> sources;
  std::size_t total = 0;
  for (const std::string& name : kAtlases) {
    const auto& texture = library.Find(name).texture();
    if (!texture) {
      state.SkipWithError("an atlas did not load; build the atlases target first");
      return;
    }
    sources.push_back(&texture->image().rgba);
    total += texture->image().rgba.size();
  }
  for (auto _ : state) {
    std::vector<std::uint8_t> copy(total);
    std::size_t at = 0;
    for (const auto* source : sources) {
      std::memcpy(copy.data() + at, source->data(), source->size());
      at += source->size();
    }
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.counters["MB"] = static_cast<double>(total) / 1e6;
}
BENCHMARK(BM_CopyDecodedAtlasBytes)->Unit(benchmark::kMillisecond);

}  // namespace
