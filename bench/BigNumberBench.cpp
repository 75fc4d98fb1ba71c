// Amount arithmetic on the paths a player waits for: a day of per-second income summed one
// second at a time (the slowest way offline earnings could be booked), and affordability checks.
#include <benchmark/benchmark.h>

#include "game/data/BigNumber.h"

namespace {

void BM_SumADayOfIncome(benchmark::State& state) {
  const game::BigNumber perSecond(3.7f, 4);
  for (auto _ : state) {
    game::BigNumber total;
    for (int second = 0; second < 24 * 60 * 60; ++second) total = total + perSecond;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_SumADayOfIncome)->Unit(benchmark::kMillisecond);

void BM_AffordabilityCheck(benchmark::State& state) {
  const game::BigNumber gold(5.5f, 12);
  const game::BigNumber price(48.0f, 11);  // unnormalised, as prices often are
  for (auto _ : state) benchmark::DoNotOptimize(gold >= price);
}
BENCHMARK(BM_AffordabilityCheck);

}  // namespace
