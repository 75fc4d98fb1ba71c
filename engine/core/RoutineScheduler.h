#pragma once
// Runs the routines of a world: resumes each one, in the order they were started, in the first
// frame its wait is over.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class FrameClock;

class RoutineTask {
 public:
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine root;
  std::coroutine_handle<> current;  // innermost routine of the chain, the one to resume
  Wait wait = Wait::NextFrame();
  std::uint64_t earliestFrame = 0;
  double target = 0;
  bool done = false;
  bool stopped = false;
  bool running = false;

  void SetWait(Wait next, std::coroutine_handle<> resumeAt);
  void LogFailure(std::exception_ptr error, const char* what) const;
  class RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
 public:
  enum class Phase { Update, EndOfFrame };

  explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;

  void Resume(Phase phase);
  std::size_t Count() const;

  const FrameClock& clock() const { return clock_; }
  Phase phase() const { return phase_; }

 private:
  void Run(RoutineTask& task);
  void Finish(RoutineTask& task);
  bool IsOver(const RoutineTask& task, Phase phase) const;
  void Compact();
  void StopWhere(const std::function<bool(const RoutineTask&)>& match);

  const FrameClock& clock_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::uint64_t nextId_ = 1;
  Phase phase_ = Phase::Update;
  bool resuming_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
