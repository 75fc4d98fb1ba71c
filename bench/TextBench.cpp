// What labels cost: drawing texts the cache has not seen, a frame of labels it has, and opening
// the fonts at start, beside copying the same pixel bytes (the floor of putting text on a page).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text/TextAtlasCache.h"
#include "engine/ui/text/TextRasterizer.h"

namespace {

using engine::FontLibrary;
using engine::TextAtlasCache;
using engine::TextStyle;

constexpr int kLabels = 150;

// Short interface texts of a town screen: 0 Latin, 1 Japanese. `round` makes them new.
std::string LabelText(int script, int label, long round) {
  const std::string number = std::to_string(label * 37 + round * 1000);
  if (script == 1) return "ゴールド " + number + " 猫";
  return "Gold " + number + " coins";
}

TextStyle LabelStyle(int label) {
  TextStyle style;
  style.pixelSize = 28 + (label % 3) * 4;
  if (label % 5 == 0) {
    style.effect = engine::TextEffect::Outline;
    style.effectSize = 2;
  }
  return style;
}

std::unique_ptr<TextAtlasCache> MakeCache(int script) {
  auto cache = std::make_unique<TextAtlasCache>(
      std::make_unique<FontLibrary>(FontLibrary::DefaultFolders()));
  cache->SetLanguage(script == 1 ? "ja" : "en");
  return cache;
}

void BM_Text_150NewLabels(benchmark::State& state) {
  const int script = static_cast<int>(state.range(0));
  auto cache = MakeCache(script);
  long round = 0;
  std::vector<std::shared_ptr<const engine::TextSprite>> held;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < kLabels; ++i)
      held.push_back(cache->Get(LabelText(script, i, round), LabelStyle(i)));
    state.PauseTiming();
    held.clear();  // their places are reused next round
    state.ResumeTiming();
  }
  state.counters["renders/iter"] = benchmark::Counter(static_cast<double>(cache->RenderCount()) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Text_150NewLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Text_FrameOf150CachedLabels(benchmark::State& state) {
  const int script = static_cast<int>(state.range(0));
  auto cache = MakeCache(script);
  std::vector<std::shared_ptr<const engine::TextSprite>> held;
  for (int i = 0; i < kLabels; ++i)
    held.push_back(cache->Get(LabelText(script, i, 0), LabelStyle(i)));
  const std::uint64_t renders = cache->RenderCount();
  for (auto _ : state) {
    for (int i = 0; i < kLabels; ++i) {
      benchmark::DoNotOptimize(cache->Get(LabelText(script, i, 0), LabelStyle(i)));
    }
  }
  if (cache->RenderCount() != renders) state.SkipWithError("a cached label was drawn again");
}
BENCHMARK(BM_Text_FrameOf150CachedLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: copying as many pixel bytes as the 150 labels cover.
void BM_Yardstick_Memcpy150LabelPixels(benchmark::State& state) {
  const int script = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  {
    FontLibrary fonts(FontLibrary::DefaultFolders());
    engine::TextRasterizer rasterizer(fonts);
    const auto chain = FontLibrary::ChainFor(script == 1 ? "ja" : "en");
    for (int i = 0; i < kLabels; ++i) {
      const auto size = rasterizer.Measure(LabelText(script, i, 0), LabelStyle(i), chain);
      bytes += static_cast<std::size_t>(size.width * size.height) * 4;
    }
  }
  std::vector<std::uint8_t> from(bytes, 7);
  std::vector<std::uint8_t> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Yardstick_Memcpy150LabelPixels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Start-up: finding the fonts and opening the faces one label of each script needs.
void BM_Text_OpenFonts(benchmark::State& state) {
  for (auto _ : state) {
    FontLibrary fonts(FontLibrary::DefaultFolders());
    benchmark::DoNotOptimize(fonts.Get(engine::FontFace::Sans, false, 32));
    benchmark::DoNotOptimize(fonts.Get(engine::FontFace::CjkJapanese, false, 32));
  }
}
BENCHMARK(BM_Text_OpenFonts)->Unit(benchmark::kMillisecond);

}  // namespace
