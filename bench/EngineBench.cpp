// What a busy town costs the engine per frame at 60 frames per second.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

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

Routine Idle() { co_await Wait::Seconds(1e9); }

// Routines that stay asleep for the whole run: a frame should not notice them.
void BM_Frame_10000IdleRoutines(benchmark::State& state) {
  engine::World world;
  auto& host = Node::Create("host").AddComponent<Ticker>();
  for (int i = 0; i < 10000; ++i) host.StartRoutine(Idle());
  for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame_10000IdleRoutines)->Unit(benchmark::kMicrosecond);

// The floor for the routines above: bare coroutines, each resumed from a plain list every sixth
// frame (as a 0.1 s wait at 60 fps comes due), with no scheduler around them.
struct BareTask {
  struct promise_type {
    BareTask get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

struct Park {
  std::vector<std::coroutine_handle<>>* list;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> self) const { list->push_back(self); }
  void await_resume() const noexcept {}
};

BareTask BareLoop(std::vector<std::coroutine_handle<>>& list, int& counter) {
  for (;;) {
    co_await Park{&list};
    ++counter;
  }
}

void BM_Frame_10000BareCoroutines(benchmark::State& state) {
  std::vector<std::coroutine_handle<>> waiting, due;
  std::vector<BareTask> tasks;
  int counter = 0;
  for (int i = 0; i < 10000; ++i) {
    tasks.push_back(BareLoop(waiting, counter));
    tasks.back().handle.resume();
  }
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 6 == 0) {
      std::swap(due, waiting);
      for (auto handle : due) handle.resume();
      due.clear();
    }
  }
  for (BareTask& task : tasks) task.handle.destroy();
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame_10000BareCoroutines)->Unit(benchmark::kMicrosecond);

// The yardstick: a frame of a world with one component and no routine.
void BM_Frame_NoRoutines(benchmark::State& state) {
  engine::World world;
  Node::Create("host").AddComponent<Ticker>();
  for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame_NoRoutines)->Unit(benchmark::kMicrosecond);

void BM_Frame_5000UpdatingNodes(benchmark::State& state) {
  engine::World world;
  Node& root = Node::Create("town");
  for (int i = 0; i < 5000; ++i) Node::Create("cat", &root).AddComponent<Ticker>();
  world.Step(1.0 / 60);  // Start runs on the first frame
  for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame_5000UpdatingNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
