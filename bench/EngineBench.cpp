// What a busy town costs the engine per frame at 60 frames per second.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

using engine::Node;
using engine::Routine;
using engine::Wait;

class Ticker : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

Routine Loop(int& counter) {
  for (;;) {
    co_await Wait::Seconds(0.1);
    ++counter;
  }
}

void BM_Frame_10000Routines(benchmark::State& state) {
  engine::World world;
  auto& host = Node::Create("host").AddComponent<Ticker>();
  int counter = 0;
  for (int i = 0; i < 10000; ++i) host.StartRoutine(Loop(counter));
  for (auto _ : state) world.Step(1.0 / 60);
  benchmark::DoNotOptimize(counter);
  state.counters["resumes/frame"] =
      benchmark::Counter(static_cast<double>(counter) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame_10000Routines)->Unit(benchmark::kMicrosecond);

void BM_Frame_5000UpdatingNodes(benchmark::State& state) {
  engine::World world;
  Node& root = Node::Create("town");
  for (int i = 0; i < 5000; ++i) Node::Create("cat", &root).AddComponent<Ticker>();
  world.Step(1.0 / 60);  // Start runs on the first frame
  for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame_5000UpdatingNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
